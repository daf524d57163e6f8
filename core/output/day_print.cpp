/*
 * Prints one day on a page: a title, a coloured strip for all-day items, 24 hour bands of two
 * half-hour rows each, and the day's items as filled, framed boxes in columns. DayPrintGeometry
 * derives every position from the printable rectangle, dividing the height below the title into 50
 * rows: 2 for the strip and 48 for the hours. PrintDay draws fills and grid lines before the
 * items, so the boxes lie on top of the grid. PrintStoredDay loads the records, lays out the day
 * and prints it.
 */
#include "core/output/day_print.h"

#include <algorithm>

#include "core/calendar/birthdays.h"
#include "core/calendar/gruppen_liste.h"
#include "core/output/print_measure.h"

namespace orvalo {
namespace {

constexpr int kItemTextPoints = 9;

// The measures of one printout: the printable rectangle, the line height and
// digit width of 10-point text, the height of a half-hour row and the top of
// the hour area.
struct DayPrintGeometry {
    PrintRect page;
    int lineHeight = 0;
    int digitWidth = 0;
    int rowHeight = 0;
    int stripTop = 0;
    int hoursTop = 0;
    int frameBottom = 0;
    int columnsLeft = 0;

    DayPrintGeometry(const PrintRect& printable) : page(printable) {
        lineHeight = PrintLineHeight(10);
        digitWidth = PrintTextWidth("0", 10, false);
        stripTop = page.top + 3 * lineHeight;
        // Example: a printable height of 2770 with a line height of 40 gives (2770 − 120) / 50 =
        // 53 per row.
        rowHeight = (page.Height() - 3 * lineHeight) / 50;
        hoursTop = stripTop + 2 * rowHeight;
        // The frame ends after the 50th row, but never more than one unit below the page bottom.
        frameBottom = std::min(stripTop + 50 * rowHeight, page.bottom + 1);
        // Eight digits on the left hold the hour number and its minutes.
        columnsLeft = page.left + 8 * digitWidth;
    }
};

void PrintTitle(CPrintDoc& document, const DayPrintGeometry& g, const DayTitle& title) {
    document.SetPrintTextColor(PrintColorOf(title.holiday ? day_colours::kHolidayTitle : 0));
    document.AddPrintText(title.text, {g.page.left + 3 * g.digitWidth, g.page.top, g.page.right, g.stripTop},
                          kTextSingleLine | kTextNoPrefix, 16);
}

void PrintHour(CPrintDoc& document, const DayPrintGeometry& g, const DayPrintInput& day, int hour) {
    const int y = g.hoursTop + 2 * hour * g.rowHeight;
    const int dw = g.digitWidth;
    if (IsOutsideWorkingDay(hour, day.workBegin, day.workEnd)) {
        // The shaded band stops one unit above the next hour line; for hour 23 it stops two above,
        // since that line is the frame's bottom.
        const int bottom = y + 2 * g.rowHeight - (hour == 23 ? 2 : 1);
        document.AddPrintFill(g.columnsLeft + 1, y + 1, g.page.right - dw, bottom, PrintColorOf(day_colours::kOutsideWork));
    }
    document.SetPrintLineColor(PrintColorOf(day_colours::kHourLine));
    // The midnight line runs nearly edge to edge, other hour lines are inset one digit on each
    // side, and half-hour lines two digits on the left.
    if (hour == 0) document.AddPrintLine(g.page.left + 2, y, g.page.right - 3, y);
    else document.AddPrintLine(g.page.left + dw, y, g.page.right - dw, y);
    document.SetPrintLineColor(PrintColorOf(day_colours::kHalfHourLine));
    document.AddPrintLine(g.page.left + 2 * dw, y + g.rowHeight, g.page.right - dw, y + g.rowHeight);
    document.SetPrintTextColor(PrintColorOf(day_colours::kHourText));
    const int textTop = y + g.lineHeight / 4;
    // The hour number is right-aligned in the first four digits at 12 points, with "00" beside it
    // at 8 points.
    document.AddPrintText(std::to_string(hour), {g.page.left, textTop, g.page.left + 4 * dw - dw / 4, y + g.rowHeight},
                          kTextRight | kTextSingleLine | kTextNoPrefix, 12);
    document.AddPrintText("00", {g.page.left + 4 * dw + dw / 4, textTop, g.page.left + 8 * dw, y + g.rowHeight},
                          kTextSingleLine | kTextNoPrefix, 8);
}

void PrintItemBox(CPrintDoc& document, const CDayItem& item, const PrintRect& box, const PrintRect& textBox,
                  const std::string& text) {
    document.AddPrintFill(box.left, box.top, box.right, box.bottom, PrintColorOf(item.fill));
    document.SetPrintLineColor(PrintColorOf(DarkenColor(item.fill)));
    document.AddPrintFrame(box.left, box.top, box.right, box.bottom);
    document.SetPrintTextColor(PrintColorOf(item.text));
    document.AddPrintText(text, textBox, kTextWordBreak | kTextNoPrefix, kItemTextPoints);
}

void PrintItems(CPrintDoc& document, const DayPrintGeometry& g, const DayPrintInput& day) {
    const int width = g.page.Width() - 8 * g.digitWidth;
    // The area right of the hour column is divided by the column count the layout used; all-day
    // and timed items have separate counts.
    const int allDayWidth = width / day.layout.allDayColumns;
    const int timedWidth = width / day.layout.timedColumns;
    const int dw = g.digitWidth;
    const int lh = g.lineHeight;
    for (const CDayItem& item : day.layout.items) {
        if (!item.IsShown()) continue;
        const std::string text = TextWithAge(day.list.GetAt(item.listIndex), day.date.GetYear());
        // Kind 1 goes in the all-day strip, where the box runs from row first to first + last
        // below the strip top.
        if (item.kind == 1) {
            const PrintRect cell{g.columnsLeft + allDayWidth * item.column, g.stripTop + g.rowHeight * item.first,
                                 g.columnsLeft + allDayWidth * (item.column + item.span),
                                 g.stripTop + g.rowHeight * (item.first + item.last)};
            const PrintRect box = Shrunk(cell, dw / 2, lh / 6);
            PrintItemBox(document, item, box, Shrunk(box, dw, lh / 8), text);
        } else {
            const bool single = item.first == item.last;
            // A timed item covers rows first through last inclusive: first 18 and last 19 span
            // hoursTop plus 18 rows to plus 20 rows, which is 9:00 to 10:00.
            const PrintRect cell{g.columnsLeft + timedWidth * item.column, g.hoursTop + g.rowHeight * item.first,
                                 g.columnsLeft + timedWidth * (item.column + item.span),
                                 g.hoursTop + g.rowHeight * (item.last + 1)};
            // Single-row items get thinner vertical insets: an eighth of a line outside and one
            // unit inside, against a quarter of a line for taller items.
            const PrintRect box = Shrunk(cell, dw / 2, single ? lh / 8 : lh / 4);
            PrintItemBox(document, item, box, Shrunk(box, dw, single ? 1 : lh / 4), text);
        }
    }
}

}  // namespace

PrintRect PrintableRect(const PrintMargins& margins) {
    const PrintRect a4 = CPrintDoc::kPageRect;
    // No margins means the whole A4 rectangle; otherwise each margin in millimetres comes off its
    // side as tenths.
    if (margins.IsNone()) return a4;
    return {a4.left + margins.left * 10, a4.top + margins.top * 10, a4.right - margins.right * 10,
            a4.bottom - margins.bottom * 10};
}

PrintRect Shrunk(const PrintRect& rect, int dx, int dy) {
    return {rect.left + dx, rect.top + dy, rect.right - dx, rect.bottom - dy};
}

void PrintDay(CPrintDoc& document, const DayPrintInput& day, const PrintMargins& margins) {
    const DayPrintGeometry g(PrintableRect(margins));
    const DayTitle title = MakeDayTitle(day.date);
    PrintTitle(document, g, title);
    const std::uint32_t strip = title.holiday ? day_colours::kHolidayStrip : day_colours::kStrip;
    document.AddPrintFill(g.page.left, g.stripTop, g.page.right, g.hoursTop, PrintColorOf(strip));
    document.SetPrintLineColor(PrintColorOf(day_colours::kHourLine));
    document.AddPrintFrame(g.page.left, g.stripTop, g.page.right, g.frameBottom);
    for (int hour = 0; hour < 24; ++hour) PrintHour(document, g, day, hour);
    document.SetPrintLineColor(PrintColorOf(day_colours::kHalfHourLine));
    document.AddPrintLine(g.columnsLeft, g.hoursTop + 2, g.columnsLeft, g.frameBottom - 2);
    PrintItems(document, g, day);
    document.SetPrintLineColor(kPrintBlack);
    document.SetPrintTextColor(kPrintBlack);
}

void PrintStoredDay(CPrintDoc& document, const CDate& date, int workBegin, int workEnd, const PrintMargins& margins) {
    CTerminList list;
    // Loads records from the day before to the day after, while LayoutDay arranges only the date
    // itself.
    LoadDays(list, date.MinusDays(1), date.PlusDays(1));
    DayLayout layout;
    LayoutDay(list, date, CGruppenListe::Get(), layout);
    PrintDay(document, DayPrintInput{list, layout, date, workBegin, workEnd}, margins);
}

}  // namespace orvalo
