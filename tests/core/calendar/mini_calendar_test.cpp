// The mini calendar's grid of days, its week numbers and the day colours of
// three months read from the record file.

#include "core/calendar/mini_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

using testutil::Birthday;
using testutil::Entry;
using testutil::Iso;
using testutil::ScopedDataFolder;
using testutil::Timed;

struct GridCase {
    CDate date;
    MonthGridCell cell;
};

TEST(MonthGridTest, DaysSitInTheirWeekdayColumnAndWeekRow) {
    const GridCase cases[] = {
        {CDate(1, 12, 2026), {1, 0}},   // a Tuesday
        {CDate(14, 12, 2026), {0, 2}},  // a Monday
        {CDate(31, 12, 2026), {3, 4}},
        {CDate(1, 3, 2026), {6, 0}},    // a Sunday: the month reaches the sixth row
        {CDate(31, 3, 2026), {1, 5}},
        {CDate(1, 2, 2027), {0, 0}},    // February of four whole weeks
        {CDate(28, 2, 2027), {6, 3}},
    };
    for (const GridCase& c : cases) EXPECT_EQ(MonthGridCellOf(c.date), c.cell) << Iso(c.date);
}

TEST(MonthGridTest, WeekNumbersFollowTheRowsIntoTheNextYear) {
    const testutil::ScopedWeekRule iso(kWeekRuleIso);
    std::vector<int> weeks;
    for (int row = 0; row < kMonthGridRows; ++row) weeks.push_back(MonthGridWeekNumber(12, 2026, row));
    EXPECT_EQ(weeks, (std::vector<int>{49, 50, 51, 52, 53, 1}));
    const testutil::ScopedWeekRule januaryFirst(kWeekRuleJanuaryFirst);
    EXPECT_EQ(MonthGridWeekNumber(1, 2027, 0), 1);
    EXPECT_EQ(MonthGridWeekNumber(1, 2027, 1), 2);
}

TEST(MiniCalendarRangeTest, ReachesFromTheMonthBeforeToTheEndOfTheMonthAfter) {
    struct Case {
        CDate shown;
        CDate from, to;
    };
    const Case cases[] = {
        {CDate(14, 12, 2026), CDate(1, 11, 2026), CDate(31, 1, 2027)},
        {CDate(31, 1, 2028), CDate(1, 12, 2027), CDate(29, 2, 2028)},
        // Beside the last month a date can hold lies one it cannot be set to.
        {CDate(5, 12, 2100), CDate(1, 11, 2100), CDate::FromDayNumber(CDate::DayNumberOf(31, 1, 2101))},
    };
    for (const Case& c : cases) {
        const MiniCalendarRange range = MiniCalendarRange::Around(c.shown);
        EXPECT_EQ(Iso(range.from), Iso(c.from)) << Iso(c.shown);
        EXPECT_EQ(range.to.DayNumber(), c.to.DayNumber()) << Iso(c.shown);
    }
}

class DayColoursTest : public ::testing::Test {
protected:
    DayColoursTest() {
        groups.SetColor(1, kRed);
        groups.SetColor(2, kGreen);
        groups.SetColor(3, kBlue);
    }
    static CTermin InGroup(CTermin entry, int group) {
        entry.group = group;
        return entry;
    }
    // "page:day" of every day that is not the background, in page and day order.
    std::vector<std::string> Coloured(std::uint32_t colour) const {
        std::vector<std::string> days;
        for (int page = 0; page < MiniCalendarColours::kPages; ++page)
            for (int day = 1; day <= MiniCalendarColours::kDays; ++day)
                if (colours.At(page, day) == colour) days.push_back(std::to_string(page) + ":" + std::to_string(day));
        return days;
    }

    static constexpr std::uint32_t kRed = PackRgb(200, 0, 0);
    static constexpr std::uint32_t kGreen = PackRgb(0, 160, 0);
    static constexpr std::uint32_t kBlue = PackRgb(0, 0, 220);
    const CDate shown{14, 12, 2026};
    ScopedDataFolder data;
    CGruppenListe groups;
    MiniCalendarColours colours;
};

TEST_F(DayColoursTest, AWeeklySeriesColoursEveryMatchingDayButTheCancelledOnes) {
    // Mondays from 5 October 2026 on; 30 November and 14 December are cancelled.
    CTermin series = InGroup(Timed(CDate(5, 10, 2026), 9, 0, "Sport", kRecurrenceWeekly), 1);
    series.CancelOccurrence(CDate(30, 11, 2026));
    series.CancelOccurrence(CDate(14, 12, 2026));
    ASSERT_TRUE(series.Insert());
    LoadDayColours(shown, groups, colours);
    EXPECT_EQ(Coloured(kRed), (std::vector<std::string>{"0:2", "0:9", "0:16", "0:23", "1:7", "1:21", "1:28", "2:4",
                                                         "2:11", "2:18", "2:25"}));
    EXPECT_EQ(colours.At(1, 14), MiniCalendarColours::kBackground);
}

TEST_F(DayColoursTest, SpansBirthdaysAndLaterEntriesOverEarlierOnes) {
    // All day from 29 November to 2 December, crossing from page 0 into page 1.
    ASSERT_TRUE(InGroup(Entry(kTerminAllDay, CDate(29, 11, 2026), CDate(2, 12, 2026)), 1).Insert());
    // A birthday long ago, on its day of each year shown.
    ASSERT_TRUE(InGroup(Birthday(CDate(3, 1, 1986), "Anna"), 2).Insert());
    // A timed entry goes after the all-day one of its day and paints over it.
    ASSERT_TRUE(InGroup(Timed(CDate(1, 12, 2026), 10, 0), 3).Insert());
    // Outside the three months: nothing.
    ASSERT_TRUE(InGroup(Timed(CDate(1, 2, 2027), 10, 0), 3).Insert());
    LoadDayColours(shown, groups, colours);
    EXPECT_EQ(Coloured(kRed), (std::vector<std::string>{"0:29", "0:30", "1:2"}));
    EXPECT_EQ(Coloured(kGreen), (std::vector<std::string>{"2:3"}));
    EXPECT_EQ(Coloured(kBlue), (std::vector<std::string>{"1:1"}));
}

TEST_F(DayColoursTest, LoadingStartsAfreshAndLeavesTheSharedCacheAlone) {
    ASSERT_TRUE(InGroup(Timed(CDate(1, 12, 2026), 10, 0), 3).Insert());
    CTerminCache::Get().Clear();
    ASSERT_TRUE(CTerminCache::Get().Fill(CDate(7, 12, 2026), CDate(13, 12, 2026), true));
    colours.Set(1, 20, kGreen);
    LoadDayColours(shown, groups, colours);
    EXPECT_EQ(Coloured(kBlue), (std::vector<std::string>{"1:1"}));
    EXPECT_TRUE(Coloured(kGreen).empty());
    EXPECT_EQ(Iso(CTerminCache::Get().GetFrom()), "2026-12-07");
    EXPECT_EQ(CTerminCache::Get().GetList().GetSize(), 0);
    CTerminCache::Get().Clear();
}

}  // namespace
}  // namespace orvalo
