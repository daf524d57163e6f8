/*
 * Tests CFeiertage, a region's ordered list of holiday indices with one date slot per list
 * position, stored as a setting text of the region followed by the indices. A CFeiertage is built
 * from a start region and a setting text. ParseSetting and FormatSetting convert between that text
 * and the object's state. ComputeYear fills the dates, and GetDate, GetIndex and GetName read by
 * list position, not by holiday index, while Append, Remove, SetRegion and SetDefaultList edit the
 * list afterwards. The process-wide instance from Get is built once from the locale and the data
 * folder's setting and is dropped only by Reset, so its fixture calls Reset on both sides of each
 * test.
 */
#include "core/calendar/feiertage.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "core/app/base_folder.h"
#include "core/app/global_daten.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Default lists of regions 9, 16, 17 and 21, the same sequences the catalogue test expects from
// DefaultHolidayList; rows that give only a region compare against these.
const std::vector<int> kNordrheinWestfalen = {0, 1, 2, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16};
const std::vector<int> kOesterreich = {0, 1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18};
const std::vector<int> kSchweiz = {0, 3, 4, 10, 11, 12, 13, 14, 15, 19};
const std::vector<int> kUsa = {0, 3, 24, 25, 26, 27, 28, 29, 30, 31};

// 0 to 66 in index order.
std::vector<int> EveryHoliday() {
    // iota numbers the 67 slots 0, 1, …, 66, the list that region 20 and any unknown region get.
    std::vector<int> all(67);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

// Turns a date into YYYY-MM-DD so a failed comparison prints a readable day; an empty date becomes
// "empty", which no expected date string equals. The 16-byte buffer holds the 10 characters of a
// date with a four-digit year plus the terminator, and snprintf cuts wider values short rather
// than overrunning.
std::string Iso(const CDate& date) {
    if (date.IsEmpty()) return "empty";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

// Maps a catalogue index to the first list position holding it, or -1 when the list lacks it;
// needed because GetDate takes a position, and a list like "9,10,0" puts index 10 at position 0.
int PositionOf(const CFeiertage& holidays, int index) {
    for (int i = 0; i < holidays.GetCount(); ++i)
        if (holidays.GetIndex(i) == index) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// The setting text

struct SettingRow {
    const char* name;
    // Region passed to the constructor together with an empty setting text, so a row can show what
    // ParseSetting keeps when its text gives no usable region.
    int startRegion;
    const char* setting;
    // Region and list expected after ParseSetting, and again after rereading the formatted text.
    int region;
    std::vector<int> holidays;
};

// In the text the first piece is the region and every later piece a holiday index. As the rows
// show: with no text, or a region alone, the list is that region's default; a trailing comma
// ("16,") means an explicitly empty list; indices below 0 or above 66 are dropped, duplicates
// kept, blanks trimmed and non-numeric pieces skipped; a region piece without a number keeps the
// start region; a region too big for int is clamped to INT_MAX; and regions 20 and -1 list all 67
// holidays.
const SettingRow kSettingRows[] = {
    {"EmptyGivesTheDefaultRegionsList", 9, "", 9, kNordrheinWestfalen},
    {"EmptyKeepsTheCurrentRegion", 16, "", 16, kOesterreich},
    {"RegionWithHolidays", 9, "16,0,5", 16, {0, 5}},
    {"RegionAloneGivesItsDefaultList", 9, "16", 16, kOesterreich},
    {"NegativeHolidaySkipped", 9, "16,-3,5", 16, {5}},
    {"HolidaysBeyondTheCatalogueDropped", 9, "9,0,67,65,1000,66,2147483647", 9, {0, 65, 66}},
    {"OldAllHolidaysNowListsAll67", 9, "20", 20, EveryHoliday()},
    {"StoredDuplicatesKept", 9, "9,0,0", 9, {0, 0}},
    {"EmptiedListStaysEmpty", 9, "16,", 16, {}},
    {"BlanksAroundNumbers", 9, " 16 , 0 , 5 ", 16, {0, 5}},
    {"PiecesWithoutNumbersSkipped", 9, "9,,x,3,", 9, {3}},
    {"RegionWithoutNumberKeepsRegion", 16, "abc", 16, kOesterreich},
    {"EmptyRegionPieceKeepsRegion", 16, ",5", 16, {5}},
    {"UnknownRegionListsAll", 9, "-1", -1, EveryHoliday()},
    {"HugeRegionClamped", 9, "99999999999999999999,1", INT_MAX, {1}},
};

class SettingTest : public ::testing::TestWithParam<SettingRow> {};

TEST_P(SettingTest, GivesRegionAndList) {
    CFeiertage holidays(GetParam().startRegion, "");
    // ParseSetting runs on an object that already holds the start region and its default list,
    // which is what the rows that keep the region rely on.
    holidays.ParseSetting(GetParam().setting);
    EXPECT_EQ(holidays.GetRegion(), GetParam().region);
    EXPECT_EQ(holidays.Holidays(), GetParam().holidays);
    // What is stored reads back the same.
    CFeiertage reread(0, holidays.FormatSetting());
    EXPECT_EQ(reread.GetRegion(), holidays.GetRegion());
    EXPECT_EQ(reread.Holidays(), holidays.Holidays());
}

INSTANTIATE_TEST_SUITE_P(Forms, SettingTest, ::testing::ValuesIn(kSettingRows), testutil::RowName());

TEST(FeiertageTest, FormatSettingWritesRegionThenHolidays) {
    // A default list is written out index by index after the region, not as the region alone:
    // region 9 gives "9" followed by its 13 indices.
    EXPECT_EQ(CFeiertage(9, "").FormatSetting(), "9,0,1,2,3,4,8,10,11,12,13,14,15,16");
    EXPECT_EQ(CFeiertage(9, "16,0,5").FormatSetting(), "16,0,5");
    CFeiertage emptied(9, "16,0");
    // Removing the only holiday leaves an empty list, which FormatSetting writes as "16," to keep
    // it apart from the bare region text.
    ASSERT_TRUE(emptied.Remove(0));
    EXPECT_EQ(emptied.FormatSetting(), "16,");
}

TEST(FeiertageTest, SetDefaultListReplacesTheListAndForgetsTheDates) {
    CFeiertage holidays(9, "16,0,5");
    // Dates are computed first, so the empty date at position 0 afterwards shows that
    // SetDefaultList dropped them rather than that they were never filled.
    holidays.ComputeYear(2025);
    // Region 21's default list is kUsa, which the list only takes on at SetDefaultList.
    holidays.SetRegion(21);
    EXPECT_EQ(holidays.Holidays(), (std::vector<int>{0, 5})) << "choosing a region alone keeps the list";
    holidays.SetDefaultList();
    EXPECT_EQ(holidays.Holidays(), kUsa);
    EXPECT_TRUE(holidays.GetDate(0).IsEmpty());
}

// ---------------------------------------------------------------------------
// Dates of single holidays, including the days on which older rules were wrong

struct DateRow {
    const char* name;
    const char* setting;  // the region alone: its default list
    int year;
    // A catalogue index, not a list position; PositionOf finds where the region's default list
    // holds it.
    int holiday;
    const char* date;
};

// One index can fall on different days per region, so a date depends on the region as well as the
// year: in 2010 index 35 lands on 4 October, 6 September, 3 May, 8 March, 1 March or 25 October
// depending on region, and index 54 on 30 August in region 35 but 2 August in region 36. Index 9
// ranges from 16 November (2022) to 22 November (2017, 2023). For region 18, index 20 is 30 April
// up to 2013 and 27 April from 2014, moved to the Saturday before when that day is a Sunday, as in
// 2006 and 2025.
const DateRow kDateRows[] = {
    {"BussUndBettag2010", "12", 2010, 9, "2010-11-17"},
    {"Karfreitag2010", "12", 2010, 10, "2010-04-02"},
    {"BussUndBettagWhenNovemberFirstIsWednesday", "12", 2017, 9, "2017-11-22"},
    {"BussUndBettagOnTheTwentySecond", "12", 2023, 9, "2023-11-22"},
    {"BussUndBettagEarliest", "12", 2022, 9, "2022-11-16"},
    {"Koeniginnentag2010", "18", 2010, 20, "2010-04-30"},
    {"KoeniginnentagOnSaturdayBeforeSunday", "18", 2006, 20, "2006-04-29"},
    {"KoeniginnentagLastYear", "18", 2013, 20, "2013-04-30"},
    {"KoningsdagFirstYear", "18", 2014, 20, "2014-04-26"},
    {"KoningsdagOnWeekday", "18", 2017, 20, "2017-04-27"},
    {"KoningsdagOnSaturdayBeforeSunday", "18", 2025, 20, "2025-04-26"},
    {"LabourDayAustralia", "26", 2010, 35, "2010-10-04"},
    {"LabourDayNewSouthWales", "32", 2010, 35, "2010-10-04"},
    {"LabourDayCanada", "22", 2010, 35, "2010-09-06"},
    {"LabourDayIreland", "38", 2010, 35, "2010-05-03"},
    {"LabourDayNorthernTerritory", "33", 2010, 35, "2010-05-03"},
    {"LabourDayVictoria", "29", 2010, 35, "2010-03-08"},
    {"LabourDayTasmania", "31", 2010, 35, "2010-03-08"},
    {"LabourDayWesternAustralia", "28", 2010, 35, "2010-03-01"},
    {"LabourDayNewZealand", "39", 2010, 35, "2010-10-25"},
    {"MemorialDay2010", "21", 2010, 26, "2010-05-31"},
    {"ThanksgivingUsa2010", "21", 2010, 31, "2010-11-25"},
    {"VictoriaDay2010", "22", 2010, 32, "2010-05-24"},
    {"VictoriaDayMondayBefore", "22", 2011, 32, "2011-05-23"},
    {"RemembranceDay", "22", 2010, 38, "2010-11-11"},
    {"MelbourneCup", "29", 2010, 47, "2010-11-02"},
    {"CanberraDay", "30", 2010, 45, "2010-03-08"},
    {"AdelaideCup", "27", 2010, 46, "2010-03-08"},
    {"SummerBankHolidayEngland", "35", 2010, 54, "2010-08-30"},
    {"SummerBankHolidayScotland", "36", 2010, 54, "2010-08-02"},
    {"FrauentagBerlin", "2", 2025, 65, "2025-03-08"},
    {"WeltkindertagThueringen", "15", 2025, 66, "2025-09-20"},
    {"ReformationstagHamburg", "5", 2025, 7, "2025-10-31"},
};

class HolidayDateTest : public ::testing::TestWithParam<DateRow> {};

TEST_P(HolidayDateTest, FallsOnItsDay) {
    // Start region 9 is replaced by the row's region, since the setting text is that region alone
    // and so brings its default list.
    CFeiertage holidays(9, GetParam().setting);
    holidays.ComputeYear(GetParam().year);
    // The ASSERT below stops the row with a clear message when the holiday is not listed, instead
    // of comparing the empty date that position -1 gives.
    const int position = PositionOf(holidays, GetParam().holiday);
    ASSERT_GE(position, 0) << "not in the region's list";
    EXPECT_EQ(Iso(holidays.GetDate(position)), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(Rules, HolidayDateTest, ::testing::ValuesIn(kDateRows), testutil::RowName());

// ---------------------------------------------------------------------------
// Every listed holiday of a few regions and years, worked out by hand
// (Easter Sunday: 31 March 2024, 20 April 2025, 5 April 2026)

struct GoldenRow {
    const char* name;
    int region;
    int year;
    std::vector<std::string> dates;  // in list order
};

// Each row lists one date per entry of the region's default list, so a missing, extra or reordered
// holiday fails too: region 1 has 15 entries and 15 dates. The Easter-based days follow from
// Easter Sunday, e.g. 20 April 2025 gives Karfreitag 18 April (−2), Ostermontag 21 April (+1),
// Himmelfahrt 29 May (+39), Pfingstmontag 9 June (+50) and Fronleichnam 19 June (+60).
const GoldenRow kGoldenRows[] = {
    // Neujahr, Maifeiertag, Einheit, Weihnachten 1+2, Dreikönige, Mariä Himmelfahrt, Allerheiligen,
    // Karfreitag, Ostersonntag, Ostermontag, Himmelfahrt, Pfingstsonntag, Pfingstmontag, Fronleichnam
    {"Bayern2024", 1, 2024, {"2024-01-01", "2024-05-01", "2024-10-03", "2024-12-25", "2024-12-26", "2024-01-06",
                             "2024-08-15", "2024-11-01", "2024-03-29", "2024-03-31", "2024-04-01", "2024-05-09",
                             "2024-05-19", "2024-05-20", "2024-05-30"}},
    {"Bayern2025", 1, 2025, {"2025-01-01", "2025-05-01", "2025-10-03", "2025-12-25", "2025-12-26", "2025-01-06",
                             "2025-08-15", "2025-11-01", "2025-04-18", "2025-04-20", "2025-04-21", "2025-05-29",
                             "2025-06-08", "2025-06-09", "2025-06-19"}},
    {"Bayern2026", 1, 2026, {"2026-01-01", "2026-05-01", "2026-10-03", "2026-12-25", "2026-12-26", "2026-01-06",
                             "2026-08-15", "2026-11-01", "2026-04-03", "2026-04-05", "2026-04-06", "2026-05-14",
                             "2026-05-24", "2026-05-25", "2026-06-04"}},
    // As Bayern without the Einheit, then Nationalfeiertag and Mariä Empfängnis
    {"Oesterreich2024", 16, 2024, {"2024-01-01", "2024-05-01", "2024-12-25", "2024-12-26", "2024-01-06", "2024-08-15",
                                   "2024-11-01", "2024-03-29", "2024-03-31", "2024-04-01", "2024-05-09", "2024-05-19",
                                   "2024-05-20", "2024-05-30", "2024-10-26", "2024-12-08"}},
    {"Oesterreich2025", 16, 2025, {"2025-01-01", "2025-05-01", "2025-12-25", "2025-12-26", "2025-01-06", "2025-08-15",
                                   "2025-11-01", "2025-04-18", "2025-04-20", "2025-04-21", "2025-05-29", "2025-06-08",
                                   "2025-06-09", "2025-06-19", "2025-10-26", "2025-12-08"}},
    {"Oesterreich2026", 16, 2026, {"2026-01-01", "2026-05-01", "2026-12-25", "2026-12-26", "2026-01-06", "2026-08-15",
                                   "2026-11-01", "2026-04-03", "2026-04-05", "2026-04-06", "2026-05-14", "2026-05-24",
                                   "2026-05-25", "2026-06-04", "2026-10-26", "2026-12-08"}},
    // New Year, Christmas, MLK, Washington, Memorial, Independence, Labor, Columbus, Veterans, Thanksgiving
    {"Usa2024", 21, 2024, {"2024-01-01", "2024-12-25", "2024-01-15", "2024-02-19", "2024-05-27", "2024-07-04",
                           "2024-09-02", "2024-10-14", "2024-11-11", "2024-11-28"}},
    {"Usa2025", 21, 2025, {"2025-01-01", "2025-12-25", "2025-01-20", "2025-02-17", "2025-05-26", "2025-07-04",
                           "2025-09-01", "2025-10-13", "2025-11-11", "2025-11-27"}},
    {"Usa2026", 21, 2026, {"2026-01-01", "2026-12-25", "2026-01-19", "2026-02-16", "2026-05-25", "2026-07-04",
                           "2026-09-07", "2026-10-12", "2026-11-11", "2026-11-26"}},
    // New Year, Good Friday, Easter Sunday and Monday, May Day, Spring and Summer Bank Holiday, Christmas
    {"England2024", 35, 2024, {"2024-01-01", "2024-03-29", "2024-03-31", "2024-04-01", "2024-05-06", "2024-05-27",
                               "2024-08-26", "2024-12-25", "2024-12-26"}},
    {"England2025", 35, 2025, {"2025-01-01", "2025-04-18", "2025-04-20", "2025-04-21", "2025-05-05", "2025-05-26",
                               "2025-08-25", "2025-12-25", "2025-12-26"}},
    {"England2026", 35, 2026, {"2026-01-01", "2026-04-03", "2026-04-05", "2026-04-06", "2026-05-04", "2026-05-25",
                               "2026-08-31", "2026-12-25", "2026-12-26"}},
    // New Year, Christmas, Boxing Day, Easter, Australia Day, Anzac Day, Queen's Birthday,
    // Labour Day (second Monday of March), Melbourne Cup (first Tuesday of November)
    {"Victoria2024", 29, 2024, {"2024-01-01", "2024-12-25", "2024-12-26", "2024-03-29", "2024-03-31", "2024-04-01",
                                "2024-01-26", "2024-04-25", "2024-06-10", "2024-03-11", "2024-11-05"}},
    {"Victoria2025", 29, 2025, {"2025-01-01", "2025-12-25", "2025-12-26", "2025-04-18", "2025-04-20", "2025-04-21",
                                "2025-01-26", "2025-04-25", "2025-06-09", "2025-03-10", "2025-11-04"}},
    {"Victoria2026", 29, 2026, {"2026-01-01", "2026-12-25", "2026-12-26", "2026-04-03", "2026-04-05", "2026-04-06",
                                "2026-01-26", "2026-04-25", "2026-06-08", "2026-03-09", "2026-11-03"}},
};

class GoldenYearTest : public ::testing::TestWithParam<GoldenRow> {};

TEST_P(GoldenYearTest, EveryListedHolidayOnItsDay) {
    // The region number becomes the whole setting text, so the list is that region's default list
    // in its own order.
    CFeiertage holidays(9, std::to_string(GetParam().region));
    holidays.ComputeYear(GetParam().year);
    std::vector<std::string> dates;
    // Collects every position's date in list order and compares the whole vector at once.
    for (int i = 0; i < holidays.GetCount(); ++i) dates.push_back(Iso(holidays.GetDate(i)));
    EXPECT_EQ(dates, GetParam().dates);
}

INSTANTIATE_TEST_SUITE_P(Years, GoldenYearTest, ::testing::ValuesIn(kGoldenRows), testutil::RowName());

// ---------------------------------------------------------------------------
// The list: positions, names, changes

TEST(FeiertageTest, ComputeYearOverwritesTheDates) {
    // Position 0 holds index 10 and position 1 index 0, so the checks below also show that dates
    // follow positions, not indices.
    CFeiertage holidays(9, "9,10,0");
    holidays.ComputeYear(2024);
    // The second call replaces the 2024 dates: position 0 reads 2025-04-18, not 2024-03-29.
    holidays.ComputeYear(2025);
    EXPECT_EQ(Iso(holidays.GetDate(0)), "2025-04-18");
    EXPECT_EQ(Iso(holidays.GetDate(1)), "2025-01-01");
    // Outside the calendar every position keeps its place, with no date.
    holidays.ComputeYear(2101);
    // 2101 is past the last year the catalogue dates (its test finds 2100 dated and 2101 empty),
    // yet the list keeps both entries.
    EXPECT_EQ(holidays.GetCount(), 2);
    EXPECT_TRUE(holidays.GetDate(0).IsEmpty());
    EXPECT_TRUE(holidays.GetDate(1).IsEmpty());
}

TEST(FeiertageTest, PositionsOutsideTheListGiveNothing) {
    // The list has two positions, 0 and 1, so -1 and 2 both lie outside it.
    CFeiertage holidays(9, "9,0,66");
    EXPECT_TRUE(holidays.GetDate(0).IsEmpty()) << "no ComputeYear yet";
    holidays.ComputeYear(2025);
    for (int position : {-1, 2}) {
        EXPECT_EQ(holidays.GetIndex(position), -1);
        EXPECT_TRUE(holidays.GetDate(position).IsEmpty());
        EXPECT_EQ(holidays.GetName(position), "");
    }
    // Names come by position: position 1 holds index 66.
    EXPECT_EQ(holidays.GetName(0), "Neujahr");
    EXPECT_EQ(holidays.GetName(1), "Weltkindertag");
}

TEST(FeiertageTest, NamesFollowTheInterfaceLanguage) {
    testutil::ScopedLanguage english(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", 2);
    // Positions 0, 1 and 2 hold indices 0, 65 and 66; with the English language file in force for
    // this scope their names come back in English instead of the German ones the other tests get.
    CFeiertage holidays(9, "9,0,65,66");
    EXPECT_EQ(holidays.GetName(0), "New Year's Day");
    EXPECT_EQ(holidays.GetName(1), "International Women's Day");
    EXPECT_EQ(holidays.GetName(2), "World Children's Day");
}

TEST(FeiertageTest, AppendAddsOnlyWhatIsNotListed) {
    CFeiertage holidays(9, "16,0,5");
    // Append returns false and changes nothing for an index already listed (5) or outside 0..66
    // (67, -1); a new index goes at the end.
    EXPECT_FALSE(holidays.Append(5));
    EXPECT_FALSE(holidays.Append(67));
    EXPECT_FALSE(holidays.Append(-1));
    EXPECT_EQ(holidays.Holidays(), (std::vector<int>{0, 5}));
    EXPECT_TRUE(holidays.Append(65));
    EXPECT_EQ(holidays.Holidays(), (std::vector<int>{0, 5, 65}));
}

TEST(FeiertageTest, RemoveTakesTheFirstOccurrenceWithItsDate) {
    CFeiertage holidays(9, "9,0,10,0");
    // The list holds index 0 twice, at positions 0 and 2, with Karfreitag between them.
    holidays.ComputeYear(2025);
    // Only the first 0 goes; the later entries move down one position and take their dates with
    // them, so position 0 now reads Karfreitag 2025-04-18.
    EXPECT_TRUE(holidays.Remove(0));
    EXPECT_EQ(holidays.Holidays(), (std::vector<int>{10, 0}));
    EXPECT_EQ(Iso(holidays.GetDate(0)), "2025-04-18");
    EXPECT_EQ(Iso(holidays.GetDate(1)), "2025-01-01");
    // Removing an index that is not listed returns false and leaves the count at 2.
    EXPECT_FALSE(holidays.Remove(5));
    EXPECT_EQ(holidays.GetCount(), 2);
}

// ---------------------------------------------------------------------------
// The process-wide instance: locale, then the data folder's setting

struct StartRow {
    const char* name;
    // Value put into LC_ALL for the test before Get builds the instance.
    const char* locale;
    const char* dataIni;  // nullptr: no file
    // Expected region and list of the instance Get builds.
    int region;
    std::vector<int> holidays;
};

// Without a stored setting the locale chooses the region: "C" and German give 9, Swiss 17,
// American 21. An empty FeiertageS line counts as no setting, and a stored value overrides the
// locale entirely.
const StartRow kStartRows[] = {
    {"NoLocaleNoSetting", "C", nullptr, 9, kNordrheinWestfalen},
    {"GermanLocaleNoSetting", "de_DE.UTF-8", nullptr, 9, kNordrheinWestfalen},
    {"SwissLocaleNoSetting", "de_CH.UTF-8", nullptr, 17, kSchweiz},
    {"AmericanLocaleEmptySetting", "en_US.UTF-8", "[GLOBAL]\r\nFeiertageS=\r\n", 21, kUsa},
    {"SettingWinsOverLocale", "de_CH.UTF-8", "[GLOBAL]\r\nFeiertageS=16,0,5\r\n", 16, {0, 5}},
};

class FeiertageGetTest : public ::testing::TestWithParam<StartRow> {
protected:
    // Each test gets its own base folder and, through Reset, a fresh instance, since Get otherwise
    // keeps returning the one built by an earlier test.
    void SetUp() override {
        SetBaseFolder(base.Path());
        CFeiertage::Reset();
    }
    // Resetting again after the test keeps the instance built from this test's folder and locale
    // from reaching later tests.
    void TearDown() override {
        CFeiertage::Reset();
        ResetBaseFolder();
    }
    testutil::TempFolder base;
};

TEST_P(FeiertageGetTest, StartsFromLocaleThenSetting) {
    testutil::ScopedEnv locale("LC_ALL", GetParam().locale);
    // Both the locale and the file are in place before the first Get, which builds the instance
    // from them.
    if (GetParam().dataIni != nullptr) base.Write("daten/data.ini", GetParam().dataIni);
    CFeiertage& holidays = CFeiertage::Get();
    EXPECT_EQ(holidays.GetRegion(), GetParam().region);
    EXPECT_EQ(holidays.Holidays(), GetParam().holidays);
    // A second Get returns the same object, not a new one.
    EXPECT_EQ(&CFeiertage::Get(), &holidays);
}

INSTANTIATE_TEST_SUITE_P(Start, FeiertageGetTest, ::testing::ValuesIn(kStartRows), testutil::RowName());

TEST_F(FeiertageGetTest, SettingIsReadOnceAndNeverWritten) {
    testutil::ScopedEnv locale("LC_ALL", "C");
    const std::string stored = "[GLOBAL]\r\nFeiertageS=16,0,5\r\n";
    base.Write("daten/data.ini", stored);
    // The first Get reads "16,0,5" from the file.
    EXPECT_EQ(CFeiertage::Get().FormatSetting(), "16,0,5");
    // After the stored setting changes to "21", the existing instance still reports its old text.
    CGlobalDaten().SetFeiertageS("21");
    EXPECT_EQ(CFeiertage::Get().FormatSetting(), "16,0,5");
    // Only Reset makes Get read the store again; getting region 21 then also shows the instance
    // never wrote its own text back over the new value.
    CFeiertage::Reset();
    EXPECT_EQ(CFeiertage::Get().GetRegion(), 21);
}

}  // namespace
}  // namespace orvalo
