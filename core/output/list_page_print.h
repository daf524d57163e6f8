#pragma once
// The list page's printout: the title of its period and group, or of its
// search, over the page's six columns.

#include <string>
#include <vector>

#include "core/calendar/list_page.h"
#include "core/output/list_print.h"

namespace orvalo {

constexpr PrintMargins kListPrintMargins{10, 10, 10, 10};

// "group period" in list mode (no group name for every group, so the title
// then begins with a blank) and "Suchen nach: text" in search mode.
std::string ListPrintTitle(const ListPageState& state);

// The rows as the page shows them, their texts as typed.
ListPrintTable ListPageTable(const std::vector<ListRow>& rows);

// Lays the rows out under the state's title; false (nothing added) without rows.
bool PrintListRows(CPrintDoc& document, const std::vector<ListRow>& rows, const ListPageState& state);

}  // namespace orvalo
