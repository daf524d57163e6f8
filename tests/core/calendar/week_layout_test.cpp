/*
 * Tests how LayoutWeek places a list of entries into the weekday-and-row grid of the week starting
 * on a given Monday, how EntryInCell finds what sits in a cell, and how HourMarks labels the first
 * entry of each hour. Arrange reduces a layout to (list index, weekday, row) triples plus the row
 * count, so each case compares plain vectors. The text tests pin week titles, print titles and
 * weekday headers under two date formats, and MondayOf.
 */
#include "core/calendar/week_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

using testutil::Entry;
using testutil::Timed;

// 14 Dec 2026 is a Monday in week 51. Other dates in these cases are day offsets from it.
const CDate kMonday(14, 12, 2026);

CTerminList ListOf(const std::vector<CTermin>& entries) {
    CTerminList list;
    for (const CTermin& entry : entries) list.AddCopy(entry);
    return list;
}

// (list index, weekday, row) of every placed entry, in placement order.
using Placement = std::vector<std::array<int, 3>>;

struct Arranged {
    Placement placed;
    int rowCount = 0;
};

Arranged Arrange(const std::vector<CTermin>& entries, const CDate& monday = kMonday) {
    WeekLayout layout;
    LayoutWeek(ListOf(entries), monday, layout);
    // rowCount is copied from the layout. In these cases it is the last used row plus 3, or 1 when
    // nothing is placed.
    Arranged arranged{{}, layout.rowCount};
    for (const CWeekEntry& entry : layout.entries) arranged.placed.push_back({entry.listIndex, entry.weekday, entry.row});
    return arranged;
}

CTermin AllDay(const CDate& first, const CDate& last, const std::string& text = "x") {
    return Entry(kTerminAllDay, first, last, 0, text);
}

CTermin NoTimes(const CDate& day) { return Entry(kTerminTimed, day, day); }

struct LayoutRow {
    const char* name;
    std::vector<CTermin> entries;
    CDate monday;
    Placement expected;
    int rowCount;
};

class WeekLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(WeekLayoutTest, PlacesEntriesByWeekdayAndHour) {
    const Arranged arranged = Arrange(GetParam().entries, GetParam().monday);
    EXPECT_EQ(arranged.placed, GetParam().expected);
    EXPECT_EQ(arranged.rowCount, GetParam().rowCount);
}

const CDate kTuesday = kMonday.PlusDays(1);
const CDate kSaturday = kMonday.PlusDays(5);

