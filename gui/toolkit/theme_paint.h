#pragma once
// Painting helpers every owner-drawn control shares: the vertical gradient and
// the filled text box of the "<text>" and "<head>" captions and the owner-drawn
// static texts.

#include <string_view>

#include "gui/platform/draw_surface.h"

namespace orvalo {

// Fills the rectangle top to bottom: the first solidRows rows (at most the
// height minus 2) in the top colour, the rows after them blending towards the
// bottom colour, the last row exactly the bottom colour.
void FillGradient(DrawSurface& surface, const PxRect& rect, Rgb top, Rgb bottom, int solidRows);

// A filled box with a text. The text may start with "<b>" (bold) and then
// "<c>" (centred, top) or "<r>" (right aligned, top); these are removed.
// Without them the format's alignment holds. A text that fits the width is
// drawn on one line, a longer one or one with a line feed word-wrapped. The font is `font` when given,
// else the face at the point size. Rounded boxes have 5 x 5 corners on top and
// square corners from 6 pixels below the top.
void DrawTextBox(DrawSurface& surface, const PxRect& rect, std::string_view text, Rgb fill, Rgb textColour,
                 int format, int points = 8, std::string_view face = "Ms Sans Serif",
                 const FontSpec* font = nullptr, bool rounded = false);

}  // namespace orvalo
