// CDate: edge cases as tables, including the Gregorian leap years, DayOfWeek
// before 1900 and week numbers that look ahead into the next year.

#include "core/util/date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scoped_globals.h"

namespace orvalo {
namespace {

using testutil::ScopedDateFormat;
using testutil::ScopedFixedClock;
using testutil::ScopedLanguage;
using testutil::ScopedWeekRule;

// "dd.mm.yyyy" of (clamped day, month, year), or "empty".
std::string Show(const CDate& date) {
    // An empty date prints as the word "empty", so the tables can use that word for a failed Set
    // or UnpackDate without a separate flag.
    if (date.IsEmpty()) return "empty";
    char text[32];
    // GetDay gives the day clamped to the month's length, not the stored day, and %04d pads short
    // years, so year 100 prints as "0100".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.GetDay(), date.GetMonth(), date.GetYear());
    return text;
}

// Builds the date through the constructor, so a trace label shows the date as the constructor left
// it rather than the raw numbers of the row.
std::string Show(int day, int month, int year) { return Show(CDate(day, month, year)); }

// ---------------------------------------------------------------------------
// Construction, Set, fields

TEST(CDate, NewDateIsEmpty) {
    // A default date holds zero in all three fields. The checks pin what each query returns for
    // it: it is still valid, it has 30 days (the same as months 0 and 13 below), weekday -1, week
    // 0, packed 0 and empty texts.
    const CDate date;
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_EQ(date.GetDay(), 0);
    EXPECT_EQ(date.GetMonth(), 0);
    EXPECT_EQ(date.GetYear(), 0);
    EXPECT_TRUE(date.IsValid());
    EXPECT_EQ(date.DaysInMonth(), 30);
    EXPECT_EQ(date.DayOfWeek(), -1);
    EXPECT_EQ(date.WeekNumber(), 0);
    // Zero is the packed form of an empty date, and UnpackDate(0) gives an empty date back.
    EXPECT_EQ(date.PackDate(), 0u);
    // A separate marker is needed because 0 is a real day number, 1 January 1970.
    EXPECT_EQ(date.DayNumber(), CDate::kNoDayNumber);
    EXPECT_EQ(date.Format(0), "");
    EXPECT_EQ(date.FormatDayMonth(0), "");
    EXPECT_EQ(date.FormatLong(0), "");
}

TEST(CDate, SetTable) {
    struct Row {
        int day, month, year;
        const char* expected;  // "empty" = Set fails
    };
    // Years 0..20 widen to 2000..2020 and 21..99 to 1921..1999 here, with no look at the clock,
    // while Parse widens around the current year. A day past the month's length is clamped. A day
    // below 1, a month outside 1..12, or a year above 2100 or below 0 makes Set fail.
    const std::vector<Row> rows = {
        {24, 12, 2010, "24.12.2010"},
        {31, 4, 2010, "30.04.2010"},   // clamped to the month's length
        {29, 2, 2011, "28.02.2011"},
        {29, 2, 2012, "29.02.2012"},
        {29, 2, 2000, "29.02.2000"},   // divisible by 400: leap year
        {29, 2, 1900, "28.02.1900"},   // 1900 is no leap year
        {29, 2, 2100, "28.02.2100"},   // 2100 is no leap year
        {29, 2, 1800, "28.02.1800"},
        {1, 1, 5, "01.01.2005"},       // two-digit years
        {1, 1, 0, "01.01.2000"},
        {1, 1, 20, "01.01.2020"},
        {1, 1, 21, "01.01.1921"},
        {1, 1, 99, "01.01.1999"},
        {1, 1, 100, "01.01.0100"},     // 100 and more stored unchanged
        {31, 12, 2100, "31.12.2100"},
        {1, 1, 2101, "empty"},
        {1, 1, -1, "empty"},
        {0, 1, 2010, "empty"},
        {-3, 1, 2010, "empty"},
        {1, 0, 2010, "empty"},
        {1, 13, 2010, "empty"},
        {32, 1, 2010, "31.01.2010"},   // a valid month clamps any day beyond its length
        {32, 13, 2010, "empty"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.day << "." << row.month << "." << row.year);
        CDate date;
        // Each row starts from an empty date, so a failing Set must both return false and leave
        // the date empty for Show to print "empty".
        EXPECT_EQ(date.Set(row.day, row.month, row.year), std::string(row.expected) != "empty");
        EXPECT_EQ(Show(date), row.expected);
    }
}

TEST(CDate, FailedSetLeavesTheDateUnchanged) {
    // Both failing calls must leave the earlier day, month and year in place. Clear then zeros the
    // month and year too, not only the empty state.
    CDate date(5, 3, 2010);
    EXPECT_FALSE(date.Set(1, 13, 2010));
    EXPECT_FALSE(date.Set(1, 1, 2101));
    EXPECT_EQ(Show(date), "05.03.2010");
    date.Clear();
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_EQ(date.GetMonth(), 0);
    EXPECT_EQ(date.GetYear(), 0);
}

TEST(CDate, LeapYearsAndMonthLengths) {
    // Leap years follow the Gregorian rule: every fourth year is a leap year, except century years
    // not divisible by 400, so 1600 and 2000 are leap years and 1800, 1900 and 2100 are not.
    EXPECT_TRUE(CDate::IsLeapYear(2000));
    EXPECT_TRUE(CDate::IsLeapYear(2004));
    EXPECT_TRUE(CDate::IsLeapYear(1600));
    EXPECT_FALSE(CDate::IsLeapYear(1900));
    EXPECT_FALSE(CDate::IsLeapYear(2100));
    EXPECT_FALSE(CDate::IsLeapYear(1800));
    EXPECT_FALSE(CDate::IsLeapYear(2011));
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(CDate::DaysInMonth(month, 2011), lengths[month - 1]);
    EXPECT_EQ(CDate::DaysInMonth(2, 2012), 29);
    EXPECT_EQ(CDate::DaysInMonth(2, 1900), 28);
    // Month numbers outside 1..12 give 30 instead of failing, the same as month 0 of an empty
    // date.
    EXPECT_EQ(CDate::DaysInMonth(0, 2012), 30);
    EXPECT_EQ(CDate::DaysInMonth(13, 2012), 30);
    EXPECT_EQ(CDate(10, 2, 2000).DaysInMonth(), 29);
}

TEST(CDate, SetDayClampsAndIgnoresEmptyDates) {
    CDate date(15, 2, 2010);
    // SetDay clamps from both sides: 0 becomes 1, and 31 becomes 28 in February 2010. Unlike
    // AddMonths, it also writes the clamped value as the stored day.
    date.SetDay(0);
    EXPECT_EQ(Show(date), "01.02.2010");
    date.SetDay(31);
    EXPECT_EQ(Show(date), "28.02.2010");
    EXPECT_EQ(date.GetStoredDay(), 28);
    date.SetDay(14);
    EXPECT_EQ(Show(date), "14.02.2010");
    CDate empty;
    // On an empty date SetDay changes nothing, so it cannot turn an empty date into a real one.
    empty.SetDay(5);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CDate, TodayComesFromTheClock) {
    // The fixed clock pins today to 15 July 2025 for this scope, and both SetToday and the static
    // Today must agree with it.
    ScopedFixedClock clock(2025, 7, 15);
    CDate date;
    date.SetToday();
    EXPECT_EQ(Show(date), "15.07.2025");
    EXPECT_EQ(CDate::Today(), date);
}

TEST(CDate, IsValid) {
    EXPECT_TRUE(CDate().IsValid());
    EXPECT_TRUE(CDate(1, 1, 2100).IsValid());
    CDate late(31, 12, 2100);
    late.AddDays(1);  // arithmetic may leave the range Set accepts
    EXPECT_EQ(Show(late), "01.01.2101");
    // IsValid is false for 01.01.2101, the first year Set refuses, while the empty date counts as
    // valid.
    EXPECT_FALSE(late.IsValid());
}

// ---------------------------------------------------------------------------
// The stored and the clamped day

TEST(CDate, MonthStepsKeepTheStoredDay) {
    // AddMonths keeps the typed 31 as the stored day and clamps only on reading, so the day
    // springs back in longer months: 31 January, then 28 February, 31 March, 30 April.
    CDate date(31, 1, 2010);
    date.AddMonths(1, 0);
    EXPECT_EQ(Show(date), "28.02.2010");
    EXPECT_EQ(date.GetStoredDay(), 31);
    // The packed form holds the stored day, not the clamped one: the year sits above bit 16, the
    // month in bits 8..15 and the day in the low byte, here 2010*65536 + 2*256 + 31.
    EXPECT_EQ(date.PackDate(), (2010u << 16) | (2u << 8) | 31u);
    date.AddMonths(1, 0);
    EXPECT_EQ(Show(date), "31.03.2010");
    date.AddMonths(1, 0);
    EXPECT_EQ(Show(date), "30.04.2010");

    CDate leap(31, 1, 2012);
    // 2012 is a leap year, so the stored 31 clamps to 29.
    leap.AddMonths(1, 0);
    EXPECT_EQ(Show(leap), "29.02.2012");

    CDate century(31, 1, 2100);  // no 29 February 2100
    century.AddMonths(1, 0);
    EXPECT_EQ(Show(century), "28.02.2100");
}

TEST(CDate, ComparisonsAndArithmeticReadTheClampedDay) {
    CDate stepped(31, 1, 2010);
    stepped.AddMonths(1, 0);  // stored 31.02.2010, reads 28.02.2010
    const CDate plain(28, 2, 2010);
    // Equality, order, weekday, day number, text and day steps all use the read day 28, so 28
    // February plus one day is 1 March.
    EXPECT_EQ(stepped, plain);
    EXPECT_FALSE(stepped < plain);
    EXPECT_FALSE(stepped > plain);
    EXPECT_EQ(stepped.DayOfWeek(), plain.DayOfWeek());
    EXPECT_EQ(stepped.DayNumber(), plain.DayNumber());
    EXPECT_EQ(stepped.Format(0), "28.02.2010");
    EXPECT_EQ(stepped.PlusDays(1), CDate(1, 3, 2010));
    EXPECT_EQ(stepped.MinusDays(1), CDate(27, 2, 2010));
    // 28 February minus 1 February is 27 days, counted from the clamped 28, not the stored 31.
    EXPECT_EQ(stepped.DaysSince(CDate(1, 2, 2010)), 27);
}

TEST(CDate, AddMonthsTable) {
    struct Row {
        int day, month, year, months, years;
        const char* expected;
    };
    // Months beyond twelve or below zero carry into the year: 15.06.2010 plus 25 months is
    // 15.07.2012, and the extra year gives 2013. A stored 29 February survives year steps: one
    // year on it reads 28, four years on it reads 29 again.
    const std::vector<Row> rows = {
        {15, 1, 2010, 1, 0, "15.02.2010"},  {15, 12, 2010, 1, 0, "15.01.2011"},
        {15, 11, 2010, 3, 0, "15.02.2011"}, {15, 6, 2010, 6, 0, "15.12.2010"},
        {15, 6, 2010, 7, 0, "15.01.2011"},  {15, 6, 2010, 25, 1, "15.07.2013"},
        {29, 2, 2012, 0, 1, "28.02.2013"},  {29, 2, 2012, 0, 4, "29.02.2016"},
        {15, 6, 2010, 0, 0, "15.06.2010"},  {15, 3, 2010, -3, 0, "15.12.2009"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << Show(row.day, row.month, row.year) << " + " << row.months << "m "
                                          << row.years << "y");
        CDate date(row.day, row.month, row.year);
        date.AddMonths(row.months, row.years);
        EXPECT_EQ(Show(date), row.expected);
    }
    // An empty date ignores AddMonths, and its month stays 0.
    CDate empty;
    empty.AddMonths(1, 1);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetMonth(), 0);
}

// ---------------------------------------------------------------------------
// Comparisons with the empty-date rules

TEST(CDate, ComparisonTable) {
    const CDate empty;
    const CDate a(5, 3, 2010);
    const CDate b(6, 3, 2010);
    struct Row {
        const char* name;
        CDate left, right;
        bool eq, ne, lt, gt, le, ge;
    };
    // Empty is neither before nor after a, yet a is after empty, so these operators do not form a
    // total order; empty == a is still false.
    const std::vector<Row> rows = {
        {"a ? a", a, a, true, false, false, false, true, true},
        {"a ? b", a, b, false, true, true, false, true, false},
        {"b ? a", b, a, false, true, false, true, false, true},
        {"empty ? empty", empty, empty, true, false, false, false, true, true},
        // < and > are false when the left date is empty, so <= and >= are true.
        {"empty ? a", empty, a, false, true, false, false, true, true},
        {"a ? empty", a, empty, false, true, false, true, false, true},
        {"month before day", CDate(31, 1, 2010), CDate(1, 2, 2010), false, true, true, false, true, false},
        {"year before month", CDate(1, 12, 2009), CDate(1, 1, 2010), false, true, true, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.left == row.right, row.eq);
        EXPECT_EQ(row.left != row.right, row.ne);
        EXPECT_EQ(row.left < row.right, row.lt);
        EXPECT_EQ(row.left > row.right, row.gt);
        EXPECT_EQ(row.left <= row.right, row.le);
        EXPECT_EQ(row.left >= row.right, row.ge);
    }
}

// ---------------------------------------------------------------------------
// Day and period arithmetic

TEST(CDate, DayStepsTable) {
    struct Row {
        const char* start;
        int n;
        const char* added;
        const char* subtracted;
    };
    // The last row steps 109572 days each way from 1 January 1800. Forward lands on 31.12.2099.
    // Backward lands on 02.01.1500, which only works out if 1500 and 1700 are common years, so the
    // Gregorian rule also applies before 1800.
    const std::vector<Row> rows = {
        {"28.02.2010", 1, "01.03.2010", "27.02.2010"}, {"28.02.2012", 1, "29.02.2012", "27.02.2012"},
        {"28.02.1900", 1, "01.03.1900", "27.02.1900"}, {"28.02.2000", 1, "29.02.2000", "27.02.2000"},
        {"31.12.2010", 1, "01.01.2011", "30.12.2010"}, {"01.01.2011", 1, "02.01.2011", "31.12.2010"},
        {"01.03.2010", 365, "01.03.2011", "01.03.2009"}, {"15.06.2010", 0, "15.06.2010", "15.06.2010"},
        {"01.01.1800", 109572, "31.12.2099", "02.01.1500"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.start << " +/- " << row.n);
        CDate start;
        // ASSERT ends the whole test if the start text fails to parse, since every later check in
        // the row needs a real start date.
        ASSERT_TRUE(start.Parse(row.start, 0));
        // The last two checks call PlusDays and MinusDays on start itself, so they expect start to
        // stay as it was.
        CDate date = start;
        date.AddDays(row.n);
        EXPECT_EQ(Show(date), row.added);
        date = start;
        date.SubtractDays(row.n);
        EXPECT_EQ(Show(date), row.subtracted);
        EXPECT_EQ(Show(start.PlusDays(row.n)), row.added);
        EXPECT_EQ(Show(start.MinusDays(row.n)), row.subtracted);
    }
    CDate back(5, 3, 2010);
    back.AddDays(-10);  // a negative step goes the other way
    // 5 March minus 10 days crosses the 28-day February 2010 to 23 February, and SubtractDays(-10)
    // adds the days back.
    EXPECT_EQ(Show(back), "23.02.2010");
    back.SubtractDays(-10);
    EXPECT_EQ(Show(back), "05.03.2010");
    CDate empty;
    // Both day steps leave an empty date empty.
    empty.AddDays(3);
    empty.SubtractDays(3);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CDate, PeriodsTable) {
    struct Row {
        const char* start;
        int days, months, years;
        const char* added;
        const char* subtracted;
    };
    // Month and year parts carry as in AddMonths, and the day is clamped when read: 31.03.2010
    // plus 13 months and 1 year reaches April 2012 and reads 30, while minus the same reaches
    // February 2008, a leap year, and reads 29.
    const std::vector<Row> rows = {
        {"15.03.2010", 0, 1, 0, "15.04.2010", "15.02.2010"},
        {"15.01.2010", 0, 1, 0, "15.02.2010", "15.12.2009"},
        {"15.03.2010", 0, 0, 1, "15.03.2011", "15.03.2009"},
        {"15.03.2010", 20, 0, 0, "04.04.2010", "23.02.2010"},
        {"31.01.2010", 1, 1, 0, "01.03.2010", "30.12.2009"},  // from the clamped day
        {"29.02.2012", 0, 0, 1, "28.02.2013", "28.02.2011"},
        {"31.03.2010", 0, 13, 1, "30.04.2012", "29.02.2008"},
        {"05.01.2010", 10, 0, 0, "15.01.2010", "26.12.2009"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.start << " " << row.days << "d " << row.months << "m " << row.years
                                          << "y");
        CDate start;
        ASSERT_TRUE(start.Parse(row.start, 0));
        CDate date = start;
        date.AddPeriod(row.days, row.months, row.years);
        EXPECT_EQ(Show(date), row.added);
        date = start;
        date.SubtractPeriod(row.days, row.months, row.years);
        EXPECT_EQ(Show(date), row.subtracted);
    }
}

TEST(CDate, SubtractPeriodWithoutDaysKeepsTheStoredDay) {
    CDate date(31, 3, 2010);
    // With zero days the stored 31 survives both calls: one month back reads 28 in February, and
    // two months on reads 30 in April.
    date.SubtractPeriod(0, 1, 0);
    EXPECT_EQ(Show(date), "28.02.2010");
    EXPECT_EQ(date.GetStoredDay(), 31);
    date.AddPeriod(0, 2, 0);
    EXPECT_EQ(Show(date), "30.04.2010");
    EXPECT_EQ(date.GetStoredDay(), 31);
}

TEST(CDate, DaysSince) {
    // DaysSince gives the left date minus the argument in days. The two March rows show that 2100
    // has no 29 February and 2000 has one.
    EXPECT_EQ(CDate(5, 5, 2010).DaysSince(CDate(3, 5, 2010)), 2);
    EXPECT_EQ(CDate(1, 1, 2011).DaysSince(CDate(1, 1, 2010)), 365);
    EXPECT_EQ(CDate(1, 3, 2100).DaysSince(CDate(28, 2, 2100)), 1);
    EXPECT_EQ(CDate(1, 3, 2000).DaysSince(CDate(28, 2, 2000)), 2);
    EXPECT_EQ(CDate(3, 5, 2010).DaysSince(CDate(3, 5, 2010)), 0);
    // Against an empty argument the result is 0.
    EXPECT_EQ(CDate(3, 5, 2010).DaysSince(CDate()), 0);
}

TEST(CDate, DayNumbers) {
    // Day numbers count from 1 January 1970 as 0 and are negative before it. 1 January 2000 is
    // 30*365 + 7 leap days (1972..1996) = 10957, and 1 January 1840 lies 130*365 + 32 leap days =
    // 47482 days earlier.
    EXPECT_EQ(CDate(1, 1, 1970).DayNumber(), 0);
    EXPECT_EQ(CDate(31, 12, 1969).DayNumber(), -1);
    EXPECT_EQ(CDate(1, 1, 2000).DayNumber(), 10957);
    EXPECT_EQ(CDate::DayNumberOf(1, 1, 2000), 10957);
    EXPECT_EQ(Show(CDate::FromDayNumber(10957)), "01.01.2000");
    EXPECT_EQ(Show(CDate::FromDayNumber(-47482)), "01.01.1840");
    // Weekdays count from 0 = Monday up to 6 = Sunday.
    EXPECT_EQ(CDate::WeekdayOfDayNumber(0), 3);   // Thursday
    EXPECT_EQ(CDate::WeekdayOfDayNumber(-1), 2);  // Wednesday
}

// ---------------------------------------------------------------------------
// Weekday

TEST(CDate, DayOfWeekTable) {
    struct Row {
        int day, month, year, weekday;
    };
    // The rows reach back to year 100 and across 1900 and 2100, which have no 29 February, so 28
    // February and 1 March are consecutive weekdays in those years.
    const std::vector<Row> rows = {
        {1, 1, 2001, 0},  {1, 1, 2000, 5},  {7, 1, 2001, 6},   {5, 3, 2010, 4},   {24, 12, 2010, 4},
        {1, 1, 1850, 1},  // 1 January 1850 is a Tuesday
        {1, 1, 1800, 2},  {31, 12, 1899, 6}, {1, 1, 1900, 0},  {28, 2, 1900, 2},  {1, 3, 1900, 3},
        {28, 2, 2100, 6}, {1, 3, 2100, 0},   {31, 12, 2100, 4}, {1, 1, 100, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Show(row.day, row.month, row.year));
        EXPECT_EQ(CDate(row.day, row.month, row.year).DayOfWeek(), row.weekday);
    }
}

// ---------------------------------------------------------------------------
// Week numbers

TEST(CDate, WeekRuleIsProcessWideAndStartsAtTwo) {
    // The rule is process-wide and starts at 2. ScopedWeekRule sets it for its scope and restores
    // the earlier value when the scope ends.
    EXPECT_EQ(GetWeekNumberRule(), 2);
    {
        ScopedWeekRule rule(0);
        EXPECT_EQ(GetWeekNumberRule(), 0);
        EXPECT_EQ(CDate(1, 1, 2010).WeekNumber(), 1);
        SetWeekNumberRule(3);  // ignored
        SetWeekNumberRule(-1);
        // After the two out-of-range calls the rule is still 0. The valid SetWeekNumberRule(1)
        // below is also undone when the scope ends, as the checks after the block show.
        EXPECT_EQ(GetWeekNumberRule(), 0);
        SetWeekNumberRule(1);
        // WeekNumber without an argument reads the current rule, so under rule 1 Saturday 1
        // January 2000 gets 52.
        EXPECT_EQ(CDate(1, 1, 2000).WeekNumber(), 52);
    }
    EXPECT_EQ(GetWeekNumberRule(), 2);
    EXPECT_EQ(CDate(1, 1, 2010).WeekNumber(), 53);
}

TEST(CDate, WeekNumberEdgeCases) {
    struct Row {
        int day, month, year, rule, week;
    };
    // Weeks start on Monday under every rule. Under rule 0, week 1 is the week that holds 1
    // January, even when its Monday lies in December. Under rule 1, week 1 starts on the first
    // Monday of January, and the days before it belong to the previous year's last week. Under
    // rule 2, a week belongs to the year of its Thursday.
    const std::vector<Row> rows = {
        {1, 1, 2010, 2, 53},   // a Friday: the last week of 2009
        {4, 1, 2010, 2, 1},
        {31, 12, 2002, 2, 1},  // a Tuesday whose Thursday is 2 January 2003, not KW 53
        {30, 12, 2024, 2, 1},  // week 1 of 2025
        {31, 12, 2020, 2, 53},
        {3, 1, 2021, 2, 53},
        {1, 1, 2005, 2, 53},   // Saturday; 2004 began on a Thursday
        {1, 1, 2006, 2, 52},
        {1, 1, 2010, 0, 1},
        {1, 1, 2000, 1, 52},   // a Saturday: the number of 31 December 1999
        {31, 12, 2000, 0, 53}, // a Sunday; 1 January 2001 is a Monday, the next week is week 1
        {1, 1, 2001, 0, 1},
        {31, 12, 2012, 0, 1},  // a Monday in the week of 1 January 2013
        {31, 12, 2012, 1, 53},
        {1, 1, 2012, 0, 1},    // a Sunday
        {2, 1, 2012, 0, 2},
        {31, 12, 2012, 2, 1},
        {1, 1, 2001, 1, 1},    // a Monday
        {7, 1, 2001, 1, 1},
        {8, 1, 2001, 1, 2},
        {1, 1, 1900, 2, 1},    // a Monday
        {31, 12, 1900, 2, 1},  // a Monday in the week of 1 January 1901 (a Tuesday)
        {15, 6, 2010, 7, CDate(15, 6, 2010).WeekNumber(2)},  // any other rule counts as 2
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << Show(row.day, row.month, row.year) << " rule " << row.rule);
        // The expected value in the rule-7 row is itself WeekNumber(2) of the same date, so the
        // row checks the fallback without a fixed number.
        EXPECT_EQ(CDate(row.day, row.month, row.year).WeekNumber(row.rule), row.week);
    }
}

