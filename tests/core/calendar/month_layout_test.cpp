/*
 * Checks how the month view lays out appointments. Each test stores records in its own data
 * folder, loads the three months around a shown date, sorts them and lets LayoutMonths fill a
 * MonthLayout whose pages 0, 1 and 2 are the month before, the shown month and the month after. A
 * day's cell owns kLines consecutive slots, so its first slot is CellOfDay times kLines; several
 * tests write that factor as 3. The cases cover the rows a month takes, the overflow flag and
 * picked records, spans, birthdays, colours, title cutting, the day list and seasons.
 */
#include "core/calendar/month_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "core/util/cp1252.h"

namespace orvalo {
namespace {

using testutil::Entry;

class MonthLayoutTest : public ::testing::Test {
protected:
    // Stores the records and lays out the three months around `shown` from
    // what the file holds, in the cache's order.
    MonthLayout Arrange(std::vector<CTermin>& records, const CDate& shown, const PickedRecords& picked = {}) {
        // The records are taken by reference so the caller can read GetRecordId from them after
        // Insert. EXPECT is used because an ASSERT cannot return from a function that returns a
        // MonthLayout.
        for (CTermin& record : records) EXPECT_TRUE(record.Insert());
        // from is the first day of the month before and to is the last day of the month after. For
        // 31 January 2027 that gives 1 December 2026 to 28 February 2027, as checked below.
        const MonthRange range = MonthsAround(shown);
        CTerminList list;
        LoadDays(list, range.from, range.to);
        // The layout takes a day's entries in list order, so the list is sorted first to match the
        // cache's order.
        list.Sort();
        MonthLayout layout;
        LayoutMonths(list, shown, picked, groups, layout);
        return layout;
    }
    // The titles on the lines of a day's cell.
    static std::vector<std::string> Lines(const MonthLayout& layout, int page, int day) {
        std::vector<std::string> titles;
        const int first = layout.CellOfDay(page, day) * MonthLayout::kLines;
        for (int line = 0; line < MonthLayout::kLines; ++line) titles.push_back(layout.Slot(page, first + line).title);
        return titles;
    }
    static const CMonthItem& Third(const MonthLayout& layout, int page, int day) {
        return layout.Slot(page, layout.CellOfDay(page, day) * MonthLayout::kLines + 2);
    }

