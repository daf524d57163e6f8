/*
 * Implements CDate's calendar arithmetic, week numbering, Easter, packing, formatting and parsing.
 * Day arithmetic converts between (year, month, day) and whole day numbers with DaysFromCivil and
 * CivilFromDays, and uses a cheap in-month step when it can. The stored day may exceed its month;
 * readers go through GetDay, which clamps it, while AddMonths and PackDate keep the unclamped
 * value. Each parse path reads numbers with ParseLeadingInt, widens typed years against a clock
 * reading taken at most once per parse (LazyToday), checks the ranges and ends in Set, which
 * widens and clamps again. The week rule is one process-wide atomic shared by every CDate.
 */
#include "core/util/date.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/util/clock.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "core/util/text_format.h"

namespace orvalo {
namespace {

constexpr int kMonthNameIds = 29016;    // 29016 "Januar" .. 29027 "Dezember"
constexpr int kWeekdayNameIds = 29031;  // 29031 "Montag" .. 29037 "Sonntag"
// The long date with the day before the month: each language puts weekday,
// day, month and year in its own words ("Freitag, 5. März", "Friday, 5 March").
constexpr int kLongDayFirstId = 41800;
// ParseDayFirstDots cuts its input to this many bytes (substr counts bytes) before any of its
// steps run.
constexpr std::size_t kParseMaxChars = 78;

// Relaxed ordering is enough because the rule is a single integer published with no other data;
// readers only need an untorn value.
std::atomic<int> weekNumberRule{kWeekRuleIso};

// Indexed by month - 1. February is listed with 28 days; DaysInMonth adds the leap day.
constexpr int kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Floor division and the matching remainder (the divisor is positive).
constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// For a positive b the result is always 0..b-1. FloorDiv(-1, 12) = -1 and FloorMod(-1, 12) = 11,
// which is how AddMonths turns month index -1 into December of the year before.
constexpr int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr int DaysFromCivil(int year, int month, int day) {
    // January and February count as the last months of the previous year, so a leap day falls at
    // the end of the shifted year.
    year -= month <= 2 ? 1 : 0;
    const int era = FloorDiv(year, 400);
    const int yearOfEra = year - era * 400;                                      // 0..399
    // With March as 0, (153 * m + 2) / 5 gives the days before month m, because the 31/30 pattern
    // repeats every five months (153 days). April (m = 1) gives 31.
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // 0..365
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;   // 0..146096
    // 719468 shifts the count from 1 March of year 0 to 1 January 1970. For 2000-03-01: era 5,
    // yearOfEra 0, dayOfYear 0, so 5 * 146097 - 719468 = 11017, as asserted below.
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil. For 11016: days 730484, era 4, dayOfEra 146096, yearOfEra 399,
// dayOfYear 365, shiftedMonth 11, day 29, month 2, year 399 + 1600 + 1 = 2000, which is 29
// February 2000.
constexpr Civil CivilFromDays(int days) {
    days += 719468;
    const int era = FloorDiv(days, 146097);
    const int dayOfEra = days - era * 146097;  // 0..146096
    // The three subtractions remove the leap days so that dividing by 365 yields the year within
    // the era, including the era's last day (146096), which would otherwise land in year 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    const int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return Civil{yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// These asserts fix the conversions at compile time; the third checks that the day before 1 March
// 2000 is the leap day.
static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromDays(11016).day == 29);

// Set's range check, after the day has been clamped.
bool InSetRange(int day, int month, int year) {
    // Used by Set, IsValid and UnpackDate. Day 31 passes for every month here; only Set clamps
    // first, so UnpackDate can keep a stored day beyond the month's length.
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 0 && year <= 2100;
}

// A two-digit year as Set widens it: 0..20 -> 2000..2020, 21..99 -> 1921..1999.
int WidenYear(int year) {
    // A fixed window that does not depend on the clock. Years above 99 pass unchanged; negative
    // years also pass and then fail the range check.
    if (year >= 0 && year <= 20) return year + 2000;
    if (year >= 21 && year <= 99) return year + 1900;
    return year;
}

// A typed year of one or two digits, read into the hundred years that run from
// 80 years before the current year to 19 years after it (in 2026: 46 -> 1946,
// 45 -> 2045). Stored dates keep Set's fixed rule; only what people type moves
// with the clock, so "31" means 2031 and not 1931 in a calendar used today.
// Other years are returned as they are.
int WidenTypedYear(int year, int currentYear) {
    if (year < 0 || year > 99) return year;
    // In 2026: 31 gives 2031 (not above 2045); 50 gives 2050, above 2045, so 1950.
    int widened = currentYear - currentYear % 100 + year;  // the current century
    if (widened > currentYear + 19) widened -= 100;
    if (widened < currentYear - 80) widened += 100;
    return widened;
}

// The check of the parse paths other than step 3 of format 0.
bool PassesParseCheck(int day, int month, int year) {
    // Years 0..99 also pass, because Set later widens them with WidenYear.
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 &&
           ((year >= 1800 && year <= 2100) || (year >= 0 && year <= 99));
}

// Pieces of a text between separators, empty pieces kept.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    // "5//2010" gives "5", "", "2010"; an empty text gives one empty piece, so pieces[0] always
    // exists, which ParseMonthFirstOrDayFirst relies on.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Pieces of a text between any of the separators, empty pieces skipped.
std::vector<std::string_view> SplitSkippingEmpty(std::string_view text, std::string_view separators) {
    // The loop runs while start <= size, so the piece ending at the text's end is taken. "5..3"
    // with "." gives "5", "3"; an empty text gives no pieces.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t at = text.find_first_of(separators, start);
        if (at == std::string_view::npos) at = text.size();
        if (at > start) pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return pieces;
}

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// Today's date, read from the clock only when a parse needs it.
class LazyToday {
public:
    int Day() { return Get().day; }
    int Month() { return Get().month; }
    int Year() { return Get().year; }

private:
    // The first call caches the clock reading, so all parts of one parse come from the same
    // moment, and a text that gives every part never reads the clock.
    const LocalDateTime& Get() {
        if (!now_) now_ = GetClock().Now();
        return *now_;
    }
    std::optional<LocalDateTime> now_;
};

}  // namespace

int GetWeekNumberRule() { return weekNumberRule.load(std::memory_order_relaxed); }

void SetWeekNumberRule(int rule) {
    // Values outside 0..2 leave the current rule unchanged without reporting it.
    if (rule >= 0 && rule <= 2) weekNumberRule.store(rule, std::memory_order_relaxed);
}

int ParseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    // Each step caps the value at INT_MAX + 1, so long digit runs cannot overflow long long and
    // "-2147483648" comes out exactly. "99999999999" gives INT_MAX, "12abc" gives 12 and "abc"
    // gives 0.
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------------------
// Calendar facts

bool CDate::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// 30 stands in when the month is out of range, so callers never get 0 or index outside the table.
int CDate::DaysInMonth(int month, int year) {
    if (month < 1 || month > 12) return 30;
    return month == 2 && IsLeapYear(year) ? 29 : kDaysPerMonth[month - 1];
}

int CDate::DaysInMonth() const { return IsEmpty() ? 30 : DaysInMonth(month_, year_); }

// ---------------------------------------------------------------------------
// Fields

bool CDate::Set(int day, int month, int year) {
    // Widening comes first so that the leap year is judged for the widened year: Set(29, 2, 0)
    // becomes 29.02.2000 and keeps day 29.
    year = WidenYear(year);
    // The clamp needs a valid month; an invalid month, or a day of 0 or below, fails the check
    // below and leaves the date unchanged.
    if (month >= 1 && month <= 12) day = std::min(day, DaysInMonth(month, year));
    if (!InSetRange(day, month, year)) return false;
    day_ = day;
    month_ = month;
    year_ = year;
    return true;
}

// Only days 29..31 can exceed a month, so shorter days skip the lookup. A stored 31 in April reads
// as 30; an empty date reads its 0.
int CDate::GetDay() const { return day_ >= 29 ? std::min(day_, DaysInMonth(month_, year_)) : day_; }

void CDate::SetDay(int day) {
    if (IsEmpty()) return;
    // Unlike month arithmetic, SetDay never leaves a stored day beyond the month's length.
    day_ = std::clamp(day, 1, DaysInMonth(month_, year_));
}

void CDate::SetToday() {
    const LocalDateTime now = GetClock().Now();
    Set(now.day, now.month, now.year);
}

CDate CDate::Today() {
    CDate today;
    today.SetToday();
    return today;
}

bool CDate::IsValid() const { return IsEmpty() || InSetRange(GetDay(), month_, year_); }

// ---------------------------------------------------------------------------
// Comparisons

bool CDate::operator==(const CDate& other) const {
    // An empty date equals only another empty date.
    if (IsEmpty() || other.IsEmpty()) return IsEmpty() && other.IsEmpty();
    return year_ == other.year_ && month_ == other.month_ && GetDay() == other.GetDay();
}

bool CDate::operator<(const CDate& other) const {
    // An empty left side is never less. The fields compare in the order year, month, clamped day,
    // so a stored 31 April and a stored 30 April compare equal.
    if (IsEmpty()) return false;
    if (year_ != other.year_) return year_ < other.year_;
    if (month_ != other.month_) return month_ < other.month_;
    return GetDay() < other.GetDay();
}

bool CDate::operator>(const CDate& other) const {
    if (IsEmpty()) return false;
    if (year_ != other.year_) return year_ > other.year_;
    if (month_ != other.month_) return month_ > other.month_;
    return GetDay() > other.GetDay();
}

// ---------------------------------------------------------------------------
// Day numbers and day arithmetic

int CDate::DayNumberOf(int day, int month, int year) { return DaysFromCivil(year, month, day); }

// Uses the clamped day, so a stored 31 in February gives the number of February's last day.
int CDate::DayNumber() const { return IsEmpty() ? kNoDayNumber : DaysFromCivil(year_, month_, GetDay()); }

// Writes the fields directly, skipping Set, so neither widening nor the 0..2100 year check is
// applied.
CDate CDate::FromDayNumber(int dayNumber) {
    const Civil civil = CivilFromDays(dayNumber);
    CDate date;
    date.day_ = civil.day;
    date.month_ = civil.month;
    date.year_ = civil.year;
    return date;
}

// FloorMod keeps negative day numbers in 0..6: day -1 (31 December 1969) gives FloorMod(2, 7) = 2,
// a Wednesday.
int CDate::WeekdayOfDayNumber(int dayNumber) {
    // Day 0, 1 January 1970, was a Thursday (3).
    return FloorMod(dayNumber + 3, 7);
}

void CDate::AddDays(int n) {
    if (IsEmpty()) return;
    // Within the month (the common step of the views' loops) no conversion is needed.
    const int day = GetDay();
    // The fast path applies only when n fits in what is left of the month; negative n always
    // converts. It also makes the stored day equal to the clamped one: AddDays(0) on a stored 31
    // April sets it to 30.
    if (n >= 0 && n <= DaysInMonth(month_, year_) - day) {
        day_ = day + n;
        return;
    }
    *this = FromDayNumber(DayNumber() + n);
}

void CDate::SubtractDays(int n) {
    if (IsEmpty()) return;
    const int day = GetDay();
    // n < day keeps the day at 1 or more; n == day would reach day 0, the empty date, so that case
    // goes through the day number into the previous month.
    if (n >= 0 && n < day) {
        day_ = day - n;
        return;
    }
    *this = FromDayNumber(DayNumber() - n);
}

CDate CDate::PlusDays(int n) const {
    CDate date = *this;
    date.AddDays(n);
    return date;
}

CDate CDate::MinusDays(int n) const {
    CDate date = *this;
    date.SubtractDays(n);
    return date;
}

void CDate::AddMonths(int months, int years) {
    if (IsEmpty()) return;
    // Month 11 plus 3 gives index 13: one year more, month 2. The stored day stays, so 31 January
    // plus one month reads as 28 or 29 February, and another month gives 31 March again.
    const int monthIndex = month_ - 1 + months;
    year_ += years + FloorDiv(monthIndex, 12);
    month_ = FloorMod(monthIndex, 12) + 1;
}

void CDate::AddPeriod(int days, int months, int years) {
    // Months come first, then days from the clamped day: 31.01.2025 plus (1 day, 1 month) becomes
    // a stored 31 February, read as 28, and one day on gives 1 March. A days value of 0 or below
    // is ignored.
    AddMonths(months, years);
    if (days > 0) AddDays(days);
}

void CDate::SubtractPeriod(int days, int months, int years) {
    AddMonths(-months, -years);
    if (days > 0) SubtractDays(days);
}

// Both sides are read with clamped days; an empty side gives 0 instead of a difference involving
// kNoDayNumber.
int CDate::DaysSince(const CDate& earlier) const {
    if (IsEmpty() || earlier.IsEmpty()) return 0;
    return DayNumber() - earlier.DayNumber();
}

// ---------------------------------------------------------------------------
// Weekday and week number

int CDate::DayOfWeek() const { return IsEmpty() ? -1 : WeekdayOfDayNumber(DayNumber()); }

int CDate::WeekNumber() const { return WeekNumber(GetWeekNumberRule()); }

int CDate::WeekNumber(int rule) const {
    if (IsEmpty()) return 0;
    const int day = DayNumber();
    // Weekday 0 is Monday, so subtracting it gives the Monday of the date's week.
    const int monday = day - WeekdayOfDayNumber(day);  // first day of the date's week

    if (rule == kWeekRuleJanuaryFirst) {
        // The week that holds 1 January of the next year is that year's week 1.
        if (monday + 6 >= DaysFromCivil(year_ + 1, 1, 1)) return 1;
        const int january1 = DaysFromCivil(year_, 1, 1);
        const int week1Monday = january1 - WeekdayOfDayNumber(january1);
        // 1 January 2026 is a Thursday, so week 1 starts on Monday 29.12.2025 and 05.01.2026 gives
        // (7 / 7) + 1 = 2.
        return (monday - week1Monday) / 7 + 1;
    }
    if (rule == kWeekRuleFirstFullWeek) {
        // Week 1 starts on the year's first Monday; the days before it belong
        // to the previous year's last week. A week never reaches into the next year.
        const auto firstMonday = [](int year) {
            const int january1 = DaysFromCivil(year, 1, 1);
            // A Monday 1 January gives an offset of 0; a Thursday (3) gives 4, so the first Monday
            // is 5 January.
            return january1 + (7 - WeekdayOfDayNumber(january1)) % 7;
        };
        int start = firstMonday(year_);
        // 01.01.2026 precedes the first Monday, 05.01.2026, so counting starts at 06.01.2025: 360
        // days later gives 360 / 7 + 1 = 52.
        if (day < start) start = firstMonday(year_ - 1);
        return (day - start) / 7 + 1;
    }
    // ISO 8601: a week belongs to the year of its Thursday.
    const int thursday = monday + 3;
    // The Thursday decides the year: Monday 29.12.2025 has its Thursday on 1 January 2026, so it
    // is week 1 of 2026.
    const int isoYear = CivilFromDays(thursday).year;
    return (thursday - DaysFromCivil(isoYear, 1, 1)) / 7 + 1;
}

void CDate::SetNthWeekday(int weekday, int n) {
    if (IsEmpty()) return;
    const int length = DaysInMonth(month_, year_);
    if (n <= 0) {
        day_ = 1;
        return;
    }
    if (weekday < 0 || weekday > 6 || n > 5) {
        day_ = length;
        return;
    }
    // In a month starting on a Wednesday (2), the first Monday is day 1 + (0 - 2 + 7) % 7 = 6 and
    // the second is day 13; a fifth one past the month's end is cut to its last day.
    const int first = WeekdayOfDayNumber(DaysFromCivil(year_, month_, 1));
    day_ = std::min(1 + (weekday - first + 7) % 7 + 7 * (n - 1), length);
}

// ---------------------------------------------------------------------------
// Easter

CDate CDate::EasterSunday(int year) {
    // For 2024: m = 24, s = -13, a = 10, d = 4, r = 0, og = 25, sz = 3, oe = 6, so og + oe = 31,
    // counted as a day of March: 31 March 2024.
    const int k = year / 100;
    const int m = 15 + (3 * k + 3) / 4 - (8 * k + 13) / 25;
    const int s = 2 - (3 * k + 3) / 4;
    const int a = year % 19;
    const int d = (19 * a + m) % 30;
    const int r = d / 29 + (d / 28 - d / 29) * (a / 11);
    const int og = 21 + d - r;
    const int sz = 7 - (year + year / 4 + s) % 7;
    const int oe = 7 - (og - sz) % 7;
    // Adding to the day number of 1 March lets a value above 31 roll over into April.
    return FromDayNumber(DaysFromCivil(year, 3, 1) + og + oe - 1);
}

void CDate::SetEaster() {
    // An empty date first takes today, so its year is defined before the lookup.
    if (IsEmpty()) SetToday();
    *this = EasterSunday(year_);
}

// ---------------------------------------------------------------------------
// Packed form

std::uint32_t CDate::PackDate() const {
    if (IsEmpty()) return 0;
    // The year takes 16 bits and the month and the stored (unclamped) day take 8 each, so a
    // monthly series on the 31st comes back unchanged: 05.03.2010 packs as (2010 << 16) | (3 << 8)
    // | 5.
    return (static_cast<std::uint32_t>(year_) & 0xFFFFu) << 16 | (static_cast<std::uint32_t>(month_) & 0xFFu) << 8 |
           (static_cast<std::uint32_t>(day_) & 0xFFu);
}

bool CDate::UnpackDate(std::uint32_t value) {
    if (value == 0) {
        Clear();
        return true;
    }
    const int day = static_cast<int>(value & 0xFFu);
    const int month = static_cast<int>((value >> 8) & 0xFFu);
    // The day is not clamped, so a stored 31 April survives the round trip through PackDate.
    const int year = WidenYear(static_cast<int>(value >> 16));
    if (!InSetRange(day, month, year)) return false;
    day_ = day;
    month_ = month;
    year_ = year;
    return true;
}

// ---------------------------------------------------------------------------
// Texts

std::string CDate::MonthName(int index) {
    if (index < 0 || index > 11) index = 0;
    return LoadText(kMonthNameIds + index);
}

std::string CDate::WeekdayName(int index) {
    if (index < 0 || index > 6) index = 0;
    return LoadText(kWeekdayNameIds + index);
}

std::string CDate::Format() const { return Format(GetCurrentDateFormat()); }
std::string CDate::FormatDayMonth() const { return FormatDayMonth(GetCurrentDateFormat()); }
std::string CDate::FormatLong() const { return FormatLong(GetCurrentDateFormat()); }

std::string CDate::Format(int dateFormat) const {
    if (IsEmpty()) return {};
    const int day = GetDay();
    char text[64];
    switch (dateFormat) {
    case 1: std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month_, year_); break;
    case 2: std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month_, year_); break;
    case 3: std::snprintf(text, sizeof text, "%02d/%02d/%04d", month_, day, year_); break;
    case 4: std::snprintf(text, sizeof text, "%02d-%02d-%04d", month_, day, year_); break;
    // Format 0 and any unknown format share the day.month.year form with dots.
    default: std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month_, year_); break;
    }
    return text;
}

