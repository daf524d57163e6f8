/*
 * Tests the holiday catalogue's free functions. DefaultHolidayList gives each region's holiday
 * indices in a fixed order, HolidayNameId and RegionNameId give the text ids that LoadText
 * resolves, and HolidayDate gives an index's date for a year and region. Regions 0 to 42 have
 * their own lists and names, while any other region lists all 67 holidays and gets name id 0.
 * Indices run from 0 to 66, and year 99 or 2101 gives an empty date where 100 and 2100 are dated.
 */
#include "core/calendar/holiday_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/string_table.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Every catalogue index in order: the list that region 20 and any region outside 0..42 return.
const std::vector<int> kAll = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                               34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                               51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66};

struct RegionRow {
    const char* name;
    int region;
    std::vector<int> holidays;
};

// The order inside a list is checked along with its content: region 4 puts 7 last and region 35
// puts 3 and 4 at the end. Regions 43, 1000 and -1 fall back to all indices.
const RegionRow kRegionRows[] = {
    {"BadenWuerttemberg", 0, {0, 1, 2, 3, 4, 5, 8, 10, 11, 12, 13, 14, 15, 16}},
    {"Bayern", 1, {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16}},
    {"BerlinWithFrauentag", 2, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 65}},
    {"Brandenburg", 3, {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14, 15}},
    {"BremenWithReformationstag", 4, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7}},
    {"HamburgWithReformationstag", 5, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7}},
    {"Hessen", 6, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 16}},
    {"MecklenburgVorpommernWithFrauentag", 7, {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14, 15, 65}},
    {"NiedersachsenWithReformationstag", 8, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7}},
    {"NordrheinWestfalen", 9, {0, 1, 2, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16}},
    {"RheinlandPfalz", 10, {0, 1, 2, 3, 4, 8, 10, 11, 12, 13, 14, 15, 16}},
    {"Saarland", 11, {0, 1, 2, 3, 4, 6, 8, 10, 11, 12, 13, 14, 15, 16}},
    {"Sachsen", 12, {0, 1, 2, 3, 4, 7, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"SachsenAnhalt", 13, {0, 1, 2, 3, 4, 5, 7, 10, 11, 12, 13, 14, 15}},
    {"SchleswigHolsteinWithReformationstag", 14, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 7}},
    {"ThueringenWithWeltkindertag", 15, {0, 1, 2, 3, 4, 7, 10, 11, 12, 13, 14, 15, 16, 66}},
    {"Oesterreich", 16, {0, 1, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    {"Schweiz", 17, {0, 3, 4, 10, 11, 12, 13, 14, 15, 19}},
    {"Niederlande", 18, {0, 3, 4, 10, 11, 12, 13, 14, 15, 20, 21}},
    {"Belgien", 19, {0, 1, 3, 4, 11, 12, 13, 14, 15, 22, 23}},
    {"AlleFeiertage", 20, kAll},
    {"USA", 21, {0, 3, 24, 25, 26, 27, 28, 29, 30, 31}},
    {"Canada", 22, {0, 3, 4, 10, 11, 12, 32, 33, 34, 35, 36, 38}},
    {"CanadaBC", 23, {0, 3, 4, 10, 11, 12, 32, 33, 37, 35, 36, 38}},
    {"CanadaAB", 24, {0, 3, 4, 10, 11, 12, 32, 33, 40, 35, 36, 39, 38}},
    {"CanadaYK", 25, {0, 3, 4, 10, 11, 12, 32, 33, 34, 35, 36, 41, 38}},
    {"Australien", 26, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35}},
    {"SouthAustralia", 27, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35, 46}},
    {"WesternAustralia", 28, {0, 3, 4, 10, 11, 12, 42, 43, 35}},
    {"Victoria", 29, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35, 47}},
    {"CapitalTerritory", 30, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35, 45}},
    {"Tasmania", 31, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35}},
    {"NewSouthWales", 32, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35}},
    {"NorthernTerritory", 33, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35}},
    {"Queensland", 34, {0, 3, 4, 10, 11, 12, 42, 43, 44, 35}},
    {"England", 35, {0, 10, 11, 12, 50, 51, 54, 3, 4}},
    {"Schottland", 36, {0, 48, 10, 11, 50, 51, 54, 3, 4, 56}},
    {"Nordirland", 37, {0, 49, 10, 11, 12, 35, 51, 53, 54, 3, 4}},
    {"Irland", 38, {0, 49, 11, 12, 35, 52, 54, 55, 3, 4}},
    {"Neuseeland", 39, {0, 57, 10, 11, 12, 43, 44, 35, 3, 4}},
    {"Frankreich", 40, {0, 10, 1, 6, 3, 4, 11, 12, 13, 8, 14, 15, 22, 58, 59}},
    {"Italien", 41, {0, 5, 11, 12, 1, 6, 8, 18, 3, 4, 61, 60}},
    {"Spanien", 42, {0, 5, 14, 64, 10, 11, 1, 6, 62, 8, 63, 18, 3}},
    {"UnknownRegionAbove42ListsAll", 43, kAll},
    {"FarRegionListsAll", 1000, kAll},
    {"NegativeRegionListsAll", -1, kAll},
};

