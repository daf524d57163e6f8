#pragma once
// The small calendar of the navigation bar, apart from any screen: where the
// days of a month sit in its grid of six weeks, the week numbers beside the
// rows, and the colour each day of three neighbouring months takes from the
// appointments on it.

#include <array>
#include <cstdint>

#include "core/calendar/day_layout.h"
#include "core/util/date.h"

namespace orvalo {

class CGruppenListe;
class CTerminList;

// A day's place in its month's grid: column 0 = Monday .. 6 = Sunday, row 0..5.
struct MonthGridCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const MonthGridCell&, const MonthGridCell&) = default;
};

constexpr int kMonthGridRows = 6;

// The cell of a (non-empty) date in the grid of its month.
MonthGridCell MonthGridCellOf(const CDate& date);
// The calendar week beside a row of the month's grid: that of the month's
// 1st plus 7 days per row (the last row may lie in the next month).
int MonthGridWeekNumber(int month, int year, int row);

// The day colours of the months before, at and after a shown month ("pages"
// 0, 1 and 2), packed with red in the low byte; a day without an appointment
// keeps the background.
class MiniCalendarColours {
public:
    static constexpr int kPages = 3;
    static constexpr int kDays = 31;
    static constexpr std::uint32_t kBackground = PackRgb(255, 255, 255);

    MiniCalendarColours() { Reset(); }
    // Every day back to the background.
    void Reset();
    // Day 1..31 of a page; the background for anything outside.
    std::uint32_t At(int page, int day) const;
    void Set(int page, int day, std::uint32_t colour);

private:
    std::array<std::array<std::uint32_t, kDays>, kPages> days_{};
};

// The range whose appointments colour the three months around the shown
// month: the 1st of the month before to the last day of the month after.
struct MiniCalendarRange {
    CDate from;
    CDate to;
    static MiniCalendarRange Around(const CDate& shownMonth);
};

// Colours the three months around the shown month from entries as the
// occurrence cache holds them (one copy per occurrence): an appointment
// colours every day from its start to its last day with its group's colour,
// a birthday or anniversary its day in each month's year; a cancelled
// occurrence colours nothing. A later entry paints over an earlier one.
void ColourDays(const CTerminList& entries, const CDate& shownMonth, const CGruppenListe& groups,
                MiniCalendarColours& colours);

// Reads every entry that takes place in MiniCalendarRange::Around (the occurrence
// rules of the cache, series stepped) and colours the days with it. The
// process-wide cache is left as it is: the week and month views keep their
// selections in it.
void LoadDayColours(const CDate& shownMonth, const CGruppenListe& groups, MiniCalendarColours& colours);

}  // namespace orvalo
