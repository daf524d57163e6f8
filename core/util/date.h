#pragma once
// CDate: one calendar day. Three stored fields: day, month, year.
// The stored day may exceed the length of its month (month arithmetic keeps
// it, so a monthly series on the 31st comes back to the 31st); every read goes
// through GetDay, which clamps it to the month's length. An empty date has a
// day of 0 (or below).
//
// Calendar: the Gregorian calendar, proleptic before 1582 (1900 and 2100 are
// not leap years, 2000 is). All day arithmetic runs on whole day numbers (days
// since 1 January 1970, the same count as std::chrono::sys_days), never on
// local time conversions.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace orvalo {

// Week numbering rules (the "KW" setting):
//   0  week 1 is the week that contains 1 January;
//   1  week 1 is the first full week (the one that starts on the year's first Monday);
//   2  ISO 8601: week 1 is the first week with four days in the new year (its Thursday).
// Weeks run Monday to Sunday under every rule.
constexpr int kWeekRuleJanuaryFirst = 0;
constexpr int kWeekRuleFirstFullWeek = 1;
constexpr int kWeekRuleIso = 2;

// The process-wide rule, 2 until set. The setter accepts 0 to 2 and ignores
// any other value. (ApplyWeekNumberRuleSetting in core/app/global_daten.h sets
// it from the "KW" setting at start-up.)
int GetWeekNumberRule();
void SetWeekNumberRule(int rule);

// The leading decimal number of a text as the date and time parsers read it:
// blanks skipped, an optional sign, then digits; no digits give 0; values
// beyond the int range are clamped.
int ParseLeadingInt(std::string_view text);

class CDate {
public:
    // DayNumber of an empty date.
    static constexpr int kNoDayNumber = std::numeric_limits<int>::min();

    CDate() = default;
    // Through Set; an invalid triple gives the empty date.
    CDate(int day, int month, int year) { Set(day, month, year); }

    // If the month is 1..12 and the day exceeds its length, the day becomes the
    // month's length. A year 0..20 becomes 2000..2020, 21..99 becomes 1921..1999.
    // Then day 1..31, month 1..12 and year 0..2100 are required; otherwise false
    // and the date is unchanged.
    bool Set(int day, int month, int year);
    void Clear() { day_ = month_ = year_ = 0; }
    bool IsEmpty() const { return day_ <= 0; }

    // The clamped day: the stored day, but at most the month's length.
    int GetDay() const;
    // The stored day, as PackDate writes it (may exceed the month's length).
    int GetStoredDay() const { return day_; }
    int GetMonth() const { return month_; }
    int GetYear() const { return year_; }

    // No effect on an empty date; clamps to 1..month length.
    void SetDay(int day);
    // Today's local date from GetClock().
    void SetToday();
    static CDate Today();

    // True for an empty date; otherwise whether (clamped day, month, year) passes Set's range check.
    bool IsValid() const;

    // The month's length; 30 for an empty date.
    int DaysInMonth() const;
    // 30 for a month outside 1..12.
    static int DaysInMonth(int month, int year);
    static bool IsLeapYear(int year);

    // Comparisons by (year, month, clamped day). < and > are false when the
    // left date is empty; <= is !(>) and >= is !(<). Two empty dates are equal.
    bool operator==(const CDate& other) const;
    bool operator!=(const CDate& other) const { return !(*this == other); }
    bool operator<(const CDate& other) const;
    bool operator>(const CDate& other) const;
    bool operator<=(const CDate& other) const { return !(*this > other); }
    bool operator>=(const CDate& other) const { return !(*this < other); }

    // Day numbers: days since 1 January 1970 (negative before), read with the
    // clamped day; kNoDayNumber for an empty date.
    int DayNumber() const;
    static int DayNumberOf(int day, int month, int year);
    // The date of a day number (day stored = real day; never empty).
    static CDate FromDayNumber(int dayNumber);
    // The weekday of a day number, 0 = Monday .. 6 = Sunday.
    static int WeekdayOfDayNumber(int dayNumber);

