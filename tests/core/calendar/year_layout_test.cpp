/*
 * Checks how LayoutYears spreads entries over three pages: the year before the shown one, the
 * shown year and the year after. Each day gets the group of an entry covering it, or -1, and a
 * holiday flag. Each test either copies entries into a list through Arrange, or stores series and
 * reads them back with LoadDays. It then looks days up by page, month and day. The fixture sets
 * the holiday setting in its own data folder and resets CFeiertage around each test, while
 * YearDayNumberColour is checked on its own from set colours.
 */
#include "core/calendar/year_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/day_layout.h"
#include "core/calendar/feiertage.h"

namespace orvalo {
namespace {

using testutil::Entry;

class YearLayoutTest : public ::testing::Test {
protected:
    YearLayoutTest() {
        // The setting is written before Reset, so the reset happens with this test's holiday
        // choice already in place.
        data.Setting("FeiertageS", 9);  // Nordrhein-Westfalen with its default list
        CFeiertage::Reset();
    }
    // Resetting again on teardown means tests run later start from a reset CFeiertage, not one
    // built from this setting.
    ~YearLayoutTest() override { CFeiertage::Reset(); }

    // Lays the three years around `shown` out from the entries, in the given order.
    static YearLayout Arrange(const std::vector<CTermin>& entries, int shown) {
        CTerminList list;
        // Entries are added in vector order, and the group a shared day gets depends on that
        // order, as TheLaterEntryOfADayGivesItsGroup shows.
        for (const CTermin& entry : entries) list.AddCopy(entry);
        YearLayout layout;
        LayoutYears(list, shown, layout);
        return layout;
    }
    // Takes the entry by value and returns the changed copy, so a group can be set inside an
    // initializer list.
    static CTermin InGroup(CTermin entry, int group) {
        entry.group = group;
        return entry;
    }

