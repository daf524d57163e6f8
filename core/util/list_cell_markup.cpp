/*
 * Reads the prefix markup of table cells by peeling fixed tags off the front of a string_view.
 * RowKindOf only looks at the first cell's start, while ParseCellPrefixes consumes bold, then
 * indent, then one colour or icon tag, in that order. MarkupCellPlainText strips the same tags
 * plus the group tags and unescapes what remains.
 */
#include "core/util/list_cell_markup.h"

#include "core/util/date.h"
#include "core/util/markup_text.h"

namespace orvalo {
namespace {

// Advances text past the prefix only on an exact, case-sensitive match; substr clamps, so a text
// shorter than the prefix simply fails.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

ListRowKind RowKindOf(std::string_view firstCell) {
    if (StartsWith(firstCell, "<group>")) return ListRowKind::Group;
    if (StartsWith(firstCell, "<subgroup>")) return ListRowKind::SubGroup;
    if (StartsWith(firstCell, "<line>")) return ListRowKind::Separator;
    return ListRowKind::Normal;
}

CellPrefixes ParseCellPrefixes(std::string_view cell) {
    CellPrefixes prefixes;
    prefixes.bold = TakePrefix(cell, "<b>");
    prefixes.indent = TakePrefix(cell, "<tab>");
    // Colour and icons exclude each other: in "<green><icon>3" the text stays "<icon>3" and icons
    // stays false.
    if (TakePrefix(cell, "<green>")) prefixes.colour = CellColour::Green;
    else if (TakePrefix(cell, "<red>")) prefixes.colour = CellColour::Red;
    else prefixes.icons = TakePrefix(cell, "<icon>");
    prefixes.text = cell;
    return prefixes;
}

std::string MarkupCellPlainText(std::string_view cell) {
    TakePrefix(cell, "<b>");
    TakePrefix(cell, "<tab>");
    TakePrefix(cell, "<icon>");
    if (!TakePrefix(cell, "<green>")) TakePrefix(cell, "<red>");
    if (!TakePrefix(cell, "<group>")) TakePrefix(cell, "<subgroup>");
    // Separator and bar cells sort and measure as empty, whatever number follows the tag.
    if (StartsWith(cell, "<line>") || StartsWith(cell, "<proz>")) return {};
    return UnescapeMarkup(cell);
}

int CellNumber(std::string_view text) { return ParseLeadingInt(text); }

}  // namespace orvalo
