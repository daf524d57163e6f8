/*
 * Draws a one-page birthday month: a 16-point title with the month's name, one ruled and numbered
 * row per day, and each arranged item as a coloured box in its day's row. Rows are sized as if
 * every month had 31 days. PrintStoredBirthdayMonth loads the birthdays, arranges them with
 * LayoutBirthdayMonth and passes the result to PrintBirthdayMonth.
 */
#include "core/output/birthday_month_print.h"

#include <string>

#include "core/calendar/gruppen_liste.h"
#include "core/output/print_measure.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kTitleText = 1050;  // "Geburtstage %s"
constexpr int kDaysShown = 31;    // every month takes the rows of the longest one
constexpr std::uint32_t kRowLineColour = PackRgb(204, 204, 204);

}  // namespace

void PrintBirthdayMonth(CPrintDoc& document, const CDate& month, const std::vector<BirthdayMonthItem>& items,
                        const PrintMargins& margins) {
    const PrintRect page = PrintableRect(margins);
    const int lh = PrintLineHeight(10);
    const int dw = PrintTextWidth("0", 10, false);
    document.SetPrintTextColor(kPrintBlack);
    document.AddPrintText(FormatText(kTitleText, CDate::MonthName(month.GetMonth() - 1)),
                          {page.left, page.top, page.right, page.top + 3 * lh},
                          kTextSingleLine | kTextVCenter | kTextNoPrefix, 16);
    const PrintRect body{page.left, page.top + 3 * lh, page.right, page.bottom};
    // Each row is a 31st of the body, so a shorter month leaves the bottom of the page empty.
    const int rowHeight = body.Height() / kDaysShown;
    document.SetPrintLineColor(PrintColorOf(kRowLineColour));
    // One more rule than days closes the last row, and the loop breaks before numbering it: a
    // 30-day month gets 31 rules and 30 numbers.
    for (int i = 0; i <= month.DaysInMonth(); ++i) {
        const int y = body.top + i * rowHeight;
        document.AddPrintLine(body.left + dw / 2, y, body.right - dw / 2, y);
        if (i == month.DaysInMonth()) break;
        document.AddPrintText(std::to_string(i + 1), {body.left, y, body.left + 2 * dw, y + rowHeight},
                              kTextRight | kTextVCenter | kTextSingleLine | kTextNoPrefix, 10);
    }
    const int itemsLeft = body.left + 3 * dw;
    const int itemHeight = 3 * lh / 2;
    for (const BirthdayMonthItem& item : items) {
        // Items share the width right of the day numbers equally by slotCount and sit at their
        // slot: a slotCount of 3 gives three equal boxes, slot 0 on the left.
        const int width = (body.right - itemsLeft) / item.slotCount;
        const int rowTop = body.top + (item.day - 1) * rowHeight;
        // Each box is one and a half lines tall and centred vertically in its day's row.
        const int top = rowTop + (rowHeight - itemHeight) / 2;
        const PrintRect box{itemsLeft + item.slot * width + dw / 2, top + lh / 8,
                            itemsLeft + (item.slot + 1) * width - dw / 2, top + itemHeight - lh / 8};
        document.AddPrintFill(box.left, box.top, box.right, box.bottom, PrintColorOf(item.fill));
        document.SetPrintTextColor(PrintColorOf(item.text));
        document.AddPrintText(item.title, {box.left + dw / 2, box.top, box.right, box.bottom},
                              kTextSingleLine | kTextVCenter | kTextNoPrefix, 9);
    }
    // Line and text colours go back to black for whatever is drawn next.
    document.SetPrintLineColor(kPrintBlack);
    document.SetPrintTextColor(kPrintBlack);
}

void PrintStoredBirthdayMonth(CPrintDoc& document, const CDate& date, const PrintMargins& margins) {
    CTerminList entries;
    // Read apart from the process-wide cache, which a command line run never fills.
    LoadBirthdays(entries);
    const CDate month = MonthStepped(date, 0);
    PrintBirthdayMonth(document, month, LayoutBirthdayMonth(entries, month, CGruppenListe::Get()), margins);
}

}  // namespace orvalo
