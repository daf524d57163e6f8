/*
 * Tests the day view layout. LayoutDay turns a list of entries into items placed in half-hour
 * slots and columns, with all-day entries in rows of their own. The tests also cover an item's
 * colours and the loading and title of a day. The helpers put entries on one fixed day into a
 * CTerminList in vector order, run LayoutDay, and reduce the result to the shown items, so each
 * parameterised row states its expected placement as plain numbers. The LoadDays tests use a
 * temporary data folder with its own record file, so records are inserted there before they are
 * loaded.
 */
#include "core/calendar/day_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

using testutil::Entry;

const CDate kDay(14, 12, 2026);

// A timed entry on kDay from h1:m1 to h2:m2; the end may lie before the start, as in At(23, 0, 1,
// 0).
CTermin At(int h1, int m1, int h2, int m2, const std::string& text = "x") {
    CTermin entry = Entry(kTerminTimed, kDay, kDay, 0, text);
    entry.startTime = CTimeOfDay(h1, m1);
    entry.endTime = CTimeOfDay(h2, m2);
    return entry;
}

// AddCopy in vector order, so an item's listIndex equals the entry's position in the vector the
// test passed.
CTerminList ListOf(const std::vector<CTermin>& entries) {
    CTerminList list;
    for (const CTermin& entry : entries) list.AddCopy(entry);
    return list;
}

DayLayout Arrange(const std::vector<CTermin>& entries, const CGruppenListe& groups = CGruppenListe()) {
    DayLayout layout;
    LayoutDay(ListOf(entries), kDay, groups, layout);
    return layout;
}

// layout.items can hold items that are not shown, such as the eleventh overlapping entry or the
// twenty-first all-day entry; only the shown ones are compared.
std::vector<CDayItem> Shown(const DayLayout& layout) {
    std::vector<CDayItem> shown;
    for (const CDayItem& item : layout.items)
        if (item.IsShown()) shown.push_back(item);
    return shown;
}

// (list index, first, last, column, span) of every shown timed item, in table order.
using Placement = std::vector<std::array<int, 5>>;
// kind 0 marks timed items; all-day items, kind 1, are left out here and checked by their own
// tests.
Placement Placements(const DayLayout& layout) {
    Placement placed;
    for (const CDayItem& item : Shown(layout))
        if (item.kind == 0) placed.push_back({item.listIndex, item.first, item.last, item.column, item.span});
    return placed;
}

struct TimedRow {
    const char* name;
    std::vector<CTermin> entries;
    Placement expected;
    int columns;
};

class TimedLayoutTest : public ::testing::TestWithParam<TimedRow> {};

TEST_P(TimedLayoutTest, PlacesEntries) {
    const DayLayout layout = Arrange(GetParam().entries);
    EXPECT_EQ(Placements(layout), GetParam().expected);
    EXPECT_EQ(layout.timedColumns, GetParam().columns);
}

// count copies of one 9:00 to 10:00 entry, so all of them overlap in slots 18 and 19.
std::vector<CTermin> Overlapping(int count) { return std::vector<CTermin>(static_cast<std::size_t>(count), At(9, 0, 10, 0)); }

Placement TenColumns() {
    Placement placed;
    for (int i = 0; i < 10; ++i) placed.push_back({i, 18, 19, i, 1});
    return placed;
}

