/*
 * Lays a week's entries out as a printed grid in the print document. WeekPrintGeometry derives
 * every measure from the margins and 10-point text metrics. PrintWeek splits the layout's rows
 * over pages. On each page PrintFrame draws the title, weekday headers and grid lines, and then
 * PrintRows adds the entries of that page's rows with their hour marks. Colours travel through the
 * document's current text and line colour, so each Set call must come before the Add calls it
 * serves, and PrintWeek puts both back to black at the end.
 */
#include "core/output/week_print.h"

#include <algorithm>

#include "core/calendar/birthdays.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "core/output/print_measure.h"

namespace orvalo {
namespace {

// kLinePoints is only used for measuring: it fixes the line height and digit width the grid is
// built from.
constexpr int kTitlePoints = 16;
constexpr int kHeaderPoints = 12;
constexpr int kEntryPoints = 9;
constexpr int kHourPoints = 12;
constexpr int kMinutePoints = 8;
constexpr int kLinePoints = 10;

// The measures of the printout: the printable rectangle, the line height and
// digit width of 10-point text, the body under the title, its rows and columns.
struct WeekPrintGeometry {
    PrintRect page;
    PrintRect body;
    int lineHeight = 0;
    int digitWidth = 0;
    int rowHeight = 0;
    int columnWidth = 0;
    int rowsPerPage = 0;
    int gridBottom = 0;

