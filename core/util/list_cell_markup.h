#pragma once
// The small prefix markup of table cells. The first cell of a row decides its
// kind: "<group>" a group heading, "<subgroup>" a sub-heading, "<line>" a
// separator. A cell of a normal row may begin with "<b>" (bold), then "<tab>"
// (indented), then one of "<green>", "<red>" and "<icon>" (the rest counts
// icons); a rest beginning "<proz>" is a percentage bar. Prefixes are matched
// as written (case-sensitively). Typed text goes into a cell escaped
// (EscapeMarkup), after the prefixes: a "<b>" the user typed is never read
// as one, and the cell shows it as typed.

#include <string>
#include <string_view>

namespace orvalo {

enum class ListRowKind { Normal, Group, SubGroup, Separator };

ListRowKind RowKindOf(std::string_view firstCell);

enum class CellColour { Row, Green, Red };

struct CellPrefixes {
    bool bold = false;
    bool indent = false;
    CellColour colour = CellColour::Row;
    bool icons = false;  // text holds the number of icons
    std::string_view text;  // what follows the prefixes, still escaped
};

CellPrefixes ParseCellPrefixes(std::string_view cell);

// The text a cell shows, for sorting and measuring: "<b>", "<tab>", "<icon>",
// one of "<green>" and "<red>" and one of "<group>" and "<subgroup>" removed
// from the start in this order, escaped text as typed; a separator or bar
// cell gives the empty text.
std::string MarkupCellPlainText(std::string_view cell);

// The integer at the start of the text (0 when there is none), as an icon
// count or a bar's percentage.
int CellNumber(std::string_view text);

}  // namespace orvalo
