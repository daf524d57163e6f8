#pragma once
// The week view's arrangement, apart from any screen: the week's entries of
// the occurrence cache placed in seven weekday columns, row by row, grouped by
// the hour in which they start (all-day entries first). The screen view and
// the printout draw from the same arrangement.

#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar/day_layout.h"
#include "core/calendar/termin_list.h"
#include "core/util/date.h"

namespace orvalo {

// One placed entry: an occurrence on one day of the week.
struct CWeekEntry {
    int listIndex = 0;  // the occurrence in the list the week was laid out from
    int weekday = 0;    // 0 Monday .. 6 Sunday
    int row = 0;        // from 0; a busy week may have any number of rows
};

struct WeekLayout {
    static constexpr int kHourGroups = 25;  // all-day entries, then hours 0..23

    CDate monday;
    std::vector<CWeekEntry> entries;  // groups in order, inside a group weekday by weekday
    // The rows the week needs: one empty row after the last group.
    int rowCount = 1;
};

// The colours the week view and its printout share, packed with red in the low byte.
namespace week_colours {
constexpr std::uint32_t kBackground = PackRgb(255, 255, 255);
constexpr std::uint32_t kGridLine = PackRgb(235, 235, 235);
constexpr std::uint32_t kGreyText = PackRgb(144, 144, 144);
constexpr std::uint32_t kDoneFill = PackRgb(224, 224, 224);
constexpr std::uint32_t kDoneText = PackRgb(128, 128, 128);
constexpr std::uint32_t kSelection = PackRgb(140, 180, 235);
constexpr std::uint32_t kPrintLine = PackRgb(224, 224, 224);
constexpr std::uint32_t kPrintText = PackRgb(127, 127, 127);
}  // namespace week_colours

// The Monday of the date's week (the empty date stays empty).
CDate MondayOf(const CDate& date);

// 0 for the all-day kinds and for an entry without a start time, otherwise
// the start hour + 1.
int HourGroupOf(const CTermin& entry);

// The first and the last day on which the entry shows in the week of monday:
// a birthday on its day of the week, an all-day entry on each of its days from
// the Monday on, a timed one on its start day. `last` may lie past the Sunday.
void WeekDaysOf(const CTermin& entry, const CDate& monday, CDate& first, CDate& last);

// Places every entry of the list that takes place in the week of monday.
void LayoutWeek(const CTerminList& list, const CDate& monday, WeekLayout& layout);

// The first of page 1's entries in the cell, or -1.
int EntryInCell(const WeekLayout& layout, int weekday, int row);

// The screen's title, "14.12 - 20.12.2026   (51 KW)": the Monday without
// its year and the Sunday in the user's date format, and the week number.
std::string WeekTitle(const CDate& monday);
// The printout's title: the Monday always as "14.12".
std::string WeekPrintTitle(const CDate& monday);
// "Mo. 14.": the weekday's short name and its day of the month.
std::string WeekdayHeader(const CDate& day);

// The hour a drawn entry marks at the left, walking the entries in order:
// a timed entry whose start hour differs from the last mark (or the first
// timed one) sets a new mark, an all-day entry resets it. Returns the hour to
// mark at this entry, or -1 when it gets no mark (hour 0 is never marked).
class HourMarks {
public:
    int Next(const CTermin& entry);

private:
    int last_ = 0;
    bool anyTimed_ = false;
};

}  // namespace orvalo
