// Properties of CDate over every day from 1 January 1800 to 31 December 2100,
// checked against std::chrono (an independent calendar) and against
// independent week counts. One loop per property, no per-day test instances.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/util/date.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

namespace chr = std::chrono;

const chr::sys_days kFirst{chr::year{1800} / chr::January / 1};
// Both bounds are inclusive in every loop below.
const chr::sys_days kLast{chr::year{2100} / chr::December / 31};

// Builds a CDate through the day, month, year constructor. The first property loop reports a date
// that is rejected or has its year changed.
CDate FromChrono(chr::sys_days day) {
    const chr::year_month_day ymd{day};
    return CDate(static_cast<int>(static_cast<unsigned>(ymd.day())),
                 static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(ymd.year()));
}

// Formats the date as d.m.yyyy without leading zeros, and is used only in failure messages.
std::string Show(chr::sys_days day) {
    const chr::year_month_day ymd{day};
    return std::to_string(static_cast<unsigned>(ymd.day())) + "." + std::to_string(static_cast<unsigned>(ymd.month())) +
           "." + std::to_string(static_cast<int>(ymd.year()));
}

// Reports the first few mismatches of a loop and counts the rest.
class Mismatches {
public:
    void Add(const std::string& what) {
        // Only the first 10 mismatches become gtest failures and the rest are only counted. This
        // keeps a property broken over some 110000 days from flooding the output, while Count
        // still reports the full number.
        if (count_++ < 10) ADD_FAILURE() << what;
    }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// iso_encoding runs from 1 for Monday to 7 for Sunday, so subtracting 1 gives 0..6.
int IsoWeekday(chr::sys_days day) { return static_cast<int>(chr::weekday{day}.iso_encoding()) - 1; }  // 0 = Monday

// ISO 8601 week: the week belongs to the year of its Thursday.
int IsoWeek(chr::sys_days day) {
    // Steps back to Monday and on to that week's Thursday. For example, Sunday 1 January 2023 has
    // weekday 6, so its Thursday is 29 December 2022.
    const chr::sys_days thursday = day - chr::days{IsoWeekday(day)} + chr::days{3};
    const chr::year year = chr::year_month_day{thursday}.year();
    // Whole weeks from 1 January of the Thursday's year, plus 1. From 1 January 2022 to 29
    // December 2022 is 362 days, so 362 / 7 + 1 gives week 52.
    return static_cast<int>((thursday - chr::sys_days{year / chr::January / 1}).count() / 7 + 1);
}

TEST(CDateProperties, CalendarFieldsAndDayNumbersMatchChrono) {
    Mismatches mismatches;
    for (chr::sys_days day = kFirst; day <= kLast; day += chr::days{1}) {
        const chr::year_month_day ymd{day};
        const CDate date = FromChrono(day);
        if (date.IsEmpty() || date.GetYear() != static_cast<int>(ymd.year()))
            mismatches.Add("Set rejected or changed " + Show(day));
        // sys_days counts from 1 January 1970, so DayNumber must match it, including the negative
        // numbers before 1970.
        if (date.DayNumber() != day.time_since_epoch().count()) mismatches.Add("DayNumber of " + Show(day));
        if (!(CDate::FromDayNumber(date.DayNumber()) == date)) mismatches.Add("FromDayNumber of " + Show(day));
        // Checked once per month, on its first day.
        if (ymd.day() == chr::day{1}) {
            // The last day of the month is the month's length, which includes 29 for a leap
            // February and 28 for February 1900 and 2100.
            const chr::year_month_day_last last{ymd.year(), chr::month_day_last{ymd.month()}};
            if (date.DaysInMonth() != static_cast<int>(static_cast<unsigned>(last.day())))
                mismatches.Add("DaysInMonth of " + Show(day));
        }
        if (date.IsValid() != true) mismatches.Add("IsValid of " + Show(day));
        CDate unpacked;
        // The packed form must unpack to the same date.
        if (!unpacked.UnpackDate(date.PackDate()) || !(unpacked == date)) mismatches.Add("PackDate of " + Show(day));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(CDateProperties, AddDaysThenSubtractDaysReturnsTheDate) {
    Mismatches mismatches;
    unsigned step = 0;
    for (chr::sys_days day = kFirst; day <= kLast; day += chr::days{1}) {
        const CDate date = FromChrono(day);
        // A different distance every day, from 0 to over a century.
        const int n = static_cast<int>((++step * 7919u) % 40000u);
        CDate moved = date;
        moved.AddDays(n);
        // Compared as day numbers: the result may lie beyond 2100, where Set (and FromChrono) refuse.
        if (moved.DayNumber() != (day + chr::days{n}).time_since_epoch().count())
            mismatches.Add("AddDays(" + std::to_string(n) + ") of " + Show(day));
        if (moved.DaysSince(date) != n) mismatches.Add("DaysSince after AddDays of " + Show(day));
        moved.SubtractDays(n);
        if (!(moved == date)) mismatches.Add("AddDays/SubtractDays(" + std::to_string(n) + ") of " + Show(day));
        // A second subtraction moves n days before the original date, possibly before 1800, so it
        // too is checked as a day number.
        moved.SubtractDays(n);
        if (moved.DayNumber() != (day - chr::days{n}).time_since_epoch().count())
            mismatches.Add("SubtractDays(" + std::to_string(n) + ") of " + Show(day));
        const CDate next = date.PlusDays(1);
        // The calendar comparison is skipped on kLast because FromChrono of 1 January 2101 would
        // be refused.
        if (next.DayNumber() != date.DayNumber() + 1 || (day < kLast && !(next == FromChrono(day + chr::days{1}))))
            mismatches.Add("next day of " + Show(day));
        const CDate previous = date.MinusDays(1);
        if (previous.DayNumber() != date.DayNumber() - 1 ||
            (day > kFirst && !(previous == FromChrono(day - chr::days{1}))))
            mismatches.Add("previous day of " + Show(day));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(CDateProperties, DayOfWeekMatchesChrono) {
    Mismatches mismatches;
    for (chr::sys_days day = kFirst; day <= kLast; day += chr::days{1})
        if (FromChrono(day).DayOfWeek() != IsoWeekday(day)) mismatches.Add("DayOfWeek of " + Show(day));
    EXPECT_EQ(mismatches.Count(), 0);
}

// The old table formula without the century rule, exact from 1 March 1900 to
// 31 December 2099: within that range DayOfWeek must agree with it.
TEST(CDateProperties, DayOfWeekAgreesWithTheOldFormulaWhereItWasExact) {
    // Indexed by month, 1 to 12; entry 0 is unused.
    constexpr int offsets[13] = {0, 0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    Mismatches mismatches;
    for (chr::sys_days day{chr::year{1900} / chr::March / 1}; day <= chr::sys_days{chr::year{2099} / 12 / 31};
         day += chr::days{1}) {
        const CDate date = FromChrono(day);
        const int a = date.GetYear() - 1900;
        // In January and February of a year counted as leap, the leap day is still ahead, so one
        // day is taken off. Because the formula treats every fourth year as leap, the range
        // excludes January and February 1900 and all of 2100.
        const int leap = a % 4 == 0 && date.GetMonth() <= 2 ? 1 : 0;
        const int old = (a + a / 4 + offsets[date.GetMonth()] + date.GetDay() - leap - 1) % 7;
        if (date.DayOfWeek() != old) mismatches.Add("old DayOfWeek formula of " + Show(day));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(CDateProperties, WeekNumbersMatchIndependentCounts) {
    Mismatches mismatches;
    // Walk day by day from 1799 and count weeks the plain way: a new week
    // starts every Monday; under rule 0 the week that holds a 1 January is
    // week 1, under rule 1 the week of the year's first Monday is.
    int week0 = 1;   // 1 January 1799 lies in week 1 under rule 0
    int week1 = -1;  // unknown until the first Monday of 1799
    // The walk starts in 1799 so that both counters are settled before kFirst. Days before kFirst
    // only advance the counters and are not checked.
    for (chr::sys_days day{chr::year{1799} / chr::January / 1}; day <= kLast; day += chr::days{1}) {
        if (IsoWeekday(day) == 0) {
            const chr::year_month_day monday{day};
            const chr::year_month_day sunday{day + chr::days{6}};
            // A week holds a 1 January when its Sunday lies in the next year or when it starts on
            // 1 January itself.
            const bool holdsJanuaryFirst = sunday.year() != monday.year() ||
                                           (monday.month() == chr::January && monday.day() == chr::day{1});
            week0 = holdsJanuaryFirst ? 1 : week0 + 1;
            // A year's first Monday always falls on day 1 to 7 of January.
            week1 = monday.day() <= chr::day{7} && monday.month() == chr::January ? 1 : week1 + 1;
        }
        if (day < kFirst) continue;
        const CDate date = FromChrono(day);
        if (date.WeekNumber(0) != week0)
            mismatches.Add("rule 0 of " + Show(day) + ": " + std::to_string(date.WeekNumber(0)) + " instead of " +
                           std::to_string(week0));
        if (date.WeekNumber(1) != week1)
            mismatches.Add("rule 1 of " + Show(day) + ": " + std::to_string(date.WeekNumber(1)) + " instead of " +
                           std::to_string(week1));
        if (date.WeekNumber(2) != IsoWeek(day))
            mismatches.Add("rule 2 of " + Show(day) + ": " + std::to_string(date.WeekNumber(2)) + " instead of " +
                           std::to_string(IsoWeek(day)));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(CDateProperties, WeekNumberUsesTheProcessWideRule) {
    Mismatches mismatches;
    for (int rule = 0; rule <= 2; ++rule) {
        // Each pass sets the process-wide rule and restores it when the guard leaves scope, so
        // WeekNumber without an argument must follow the rule set.
        testutil::ScopedWeekRule scoped(rule);
        for (chr::sys_days day{chr::year{2000} / 1 / 1}; day <= chr::sys_days{chr::year{2030} / 12 / 31};
             day += chr::days{1}) {
            const CDate date = FromChrono(day);
            if (date.WeekNumber() != date.WeekNumber(rule))
                mismatches.Add("rule " + std::to_string(rule) + " " + Show(day));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(CDateProperties, FormatThenParseReturnsTheDateInAllFiveFormats) {
    Mismatches mismatches;
    for (chr::sys_days day = kFirst; day <= kLast; day += chr::days{1}) {
        const CDate date = FromChrono(day);
        // Every format 0 to 4 must read back its own output.
        for (int format = 0; format <= 4; ++format) {
            const std::string text = date.Format(format);
            CDate parsed;
            if (!parsed.Parse(text, format) || !(parsed == date))
                mismatches.Add("format " + std::to_string(format) + ": \"" + text + "\" of " + Show(day));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(CDateProperties, DayAndMonthParseBackInTheCurrentYear) {
    // The clock is fixed in 2024 so that text without a year reads back in 2024. The loop covers
    // that whole leap year, 29 February included.
    testutil::ScopedFixedClock clock(2024, 6, 1);
    Mismatches mismatches;
    for (chr::sys_days day{chr::year{2024} / 1 / 1}; day <= chr::sys_days{chr::year{2024} / 12 / 31};
         day += chr::days{1}) {
        const CDate date = FromChrono(day);
        for (int format = 0; format <= 4; ++format) {
            CDate parsed;
            if (!parsed.Parse(date.FormatDayMonth(format), format) || !(parsed == date))
                mismatches.Add("format " + std::to_string(format) + " day and month of " + Show(day));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

// Gauss's formula against the anonymous Gregorian algorithm (Meeus/Jones/Butcher).
TEST(CDateProperties, EasterMatchesAnIndependentAlgorithm) {
    Mismatches mismatches;
    // Starts at 1583, the first year after the Gregorian reform, so the Gregorian algorithm
    // applies to every year checked.
    for (int y = 1583; y <= 2100; ++y) {
        const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
        const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
        const int m = (a + 11 * h + 22 * l) / 451;
        // Month and day come from the same sum, which yields March or April and a day of 1 to 31.
        const int month = (h + l - 7 * m + 114) / 31, dayOfMonth = (h + l - 7 * m + 114) % 31 + 1;
        const CDate easter = CDate::EasterSunday(y);
        // The result must also fall on weekday 6, which is Sunday in the numbering where 0 is
        // Monday.
        if (!(easter == CDate(dayOfMonth, month, y)) || easter.DayOfWeek() != 6)
            mismatches.Add("Easter " + std::to_string(y));
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

}  // namespace
}  // namespace orvalo