// Slots are half hours from 0:00 and an end is exclusive, so 9:30 to 11:00 takes slots 19 to 21.
// An end at midnight counts as the end of the day, giving slots 44 to 47, while an end before the
// start keeps only the start slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimedLayoutTest,
    ::testing::Values(
        // The third starts where the first ends and goes back to column 0.
        TimedRow{"ThirdReusesColumn", {At(9, 0, 10, 0), At(9, 30, 11, 0), At(10, 0, 10, 30)},
                 {{0, 18, 19, 0, 1}, {1, 19, 21, 1, 1}, {2, 20, 20, 0, 1}}, 2},
        // A later entry with nothing beside it grows over both columns.
        TimedRow{"FreeEntrySpansAllColumns", {At(9, 0, 10, 0), At(9, 0, 9, 30), At(12, 0, 13, 0)},
                 {{0, 18, 19, 0, 1}, {1, 18, 18, 1, 1}, {2, 24, 25, 0, 2}}, 2},
        TimedRow{"EndingAtMidnightFillsTheLastSlot", {At(22, 0, 0, 0)}, {{0, 44, 47, 0, 1}}, 1},
        TimedRow{"EqualStartAndEndTakeOneSlot", {At(10, 0, 10, 0)}, {{0, 20, 20, 0, 1}}, 1},
        TimedRow{"PastMidnightStaysInItsStartSlot", {At(23, 0, 1, 0)}, {{0, 46, 46, 0, 1}}, 1},
        TimedRow{"EleventhOverlapIsNotShown", Overlapping(11), TenColumns(), 10}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty start time maps to slot 0, and 14:59 maps to slot 14 × 2 + 1 = 29.
TEST(DayLayoutTest, EmptyTimesFallIntoTheFirstSlot) {
    CTermin entry = Entry(kTerminTimed, kDay, kDay);
    EXPECT_EQ(Placements(Arrange({entry})), (Placement{{0, 0, 0, 0, 1}}));
    EXPECT_EQ(SlotOf(CTimeOfDay()), 0);
    EXPECT_EQ(SlotOf(CTimeOfDay(14, 59)), 29);
}

// All-day entries wrap after ten columns, so entries 10 and 11 start in the second row of columns
// 0 and 1. With no timed entries, timedColumns is still 1.
TEST(DayLayoutTest, TwelveAllDayEntriesFillTwoRows) {
    std::vector<CTermin> entries(12, Entry(kTerminAllDay, kDay, kDay));
    const DayLayout layout = Arrange(entries);
    EXPECT_EQ(layout.allDayColumns, 10);
    EXPECT_EQ(layout.timedColumns, 1);
    const std::vector<CDayItem> shown = Shown(layout);
    ASSERT_EQ(shown.size(), 12u);
    for (int n = 0; n < 12; ++n) {
        const CDayItem& item = shown[static_cast<std::size_t>(n)];
        SCOPED_TRACE(n);
        EXPECT_EQ(item.kind, 1);
        EXPECT_EQ(item.column, n % 10);
        EXPECT_EQ(item.first, n < 10 ? 0 : 1);
        // Entries 0 and 1 share their column with 10 and 11; the others take both rows.
        EXPECT_EQ(item.last, n >= 2 && n < 10 ? 2 : 1);
    }
}

// Twenty-five all-day entries show only 20. The loop makes 48 × 5 = 240 single-slot timed entries,
// and the shown ones stop at list index 199.
TEST(DayLayoutTest, LimitsOfTwentyAllDayAndTwoHundredItems) {
    EXPECT_EQ(Shown(Arrange(std::vector<CTermin>(25, Entry(kTerminAllDay, kDay, kDay)))).size(), 20u);
    // 48 slots x 10 columns of half-hour entries: only the first 200 are kept.
    std::vector<CTermin> many;
    for (int slot = 0; slot < 48; ++slot)
        for (int column = 0; column < 5; ++column) many.push_back(At(slot / 2, slot % 2 * 30, slot / 2, slot % 2 * 30 + 29));
    const std::vector<CDayItem> shown = Shown(Arrange(many));
    ASSERT_EQ(shown.size(), 200u);
    EXPECT_EQ(shown.back().listIndex, 199);
}

// The first all-day entry runs from two days before up to kDay, so it is kept. The timed entry is
// moved to the day before and the last one lies on the next day, so only index 0 is shown.
TEST(DayLayoutTest, OnlyEntriesOfTheDayAreArranged) {
    const std::vector<CTermin> entries{Entry(kTerminAllDay, kDay.MinusDays(2), kDay), At(9, 0, 10, 0),
                                       Entry(kTerminAllDay, kDay.PlusDays(1), kDay.PlusDays(1))};
    std::vector<CTermin> moved = entries;
    moved[1].startDate = moved[1].endDate = kDay.MinusDays(1);
    const std::vector<CDayItem> shown = Shown(Arrange(moved));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].listIndex, 0);
    EXPECT_EQ(shown[0].kind, 1);
}

struct ColourRow {
    const char* name;
    bool done;
    bool cancelled;
    std::uint32_t fill;
    std::uint32_t text;
};

class ItemColourTest : public ::testing::TestWithParam<ColourRow> {};