class RegionDefaultListTest : public ::testing::TestWithParam<RegionRow> {};

TEST_P(RegionDefaultListTest, IsTheRegionsListInOrder) {
    EXPECT_EQ(DefaultHolidayList(GetParam().region), GetParam().holidays);
}

INSTANTIATE_TEST_SUITE_P(Regions, RegionDefaultListTest, ::testing::ValuesIn(kRegionRows), testutil::RowName());

TEST(HolidayCatalogueTest, EveryHolidayAndRegionHasItsName) {
    EXPECT_EQ(LoadText(HolidayNameId(0)), "Neujahr");
    EXPECT_EQ(LoadText(HolidayNameId(64)), "Gründonnerstag");
    EXPECT_EQ(LoadText(HolidayNameId(65)), "Internationaler Frauentag");
    EXPECT_EQ(LoadText(HolidayNameId(66)), "Weltkindertag");
    // Outside the catalogue the id is 0 rather than a text id.
    EXPECT_EQ(HolidayNameId(67), 0);
    EXPECT_EQ(HolidayNameId(-1), 0);
    // Every index from 0 to kHolidayCount − 1 must have a non-empty text; the index is streamed so
    // a failure names it.
    for (int index = 0; index < kHolidayCount; ++index) EXPECT_FALSE(LoadText(HolidayNameId(index)).empty()) << index;

    EXPECT_EQ(LoadText(RegionNameId(0)), "Deutschland (Baden-Württemberg)");
    EXPECT_EQ(LoadText(RegionNameId(42)), "Spanien");
    EXPECT_EQ(RegionNameId(43), 0);
    for (int region = 0; region < kRegionCount; ++region) EXPECT_FALSE(LoadText(RegionNameId(region)).empty()) << region;
}

TEST(HolidayCatalogueTest, EveryRuleGivesADateInItsYearForEveryRegion) {
    // Regions run from -1 to kRegionCount, one beyond each end, so the fallback region is covered
    // too. The years include 1800 and 1900, which are not leap years, 2000, which is, and both
    // ends of the dated range. Each index must give a date in the year asked for, also in regions
    // whose list lacks it.
    for (int region = -1; region <= kRegionCount; ++region) {
        for (int year : {100, 1800, 1900, 2000, 2024, 2100}) {
            for (int index = 0; index < kHolidayCount; ++index) {
                const CDate date = HolidayDate(index, year, region);
                ASSERT_FALSE(date.IsEmpty()) << index << " " << year << " " << region;
                EXPECT_EQ(date.GetYear(), year) << index << " " << region;
            }
        }
    }
}

TEST(HolidayCatalogueTest, NoDateOutsideTheCatalogueOrTheCalendar) {
    EXPECT_TRUE(HolidayDate(-1, 2024, 9).IsEmpty());
    EXPECT_TRUE(HolidayDate(kHolidayCount, 2024, 9).IsEmpty());
    // A year below 100 would be read as 19xx or 20xx.
    EXPECT_TRUE(HolidayDate(0, 99, 9).IsEmpty());
    EXPECT_TRUE(HolidayDate(0, 2101, 9).IsEmpty());
    // The lowest year that is dated: CDate takes day, month and year, so this is 1 January of year
    // 100.
    EXPECT_EQ(HolidayDate(0, 100, 9), CDate(1, 1, 100));
}

}  // namespace
}  // namespace orvalo
