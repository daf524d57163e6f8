#include "core/output/task_print.h"

#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kTitleText = 1052;        // "Aufgaben"
constexpr int kFirstColumnText = 2112;  // "Starten", "Aufgabe", "Erledigen bis"

}  // namespace

bool PrintTaskRows(CPrintDoc& document, const std::vector<TaskRow>& rows) {
    BigListPrintInput list;
    // The page number at the right, as on the appointment list's pages.
    list.title = LoadText(kTitleText) + "\t<right><page>";
    for (int c = 0; c < kTaskColumnCount; ++c) list.columnTitles.push_back(LoadText(kFirstColumnText + c));
    for (const TaskRow& row : rows) list.rows.emplace_back(row.cells.begin(), row.cells.end());
    return PrintBigList(document, list, kTaskPrintMargins);
}

}  // namespace orvalo