    explicit WeekPrintGeometry(const PrintMargins& margins) : page(PrintableRect(margins)) {
        lineHeight = PrintLineHeight(kLinePoints);
        digitWidth = PrintTextWidth("0", kLinePoints, false);
        // The top four line heights hold the title; the weekday headers sit in the last row height
        // of that band.
        body = {page.left, page.top + 4 * lineHeight, page.right, page.bottom};
        // At 10 points the line height is 42, so a row is 70 high.
        rowHeight = std::max(1, 5 * lineHeight / 3);
        // Seven day columns share what the hour column leaves; the remainder of the division stays
        // unused at the right.
        columnWidth = (body.Width() - HourColumn()) / 7;
        rowsPerPage = std::max(1, body.Height() / rowHeight);
        gridBottom = body.top + rowsPerPage * rowHeight;
    }
    int HourColumn() const { return 8 * digitWidth; }
    int ColumnLeft(int weekday) const { return body.left + HourColumn() + weekday * columnWidth; }
    int RowTop(int row) const { return body.top + row * rowHeight; }
};

void PrintFrame(CPrintDoc& document, const WeekPrintGeometry& g, const CDate& monday) {
    document.SetPrintTextColor(kPrintBlack);
    document.AddPrintText(WeekPrintTitle(monday),
                          {g.page.left + 2 * g.digitWidth, g.page.top, g.page.right, g.page.top + 4 * g.lineHeight},
                          kTextSingleLine | kTextNoPrefix, kTitlePoints);
    document.SetPrintLineColor(PrintColorOf(week_colours::kPrintLine));
    document.SetPrintTextColor(PrintColorOf(week_colours::kPrintText));
    for (int weekday = 0; weekday < 7; ++weekday) {
        const int left = g.ColumnLeft(weekday);
        document.AddPrintText(WeekdayHeader(monday.PlusDays(weekday)),
                              {left, g.body.top - g.rowHeight, left + g.columnWidth, g.body.top},
                              kTextCenter | kTextSingleLine | kTextVCenter | kTextNoPrefix, kHeaderPoints);
        document.AddPrintLine(left, g.body.top, left, g.gridBottom);
    }
    const int gridLeft = g.body.left + g.HourColumn();
    for (int row = 0; row < g.rowsPerPage; ++row) document.AddPrintLine(gridLeft, g.RowTop(row), g.body.right, g.RowTop(row));
    document.AddPrintLine(gridLeft, g.gridBottom, g.body.right, g.gridBottom);
}

void PrintHourMark(CPrintDoc& document, const WeekPrintGeometry& g, int hour, int rowTop, int boxTop) {
    const int dw = g.digitWidth;
    document.SetPrintLineColor(PrintColorOf(week_colours::kPrintLine));
    // boxTop is passed as rowTop + lineHeight / 6, so the line lies on the row's top edge; it runs
    // from the grid leftwards across the hour column.
    const int y = boxTop - g.lineHeight / 6;
    document.AddPrintLine(g.body.left + g.HourColumn(), y, g.body.left, y);
    document.SetPrintTextColor(PrintColorOf(week_colours::kPrintText));
    const int offset = std::max(0, (g.rowHeight - g.lineHeight) / 2);
    // The hour ends a quarter digit short of four digit widths, and the minutes start half a digit
    // after it in a box of the same width.
    const int hourRight = g.body.left + 4 * dw - dw / 4;
    const int rowBottom = rowTop + g.rowHeight;
    document.AddPrintText(std::to_string(hour), {g.body.left, rowTop + offset, hourRight, rowBottom},
                          kTextRight | kTextSingleLine | kTextNoPrefix, kHourPoints);
    const int minutesLeft = hourRight + dw / 2;
    document.AddPrintText("00", {minutesLeft, rowTop + offset, minutesLeft + (hourRight - g.body.left), rowBottom},
                          kTextSingleLine | kTextNoPrefix, kMinutePoints);
}

void PrintEntry(CPrintDoc& document, const WeekPrintGeometry& g, const CTermin& entry, const CDate& day,
                int weekday, int rowTop) {
    const int left = g.ColumnLeft(weekday);
    const PrintRect box = Shrunk({left, rowTop, left + g.columnWidth, rowTop + g.rowHeight}, g.digitWidth / 3,
                                 g.lineHeight / 6);
    // The box is filled with the entry's group colour, and the text colour is chosen from that
    // fill.
    const std::uint32_t fill = CGruppenListe::Get().GetColor(entry.group);
    document.AddPrintFill(box.left, box.top, box.right, box.bottom, PrintColorOf(fill));
    const PrintRect textBox = Shrunk(box, g.digitWidth, 0);
    document.SetPrintTextColor(PrintColorOf(ContrastTextColor(fill)));
    // The title is cut with an ellipsis to the text box width so it stays on one line.
    document.AddPrintText(FitPrintLine(TitleWithAge(entry, day.GetYear()), textBox.Width(), kEntryPoints, false),
                          textBox, kTextSingleLine | kTextVCenter | kTextNoPrefix, kEntryPoints);
}

// The entries whose rows fall on one printed page, in list order.
void PrintRows(CPrintDoc& document, const WeekPrintGeometry& g, const WeekPrintInput& week, int firstRow) {
    // marks is created per page, so its state starts afresh on each printed page.
    HourMarks marks;
    for (const CWeekEntry& placed : week.layout.entries) {
        const int row = placed.row - firstRow;
        // Skips entries outside this page's rows and those whose list index is past the end of the
        // list.
        if (row < 0 || row >= g.rowsPerPage || placed.listIndex >= week.list.GetSize()) continue;
        const CTermin& entry = week.list.GetAt(placed.listIndex);
        const int rowTop = g.RowTop(row);
        PrintEntry(document, g, entry, week.layout.monday.PlusDays(placed.weekday), placed.weekday, rowTop);
        if (const int hour = marks.Next(entry); hour > 0)
            PrintHourMark(document, g, hour, rowTop, rowTop + g.lineHeight / 6);
    }
}

}  // namespace

int WeekPrintRowsPerPage(const PrintMargins& margins) { return WeekPrintGeometry(margins).rowsPerPage; }

void PrintWeek(CPrintDoc& document, const WeekPrintInput& week, const PrintMargins& margins) {
    const WeekPrintGeometry g(margins);
    // Starting at 1 gives one page even for a week without entries; a largest row of 40 with 38
    // rows per page makes 41 used rows and 2 pages.
    int usedRows = 1;
    for (const CWeekEntry& placed : week.layout.entries) usedRows = std::max(usedRows, placed.row + 1);
    const int pages = (usedRows + g.rowsPerPage - 1) / g.rowsPerPage;
    for (int page = 0; page < pages; ++page) {
        if (page > 0) document.AddPrintPageBreak();
        PrintFrame(document, g, week.layout.monday);
        PrintRows(document, g, week, page * g.rowsPerPage);
    }
    document.SetPrintLineColor(kPrintBlack);
    document.SetPrintTextColor(kPrintBlack);
}

void PrintStoredWeek(CPrintDoc& document, const CDate& date, const PrintMargins& margins) {
    const CDate monday = MondayOf(date);
    CTerminCache& cache = CTerminCache::Get();
    // Fills the cache from the Monday of the week before through the Sunday of the week after.
    cache.Fill(monday.MinusDays(7), monday.PlusDays(13), false);
    WeekLayout layout;
    LayoutWeek(cache.GetList(), monday, layout);
    PrintWeek(document, WeekPrintInput{cache.GetList(), layout}, margins);
}

}  // namespace orvalo
