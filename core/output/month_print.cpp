/*
 * Prints one month as a grid built from a MonthLayout: the title, a weekday band over the grid,
 * the day numbers with holiday names, and the layout's item slots as filled bars with their
 * titles. PrintMonth runs the steps in a fixed order: geometry from the margins, then the title,
 * grid, days and items. Only the layout's middle month, months[1], is printed. PrintStoredMonth
 * loads the entries for the months around a date, sorts them, lays them out and prints the result.
 */
#include "core/output/month_print.h"

#include <algorithm>
#include <string>

#include "core/calendar/gruppen_liste.h"
#include "core/output/print_measure.h"

namespace orvalo {
namespace {

// The month page is 2100 wide by 2500 high in tenths of a millimetre, shorter than the 2970 height
// of A4.
constexpr PrintRect kMonthPage{0, 0, 2100, 2500};
constexpr int kItemTextPoints = 9;

// The measures of one printout: the grid R, its cells, and the height of a
// 10-point line and the width of a 10-point digit.
struct MonthPrintGeometry {
    PrintRect page;
    PrintRect grid;
    int lineHeight = 0;
    int digitWidth = 0;
    int cellWidth = 0;
    int cellHeight = 0;

    // The grid starts four 10-point lines below the page top, which leaves room for the title and
    // the weekday band. 18 units are held back before the height is divided. Both cell sizes are
    // rounded down, and the grid is then narrowed so it ends exactly on the last cell edge.
    explicit MonthPrintGeometry(const PrintRect& printable) : page(printable) {
        lineHeight = PrintLineHeight(10);
        digitWidth = PrintTextWidth("0", 10, false);
        grid = {page.left, page.top + 4 * lineHeight, page.right, page.bottom};
        cellHeight = (grid.Height() - 18) / MonthLayout::kRows;
        cellWidth = grid.Width() / MonthLayout::kColumns;
        grid.right = grid.left + MonthLayout::kColumns * cellWidth;
        grid.bottom = grid.top + MonthLayout::kRows * cellHeight;
    }
    // Cells are numbered row by row: cell c lies in column c % kColumns and row c / kColumns.
    PrintRect Cell(int cell) const {
        const int left = grid.left + cell % MonthLayout::kColumns * cellWidth;
        const int top = grid.top + cell / MonthLayout::kColumns * cellHeight;
        return {left, top, left + cellWidth, top + cellHeight};
    }
};

// One line, vertically centred and clipped to its box: the whole text stays
// in the document (a PDF keeps it searchable) while only what fits shows.
void AddClippedLine(CPrintDoc& document, const std::string& text, const PrintRect& box, int size) {
    // The text moves down by half the spare height but never up, so a box lower than one line
    // starts at its own top.
    const int lineHeight = PrintLineHeight(size);
    const int top = box.top + std::max(0, (box.Height() - lineHeight) / 2);
    document.AddPrintText(text, {box.left, top, box.right, top + lineHeight}, kTextNoPrefix, size);
}

PrintRect MonthPageRect(const PrintMargins& margins) {
    // Without margins, the whole month page is used. Margins are in millimetres and are subtracted
    // in tenths.
    if (margins.IsNone()) return kMonthPage;
    return {kMonthPage.left + margins.left * 10, kMonthPage.top + margins.top * 10,
            kMonthPage.right - margins.right * 10, kMonthPage.bottom - margins.bottom * 10};
}

void PrintGrid(CPrintDoc& document, const MonthPrintGeometry& g, int month) {
    const PrintRect& r = g.grid;
    // The weekday band sits one and a half lines above the grid, inside the four lines reserved at
    // the top. It is one unit wider than the grid so it reaches the right-hand line.
    const int bandTop = r.top - 3 * g.lineHeight / 2;
    document.AddPrintFill(r.left, bandTop, r.right + 1, r.top, PrintColorOf(month_colours::kHeaderBand));
    document.SetPrintTextColor(kPrintBlack);
    // The grid lines take the colour of the month's season.
    document.SetPrintLineColor(PrintColorOf(SeasonColour(SeasonOf(month))));
    const int bottom = r.top + MonthLayout::kRows * g.cellHeight;
    for (int k = 0; k < MonthLayout::kColumns; ++k) {
        const int x = r.left + k * g.cellWidth;
        document.AddPrintText(WeekdayAbbreviation(k), {x, bandTop, x + g.cellWidth, r.top},
                              kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix, 10);
        // Each column's left edge runs one unit past the bottom. The grid's right edge is drawn
        // separately after the loop.
        document.AddPrintLine(x, r.top, x, bottom + 1);
    }
    document.AddPrintLine(r.right, r.top, r.right, bottom);
    // kRows + 1 horizontal lines close both the top and the bottom of the grid.
    for (int row = 0; row <= MonthLayout::kRows; ++row) {
        const int y = r.top + row * g.cellHeight;
        document.AddPrintLine(r.left, y, r.right, y);
    }
}

void PrintDays(CPrintDoc& document, const MonthPrintGeometry& g, const MonthLayout& layout) {
    // Cells are found through CellOfDay(1, day), so they use the same index 1 as months[1].
    const CDate& month = layout.months[1];
    const auto holidays = HolidayNamesOfMonth(month.GetMonth(), month.GetYear());
    const int dw = g.digitWidth;
    const int lh = g.lineHeight;
    for (int day = 1; day <= month.DaysInMonth(); ++day) {
        const PrintRect cell = g.Cell(layout.CellOfDay(1, day));
        // The day number sits in a box three digits wide at the cell's top right, one digit in
        // from the edge and a quarter line down.
        const PrintRect box{cell.right - 4 * dw, cell.top + lh / 4, cell.right - dw, cell.top + lh + lh / 4};
        // holidays is indexed by the day number itself, so with the loop starting at 1, entry 0 is
        // never read.
        const std::string& holiday = holidays[static_cast<std::size_t>(day)];
        if (!holiday.empty()) {
            document.AddPrintFill(box.left, box.top, box.right, box.bottom, PrintColorOf(month_colours::kHolidayBox));
            document.SetPrintTextColor(PrintColorOf(month_colours::kHolidayText));
            // The holiday name runs along the cell's top, from one digit in to one digit left of
            // the number box, at 7 points and clipped to that space. Its text colour also applies
            // to the day number drawn next.
            AddClippedLine(document, holiday, {cell.left + dw, box.top, box.left - dw, box.bottom}, 7);
        } else {
            document.SetPrintTextColor(kPrintBlack);
        }
        document.AddPrintText(std::to_string(day), box, kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix,
                              8);
    }
}

void PrintItems(CPrintDoc& document, const MonthPrintGeometry& g, const MonthLayout& layout) {
    const int dw = g.digitWidth;
    const int itemHeight = 5 * g.lineHeight / 3;
    for (int slot = 0; slot < MonthLayout::kSlots; ++slot) {
        const CMonthItem& item = layout.Slot(1, slot);
        if (item.IsEmpty()) continue;
        // Slots are numbered cell by cell, kLines per cell, so slot s is line s % kLines of cell s
        // / kLines.
        const PrintRect cell = g.Cell(slot / MonthLayout::kLines);
        const int line = slot % MonthLayout::kLines;
        const PrintRect box{cell.left + dw / 2, cell.top + (line + 1) * itemHeight + g.lineHeight / 4,
                            cell.right - dw / 2, cell.top + (line + 2) * itemHeight - g.lineHeight / 4};
        document.AddPrintFill(box.left, box.top, box.right, box.bottom, PrintColorOf(item.fill));
        document.SetPrintTextColor(PrintColorOf(item.text));
        const int textLeft = box.left + dw / 2;
        AddClippedLine(document, item.title, {textLeft, box.top, box.right, box.bottom}, kItemTextPoints);
        // A cancelled item is struck through at mid-height in its text colour. That colour stays
        // the line colour until PrintMonth resets it.
        if (item.cancelled) {
            document.SetPrintLineColor(PrintColorOf(item.text));
            const int middle = (box.top + box.bottom) / 2;
            document.AddPrintLine(textLeft, middle, box.right - dw, middle);
        }
    }
}

}  // namespace

void PrintMonth(CPrintDoc& document, const MonthLayout& layout, const PrintMargins& margins) {
    const MonthPrintGeometry g(MonthPageRect(margins));
    const CDate& month = layout.months[1];
    document.SetPrintTextColor(kPrintBlack);
    document.AddPrintText(MonthTitle(month), g.page, kTextSingleLine | kTextNoPrefix, 16);
    PrintGrid(document, g, month.GetMonth());
    PrintDays(document, g, layout);
    PrintItems(document, g, layout);
    // Both colours are set back to black after the day and item steps changed them.
    document.SetPrintLineColor(kPrintBlack);
    document.SetPrintTextColor(kPrintBlack);
}

void PrintStoredMonth(CPrintDoc& document, const CDate& date, const PrintMargins& margins) {
    const MonthRange range = MonthsAround(date);
    CTerminList entries;
    // The order the occurrence cache keeps, read without touching the process-wide cache.
    LoadDays(entries, range.from, range.to);
    entries.Sort();
    MonthLayout layout;
    LayoutMonths(entries, date, PickedRecords{}, CGruppenListe::Get(), layout);
    PrintMonth(document, layout, margins);
}

}  // namespace orvalo