// Group 7 is a dark blue. A plain item takes the group colour with white text, and a cancelled
// occurrence is lighter (each channel 32 higher in this row) with grey text. Done gives a light
// grey fill and grey text whatever the cancelled flag is.
TEST_P(ItemColourTest, FollowsGroupDoneAndCancelled) {
    CGruppenListe groups;
    groups.SetColor(7, PackRgb(0, 0, 160));
    CTermin entry = At(9, 0, 10, 0);
    entry.group = 7;
    entry.done = GetParam().done;
    entry.occurrenceCancelled = GetParam().cancelled;
    const std::vector<CDayItem> shown = Shown(Arrange({entry}, groups));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fill, GetParam().fill);
    EXPECT_EQ(shown[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemColourTest,
                         ::testing::Values(ColourRow{"Plain", false, false, PackRgb(0, 0, 160), PackRgb(255, 255, 255)},
                                           ColourRow{"Cancelled", false, true, PackRgb(32, 32, 192), PackRgb(128, 128, 128)},
                                           ColourRow{"Done", true, false, PackRgb(224, 224, 224), PackRgb(128, 128, 128)},
                                           ColourRow{"DoneAndCancelled", true, true, PackRgb(224, 224, 224),
                                                     PackRgb(128, 128, 128)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A group number outside the group table gives a white fill with black text.
TEST(DayLayoutTest, GroupOutsideTheTableIsWhite) {
    CTermin entry = At(9, 0, 10, 0);
    entry.group = 100;
    const std::vector<CDayItem> shown = Shown(Arrange({entry}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].fill, PackRgb(255, 255, 255));
    EXPECT_EQ(shown[0].text, PackRgb(0, 0, 0));
}

class LoadDaysTest : public ::testing::Test {
protected:
    testutil::ScopedDataFolder data;
};

// Within the range 13 to 15 December, the weekly series keeps its 14 December occurrence, marked
// cancelled, instead of dropping it. The daily series gives one entry per day, and the entry five
// days later is absent. The birthday keeps its stored 1980 date. Entries follow insertion order,
// with a series' occurrences together by day.
TEST_F(LoadDaysTest, KeepsFileOrderAndExpandsSeriesOnTheirDays) {
    CTermin weekly = testutil::Timed(kDay.MinusDays(14), 14, 0, "Sport", kRecurrenceWeekly);
    weekly.cancelled.Add(kDay);
    CTermin later = testutil::Timed(kDay.PlusDays(5), 9, 0, "Später");
    CTermin daily = testutil::Timed(kDay.MinusDays(30), 7, 0, "Laufen", kRecurrenceDaily);
    CTermin birthday = testutil::Birthday(CDate(15, 12, 1980), "Bernd");
    for (CTermin* record : {&weekly, &later, &daily, &birthday}) ASSERT_TRUE(record->Insert());

    CTerminList list;
    LoadDays(list, kDay.MinusDays(1), kDay.PlusDays(1));
    std::vector<std::string> loaded;
    for (int i = 0; i < list.GetSize(); ++i) {
        const CTermin& entry = list.GetAt(i);
        loaded.push_back(entry.GetTitle() + " " + testutil::Iso(entry.startDate) + (entry.occurrenceCancelled ? " x" : ""));
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"Sport 2026-12-14 x", "Laufen 2026-12-13", "Laufen 2026-12-14",
                                                "Laufen 2026-12-15", "Bernd 1980-12-15"}));
}

// The setting is written before the first Reset, and the titles are built before the second. A
// holiday title is the long date, three spaces and the holiday's name; an ordinary day gets only
// the long date.
TEST_F(LoadDaysTest, HolidayNamesTheTitle) {
    const testutil::ScopedDateFormat format{0};
    data.Setting("FeiertageS", 9);  // Nordrhein-Westfalen with its default list
    CFeiertage::Reset();
    const DayTitle christmas = MakeDayTitle(CDate(25, 12, 2026));
    const DayTitle ordinary = MakeDayTitle(kDay);
    CFeiertage::Reset();
    EXPECT_TRUE(christmas.holiday);
    EXPECT_EQ(christmas.text, CDate(25, 12, 2026).FormatLong() + "   1. Weihnachtsfeiertag");
    EXPECT_FALSE(ordinary.holiday);
    EXPECT_EQ(ordinary.text, kDay.FormatLong());
}

}  // namespace
}  // namespace orvalo