// The cases show several rules. All-day items fill the top rows and are followed by an empty row.
// Each timed hour group starts on the same row on every day, keeps list order and is followed by a
// gap. A span across a weekend shows only the days of the shown week. Birthdays land on their
// weekday in the shown year: 17 Dec is Thursday (3), and 2 Jan 2027 is Saturday (5).
INSTANTIATE_TEST_SUITE_P(
    Cases, WeekLayoutTest,
    ::testing::Values(
        LayoutRow{"Empty", {}, kMonday, {}, 1},
        // Two all-day items fill rows 0 and 1 on Monday; row 2 stays empty.
        LayoutRow{"AllDayThenTimed",
                  {AllDay(kMonday, kMonday), Timed(kTuesday, 9, 15), AllDay(kMonday, kMonday)},
                  kMonday,
                  {{0, 0, 0}, {2, 0, 1}, {1, 1, 3}},
                  6},
        LayoutRow{"SameHourSharesAGroup",
                  {Timed(kTuesday, 10, 0), Timed(kTuesday, 9, 45), Timed(kTuesday, 9, 0)},
                  kMonday,
                  {{1, 1, 0}, {2, 1, 1}, {0, 1, 3}},
                  6},
        LayoutRow{"GroupStartsOnTheSameRowOnEveryDay",
                  {Timed(kMonday, 8, 0), Timed(kMonday, 8, 30), Timed(kMonday.PlusDays(3), 8, 10),
                   Timed(kMonday.PlusDays(6), 12, 0)},
                  kMonday,
                  {{0, 0, 0}, {1, 0, 1}, {2, 3, 0}, {3, 6, 3}},
                  6},
        LayoutRow{"SaturdayToTuesdayFirstWeek", {AllDay(kSaturday, kSaturday.PlusDays(3))}, kMonday,
                  {{0, 5, 0}, {0, 6, 0}}, 3},
        LayoutRow{"SaturdayToTuesdayNextWeek", {AllDay(kSaturday, kSaturday.PlusDays(3))}, kMonday.PlusDays(7),
                  {{0, 0, 0}, {0, 1, 0}}, 3},
        // Without a start time an appointment goes with the all-day items.
        LayoutRow{"NoStartTimeIsAllDay", {Timed(kMonday, 0, 30), NoTimes(kMonday)}, kMonday,
                  {{1, 0, 0}, {0, 0, 2}}, 5},
        LayoutRow{"LateEveningIsTheLastGroup", {Timed(kMonday, 23, 59), Timed(kMonday, 0, 0)}, kMonday,
                  {{1, 0, 0}, {0, 0, 2}}, 5},
        LayoutRow{"BirthdayOnItsDay", {testutil::Birthday(CDate(17, 12, 1980), "Anna")}, kMonday, {{0, 3, 0}}, 3},
        LayoutRow{"BirthdayInTheNewYear", {testutil::Birthday(CDate(2, 1, 1980), "Jan")}, CDate(28, 12, 2026),
                  {{0, 5, 0}}, 3},
        LayoutRow{"OtherWeeksLeftOut", {Timed(kMonday.MinusDays(1), 9, 0), Timed(kMonday.PlusDays(7), 9, 0)}, kMonday,
                  {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A busy week is not limited in rows.
TEST(WeekLayoutRows, EveryRowOfABusyWeekIsPlaced) {
    // 700 copies share one day and hour, so they fill rows 0 to 699 in one group with nothing cut
    // off, giving a rowCount of 702.
    const std::vector<CTermin> entries(700, Timed(kMonday.PlusDays(2), 9, 0));
    const Arranged arranged = Arrange(entries);
    ASSERT_EQ(arranged.placed.size(), entries.size());
    EXPECT_EQ(arranged.placed.back(), (std::array<int, 3>{699, 2, 699}));
    EXPECT_EQ(arranged.rowCount, 702);
}

// EntryInCell(layout, weekday, row) returns the position in layout.entries, not the list index.
// The two-day all-day item is placed twice, so Tuesday row 0 gives 1 and the 9:00 entry gives 2.
// An empty cell gives -1.
TEST(WeekLayoutCells, EntryOfACell) {
    WeekLayout layout;
    LayoutWeek(ListOf({AllDay(kMonday, kMonday.PlusDays(1)), Timed(kTuesday, 9, 0)}), kMonday, layout);
    EXPECT_EQ(EntryInCell(layout, 0, 0), 0);
    EXPECT_EQ(EntryInCell(layout, 1, 0), 1);
    EXPECT_EQ(EntryInCell(layout, 1, 2), 2);
    EXPECT_EQ(EntryInCell(layout, 1, 1), -1);
    EXPECT_EQ(EntryInCell(layout, 2, 0), -1);
}

struct MarkRow {
    const char* name;
    std::vector<CTermin> entries;
    std::vector<int> marks;
};

class HourMarksTest : public ::testing::TestWithParam<MarkRow> {};

// Next returns the hour for the first entry of a new hour and -1 otherwise, even across days. An
// all-day entry gives -1 and resets, and hour 0 is never marked.
TEST_P(HourMarksTest, MarksEachNewHour) {
    HourMarks marks;
    std::vector<int> got;
    for (const CTermin& entry : GetParam().entries) got.push_back(marks.Next(entry));
    EXPECT_EQ(got, GetParam().marks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HourMarksTest,
    ::testing::Values(
        MarkRow{"AllDayThenNine", {AllDay(kMonday, kMonday), Timed(kTuesday, 9, 15)}, {-1, 9}},
        MarkRow{"SameHourOnce", {Timed(kMonday, 9, 0), Timed(kMonday, 9, 45), Timed(kTuesday, 9, 5)}, {9, -1, -1}},
        MarkRow{"NextHour", {Timed(kMonday, 9, 0), Timed(kMonday, 10, 0)}, {9, 10}},
        MarkRow{"HalfPastMidnightUnmarked", {Timed(kMonday, 0, 30), Timed(kMonday, 1, 0)}, {-1, 1}},
        MarkRow{"AllDayResets", {Timed(kMonday, 9, 0), AllDay(kMonday, kMonday), Timed(kMonday, 9, 0)}, {9, -1, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

// Format 0 writes dd.mm and format 3 writes mm/dd. The print title keeps dd.mm for the first day
// in either case. MondayOf maps Sunday 3 Jan 2027 back to 28 Dec 2026 and leaves a Monday
// unchanged.
TEST(WeekTexts, TitleAndHeaders) {
    const testutil::ScopedDateFormat format{0};
    EXPECT_EQ(WeekTitle(kMonday), "14.12 - 20.12.2026   (51 KW)");
    {
        const testutil::ScopedDateFormat american{3};
        EXPECT_EQ(WeekTitle(kMonday), "12/14 - 12/20/2026   (51 KW)");
        EXPECT_EQ(WeekPrintTitle(kMonday), "14.12 - 12/20/2026   (51 KW)");
    }
    EXPECT_EQ(WeekPrintTitle(CDate(4, 1, 2027)), "04.01 - 10.01.2027   (1 KW)");
    EXPECT_EQ(WeekdayHeader(kMonday), "Mo. 14.");
    EXPECT_EQ(WeekdayHeader(kMonday.PlusDays(6)), "So. 20.");
    EXPECT_EQ(MondayOf(CDate(3, 1, 2027)), CDate(28, 12, 2026));
    EXPECT_EQ(MondayOf(kMonday), kMonday);
}

}  // namespace
}  // namespace orvalo