// The three rules around five turns of the year: (rule 0, rule 1, rule 2) for
// every day from 26 December to 11 January.
TEST(CDate, WeekNumbersAtTheTurnOfTheYear) {
    struct Row {
        int day, month, year;
        int rule0, rule1, rule2;
    };
    // In the Friday years, rule 0 switches to week 1 on Monday 28 December, rule 1 only on the
    // first Monday of January, and rule 2 keeps week 53 until 3 January. In 2024/25, rule 2 enters
    // week 1 on 30 December because that week's Thursday is 2 January.
    const std::vector<Row> rows = {
        // 2009/10: 1 January 2010 is a Friday.
        {26, 12, 2009, 52, 51, 52}, {27, 12, 2009, 52, 51, 52}, {28, 12, 2009, 1, 52, 53}, {29, 12, 2009, 1, 52, 53},
        {30, 12, 2009, 1, 52, 53},  {31, 12, 2009, 1, 52, 53},  {1, 1, 2010, 1, 52, 53},    {2, 1, 2010, 1, 52, 53},
        {3, 1, 2010, 1, 52, 53},    {4, 1, 2010, 2, 1, 1},      {10, 1, 2010, 2, 1, 1},     {11, 1, 2010, 3, 2, 2},
        // 2015/16: 1 January 2016 is a Friday.
        {26, 12, 2015, 52, 51, 52}, {27, 12, 2015, 52, 51, 52}, {28, 12, 2015, 1, 52, 53}, {31, 12, 2015, 1, 52, 53},
        {1, 1, 2016, 1, 52, 53},    {3, 1, 2016, 1, 52, 53},    {4, 1, 2016, 2, 1, 1},      {11, 1, 2016, 3, 2, 2},
        // 2020/21: 1 January 2021 is a Friday; 2020 is a leap year that began on a Wednesday.
        {26, 12, 2020, 52, 51, 52}, {27, 12, 2020, 52, 51, 52}, {28, 12, 2020, 1, 52, 53}, {31, 12, 2020, 1, 52, 53},
        {1, 1, 2021, 1, 52, 53},    {3, 1, 2021, 1, 52, 53},    {4, 1, 2021, 2, 1, 1},      {11, 1, 2021, 3, 2, 2},
        // 2024/25: 1 January 2025 is a Wednesday.
        {26, 12, 2024, 52, 52, 52}, {29, 12, 2024, 52, 52, 52}, {30, 12, 2024, 1, 53, 1},   {31, 12, 2024, 1, 53, 1},
        {1, 1, 2025, 1, 53, 1},     {5, 1, 2025, 1, 53, 1},     {6, 1, 2025, 2, 1, 2},      {11, 1, 2025, 2, 1, 2},
        // 2026/27: 1 January 2027 is a Friday.
        {26, 12, 2026, 52, 51, 52}, {27, 12, 2026, 52, 51, 52}, {28, 12, 2026, 1, 52, 53}, {31, 12, 2026, 1, 52, 53},
        {1, 1, 2027, 1, 52, 53},    {3, 1, 2027, 1, 52, 53},    {4, 1, 2027, 2, 1, 1},      {11, 1, 2027, 3, 2, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Show(row.day, row.month, row.year));
        const CDate date(row.day, row.month, row.year);
        EXPECT_EQ(date.WeekNumber(0), row.rule0);
        EXPECT_EQ(date.WeekNumber(1), row.rule1);
        EXPECT_EQ(date.WeekNumber(2), row.rule2);
    }
}

