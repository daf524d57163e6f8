/*
 * Places the occurrences of one week into a grid of seven weekday columns and rows, and formats
 * the week view's titles and day headers. LayoutWeek uses WeekDaysOf and HourGroupOf to drop each
 * list index into a bucket per weekday and hour group. It then numbers rows group by group, so
 * every group starts on the same row in all seven columns. EntryInCell reads that result back, and
 * HourMarks carries the last marked hour from one call to the next as the entries are drawn in
 * order.
 */
#include "core/calendar/week_layout.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/calendar/birthdays.h"
#include "core/util/cp1252.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

// String-table ids that are passed through to LoadText.
constexpr int kWeekText = 1097;           // "KW"
// WeekdayHeader adds DayOfWeek (0 for Monday, as MondayOf relies on) to this id, so the seven
// names need consecutive ids.
constexpr int kFirstWeekdayText = 2080;  // "Montag" .. "Sonntag"

using Buckets = std::array<std::array<std::vector<int>, WeekLayout::kHourGroups>, 7>;

}  // namespace

CDate MondayOf(const CDate& date) {
    if (date.IsEmpty()) return date;
    // DayOfWeek counts from 0 on Monday, so subtracting it lands on the Monday: a Thursday has
    // DayOfWeek 3 and goes back three days.
    return date.MinusDays(date.DayOfWeek());
}

int HourGroupOf(const CTermin& entry) {
    if (entry.IsAllDayLike() || entry.startTime.IsEmpty()) return 0;
    // Start 09:30 gives group 10 and 23:15 gives 24; the min keeps the result at or below
    // kHourGroups - 1, and group 0 stays reserved for all-day and untimed entries.
    return std::min(entry.startTime.GetHour() + 1, WeekLayout::kHourGroups - 1);
}

void WeekDaysOf(const CTermin& entry, const CDate& monday, CDate& first, CDate& last) {
    const CDate sunday = monday.PlusDays(6);
    if (entry.IsAnniversary()) {
        // When this gives an empty date, LayoutWeek skips the entry.
        first = last = AnniversaryIn(entry, monday, sunday);
        return;
    }
    // An entry begun before the week is shown from the Monday on.
    first = entry.startDate < monday ? monday : entry.startDate;
    last = entry.IsAllDayLike() ? entry.LastDay() : entry.startDate;
}

void LayoutWeek(const CTerminList& list, const CDate& monday, WeekLayout& layout) {
    layout.monday = monday;
    layout.entries.clear();
    layout.rowCount = 1;
    if (monday.IsEmpty()) return;
    const CDate sunday = monday.PlusDays(6);
    const int mondayNumber = monday.DayNumber();
    Buckets buckets;
    for (int i = 0; i < list.GetSize(); ++i) {
        // GetAt returns a built CTermin by value; the const reference keeps that temporary alive
        // for the loop body.
        const CTermin& entry = list.GetAt(i);
        if (!entry.OccursIn(monday, sunday)) continue;
        CDate first;
        CDate last;
        WeekDaysOf(entry, monday, first, last);
        if (first.IsEmpty()) continue;
        const int group = HourGroupOf(entry);
        // Day numbers instead of dates: a long entry is not stepped past the Sunday.
        const int from = std::max(first.DayNumber() - mondayNumber, 0);
        // With Monday as day 100, an all-day entry from day 102 to 110 gives from 2 and to 6. The
        // inner max makes a last day before the first one yield that single day.
        const int to = std::min(std::max(last.DayNumber(), first.DayNumber()) - mondayNumber, 6);
        for (int weekday = from; weekday <= to; ++weekday)
            buckets[static_cast<std::size_t>(weekday)][static_cast<std::size_t>(group)].push_back(i);
    }

    // nextRow holds the next free row of each weekday column. Each push takes a distinct row, so
    // no two entries share a cell.
    std::array<int, 7> nextRow{};
    for (int group = 0; group < WeekLayout::kHourGroups; ++group) {
        bool any = false;
        for (int weekday = 0; weekday < 7; ++weekday)
            for (const int index : buckets[static_cast<std::size_t>(weekday)][static_cast<std::size_t>(group)]) {
                layout.entries.push_back({index, weekday, nextRow[static_cast<std::size_t>(weekday)]++});
                any = true;
            }
        // One empty row separates a group from the next.
        if (any) nextRow.fill(*std::max_element(nextRow.begin(), nextRow.end()) + 1);
    }
    // For that example the result is 4. A week with no entries keeps rowCount 1.
    layout.rowCount = *std::max_element(nextRow.begin(), nextRow.end()) + 1;
}

int EntryInCell(const WeekLayout& layout, int weekday, int row) {
    // A linear scan; since cells are unique, at most one entry can match.
    for (std::size_t i = 0; i < layout.entries.size(); ++i)
        if (layout.entries[i].weekday == weekday && layout.entries[i].row == row) return static_cast<int>(i);
    return -1;
}

std::string WeekTitle(const CDate& monday) {
    return monday.FormatDayMonth() + " - " + monday.PlusDays(6).Format() + "   (" +
           std::to_string(monday.WeekNumber()) + " " + LoadText(kWeekText) + ")";
}

std::string WeekPrintTitle(const CDate& monday) {
    char dayMonth[16];
    std::snprintf(dayMonth, sizeof dayMonth, "%02d.%02d", monday.GetDay(), monday.GetMonth());
    return dayMonth + std::string(" - ") + monday.PlusDays(6).Format() + "   (" + std::to_string(monday.WeekNumber()) +
           " " + LoadText(kWeekText) + ")";
}

std::string WeekdayHeader(const CDate& day) {
    const std::string weekday = LoadText(kFirstWeekdayText + day.DayOfWeek());
    return FirstCharacters(weekday, 2) + ". " + std::to_string(day.GetDay()) + ".";
}

int HourMarks::Next(const CTermin& entry) {
    if (entry.IsAllDayLike()) {
        last_ = 0;
        return -1;
    }
    const int hour = entry.startTime.IsEmpty() ? 0 : entry.startTime.GetHour();
    if (anyTimed_ && hour == last_) return -1;
    anyTimed_ = true;
    last_ = hour;
    // For entries at 9:00, 9:30, 10:15, an all-day entry and 10:00, the calls return 9, -1, 10,
    // -1, 10. The all-day entry set last_ to 0, so 10 is marked again. An entry without a start
    // time counts as hour 0.
    return hour > 0 ? hour : -1;
}

}  // namespace orvalo
