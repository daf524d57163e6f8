#pragma once
// The printed task list: the rows as the tasks page shows them, under the
// title "Aufgaben" with "Seite 1 von N" beside it and the page's column titles.

#include <vector>

#include "core/calendar/task_list.h"
#include "core/output/big_list_print.h"

namespace orvalo {

constexpr PrintMargins kTaskPrintMargins{10, 10, 10, 10};

// False (nothing added) when there is no row.
bool PrintTaskRows(CPrintDoc& document, const std::vector<TaskRow>& rows);

}  // namespace orvalo