// ---------------------------------------------------------------------------
// Easter, n-th weekday

TEST(CDate, EasterSundayTable) {
    struct Row {
        int year;
        const char* easter;
    };
    // 22 March 1818 and 25 April 2038 are the earliest and latest dates Easter Sunday can take in
    // the Gregorian calendar, so the rows cover both ends.
    const std::vector<Row> rows = {
        {2009, "12.04.2009"}, {2010, "04.04.2010"}, {1981, "19.04.1981"}, {1992, "19.04.1992"},
        {2049, "18.04.2049"}, {2000, "23.04.2000"}, {2024, "31.03.2024"}, {2025, "20.04.2025"},
        {1818, "22.03.1818"}, {2038, "25.04.2038"}, {1954, "18.04.1954"}, {2100, "28.03.2100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.year);
        EXPECT_EQ(Show(CDate::EasterSunday(row.year)), row.easter);
        // Starting on 5 November shows that SetEaster keeps only the year of the date and replaces
        // its day and month.
        CDate date(5, 11, row.year);
        date.SetEaster();
        EXPECT_EQ(Show(date), row.easter);
    }
}

TEST(CDate, SetEasterOfAnEmptyDateUsesThisYear) {
    // With an empty date, SetEaster takes the year from the clock, here 2025.
    ScopedFixedClock clock(2025, 7, 15);
    CDate date;
    date.SetEaster();
    EXPECT_EQ(Show(date), "20.04.2025");
}

TEST(CDate, SetNthWeekdayTable) {
    struct Row {
        int month, year, weekday, n;
        const char* expected;
    };
    // When the n-th weekday does not exist, or the weekday is 7, the result is the month's last
    // day, not the last such weekday; n of 0 and -2 give day 1. Every row starts from day 17,
    // which shows the old day has no effect.
    const std::vector<Row> rows = {
        {9, 2010, 0, 1, "06.09.2010"},  // first Monday
        {2, 2010, 3, 5, "28.02.2010"},  // only four Thursdays: the month's last day
        {2, 2010, 3, 4, "25.02.2010"},
        {10, 2010, 4, 5, "29.10.2010"}, // five Fridays
        {10, 2010, 4, 1, "01.10.2010"},
        {5, 2010, 0, 5, "31.05.2010"},
        {11, 2010, 3, 4, "25.11.2010"},
        {2, 2010, 6, 5, "28.02.2010"},  // the last day happens to be the 4th Sunday
        {9, 2010, 0, 0, "01.09.2010"},  // n <= 0: day 1
        {9, 2010, 0, -2, "01.09.2010"},
        {9, 2010, 0, 9, "30.09.2010"},
        {9, 2010, 7, 1, "30.09.2010"},  // no such weekday
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.month << "/" << row.year << " weekday " << row.weekday << " n "
                                          << row.n);
        CDate date(17, row.month, row.year);
        date.SetNthWeekday(row.weekday, row.n);
        EXPECT_EQ(Show(date), row.expected);
    }
    CDate empty;
    // An empty date ignores SetNthWeekday and stays empty.
    empty.SetNthWeekday(0, 1);
    EXPECT_TRUE(empty.IsEmpty());
}

