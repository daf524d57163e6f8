/*
 * Builds the list page's printout from its rows and state. The title comes from the search text or
 * from the group name and period, the column titles from consecutive string-table entries, and
 * every cell is escaped before PrintList lays the table out.
 */
#include "core/output/list_page_print.h"

#include "core/calendar/gruppen_liste.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kFirstColumnTitle = 2096;  // "Datum", then one text a column
constexpr int kSearchTitle = 1049;       // "Suchen nach: %s"

// The page's column titles, every column left-aligned.
ListPrintTable ListPageColumns() {
    ListPrintTable table;
    // Column k takes text number kFirstColumnTitle + k as its title. Alignment 0 is given to every
    // column.
    for (int column = 0; column < kListColumns; ++column) table.columns.push_back({LoadText(kFirstColumnTitle + column), 0});
    return table;
}

}  // namespace

std::string ListPrintTitle(const ListPageState& state) {
    if (state.mode == kSearchMode) return FormatText(kSearchTitle, state.search);
    // A negative group index means no group, so the name is empty and the title starts with the
    // blank.
    const std::string group = state.group < 0 ? std::string() : CGruppenListe::Get().GetName(state.group);
    return group + " " + ListPeriodText(state.from, state.to);
}

ListPrintTable ListPageTable(const std::vector<ListRow>& rows) {
    ListPrintTable table = ListPageColumns();
    for (const ListRow& row : rows) {
        std::vector<std::string> cells;
        // Escaping stops typed text from being read as the prefix markup that PrintList interprets
        // in cells.
        for (const std::string& cell : row.cells) cells.push_back(EscapeMarkup(cell));
        table.rows.push_back(std::move(cells));
    }
    return table;
}

bool PrintListRows(CPrintDoc& document, const std::vector<ListRow>& rows, const ListPageState& state) {
    return PrintList(document, ListPageTable(rows), ListPrintTitle(state), kListPrintMargins);
}

}  // namespace orvalo