    testutil::ScopedDataFolder data;
    CGruppenListe groups;
};

struct GridRow {
    const char* name;
    CDate shown;
    // 0 stands for Monday and 6 for Sunday, as the rows for 1 November 2026 (a Sunday) and 1
    // February 2027 (a Monday) show.
    int firstWeekday;
    int rows;  // rows the month's days take
};

TEST_F(MonthLayoutTest, MonthsTakeTheirRows) {
    const GridRow rows[] = {
        {"SundayStartTakesSixRows", CDate(15, 11, 2026), 6, 6},
        {"FebruaryFromMondayTakesFour", CDate(1, 2, 2027), 0, 4},
        {"LeapFebruaryFromMondayTakesFive", CDate(1, 2, 2016), 0, 5},
        {"December2026", CDate(14, 12, 2026), 1, 5},
    };
    for (const GridRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CTermin> none;
        const MonthLayout layout = Arrange(none, row.shown);
        EXPECT_EQ(layout.months[1], CDate(1, row.shown.GetMonth(), row.shown.GetYear()));
        EXPECT_EQ(layout.firstWeekday[1], row.firstWeekday);
        // The last day's cell divided by the row width gives its row counted from zero, so adding
        // one gives the row count. February 2016 starts on a Monday and its 29th falls into a
        // fifth row.
        EXPECT_EQ(layout.CellOfDay(1, row.shown.DaysInMonth()) / MonthLayout::kColumns + 1, row.rows);
    }
}

TEST_F(MonthLayoutTest, ThePagesAreTheMonthsAroundTheShownOne) {
    std::vector<CTermin> none;
    const MonthLayout layout = Arrange(none, CDate(31, 1, 2027));
    EXPECT_EQ(layout.months[0], CDate(1, 12, 2026));
    EXPECT_EQ(layout.months[2], CDate(1, 2, 2027));
    const MonthRange range = MonthsAround(CDate(31, 1, 2027));
    EXPECT_EQ(range.from, CDate(1, 12, 2026));
    EXPECT_EQ(range.to, CDate(28, 2, 2027));
}

TEST_F(MonthLayoutTest, AFourthEntryOnlySetsTheMoreFlagUnlessPicked) {
    const CDate day(9, 12, 2026);
    std::vector<CTermin> records = {testutil::Timed(day, 8, 0, "Eins"), testutil::Timed(day, 9, 0, "Zwei"),
                                    testutil::Timed(day, 10, 0, "Drei"), testutil::Timed(day, 11, 0, "Vier")};
    // With three lines per cell and no pick, the fourth entry of 9 December is left out. Only the
    // third line gets the more flag; the second line stays without it.
    const MonthLayout plain = Arrange(records, day);
    EXPECT_EQ(Lines(plain, 1, 9), (std::vector<std::string>{"Eins", "Zwei", "Drei"}));
    EXPECT_TRUE(Third(plain, 1, 9).more);
    EXPECT_FALSE(plain.Slot(1, plain.CellOfDay(1, 9) * 3 + 1).more);

    PickedRecords picked{};
    picked[8] = records[3].GetRecordId();
    CTerminList list;
    // The layout is rebuilt by hand because Arrange would insert the same records a second time.
    // The picked entry puts the fourth record on the third line in place of the third, and the
    // more flag stays.
    LoadDays(list, MonthsAround(day).from, MonthsAround(day).to);
    list.Sort();
    MonthLayout chosen;
    LayoutMonths(list, day, picked, groups, chosen);
    EXPECT_EQ(Lines(chosen, 1, 9), (std::vector<std::string>{"Eins", "Zwei", "Vier"}));
    EXPECT_EQ(Third(chosen, 1, 9).recordId, records[3].GetRecordId());
    EXPECT_TRUE(Third(chosen, 1, 9).more);
}

TEST_F(MonthLayoutTest, AnAllDayEntryTakesALineOnEachDayAcrossTheMonthEnd) {
    // November 2026 is page 1 and December is page 2, so the entry from 30 November to 2 December
    // must head both pages' cells, but not 29 November or 3 December.
    std::vector<CTermin> records = {Entry(kTerminAllDay, CDate(30, 11, 2026), CDate(2, 12, 2026), 0, "Messe")};
    const MonthLayout layout = Arrange(records, CDate(1, 11, 2026));
    EXPECT_EQ(Lines(layout, 1, 30)[0], "Messe");
    EXPECT_EQ(Lines(layout, 2, 1)[0], "Messe");
    EXPECT_EQ(Lines(layout, 2, 2)[0], "Messe");
    EXPECT_EQ(Lines(layout, 2, 3)[0], "");
    EXPECT_EQ(Lines(layout, 1, 29)[0], "");
}

TEST_F(MonthLayoutTest, AnEntryOverDecadesIsPlacedOnEveryShownDay) {
    std::vector<CTermin> records = {Entry(kTerminAllDay, CDate(1, 1, 2000), CDate(31, 12, 2090), 0, "Lang")};
    const MonthLayout layout = Arrange(records, CDate(1, 6, 2030));
    for (int page = 0; page < MonthLayout::kPages; ++page)
        for (int day = 1; day <= layout.months[static_cast<std::size_t>(page)].DaysInMonth(); ++day)
            ASSERT_EQ(Lines(layout, page, day)[0], "Lang") << page << " " << day;
}

struct BirthdayRow {
    const char* name;
    CDate shown;
    int page;
    int day;
    const char* title;
};

TEST_F(MonthLayoutTest, BirthdaysMoveIntoTheYearOfTheirPage) {
    const BirthdayRow rows[] = {
        {"JanuaryAfterDecember", CDate(1, 12, 2026), 2, 5, "41. Geb. Anna"},
        {"JanuaryAfterNovemberIsBeyondTheRange", CDate(1, 11, 2026), -1, 0, ""},
        {"DecemberBeforeJanuary", CDate(1, 1, 2027), 0, 20, "16. Geb. Bert"},
        {"SameYear", CDate(1, 12, 2026), 1, 20, "16. Geb. Bert"},
    };
    // The birthdays are stored once, before the loop, and every row calls Arrange with no records,
    // so all rows read the same two. The age in the title is the page's year minus the birth year:
    // Anna is 41 on the January 2027 page and Bert is 16 in December 2026.
    std::vector<CTermin> records = {testutil::Birthday(CDate(5, 1, 1986), "Anna"),
                                    testutil::Birthday(CDate(20, 12, 2010), "Bert")};
    for (CTermin& record : records) ASSERT_TRUE(record.Insert());
    for (const BirthdayRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CTermin> none;
        const MonthLayout layout = Arrange(none, row.shown);
        // A negative page marks the row showing October to December 2026, where Anna's January
        // birthday must appear on no page.
        if (row.page < 0) {
            for (int page = 0; page < 3; ++page)
                for (const CMonthItem& item : layout.items[static_cast<std::size_t>(page)])
                    EXPECT_EQ(item.title.find("Anna"), std::string::npos);
            continue;
        }
        const CMonthItem& first = layout.Slot(row.page, layout.CellOfDay(row.page, row.day) * 3);
        EXPECT_EQ(first.title, row.title);
        EXPECT_TRUE(first.birthday);
    }
}

TEST_F(MonthLayoutTest, OtherOccasionsAreNoBirthdays) {
    // The third argument of Birthday marks another occasion. Its title gets the count of years in
    // brackets, 25 for 2001 to 2026, and the birthday flag stays off.
    std::vector<CTermin> records = {testutil::Birthday(CDate(3, 12, 2001), "Hochzeit", 1)};
    const MonthLayout layout = Arrange(records, CDate(1, 12, 2026));
    const CMonthItem& item = layout.Slot(1, layout.CellOfDay(1, 3) * 3);
    EXPECT_EQ(item.title, "Hochzeit (25.)");
    EXPECT_FALSE(item.birthday);
}

TEST_F(MonthLayoutTest, ColoursFollowDoneCancelledAndGroup) {
    const std::uint32_t blue = PackRgb(0, 0, 160);
    groups.SetColor(2, blue);
    const CDate day(7, 12, 2026);
    CTermin done = Entry(kTerminAllDay, day, day, 0, "Erledigt");
    done.done = true;
    // The series starts a week earlier so that 7 December is its second occurrence. The occurrence
    // tests show that a series' first occurrence is never marked cancelled.
    CTermin series = Entry(kTerminAllDay, day.MinusDays(7), day.MinusDays(7), kRecurrenceWeekly, "Serie");
    series.cancelled.Add(day);
    std::vector<CTermin> records = {done, Entry(kTerminAllDay, day, day, 0, "Normal"), series};
    for (CTermin& record : records) record.group = 2;
    const MonthLayout layout = Arrange(records, day);
    struct Expected {
        const char* title;
        std::uint32_t fill;
        std::uint32_t text;
        bool cancelled;
        bool done;
    };
    const Expected expected[] = {
        {"Erledigt", PackRgb(224, 224, 224), PackRgb(128, 128, 128), false, true},
        {"Normal", blue, ContrastTextColor(blue), false, false},
        {"Serie", LightenColor(blue), ContrastTextColor(LightenColor(blue)), true, false},
    };
    const int first = layout.CellOfDay(1, 7) * 3;
    for (const Expected& want : expected) {
        SCOPED_TRACE(want.title);
        int found = -1;
        // The three all-day entries share the day's three lines, and each title is looked up among
        // them rather than relying on their order.
        for (int line = 0; line < 3; ++line)
            if (layout.Slot(1, first + line).title == want.title) found = first + line;
        ASSERT_GE(found, 0);
        const CMonthItem& item = layout.Slot(1, found);
        EXPECT_EQ(item.fill, want.fill);
        EXPECT_EQ(item.text, want.text);
        EXPECT_EQ(item.cancelled, want.cancelled);
        EXPECT_EQ(item.done, want.done);
    }
}

TEST_F(MonthLayoutTest, TitlesAreCutToThirtyNineCharactersNeverInsideOne) {
    const CDate day(2, 12, 2026);
    // The first title has 41 characters: 38 letters a and three umlauts. Cut to 39, it keeps the
    // first umlaut whole. The second title ends at its line break, leaving Kurz.
    std::vector<CTermin> records = {Entry(kTerminAllDay, day, day, 0, std::string(38, 'a') + "äöü"),
                                    Entry(kTerminAllDay, day, day, 0, "Kurz\nzweite Zeile")};
    const MonthLayout layout = Arrange(records, day);
    const std::vector<std::string> lines = Lines(layout, 1, 2);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(38, 'a') + "ä"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Kurz"), lines.end());
}

TEST(FirstCharactersTest, CountsCharactersNotBytes) {
    struct Row {
        const char* text;
        std::size_t count;
        const char* expected;
    };
    // Counts are in UTF-8 characters, so the euro sign is one character of three bytes. A lead
    // byte whose sequence is cut short counts as one character by itself, so the last row keeps
    // just that byte. A count beyond the text's length returns the whole text.
    const Row rows[] = {{"abc", 2, "ab"}, {"äöü", 2, "äö"}, {"a€b", 2, "a€"}, {"ab", 5, "ab"}, {"", 3, ""},
                        {"a\xC3", 2, "a\xC3"}, {"\xE2\x82x", 1, "\xE2"}};
    for (const Row& row : rows) EXPECT_EQ(FirstCharacters(row.text, row.count), row.expected) << row.text;
}

TEST_F(MonthLayoutTest, TheDayListHoldsEveryEntryOfTheDayInCacheOrder) {
    const CDate day(9, 12, 2026);
    CTermin series = testutil::Timed(day.MinusDays(7), 7, 0, "Serie", kRecurrenceWeekly);
    series.cancelled.Add(day);
    std::vector<CTermin> records = {testutil::Timed(day, 9, 0, "Neun"), series,
                                    Entry(kTerminAllDay, day.MinusDays(1), day, 0, "Ganztags"),
                                    testutil::Timed(day.PlusDays(1), 9, 0, "Morgen"),
                                    testutil::Timed(day, 10, 0, "<d>wie getippt")};
    for (CTermin& record : records) ASSERT_TRUE(record.Insert());
    CTerminList list;
    LoadDays(list, day, day);
    list.Sort();
    std::vector<std::pair<std::string, bool>> entries;
    for (const DayListEntry& entry : DayListEntries(list, day)) entries.emplace_back(entry.title, entry.cancelled);
    // The all-day entry that began the day before comes first, then the timed entries by start
    // time, with the cancelled series copy flagged. The next day's entry is left out, and the
    // title with angle brackets stays as typed.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, bool>>{{"Ganztags", false}, {"Serie", true}, {"Neun", false}, {"<d>wie getippt", false}}));
}

TEST(MonthSeasonTest, SeasonsAndTheirColours) {
    // Season 0 covers March to May, 1 covers June to August, 2 covers September to November and 3
    // covers December to February.
    const int seasons[12] = {3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(SeasonOf(month), seasons[month - 1]) << month;
    EXPECT_EQ(SeasonColour(0), PackRgb(197, 252, 122));
    EXPECT_EQ(SeasonColour(3), PackRgb(123, 177, 251));
}

}  // namespace
}  // namespace orvalo