std::string CDate::FormatDayMonth(int dateFormat) const {
    if (IsEmpty()) return {};
    const int day = GetDay();
    char text[32];
    switch (dateFormat) {
    case 1: std::snprintf(text, sizeof text, "%02d-%02d", day, month_); break;
    case 2: std::snprintf(text, sizeof text, "%02d/%02d", day, month_); break;
    case 3: std::snprintf(text, sizeof text, "%02d/%02d", month_, day); break;
    case 4: std::snprintf(text, sizeof text, "%02d-%02d", month_, day); break;
    default: std::snprintf(text, sizeof text, "%02d.%02d", day, month_); break;
    }
    return text;
}

std::string CDate::FormatLong(int dateFormat) const {
    if (IsEmpty()) return {};
    const std::string weekday = WeekdayName(DayOfWeek());
    const std::string month = MonthName(month_ - 1);
    // Formats 3 and 4 use a fixed month-first order; the others pass weekday, day, month and year,
    // in that order, to the language's text.
    if (dateFormat == 3 || dateFormat == 4)
        return FormatPrintf("%s, %s %d, %04d", {weekday, month, ToFormatArg(GetDay()), ToFormatArg(year_)});
    return FormatTextArgs(kLongDayFirstId, {weekday, ToFormatArg(GetDay()), month, ToFormatArg(year_)});
}