    // Members are built before the constructor body runs, so data.Setting there writes into this
    // test's own folder.
    testutil::ScopedDataFolder data;
};

// One expected day: page 0 is the year before the shown one, 1 the shown year and 2 the year
// after; group -1 means no entry covers the day.
struct DayRow {
    const char* name;
    int page;
    CDate day;
    int group;
};

// A three-week trip over the year's end, birthdays and a timed entry, laid
// out for 2026: which group each day of the three pages gets.
TEST_F(YearLayoutTest, EntriesColourTheirDaysOnEveryPage) {
    // The trip crosses from page 1 into page 2 and the birthdays repeat on all three pages; 2026
    // has no 29 February, so that birthday is checked on the 28th.
    const std::vector<CTermin> entries = {
        InGroup(Entry(kTerminAllDay, CDate(20, 12, 2026), CDate(9, 1, 2027)), 3),
        InGroup(testutil::Birthday(CDate(29, 2, 1980), "Schaltjahr"), 4),
        InGroup(testutil::Birthday(CDate(7, 7, 1970), "Anna"), 5),
        InGroup(testutil::Timed(CDate(2, 3, 2026), 9, 0), 6),
    };
    const YearLayout layout = Arrange(entries, 2026);
    EXPECT_EQ(layout.shownYear, 2026);
    const DayRow rows[] = {
        {"TripStarts", 1, CDate(20, 12, 2026), 3},
        {"TripOnNewYearsEve", 1, CDate(31, 12, 2026), 3},
        {"TripGoesOnIntoTheNextPage", 2, CDate(1, 1, 2027), 3},
        {"TripsLastDay", 2, CDate(9, 1, 2027), 3},
        {"DayBeforeTheTrip", 1, CDate(19, 12, 2026), -1},
        {"DayAfterTheTrip", 2, CDate(10, 1, 2027), -1},
        {"BirthdayOnThePreviousPage", 0, CDate(7, 7, 2025), 5},
        {"BirthdayOnTheShownPage", 1, CDate(7, 7, 2026), 5},
        {"BirthdayOnTheNextPage", 2, CDate(7, 7, 2027), 5},
        {"LeapBirthdayOnThe28th", 1, CDate(28, 2, 2026), 4},
        {"TimedAppointment", 1, CDate(2, 3, 2026), 6},
        {"EmptyDay", 1, CDate(3, 3, 2026), -1},
    };
    for (const DayRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Day takes no year; the page alone picks it, so the same month and day mean a different
        // date on each page.
        EXPECT_EQ(layout.Day(row.page, row.day.GetMonth(), row.day.GetDay()).group, row.group);
    }
}

// A daily series from 30 December 2025 to 2 January 2026 is stored and read back, so its four
// occurrences come from the loaded list: 30 and 31 December on page 0, 1 and 2 January on page 1,
// with the days just outside left at -1.
TEST_F(YearLayoutTest, OccurrencesFromTheListColourOnlyTheirDays) {
    CTermin series = testutil::Timed(CDate(30, 12, 2025), 9, 0, "Täglich", kRecurrenceDaily);
    series.group = 2;
    series.recurrenceEnd = CDate(2, 1, 2026);
    ASSERT_TRUE(series.Insert());
    CTerminList list;
    LoadDays(list, YearsAround(2026).from, YearsAround(2026).to);
    YearLayout layout;
    LayoutYears(list, 2026, layout);
    EXPECT_EQ(layout.Day(0, 12, 29).group, -1);
    EXPECT_EQ(layout.Day(0, 12, 30).group, 2);
    EXPECT_EQ(layout.Day(1, 1, 2).group, 2);
    EXPECT_EQ(layout.Day(1, 1, 3).group, -1);
}

// Each occurrence of a weekly two-day series takes its own two days.
TEST_F(YearLayoutTest, OccurrencesOverTwoDaysColourBothOfTheirDays) {
    // Weekly from 4 May with end 18 May gives occurrences on the 4th, 11th and 18th, each covering
    // its start day and the next, so the 19th is coloured though it lies past the end date.
    CTermin series = InGroup(Entry(kTerminAllDay, CDate(4, 5, 2026), CDate(5, 5, 2026), kRecurrenceWeekly, "Kurs"), 3);
    series.recurrenceEnd = CDate(18, 5, 2026);
    ASSERT_TRUE(series.Insert());
    CTerminList list;
    LoadDays(list, YearsAround(2026).from, YearsAround(2026).to);
    YearLayout layout;
    LayoutYears(list, 2026, layout);
    const DayRow rows[] = {
        {"FirstOccurrence", 1, CDate(4, 5, 2026), 3},
        {"FirstOccurrencesSecondDay", 1, CDate(5, 5, 2026), 3},
        {"BetweenOccurrences", 1, CDate(6, 5, 2026), -1},
        {"LastOccurrence", 1, CDate(18, 5, 2026), 3},
        {"LastOccurrencesSecondDay", 1, CDate(19, 5, 2026), 3},
        {"AfterTheSeries", 1, CDate(20, 5, 2026), -1},
    };
    for (const DayRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(layout.Day(row.page, row.day.GetMonth(), row.day.GetDay()).group, row.group);
    }
}

// 2028 is a leap year, so the birthday stays on the 29th on page 1, while page 0 shows 2027 and
// moves it to the 28th.
TEST_F(YearLayoutTest, LeapBirthdayKeepsThe29thInALeapYear) {
    const YearLayout layout = Arrange({InGroup(testutil::Birthday(CDate(29, 2, 1980), "Schaltjahr"), 4)}, 2028);
    EXPECT_EQ(layout.Day(1, 2, 29).group, 4);
    EXPECT_EQ(layout.Day(1, 2, 28).group, -1);
    EXPECT_EQ(layout.Day(0, 2, 28).group, 4);  // 2027
}

// Both entries fall on 5 May, and the group comes from the entry later in the list, not the later
// time: early then late gives 2, late then early gives 1.
TEST_F(YearLayoutTest, TheLaterEntryOfADayGivesItsGroup) {
    const CTermin early = InGroup(testutil::Timed(CDate(5, 5, 2026), 8, 0), 1);
    const CTermin late = InGroup(testutil::Timed(CDate(5, 5, 2026), 18, 0), 2);
    EXPECT_EQ(Arrange({early, late}, 2026).Day(1, 5, 5).group, 2);
    EXPECT_EQ(Arrange({late, early}, 2026).Day(1, 5, 5).group, 1);
}

TEST_F(YearLayoutTest, AnEntryOverManyYearsMarksOnlyTheThreeShown) {
    const YearLayout layout = Arrange({InGroup(Entry(kTerminAllDay, CDate(1, 1, 1990), CDate(31, 12, 2099)), 7)}, 2050);
    for (int page = 0; page < YearLayout::kPages; ++page) {
        EXPECT_EQ(layout.Day(page, 1, 1).group, 7) << page;
        EXPECT_EQ(layout.Day(page, 12, 31).group, 7) << page;
    }
    // The last year a page shows: its next page ends with the last day there is.
    const YearLayout last = Arrange({InGroup(Entry(kTerminAllDay, CDate(30, 12, 2100), CDate(31, 12, 2100)), 7)}, 2099);
    EXPECT_EQ(last.Day(2, 12, 31).group, 7);
    EXPECT_EQ(last.Day(2, 12, 29).group, -1);
}

TEST_F(YearLayoutTest, ShownYearsStayWhereNeighboursAreDates) {
    // 2100 is pulled back to 2099 and 1850 up to 1900, so the neighbouring pages keep within 1899
    // to 2100.
    EXPECT_EQ(Arrange({}, 2100).shownYear, 2099);
    EXPECT_EQ(Arrange({}, 1850).shownYear, 1900);
    EXPECT_EQ(YearsAround(2099).to, CDate(31, 12, 2100));
    EXPECT_EQ(YearsAround(1900).from, CDate(1, 1, 1899));
}

TEST_F(YearLayoutTest, HolidaysOfEachYear) {
    const YearLayout layout = Arrange({}, 2026);
    for (int page = 0; page < YearLayout::kPages; ++page) {
        EXPECT_TRUE(layout.Day(page, 12, 25).holiday) << page;
        EXPECT_TRUE(layout.Day(page, 1, 1).holiday) << page;
        EXPECT_FALSE(layout.Day(page, 12, 24).holiday) << page;
    }
    EXPECT_TRUE(layout.Day(0, 4, 18).holiday);  // Good Friday 2025
    EXPECT_TRUE(layout.Day(1, 4, 3).holiday);   // Good Friday 2026
    // 18 April is a holiday on page 0 but not on page 1, so movable holidays are worked out for
    // each page's own year.
    EXPECT_FALSE(layout.Day(1, 4, 18).holiday);
}

struct NumberRow {
    const char* name;
    std::int32_t group;
    bool holiday;
    std::uint32_t fill;
    std::uint32_t number;
};

// The number is white on a dark fill and black on a light one; a holiday turns black into red but
// leaves white as it is.
TEST(YearDayNumberColourTest, WhiteOnDarkRedOnHolidaysOtherwise) {
    const std::uint32_t dark = PackRgb(0, 0, 128);
    const std::uint32_t light = PackRgb(255, 255, 200);
    const std::uint32_t red = PackRgb(192, 0, 0);
    const NumberRow rows[] = {
        {"PlainDay", -1, false, PackRgb(255, 255, 255), PackRgb(0, 0, 0)},
        {"PlainHoliday", -1, true, PackRgb(255, 255, 255), red},
        {"DarkGroup", 1, false, dark, PackRgb(255, 255, 255)},
        {"DarkGroupOnAHoliday", 1, true, dark, PackRgb(255, 255, 255)},
        {"LightGroup", 1, false, light, PackRgb(0, 0, 0)},
        {"LightGroupOnAHoliday", 1, true, light, red},
    };
    for (const NumberRow& row : rows)
        EXPECT_EQ(YearDayNumberColour(YearDay{row.group, row.holiday}, row.fill), row.number) << row.name;
}

}  // namespace
}  // namespace orvalo
