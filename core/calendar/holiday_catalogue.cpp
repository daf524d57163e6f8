#include "core/calendar/holiday_catalogue.h"

#include <array>
#include <cstdint>

namespace orvalo {
namespace {

constexpr int kMonday = 0;
constexpr int kTuesday = 1;
constexpr int kWednesday = 2;
constexpr int kThursday = 3;
constexpr int kSunday = 6;

// Regions whose holidays differ from the catalogue's plain rule.
enum Region : int {
    kCanada = 22,
    kCanadaBC = 23,
    kCanadaAB = 24,
    kCanadaYK = 25,
    kWesternAustralia = 28,
    kVictoria = 29,
    kTasmania = 31,
    kNorthernTerritory = 33,
    kQueensland = 34,
    kScotland = 36,
    kNorthernIreland = 37,
    kIreland = 38,
    kNewZealand = 39,
};

enum class Kind : std::uint8_t {
    Fixed,              // day.month
    Easter,             // Easter Sunday + offset days
    NthWeekday,         // the n-th weekday of the month
    LastWeekday,        // the last weekday of the month
    WeekdayOnOrBefore,  // the weekday on or before day.month
    SaturdayIfSunday,   // day.month, the day before when that is a Sunday
    // Rules that depend on the year or the region; Resolve turns them into one of the above.
    QueensOrKingsDay,
    LabourDay,
    SummerBankHoliday,
};

struct Rule {
    Kind kind = Kind::Fixed;
    int month = 0;
    int day = 0;  // the day of the month, or the offset from Easter Sunday
    int weekday = 0;
    int n = 0;
};

constexpr Rule Fixed(int day, int month) { return {Kind::Fixed, month, day, 0, 0}; }
constexpr Rule Easter(int offset) { return {Kind::Easter, 0, offset, 0, 0}; }
constexpr Rule Nth(int n, int weekday, int month) { return {Kind::NthWeekday, month, 0, weekday, n}; }
constexpr Rule Last(int weekday, int month) { return {Kind::LastWeekday, month, 0, weekday, 0}; }
constexpr Rule OnOrBefore(int weekday, int day, int month) { return {Kind::WeekdayOnOrBefore, month, day, weekday, 0}; }
constexpr Rule SaturdayIfSunday(int day, int month) { return {Kind::SaturdayIfSunday, month, day, 0, 0}; }
constexpr Rule Special(Kind kind) { return {kind, 0, 0, 0, 0}; }

// By catalogue index. Names in the comments are the German texts of the string table.
constexpr std::array<Rule, kHolidayCount> kCatalogue = {{
    Fixed(1, 1),                     //  0 Neujahr
    Fixed(1, 5),                     //  1 Maifeiertag
    Fixed(3, 10),                    //  2 Tag der deutschen Einheit
    Fixed(25, 12),                   //  3 1. Weihnachtsfeiertag
    Fixed(26, 12),                   //  4 2. Weihnachtsfeiertag
    Fixed(6, 1),                     //  5 Heilige Dreikönige
    Fixed(15, 8),                    //  6 Mariä Himmelfahrt
    Fixed(31, 10),                   //  7 Reformationstag
    Fixed(1, 11),                    //  8 Allerheiligen
    OnOrBefore(kWednesday, 22, 11),  //  9 Buss- und Bettag: the Wednesday before 23 November
    Easter(-2),                      // 10 Karfreitag
    Easter(0),                       // 11 Ostersonntag
    Easter(1),                       // 12 Ostermontag
    Easter(39),                      // 13 Christi Himmelfahrt
    Easter(49),                      // 14 Pfingstsonntag
    Easter(50),                      // 15 Pfingstmontag
    Easter(60),                      // 16 Fronleichnam
    Fixed(26, 10),                   // 17 Nationalfeiertag Österreich
    Fixed(8, 12),                    // 18 Mariä Empfängnis
    Fixed(1, 8),                     // 19 Schweizer Nationalfeiertag
    Special(Kind::QueensOrKingsDay), // 20 Königinnentag
    Fixed(5, 5),                     // 21 Befreiungstag
    Fixed(11, 11),                   // 22 Gedenktag 1918
    Fixed(21, 7),                    // 23 Nationalfeiertag Belgien
    Nth(3, kMonday, 1),              // 24 Martin Luther King Day
    Nth(3, kMonday, 2),              // 25 Washington's Birthday
    Last(kMonday, 5),                // 26 Memorial Day
    Fixed(4, 7),                     // 27 Unabhängigkeitstag
    Nth(1, kMonday, 9),              // 28 Labor Day
    Nth(2, kMonday, 10),             // 29 Columbus Day
    Fixed(11, 11),                   // 30 Veterans Day
    Nth(4, kThursday, 11),           // 31 Thanksgiving (USA)
    OnOrBefore(kMonday, 24, 5),      // 32 Victoria Day: the Monday before 25 May
    Fixed(1, 7),                     // 33 Canada Day
    Nth(1, kMonday, 8),              // 34 Civic Holiday
    Special(Kind::LabourDay),        // 35 Labour Day
    Nth(2, kMonday, 10),             // 36 Thanksgiving (Canada)
    Nth(1, kMonday, 8),              // 37 British Columbia Day
    Fixed(11, 11),                   // 38 Remembrance Day
    Nth(3, kMonday, 2),              // 39 Family Day
    Nth(1, kMonday, 8),              // 40 Heritage Day
    Nth(3, kMonday, 8),              // 41 Discovery Day
    Fixed(26, 1),                    // 42 Australia Day
    Fixed(25, 4),                    // 43 Anzac Day
    Nth(2, kMonday, 6),              // 44 Queen's Birthday
    Nth(2, kMonday, 3),              // 45 Canberra Day
    Nth(2, kMonday, 3),              // 46 Adelaide Cup
    Nth(1, kTuesday, 11),            // 47 Melbourne Cup
    Fixed(2, 1),                     // 48 2. Januar
    Fixed(17, 3),                    // 49 St. Patrick's Day
    Nth(1, kMonday, 5),              // 50 May Day Bank Holiday
    Last(kMonday, 5),                // 51 Spring Bank Holiday
    Nth(1, kMonday, 6),              // 52 June Bank Holiday
    Fixed(12, 7),                    // 53 Orangemen's Day
    Special(Kind::SummerBankHoliday),// 54 Summer Bank Holiday
    Last(kMonday, 10),               // 55 October Bank Holiday
    Fixed(30, 11),                   // 56 St. Andrew's Day
    Fixed(6, 2),                     // 57 Waitangi Day
    Fixed(8, 5),                     // 58 Tag des Sieges (1945)
    Fixed(14, 7),                    // 59 Französischer Nationalfeiertag
    Fixed(25, 4),                    // 60 Befreiungstag Italien
    Fixed(2, 6),                     // 61 Nationalfeiertag Italien
    Fixed(12, 10),                   // 62 Nationalfeiertag Spanien
    Fixed(6, 12),                    // 63 Tag der Verfassung (Spanien)
    Easter(-3),                      // 64 Gründonnerstag
    Fixed(8, 3),                     // 65 Internationaler Frauentag
    Fixed(20, 9),                    // 66 Weltkindertag
}};

Rule LabourDayRule(int region) {
    switch (region) {
        case kCanada: case kCanadaBC: case kCanadaAB: case kCanadaYK:
            return Nth(1, kMonday, 9);
        case kNorthernTerritory: case kQueensland: case kNorthernIreland: case kIreland:
            return Nth(1, kMonday, 5);
        case kVictoria: case kTasmania:
            return Nth(2, kMonday, 3);
        case kWesternAustralia:
            return Nth(1, kMonday, 3);
        case kNewZealand:
            return Nth(4, kMonday, 10);
        default:  // New South Wales, the Capital Territory, South Australia
            return Nth(1, kMonday, 10);
    }
}

Rule Resolve(const Rule& rule, int year, int region) {
    switch (rule.kind) {
        case Kind::QueensOrKingsDay:
            // The Netherlands moved the day to the King's birthday in 2014.
            return year < 2014 ? SaturdayIfSunday(30, 4) : SaturdayIfSunday(27, 4);
        case Kind::LabourDay:
            return LabourDayRule(region);
        case Kind::SummerBankHoliday:
            return region == kScotland || region == kIreland ? Nth(1, kMonday, 8) : Last(kMonday, 8);
        default:
            return rule;
    }
}

// Steps back from the date to the nearest `weekday` (the date itself when it is one).
CDate BackToWeekday(CDate date, int weekday) {
    date.SubtractDays((date.DayOfWeek() - weekday + 7) % 7);
    return date;
}

CDate Evaluate(const Rule& rule, int year) {
    switch (rule.kind) {
        case Kind::Fixed:
            return CDate(rule.day, rule.month, year);
        case Kind::Easter:
            return CDate::EasterSunday(year).PlusDays(rule.day);
        case Kind::NthWeekday: {
            CDate date(1, rule.month, year);
            date.SetNthWeekday(rule.weekday, rule.n);
            return date;
        }
        case Kind::LastWeekday:
            return BackToWeekday(CDate(CDate::DaysInMonth(rule.month, year), rule.month, year), rule.weekday);
        case Kind::WeekdayOnOrBefore:
            return BackToWeekday(CDate(rule.day, rule.month, year), rule.weekday);
        case Kind::SaturdayIfSunday: {
            CDate date(rule.day, rule.month, year);
            if (date.DayOfWeek() == kSunday) date.SubtractDays(1);
            return date;
        }
        default:
            return {};
    }
}

std::vector<int> AllHolidays() {
    std::vector<int> all(kHolidayCount);
    for (int i = 0; i < kHolidayCount; ++i) all[static_cast<std::size_t>(i)] = i;
    return all;
}

// By region index; region 20 ("Alle Feiertage") is filled from the catalogue.
// The German states follow current law: Reformationstag in Bremen, Hamburg,
// Niedersachsen and Schleswig-Holstein, Internationaler Frauentag in Berlin
// and Mecklenburg-Vorpommern, Weltkindertag in Thüringen; these came later
// and stand at the end of their lists.
const std::array<std::vector<int>, kRegionCount>& RegionLists() {
    static const std::array<std::vector<int>, kRegionCount> lists = {{
        {0, 1, 2, 3, 4, 5, 8, 10, 11, 12, 13, 14, 15, 16},             //  0 Baden-Württemberg
        {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16},          //  1 Bayern
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 65},                   //  2 Berlin
        {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14, 15},                    //  3 Brandenburg
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7},                    //  4 Bremen
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7},                    //  5 Hamburg
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16},                   //  6 Hessen
        {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14, 15, 65},                //  7 Mecklenburg-Vorpommern
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7},                    //  8 Niedersachsen
        {0, 1, 2, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16},                //  9 Nordrhein-Westfalen
        {0, 1, 2, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16},                // 10 Rheinland-Pfalz
        {0, 1, 2, 3, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16},             // 11 Saarland
        {0, 1, 2, 3, 4, 7, 9, 10, 11, 12, 13, 14, 15, 16},             // 12 Sachsen
        {0, 1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 14, 15},                 // 13 Sachsen-Anhalt
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7},                    // 14 Schleswig-Holstein
        {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14, 15, 16, 66},            // 15 Thüringen
        {0, 1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18},     // 16 Österreich
        {0, 3, 4, 10, 11, 12, 13, 14, 15, 19},                         // 17 Schweiz
        {0, 3, 4, 10, 11, 12, 13, 14, 15, 20, 21},                     // 18 Niederlande
        {0, 1, 3, 4, 11, 12, 13, 14, 15, 22, 23},                      // 19 Belgien
        AllHolidays(),                                                 // 20 Alle Feiertage
        {0, 3, 24, 25, 26, 27, 28, 29, 30, 31},                        // 21 USA
        {0, 3, 4, 10, 11, 12, 32, 33, 34, 35, 36, 38},                 // 22 Canada
        {0, 3, 4, 10, 11, 12, 32, 33, 37, 35, 36, 38},                 // 23 Canada (BC)
        {0, 3, 4, 10, 11, 12, 32, 33, 40, 35, 36, 39, 38},             // 24 Canada (AB)
        {0, 3, 4, 10, 11, 12, 32, 33, 34, 35, 36, 41, 38},             // 25 Canada (YK)
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35},                         // 26 Australien
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35, 46},                     // 27 South Australia
        {0, 3, 4, 10, 11, 12, 42, 43, 35},                             // 28 Western Australia
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35, 47},                     // 29 Victoria
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35, 45},                     // 30 Capital Territory
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35},                         // 31 Tasmania
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35},                         // 32 New South Wales
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35},                         // 33 Northern Territory
        {0, 3, 4, 10, 11, 12, 42, 43, 44, 35},                         // 34 Queensland
        {0, 10, 11, 12, 50, 51, 54, 3, 4},                             // 35 England
        {0, 48, 10, 11, 50, 51, 54, 3, 4, 56},                         // 36 Schottland
        {0, 49, 10, 11, 12, 35, 51, 53, 54, 3, 4},                     // 37 Nordirland
        {0, 49, 11, 12, 35, 52, 54, 55, 3, 4},                         // 38 Irland
        {0, 57, 10, 11, 12, 43, 44, 35, 3, 4},                         // 39 Neuseeland
        {0, 10, 1, 6, 3, 4, 11, 12, 13, 8, 14, 15, 22, 58, 59},        // 40 Frankreich
        {0, 5, 11, 12, 1, 6, 8, 18, 3, 4, 61, 60},                     // 41 Italien
        {0, 5, 14, 64, 10, 11, 1, 6, 62, 8, 63, 18, 3},                // 42 Spanien
    }};
    return lists;
}

}  // namespace

bool IsHolidayIndex(int index) { return index >= 0 && index < kHolidayCount; }

bool IsRegionIndex(int region) { return region >= 0 && region < kRegionCount; }

int HolidayNameId(int index) { return IsHolidayIndex(index) ? kFirstHolidayNameId + index : 0; }

int RegionNameId(int region) { return IsRegionIndex(region) ? kFirstRegionNameId + region : 0; }

CDate HolidayDate(int index, int year, int region) {
    // Below 100 a year would be read as a two-digit one; CDate ends at 2100.
    if (!IsHolidayIndex(index) || year < 100 || year > 2100) return {};
    return Evaluate(Resolve(kCatalogue[static_cast<std::size_t>(index)], year, region), year);
}

std::vector<int> DefaultHolidayList(int region) {
    // A region the program does not know (a setting from elsewhere) shows everything, as "Alle Feiertage" does.
    if (!IsRegionIndex(region)) return AllHolidays();
    return RegionLists()[static_cast<std::size_t>(region)];
}

}  // namespace orvalo
