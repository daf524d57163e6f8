#pragma once
// Text measurement for printouts, in tenths of a millimetre, with the
// Helvetica widths the PDF uses, so every output breaks lines alike.
// Sizes are in points; 1 point = 3.5278 tenths of a millimetre.

#include <string>
#include <string_view>
#include <vector>

#include "core/output/print_types.h"

namespace orvalo {

// truncate(sum of widths x size x 35.28 / 10000)
int PrintTextWidth(std::string_view text, int size, bool bold);
// truncate(sum of widths x size x 35.4 / 10000): the slightly wider measure of list printouts.
int PrintTextWidthWide(std::string_view text, int size, bool bold);
// The text as it fits on one line of the width: whole when it fits, else its
// longest start that fits together with "..." (never cut inside a character).
std::string FitPrintLine(std::string_view text, int width, int size, bool bold);
// Height of one text line: truncate((size + size x 200 / 1000) x 3.5278).
int PrintLineHeight(int size);
// Height of the text split at line feeds (carriage returns ignored); sets the
// rectangle's right edge to left + the widest line's width.
int MeasurePrintText(std::string_view text, PrintRect& rect, int size, bool bold);
// The lines of the text within a width given in thousandths of an em (the
// unit of the width table); lines may break after a blank, "-", "," or "+".
std::vector<std::string> SplitPrintLines(std::string_view text, int width, bool wrap, bool bold);

}  // namespace orvalo