// ---------------------------------------------------------------------------
// Parsing

bool CDate::Parse(std::string_view text) { return Parse(text, GetCurrentDateFormat()); }

bool CDate::Parse(std::string_view text, int dateFormat) {
    // Format 0 and any format outside 1..4 use the dot parser.
    if (dateFormat >= 1 && dateFormat <= 4) return ParseMonthFirstOrDayFirst(text, dateFormat);
    return ParseDayFirstDots(text);
}

// Date formats 1 to 4: one separator, parts in the format's order.
bool CDate::ParseMonthFirstOrDayFirst(std::string_view text, int dateFormat) {
    if (text.empty()) return false;
    // Only the chosen separator splits: "5/3-2010" gives "5" and "3-2010", and ParseLeadingInt
    // reads the second as 3, so the year comes from today.
    const char separator = Contains(text, '/') ? '/' : Contains(text, '-') ? '-' : Contains(text, ',') ? ',' : '.';
    const std::vector<std::string_view> parts = SplitKeepingEmpty(text, separator);
    LazyToday today;
    const bool monthFirst = dateFormat == 3 || dateFormat == 4;
    int day = 0;
    int month = 0;
    if (monthFirst) {
        month = ParseLeadingInt(parts[0]);
        day = parts.size() > 1 ? ParseLeadingInt(parts[1]) : today.Day();
    } else {
        day = ParseLeadingInt(parts[0]);
        month = parts.size() > 1 ? ParseLeadingInt(parts[1]) : today.Month();
    }
    // A typed year is widened against the same clock reading that fills the missing parts.
    const int year = parts.size() > 2 ? WidenTypedYear(ParseLeadingInt(parts[2]), today.Year()) : today.Year();
    if (!PassesParseCheck(day, month, year)) return false;
    return Set(day, month, year);
}

