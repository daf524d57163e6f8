#pragma once
// The year calendar's data, apart from any screen: for three years (the
// previous, the shown and the next) every day's colour group and whether it
// is a public holiday. The screen view and the printout draw from the same
// table.

#include <array>
#include <cstdint>

#include "core/calendar/day_layout.h"
#include "core/calendar/termin_list.h"
#include "core/util/date.h"

namespace orvalo {

struct YearDay {
    std::int32_t group = -1;  // the group of the day's last entry; -1: no entry
    bool holiday = false;
};

struct YearLayout {
    // The years a page can show: its neighbours must be dates too.
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2099;
    static constexpr int kPages = 3;
    static constexpr int kMonths = 12;
    static constexpr int kDays = 31;

    int shownYear = 0;  // the year of page 1
    std::array<std::array<std::array<YearDay, kDays>, kMonths>, kPages> days{};

    int YearOfPage(int page) const { return shownYear - 1 + page; }
    // Month 1..12, day 1..31.
    YearDay& Day(int page, int month, int day) {
        return days[static_cast<std::size_t>(page)][static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)];
    }
    const YearDay& Day(int page, int month, int day) const {
        return days[static_cast<std::size_t>(page)][static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)];
    }
};

namespace year_colours {
constexpr std::uint32_t kBackground = PackRgb(255, 255, 255);
constexpr std::uint32_t kFrame = PackRgb(235, 235, 235);
constexpr std::uint32_t kWeekdayLine = PackRgb(204, 204, 204);
constexpr std::uint32_t kHolidayNumber = PackRgb(192, 0, 0);
constexpr std::uint32_t kToday = PackRgb(192, 0, 0);
constexpr std::uint32_t kSelection = PackRgb(0, 102, 204);
}  // namespace year_colours

// The year moved into kFirstYear..kLastYear.
int ClampShownYear(int year);

// The first and the last day the three years around the shown one cover.
struct YearRange {
    CDate from;
    CDate to;
};
YearRange YearsAround(int shownYear);

// Fills the table for the three years around `shownYear` (clamped) from the entries
// (the occurrence cache's list, in its order) and the public holidays. A
// birthday or anniversary marks its day in each of the three years (29
// February on the 28th when the year has none); any other entry every day
// from its start to its last day. Of several entries on a day the later one
// in the list gives the group.
void LayoutYears(const CTerminList& entries, int shownYear, YearLayout& layout);

// The colour of a day's number: black, or the contrast colour on the group's
// fill; red on a holiday when that would be black.
std::uint32_t YearDayNumberColour(const YearDay& day, std::uint32_t groupColour);

}  // namespace orvalo
