#pragma once
// The month view's data and arrangement, apart from any screen: three months
// (the previous, the shown and the next) as grids of six weeks by seven days,
// Monday first, with up to three entry lines per day. The screen view and the
// printout draw from the same arrangement.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar/day_layout.h"
#include "core/calendar/termin_list.h"
#include "core/util/date.h"

namespace orvalo {

class CGruppenListe;

// One line of a day cell. An empty line has the record id -1.
struct CMonthItem {
    std::int64_t recordId = -1;
    // The drawn box, relative to the page; set by whoever draws it.
    int hitLeft = 0;
    int hitTop = 0;
    int hitRight = 0;
    int hitBottom = 0;
    std::uint32_t fill = PackRgb(255, 255, 255);  // packed colours, red in the low byte
    std::uint32_t text = 0;
    std::string title;      // at most kMaxTitleCharacters characters
    bool birthday = false;  // a birthday (not another occasion); kept, not drawn
    bool cancelled = false;  // the occurrence is cancelled on this day
    bool more = false;       // the day has more entries than lines (third line only)
    bool done = false;

    bool IsEmpty() const { return recordId < 0; }
    bool HitContains(int x, int y) const { return x >= hitLeft && x < hitRight && y >= hitTop && y < hitBottom; }
};

struct MonthLayout {
    static constexpr int kPages = 3;
    static constexpr int kColumns = 7;
    static constexpr int kRows = 6;
    static constexpr int kCells = kColumns * kRows;
    static constexpr int kLines = 3;
    static constexpr int kSlots = kCells * kLines;  // slot = cell * 3 + line
    static constexpr int kMaxTitleCharacters = 39;

    // The first day of each page's month, and its weekday (0 = Monday).
    std::array<CDate, kPages> months;
    std::array<int, kPages> firstWeekday{};
    std::array<std::array<CMonthItem, kSlots>, kPages> items;

    CMonthItem& Slot(int page, int slot) { return items[static_cast<std::size_t>(page)][static_cast<std::size_t>(slot)]; }
    const CMonthItem& Slot(int page, int slot) const {
        return items[static_cast<std::size_t>(page)][static_cast<std::size_t>(slot)];
    }
    // The cell of a day of the page's month: its row times 7 plus its weekday.
    int CellOfDay(int page, int day) const { return day + firstWeekday[static_cast<std::size_t>(page)] - 1; }
};

// For each day of the shown month (index day - 1): the record the user chose
// in the day's list to stand on the third line (0: none).
using PickedRecords = std::array<std::uint32_t, 31>;

namespace month_colours {
constexpr std::uint32_t kBackground = PackRgb(255, 255, 255);
constexpr std::uint32_t kHeaderBand = PackRgb(240, 240, 240);
constexpr std::uint32_t kHolidayBox = PackRgb(255, 235, 235);
constexpr std::uint32_t kHolidayText = PackRgb(192, 0, 0);
constexpr std::uint32_t kToday = PackRgb(192, 0, 0);
constexpr std::uint32_t kSelectedDate = PackRgb(51, 153, 255);
constexpr std::uint32_t kSelectedItem = PackRgb(163, 209, 255);
constexpr std::uint32_t kDoneFill = PackRgb(224, 224, 224);
constexpr std::uint32_t kDoneText = PackRgb(128, 128, 128);
}  // namespace month_colours

// The first of the month before the shown one to the last day of the month after it.
struct MonthRange {
    CDate from;
    CDate to;
};
MonthRange MonthsAround(const CDate& shown);

// The season of a month: 0 spring (March to May) .. 3 winter (December to February).
int SeasonOf(int month);
// The colour of the season bar.
std::uint32_t SeasonColour(int season);

// "Dezember 2026": the month's name in the interface language and the year.
std::string MonthTitle(const CDate& month);
// The first two letters of a weekday's name (0 = Monday).
std::string WeekdayAbbreviation(int weekday);

// The names of the public holidays of the month, by day (index 0 unused); of
// several on one day the last listed.
std::array<std::string, 32> HolidayNamesOfMonth(int month, int year);

// Places the entries (the occurrence cache's list, in its order) into the
// three months around `shown`: every day an entry takes, on the first free
// line of the day's cell. A fourth entry of a day only sets the more flag of
// the third line, unless it is the day's picked record on the shown month,
// which then takes the third line. Birthdays are moved into the range's year
// (January and February ones into the next year when the range starts in
// November or December).
void LayoutMonths(const CTerminList& entries, const CDate& shown, const PickedRecords& picked,
                  const CGruppenListe& groups, MonthLayout& layout);

// One line of a day's list: an entry of the occurrence cache that takes place on the day.
struct DayListEntry {
    std::uint32_t recordId = 0;
    std::string title;  // the first line of the entry's text
    std::int32_t group = 0;
    bool cancelled = false;  // the occurrence is cancelled on the day
};
// The entries of the list (the cache's, in its order) that take place on the day.
std::vector<DayListEntry> DayListEntries(const CTerminList& entries, const CDate& day);

}  // namespace orvalo