    // Day steps from the clamped day; no effect on an empty date. A negative n
    // steps the other way.
    void AddDays(int n);
    void SubtractDays(int n);
    CDate PlusDays(int n) const;
    CDate MinusDays(int n) const;

    // year += years, month += months (carrying into the year); the stored day
    // does not change. No effect on an empty date.
    void AddMonths(int months, int years);
    // AddMonths(months, years), then (days > 0) AddDays(days) from the clamped day.
    void AddPeriod(int days, int months, int years);
    // year -= years, month -= months (borrowing from the year), then (days > 0)
    // SubtractDays(days) from the clamped day. With days = 0 the stored day is kept.
    void SubtractPeriod(int days, int months, int years);

    // Days from `earlier` to this date (negative when `earlier` is later); 0 if either is empty.
    int DaysSince(const CDate& earlier) const;

    // 0 = Monday .. 6 = Sunday; -1 for an empty date.
    int DayOfWeek() const;
    // The calendar week under the process-wide rule or the given one (see the
    // rules above; a rule outside 0..2 counts as 2). Days at the end of
    // December whose week belongs to the next year are week 1 under rules 0
    // and 2; January days before week 1 get the previous year's last week
    // under rules 1 and 2. 0 for an empty date.
    int WeekNumber() const;
    int WeekNumber(int rule) const;

    // Moves to the n-th `weekday` (0 = Monday) of the date's month; the month's
    // last day if there is no n-th one; day 1 for n <= 0. No effect on an empty date.
    void SetNthWeekday(int weekday, int n);

    // Easter Sunday of a year (Gauss's formula, Gregorian, Lichtenberg's form).
    static CDate EasterSunday(int year);
    // Easter Sunday of the date's year (of today's year for an empty date).
    void SetEaster();

    // (year << 16) | (month << 8) | stored day; 0 for an empty date.
    std::uint32_t PackDate() const;
    // 0 gives the empty date. Otherwise day, month and year from the bits (the
    // day not clamped, a year below 100 widened as by Set) with Set's range
    // check; false and unchanged when it fails.
    bool UnpackDate(std::uint32_t value);

    // The texts of the date formats (0..4; any other index formats as 0) in the
    // current date format (GetCurrentDateFormat) or the given one. Empty text
    // for an empty date.
    std::string Format() const;
    std::string Format(int dateFormat) const;
    std::string FormatDayMonth() const;
    std::string FormatDayMonth(int dateFormat) const;
    std::string FormatLong() const;
    std::string FormatLong(int dateFormat) const;

    // Reads a date typed in the current date format or the given one; missing
    // parts come from today (GetClock()). False and unchanged when rejected.
    //  Formats 1-4: one separator ('/', else '-', else ',', else '.'), the parts
    //    in the format's order, a missing day/month and year from today.
    //  Format 0 (first 78 characters): a range "24.12-02.01.2011" or
    //    "24.12.2010-02.01.2011" gives its first date; a text without '.' and
    //    ',' is read by length ("5", "0503", "050310", "05032010"); otherwise
    //    day, month, year between dots/commas ("5.3.10", "5.3.209", "5.3").
    //  A typed year of one or two digits lies in the hundred years from 80
    //  years before today's year to 19 after it (in 2026: 46 -> 1946,
    //  45 -> 2045), in every form; a year taken from today stays as it is.
    //  Except for the last form, day 1..31, month 1..12 and year 1800..2100
    //  are then required before Set. The last form also widens 190..299 to
    //  1990..2099, and rejects years below 1000.
    //  Set then clamps the day to the month (31.02.2010 gives 28.02.2010).
    bool Parse(std::string_view text);
    bool Parse(std::string_view text, int dateFormat);

    // Month name 0 = January .. 11 and weekday name 0 = Monday .. 6, in the
    // interface language; an index out of range counts as 0.
    static std::string MonthName(int index);
    static std::string WeekdayName(int index);

private:
    bool ParseMonthFirstOrDayFirst(std::string_view text, int dateFormat);
    bool ParseDayFirstDots(std::string_view text);

    std::int32_t day_ = 0;
    std::int32_t month_ = 0;
    std::int32_t year_ = 0;
};

}  // namespace orvalo
