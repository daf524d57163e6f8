/*
 * Lays out one year on a single page: the year number in 16 points across the top three 10-point
 * lines, then the twelve months in a grid of three columns and four rows. Each month gets its
 * name, a weekday row with a rule under it, and its day numbers. The geometry is computed once
 * from the printable rectangle and passed to both month helpers, which PrintYear calls in turn for
 * each month. Day fills and number colours come from the layout's day entries and the group list.
 */
#include "core/output/year_print.h"

#include <algorithm>
#include <string>

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/month_layout.h"
#include "core/output/print_measure.h"

namespace orvalo {
namespace {

constexpr int kColumns = 3;
constexpr int kRows = 4;
constexpr int kDayRows = 8;  // the month's name, the weekdays and six weeks
constexpr int kTextFlags = kTextSingleLine | kTextVCenter | kTextNoPrefix;

// The measures of one printout: the months' area below the year, the size of
// a month and of a day, and the height of a 10-point line and the width of a
// 10-point digit.
struct YearPrintGeometry {
    PrintRect page;
    int lineHeight = 0;
    int digitWidth = 0;
    int monthWidth = 0;
    int monthHeight = 0;
    int dayWidth = 0;
    int dayHeight = 0;
    int rightInset = 0;

    // Worked through: a page 1800 wide with a digit 20 wide gives monthWidth 600, dayWidth (600 -
    // 40) / 7 = 80 and rightInset max(3, (80 - 40) / 2) = 20.
    explicit YearPrintGeometry(const PrintRect& printable) : page(printable) {
        lineHeight = PrintLineHeight(10);
        digitWidth = PrintTextWidth("0", 10, false);
        monthWidth = page.Width() / kColumns;
        // Three line heights are kept free above the months for the year title.
        monthHeight = (page.Height() - 3 * lineHeight) / kRows;
        dayWidth = (monthWidth - 2 * digitWidth) / 7;
        // One line height is taken off before dividing by the eight rows.
        dayHeight = (monthHeight - lineHeight) / kDayRows;
        rightInset = std::max(3, (dayWidth - 2 * digitWidth) / 2);
    }
    // The box of month 0..11.
    PrintRect Month(int month) const {
        // Months fill the grid row by row, so month 4 sits in column 1 of row 1.
        const int left = page.left + month % kColumns * monthWidth;
        const int top = page.top + 3 * lineHeight + month / kColumns * monthHeight;
        // The box is inset by one digit width on each side and one line height at the top and
        // bottom.
        return {left + digitWidth, top + lineHeight, left + monthWidth - digitWidth, top + monthHeight - lineHeight};
    }
    PrintRect Day(const PrintRect& month, int column, int row) const {
        const int left = month.left + column * dayWidth;
        const int top = month.top + row * dayHeight;
        return {left, top, left + dayWidth, top + dayHeight};
    }
};

void PrintMonthHeader(CPrintDoc& document, const YearPrintGeometry& g, const PrintRect& box, int month) {
    document.SetPrintTextColor(kPrintBlack);
    document.AddPrintText(CDate::MonthName(month), {box.left, box.top, box.right, box.top + g.dayHeight},
                          kTextCenter | kTextFlags, 10);
    for (int weekday = 0; weekday < 7; ++weekday)
        document.AddPrintText(WeekdayAbbreviation(weekday), g.Day(box, weekday, 1), kTextCenter | kTextFlags, 10);
    document.SetPrintLineColor(PrintColorOf(year_colours::kWeekdayLine));
    // The rule is drawn one unit above the top of the first week row, under the weekday names.
    const int y = box.top + 2 * g.dayHeight - 1;
    document.AddPrintLine(box.left, y, box.right, y);
}

void PrintMonthDays(CPrintDoc& document, const YearPrintGeometry& g, const YearLayout& layout, const PrintRect& box,
                    int month) {
    const int year = layout.shownYear;
    const int firstWeekday = CDate(1, month, year).DayOfWeek();
    const CGruppenListe& groups = CGruppenListe::Get();
    for (int day = 1; day <= CDate::DaysInMonth(month, year); ++day) {
        // Rows 0 and 1 hold the name and the weekdays, so weeks start at row 2. If firstWeekday is
        // 3, day 10 is cell 12, which gives column 5 of row 3.
        const int cell = firstWeekday + day - 1;
        const PrintRect d = g.Day(box, cell % 7, 2 + cell / 7);
        const YearDay& entry = layout.Day(1, month, day);
        // A negative group means the day has none; it keeps the background colour and gets no
        // fill.
        const std::uint32_t fill = entry.group >= 0 ? groups.GetColor(entry.group) : year_colours::kBackground;
        if (entry.group >= 0) {
            // The coloured fill is shrunk by a quarter of a digit and a sixth of a line so
            // neighbouring days stay apart.
            const PrintRect f = Shrunk(d, g.digitWidth / 4, g.lineHeight / 6);
            document.AddPrintFill(f.left, f.top, f.right, f.bottom, PrintColorOf(fill));
        }
        document.SetPrintTextColor(PrintColorOf(YearDayNumberColour(entry, fill)));
        // Numbers are right-aligned, with rightInset kept free at the right edge of the day box.
        document.AddPrintText(std::to_string(day), {d.left, d.top, d.right - g.rightInset, d.bottom},
                              kTextRight | kTextFlags, 10);
    }
}

}  // namespace

void PrintYear(CPrintDoc& document, const YearLayout& layout, const PrintMargins& margins) {
    const YearPrintGeometry g(PrintableRect(margins));
    document.SetPrintTextColor(kPrintBlack);
    document.AddPrintText(std::to_string(layout.shownYear),
                          {g.page.left, g.page.top, g.page.right, g.page.top + 3 * g.lineHeight},
                          kTextCenter | kTextFlags, 16);
    for (int month = 0; month < YearLayout::kMonths; ++month) {
        const PrintRect box = g.Month(month);
        PrintMonthHeader(document, g, box, month);
        // The header takes the month as 0..11, while the days take it as 1..12.
        PrintMonthDays(document, g, layout, box, month + 1);
    }
    document.SetPrintLineColor(kPrintBlack);
    document.SetPrintTextColor(kPrintBlack);
}

void PrintStoredYear(CPrintDoc& document, int year, const PrintMargins& margins) {
    // The year is clamped before any dates are built, so the loaded range and the layout use the
    // same year.
    const int shown = ClampShownYear(year);
    CTerminList entries;
    // The order the occurrence cache keeps, read without touching the
    // process-wide cache; the printout needs the shown year only.
    LoadDays(entries, CDate(1, 1, shown), CDate(31, 12, shown));
    entries.Sort();
    YearLayout layout;
    // The entries must already be sorted when they are laid out.
    LayoutYears(entries, shown, layout);
    PrintYear(document, layout, margins);
}

}  // namespace orvalo
