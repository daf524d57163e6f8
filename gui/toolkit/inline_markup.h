#pragma once
// The inline markup of labels and list cells: one tokenizer for all dialects,
// each dialect with its own table of tags, and the plain text of a cell.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "gui/platform/draw_surface.h"

namespace orvalo {

// A tag table: the tag at position i has the code i + 1; code 0 is a word.
using InlineTagTable = std::span<const std::string_view>;

// Labels ("<htext>" captions): <b> </b> <u> </u> <link> </link> <big> </big> <br> <line>.
extern const InlineTagTable kLabelTags;
// Cells of the picture list: <b> </b> <u> </u> <link> </link> <br> <red> <green> <black> <gray>.
extern const InlineTagTable kFlowCellTags;
// Cells of the big list: <b> <u> <link> <big> <red> <green> <black> <gray> <strikeout>.
extern const InlineTagTable kAttributeCellTags;

struct InlineToken {
    std::string text;
    int code = 0;
};

// Takes the next token off `rest`: a word (up to the next "<" or blank, with
// one blank after it) or a tag looked up in the table without regard to case.
// In a word "&lt;", "&gt;" and "&amp;" become the characters that typed text
// escapes with EscapeMarkup, so that a "<" the user typed never starts a tag.
// A "<" without ">" gives the word "(error: missing endtag)" and empties
// `rest`; a tag not in the table gives the word "(error: unknown token "<tag>")".
// False when `rest` is empty.
bool NextInlineToken(std::string_view& rest, InlineTagTable table, InlineToken& token);

enum class CellDialect { FlowList, BigList };

// The cell text without the dialect's tags (matched as written), up to the
// first line feed, escaped user text as typed; lists measure and sort by it.
std::string PlainCellText(std::string_view cell, CellDialect dialect);

// The width a column needs for the cell: cells with "<b>" (or, in big lists,
// "<big>") are measured bold and/or at 10 points in "MS Sans Serif", others
// with the list's own measure; column 0 adds 36 pixels for its icon.
int CellFitWidth(DrawSurface& surface, std::string_view cell, CellDialect dialect, int column,
                 const std::function<int(std::string_view plain)>& listMeasure);

}  // namespace orvalo