// ---------------------------------------------------------------------------
// Packed form

TEST(CDate, PackAndUnpack) {
    // 2010*65536 = 131727360; adding 12*256 = 3072 and then 24 gives 131730456.
    EXPECT_EQ(CDate(24, 12, 2010).PackDate(), 131730456u);
    EXPECT_EQ(131730456u, 2010u * 65536u + 12u * 256u + 24u);
    EXPECT_EQ(CDate().PackDate(), 0u);

    CDate date(1, 1, 2000);
    EXPECT_TRUE(date.UnpackDate(131730456u));
    EXPECT_EQ(Show(date), "24.12.2010");
    // Unpacking 0 succeeds and yields the empty date, the inverse of PackDate on an empty date.
    EXPECT_TRUE(date.UnpackDate(0));
    EXPECT_TRUE(date.IsEmpty());

    // The day is not clamped when unpacking.
    EXPECT_TRUE(date.UnpackDate((2010u << 16) | (2u << 8) | 31u));
    // The unpacked day 31 stays stored as it is and reads as 28 in February.
    EXPECT_EQ(date.GetStoredDay(), 31);
    EXPECT_EQ(Show(date), "28.02.2010");
    EXPECT_EQ(date.PackDate(), (2010u << 16) | (2u << 8) | 31u);

    // A year below 100 is widened.
    EXPECT_TRUE(date.UnpackDate((10u << 16) | (3u << 8) | 5u));
    EXPECT_EQ(Show(date), "05.03.2010");
    EXPECT_TRUE(date.UnpackDate((45u << 16) | (3u << 8) | 5u));
    EXPECT_EQ(Show(date), "05.03.1945");

    // The validity check of Set: failures leave the date unchanged.
    for (std::uint32_t bad : {(2010u << 16) | (13u << 8) | 5u, (2010u << 16) | (0u << 8) | 5u,
                              (2010u << 16) | (3u << 8) | 0u, (2010u << 16) | (3u << 8) | 32u,
                              (2101u << 16) | (3u << 8) | 5u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(bad);
        // Day 32 fails here even though Set(32, 1, 2010) clamps it to 31, and the date keeps its
        // last good value through every failure.
        EXPECT_FALSE(date.UnpackDate(bad));
        EXPECT_EQ(Show(date), "05.03.1945");
    }
}

// ---------------------------------------------------------------------------
// Texts

TEST(CDate, FormatTable) {
    // 5 March 2010 is a Friday. The default names are German, as the Names test also shows.
    const CDate date(5, 3, 2010);  // a Friday
    struct Row {
        int format;
        const char* full;
        const char* dayMonth;
        const char* longText;
    };
    // Formats 0..2 put the day first, separated by '.', '-' and '/'; formats 3 and 4 put the month
    // first, separated by '/' and '-'. The long text follows only the day or month order, and
    // indices outside 0..4 format as 0.
    const std::vector<Row> rows = {
        {0, "05.03.2010", "05.03", "Freitag, 5. März 2010"},
        {1, "05-03-2010", "05-03", "Freitag, 5. März 2010"},
        {2, "05/03/2010", "05/03", "Freitag, 5. März 2010"},
        {3, "03/05/2010", "03/05", "Freitag, März 5, 2010"},
        {4, "03-05-2010", "03-05", "Freitag, März 5, 2010"},
        {7, "05.03.2010", "05.03", "Freitag, 5. März 2010"},  // any other index formats as 0
        {-1, "05.03.2010", "05.03", "Freitag, 5. März 2010"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(date.Format(row.format), row.full);
        EXPECT_EQ(date.FormatDayMonth(row.format), row.dayMonth);
        EXPECT_EQ(date.FormatLong(row.format), row.longText);
    }
}

TEST(CDate, FormatFollowsTheCurrentDateFormat) {
    const CDate date(24, 12, 2010);
    {
        // ScopedDateFormat sets the process-wide format that the no-argument Format,
        // FormatDayMonth and FormatLong read. The checks after the block show it goes back to 0
        // when the scope ends.
        ScopedDateFormat format(3);
        EXPECT_EQ(date.Format(), "12/24/2010");
        EXPECT_EQ(date.FormatDayMonth(), "12/24");
        EXPECT_EQ(date.FormatLong(), "Freitag, Dezember 24, 2010");
    }
    EXPECT_EQ(date.Format(), "24.12.2010");
    EXPECT_EQ(date.FormatLong(), "Freitag, 24. Dezember 2010");
    CDate stepped(31, 1, 2011);
    stepped.AddMonths(1, 0);
    EXPECT_EQ(stepped.Format(), "28.02.2011");  // the clamped day
}

TEST(CDate, Names) {
    const char* months[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                              "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const char* weekdays[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    // Names take 0-based indices. Out-of-range indices on either side give index 0 rather than
    // wrapping, so -1 gives "Januar", not "Dezember".
    for (int i = 0; i < 12; ++i) EXPECT_EQ(CDate::MonthName(i), months[i]);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CDate::WeekdayName(i), weekdays[i]);
    EXPECT_EQ(CDate::MonthName(12), "Januar");
    EXPECT_EQ(CDate::MonthName(-1), "Januar");
    EXPECT_EQ(CDate::WeekdayName(7), "Montag");
    EXPECT_EQ(CDate::WeekdayName(-1), "Montag");
}

TEST(CDate, NamesFollowTheInterfaceLanguage) {
    // ScopedLanguage loads the given file as interface language 2 for this scope. ASSERT ends the
    // test if the table did not load, since every name check below depends on it.
    ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    ASSERT_TRUE(GetLanguageTable().IsLoaded());
    EXPECT_EQ(CDate::MonthName(0), "January");
    EXPECT_EQ(CDate::WeekdayName(4), "Friday");
    // 5 January 2010 is a Tuesday, and format 3 puts the month before the day in the long text.
    EXPECT_EQ(CDate(5, 1, 2010).FormatLong(3), "Tuesday, January 5, 2010");
}

TEST(CDate, LongDateFollowsTheOrderOfTheInterfaceLanguage) {
    struct Row {
        int language;
        int format;
        const char* longText;
    };
    // The format decides whether the day or the month comes first, and the language decides the
    // day's style: German writes "26." with a dot, English "26" without. Formats 0..2 agree, and
    // format 3 puts the month first in both languages.
    const std::vector<Row> rows = {
        {0, 0, "Mittwoch, 26. Mai 2027"},
        {0, 2, "Mittwoch, 26. Mai 2027"},
        {0, 3, "Mittwoch, Mai 26, 2027"},
        {2, 0, "Wednesday, 26 May 2027"},
        {2, 1, "Wednesday, 26 May 2027"},
        {2, 3, "Wednesday, May 26, 2027"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "language " << row.language << ", format " << row.format);
        // Each row builds its own ScopedLanguage, so its language ends with the iteration and the
        // next row loads afresh.
        ScopedLanguage language(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", row.language);
        EXPECT_EQ(CDate(26, 5, 2027).FormatLong(row.format), row.longText);
    }
}

// ---------------------------------------------------------------------------
// Parse

struct ParseRow {
    const char* text;
    const char* expected;  // "fails": Parse returns false and leaves the date unchanged
};

void CheckParseTable(int format, const std::vector<ParseRow>& rows) {
    for (const ParseRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "format " << format << ": \"" << row.text << "\"");
        // 11.11.1911 is a marker that no row expects, so a failed Parse shows up as that date left
        // unchanged.
        CDate date(11, 11, 1911);
        const bool ok = date.Parse(row.text, format);
        if (std::string(row.expected) == "fails") {
            EXPECT_FALSE(ok);
            EXPECT_EQ(Show(date), "11.11.1911");
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(Show(date), row.expected);
        }
    }
}

TEST(CDateParse, Format0) {
    ScopedFixedClock clock(2025, 7, 15);
    // The clock supplies any missing part: "5" takes July 2025, and "0503" takes 2025. Digit
    // strings of length 1, 2, 4, 6 and 8 read as D, DD, DDMM, DDMMYY and DDMMYYYY. Lengths 3, 5
    // and 7 fail, as do "0" and the empty text.
    CheckParseTable(0, {
        // Step 2: digits only.
        {"5", "05.07.2025"},
        {"31", "31.07.2025"},
        {"0503", "05.03.2025"},
        {"050310", "05.03.2010"},
        {"05032010", "05.03.2010"},
        {"050399", "05.03.1999"},
        {"050320", "05.03.2020"},   // typed two-digit years lie in 1945..2044 around 2025
        {"050344", "05.03.2044"},
        {"050345", "05.03.1945"},
        {"05031799", "fails"},      // the check: year 1800..2100 or 0..99
        {"05032101", "fails"},
        {"320310", "fails"},
        {"051310", "fails"},
        {"000310", "fails"},
        {"", "fails"},
        {"123", "fails"},
        {"12345", "fails"},
        {"1234567", "fails"},
        {"0", "fails"},
        // Step 3: dots and commas.
        {"5.3.10", "05.03.2010"},
        {"5.3.45", "05.03.1945"},
        {"5.3.29", "05.03.2029"},
        {"5.3.30", "05.03.2030"},
        {"5.3.31", "05.03.2031"},
        {"5.3.209", "05.03.2009"},
        {"5.3.190", "05.03.1990"},
        {"5.3.299", "05.03.2099"},
        {"5.3.999", "fails"},
        {"5.3.300", "fails"},
        {"5.3.2010", "05.03.2010"},
        {"05.03.2010", "05.03.2010"},
        {"5,3,2010", "05.03.2010"},
        {"5.3", "05.03.2025"},
        {"5.", "05.07.2025"},
        {"5..3..2010", "05.03.2010"},  // empty pieces are skipped
        {" 5. 3. 2010", "05.03.2010"},
        {"5.3.2010 (Fr)", "05.03.2010"},
        {"31.02.2010", "28.02.2010"},
        {"29.02.1900", "28.02.1900"},
        {"29.02.2000", "29.02.2000"},
        {"45.3.2010", "31.03.2010"},   // step 3 has no day check; Set clamps to the month
        {"0.3.2010", "fails"},
        {"5.0.2010", "fails"},
        {"5.13.2010", "fails"},
        {"5.3.2101", "fails"},
        {"5.3.-5", "fails"},
        {"...", "fails"},
        {",", "fails"},
        // Step 1: ranges give their first date.
        {"24.12-02.01.2011", "24.12.2010"},
        {"24.12.-02.01.2011", "24.12.2010"},
        {"24.12.2010-02.01.2011", "24.12.2010"},
        {"24.12-02.01.11", "24.12.2010"},
        {"3.5-7.5.2010", "03.05.2010"},
        {"1.12-31.12.2010", "01.12.2010"},
        {"24.12.2010-", "24.12.2010"},
        // The range fails the check (day 32); step 3 then reads "32", "12", "2010-02" and Set clamps the day.
        {"32.12.2010-02.01.2011", "31.12.2010"},
        {"5-3", "fails"},
    });
}

TEST(CDateParse, Format0ReadsAtMost78Characters) {
    ScopedFixedClock clock(2025, 7, 15);
    // "5.3" plus 75 spaces fills exactly the 78 characters that are read, so ".2010" is cut off
    // and the year comes from the clock.
    const std::string padded = "5.3" + std::string(75, ' ');
    ASSERT_EQ(padded.size(), 78u);
    CDate date;
    ASSERT_TRUE(date.Parse(padded + ".2010", 0));
    EXPECT_EQ(Show(date), "05.03.2025");  // the year lies beyond the 78th character
    // With 73 spaces, the text before the year is 76 characters long, so ".2" fills places 77 and
    // 78 and the year reads as 2, widened to 2002.
    ASSERT_TRUE(date.Parse("5.3" + std::string(73, ' ') + ".2010", 0));
    EXPECT_EQ(Show(date), "05.03.2002");  // only ".2" of the year is within the first 78 characters
}

TEST(CDateParse, Format3) {
    ScopedFixedClock clock(2025, 7, 15);
    // The month comes first: "3" alone is March, with the day taken from the clock (15). The
    // separators '/', '-', ',' and '.' all split parts. Unlike format 0, a three-digit year such
    // as 209 fails here.
    CheckParseTable(3, {
        {"3/5/2010", "05.03.2010"},
        {"3", "15.03.2025"},
        {"3/5", "05.03.2025"},
        {"03/05/2010", "05.03.2010"},
        {"3-5-2010", "05.03.2010"},
        {"3,5,2010", "05.03.2010"},
        {"3.5.2010", "05.03.2010"},
        {"3/5/10", "05.03.2010"},
        {"3/5/45", "05.03.1945"},
        {"2/31/2010", "28.02.2010"},
        {"2/29/1900", "28.02.1900"},
        {"13/5/2010", "fails"},
        {"3/32/2010", "fails"},
        {"3/0/2010", "fails"},
        {"3/5/209", "fails"},  // the check: year 1800..2100 or 0..99
        {"3/5/2101", "fails"},
        {"3//2010", "fails"},  // an empty part reads as 0
        {"", "fails"},
    });
}

TEST(CDateParse, Formats1And2And4) {
    ScopedFixedClock clock(2025, 7, 15);
    // Format 1 also accepts '/' between parts and clamps 31 April to 30.
    CheckParseTable(1, {
        {"5-3-2010", "05.03.2010"},
        {"05-03-2010", "05.03.2010"},
        {"5", "05.07.2025"},
        {"5-3", "05.03.2025"},
        {"5/3/10", "05.03.2010"},
        {"31-4-2010", "30.04.2010"},
        {"3-13-2010", "fails"},
        {"", "fails"},
    });
    CheckParseTable(2, {
        {"5/3/2010", "05.03.2010"},
        {"5", "05.07.2025"},
        {"5.3.2010", "05.03.2010"},
        {"24.12-02.01.2011", "24.02.2025"},  // no ranges here: '-' separates day 24 and month 2, the year is missing
    });
    // Format 4 puts the month first, so 24 read as a month fails, while "3" alone takes day 15
    // from the clock.
    CheckParseTable(4, {
        {"03-05-2010", "05.03.2010"},
        {"3", "15.03.2025"},
        {"12-24-2010", "24.12.2010"},
        {"24-12-2010", "fails"},
    });
}

// A typed two-digit year lies between 80 years before the clock's year and 19
// after it, whichever format it is typed in and whichever form of it.
TEST(CDateParse, TypedTwoDigitYearsLieAroundTheCurrentYear) {
    struct Row {
        int currentYear;
        const char* typed;
        int expectedYear;
    };
    // Worked: for 2026, 45 gives 2045 and 46 gives 1946; for 2070, 89 gives 2089 and 90 gives
    // 1990; for 1999, 18 gives 2018 and 19 gives 1919. A one-digit "5" widens the same way.
    const std::vector<Row> rows = {
        {2026, "27", 2027}, {2026, "45", 2045}, {2026, "46", 1946}, {2026, "31", 2031},
        {2026, "99", 1999}, {2026, "00", 2000}, {2026, "26", 2026}, {2026, "5", 2005},
        {2070, "46", 2046}, {2070, "89", 2089}, {2070, "90", 1990}, {2070, "27", 2027},
        {1999, "18", 2018}, {1999, "19", 1919}, {1999, "27", 1927},
    };
    struct Form {
        int format;
        const char* before;  // the text up to the year, for 24 December
    };
    const std::vector<Form> forms = {
        {0, "24.12."}, {1, "24-12-"}, {2, "24/12/"}, {3, "12/24/"}, {4, "12-24-"},
    };
    for (const Row& row : rows) {
        ScopedFixedClock clock(row.currentYear, 7, 15);
        for (const Form& form : forms) {
            const std::string text = std::string(form.before) + row.typed;
            SCOPED_TRACE(::testing::Message() << row.currentYear << ", format " << form.format << ": " << text);
            CDate date;
            ASSERT_TRUE(date.Parse(text, form.format));
            EXPECT_EQ(date.GetYear(), row.expectedYear);
        }
        // Only two-digit rows go on to the digit form, since "24125" would be a five-digit string,
        // and those fail.
        if (std::string(row.typed).size() != 2) continue;
        SCOPED_TRACE(::testing::Message() << row.currentYear << ": digits and ranges, " << row.typed);
        CDate date;
        ASSERT_TRUE(date.Parse(std::string("2412") + row.typed, 0));
        EXPECT_EQ(date.GetYear(), row.expectedYear);
        ASSERT_TRUE(date.Parse(std::string("20.12-24.12.") + row.typed, 0));
        EXPECT_EQ(date.GetYear(), row.expectedYear);
        // The range runs from 24 December to 2 January of the typed year, so its first date falls
        // in the year before.
        ASSERT_TRUE(date.Parse(std::string("24.12-02.01.") + row.typed, 0));  // over New Year
        EXPECT_EQ(date.GetYear(), row.expectedYear - 1);
    }
}

TEST(CDateParse, UsesTheCurrentDateFormat) {
    ScopedFixedClock clock(2025, 7, 15);
    CDate date;
    {
        ScopedDateFormat format(3);
        // Parse without a format reads the process-wide format, so "3/5/2010" is month first
        // inside the scope and "3.5.2010" is day first after it.
        ASSERT_TRUE(date.Parse("3/5/2010"));
        EXPECT_EQ(Show(date), "05.03.2010");
    }
    ASSERT_TRUE(date.Parse("3.5.2010"));
    EXPECT_EQ(Show(date), "03.05.2010");
}

}  // namespace
}  // namespace orvalo