// Date format 0: day first, dots; also ranges "24.12-02.01.2011" and bare digits "050310".
bool CDate::ParseDayFirstDots(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kParseMaxChars));
    LazyToday today;

    // Step 1: a range of two dates; the result is its first date.
    if (Contains(text, '-')) {
        // Only exactly two pieces make a range; "1-2-3" goes on to step 2, where its length of 5
        // rejects it.
        const std::vector<std::string_view> range = SplitKeepingEmpty(text, '-');
        if (range.size() == 2) {
            const std::vector<std::string_view> first = SplitSkippingEmpty(range[0], ".");
            const std::vector<std::string_view> second = SplitSkippingEmpty(range[1], ".");
            std::optional<int> day, month, year;
            if (first.size() >= 3) {
                day = ParseLeadingInt(first[0]);
                month = ParseLeadingInt(first[1]);
                year = WidenTypedYear(ParseLeadingInt(first[2]), today.Year());
            } else if (first.size() == 2 && second.size() >= 3) {
                // "24.12-02.01.2011" reads day 24, month 12 and year 2011 here, and the New Year
                // rule below makes it 24.12.2010.
                day = ParseLeadingInt(first[0]);
                month = ParseLeadingInt(first[1]);
                year = WidenTypedYear(ParseLeadingInt(second[2]), today.Year());
                // A range over New Year: the first date lies in the year before.
                if (*month == 12 && ParseLeadingInt(second[1]) == 1 && *year > std::numeric_limits<int>::min())
                    *year -= 1;
            }
            // When neither form fits, the whole text goes on to the next steps: "5.3-" has an
            // empty second piece, so step 3 reads "5" and "3-" as 5 March.
            if (day && PassesParseCheck(*day, *month, *year)) return Set(*day, *month, *year);
        }
    }

    // Step 2: digits only, by length.
    if (!Contains(text, '.') && !Contains(text, ',')) {
        int day = 0;
        int month = 0;
        int year = 0;
        // Allowed lengths: 1-2 (day), 4 (day and month), 6 or 8 (day, month, two- or four-digit
        // year); an empty text gives day 0 and fails the check, and lengths 3, 5, 7 and above 8
        // are rejected.
        if (text.size() <= 2) {
            day = ParseLeadingInt(text);
            month = today.Month();
            year = today.Year();
        } else if (text.size() == 4) {
            day = ParseLeadingInt(text.substr(0, 2));
            month = ParseLeadingInt(text.substr(2, 2));
            year = today.Year();
        } else if (text.size() == 6 || text.size() == 8) {
            day = ParseLeadingInt(text.substr(0, 2));
            month = ParseLeadingInt(text.substr(2, 2));
            // "050310" gives 5, 3 and 10, widened to 2010; a four-digit year passes WidenTypedYear
            // unchanged.
            year = WidenTypedYear(ParseLeadingInt(text.substr(4)), today.Year());
        } else {
            return false;
        }
        if (!PassesParseCheck(day, month, year)) return false;
        return Set(day, month, year);
    }

    // Step 3: pieces between dots and commas.
    const std::vector<std::string_view> pieces = SplitSkippingEmpty(text, ".,");
    if (pieces.empty()) return false;
    const int day = ParseLeadingInt(pieces[0]);
    int month = 0;
    int year = 0;
    if (pieces.size() >= 2) {
        month = ParseLeadingInt(pieces[1]);
        year = pieces.size() >= 3 ? ParseLeadingInt(pieces[2]) : today.Year();
    } else {
        month = today.Month();
        year = today.Year();
    }
    year = WidenTypedYear(year, today.Year());
    // "5.3.209" keeps 209 through WidenTypedYear (above 99) and becomes 2009 here. The day and
    // month are checked only by Set, and years 1000..1799 are not rejected at this point.
    if (year >= 190 && year <= 299) year += 1800;
    if (year < 1000) return false;
    return Set(day, month, year);
}

}  // namespace orvalo
