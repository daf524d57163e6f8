// The list page's period, its stepping and its rows: list and search over
// the records in file order, with the external birthdays.

#include "core/calendar/list_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

using testutil::Birthday;
using testutil::Entry;
using testutil::FakeContacts;
using testutil::ScopedDataFolder;
using testutil::ScopedDateFormat;
using testutil::Timed;

std::string Period(const ListPageState& state) { return ListPeriodText(state.from, state.to); }

TEST(ListPeriod, FirstVisitShowsTheMonthOfToday) {
    ListPageState state;
    // From a fresh state EnsureListPeriod sets the month containing the given day, list mode and
    // group -1.
    EnsureListPeriod(state, CDate(17, 6, 2008));
    EXPECT_EQ(state.from, CDate(1, 6, 2008));
    EXPECT_EQ(state.to, CDate(30, 6, 2008));
    EXPECT_EQ(state.mode, kListMode);
    EXPECT_EQ(state.group, -1);
    EXPECT_EQ(Period(state), "Juni 2008");
    // A later visit keeps what the user chose.
    state.from = CDate(1, 1, 2009);
    state.to = CDate(31, 12, 2009);
    EnsureListPeriod(state, CDate(17, 6, 2008));
    EXPECT_EQ(Period(state), "2009");
}

TEST(ListPeriod, Texts) {
    // Format 0 writes dates as dd.mm.yyyy. A whole calendar month reads as month and year, a whole
    // year as the year, and anything else as "from - to". 1–28 February 2008 is not a whole month
    // because 2008 is a leap year, and an empty end leaves the text after the dash empty.
    const ScopedDateFormat format(0);
    EXPECT_EQ(ListPeriodText(CDate(1, 2, 2008), CDate(29, 2, 2008)), "Februar 2008");
    EXPECT_EQ(ListPeriodText(CDate(1, 2, 2008), CDate(28, 2, 2008)), "01.02.2008 - 28.02.2008");
    EXPECT_EQ(ListPeriodText(CDate(1, 1, 2008), CDate(31, 12, 2008)), "2008");
    EXPECT_EQ(ListPeriodText(CDate(1, 1, 2008), CDate(31, 12, 2009)), "01.01.2008 - 31.12.2009");
    EXPECT_EQ(ListPeriodText(CDate(5, 3, 2008), CDate()), "05.03.2008 - ");
}

struct StepCase {
    const char* name;
    CDate from, to;
    int steps;
    CDate newFrom, newTo;
};

TEST(ListPeriod, StepsByMonthOrWholeYear) {
    // Negative steps go forward and positive ones back. A whole year moves by a year, and any
    // other period becomes the whole month after or before the from date's month: 15 January to 20
    // March 2008 one step forward is February, ending on the 29th since 2008 is a leap year.
    const StepCase cases[] = {
        {"forward a month", CDate(1, 6, 2008), CDate(30, 6, 2008), -1, CDate(1, 7, 2008), CDate(31, 7, 2008)},
        {"back over the year's end", CDate(1, 1, 2008), CDate(31, 1, 2008), 1, CDate(1, 12, 2007), CDate(31, 12, 2007)},
        {"whole year forward", CDate(1, 1, 2008), CDate(31, 12, 2008), -1, CDate(1, 1, 2009), CDate(31, 12, 2009)},
        {"whole year back", CDate(1, 1, 2008), CDate(31, 12, 2008), 1, CDate(1, 1, 2007), CDate(31, 12, 2007)},
        {"any period becomes a month", CDate(15, 1, 2008), CDate(20, 3, 2008), -1, CDate(1, 2, 2008), CDate(29, 2, 2008)},
    };
    for (const StepCase& c : cases) {
        ListPageState state;
        state.from = c.from;
        state.to = c.to;
        EXPECT_TRUE(StepListPeriod(state, c.steps)) << c.name;
        EXPECT_EQ(state.from, c.newFrom) << c.name;
        EXPECT_EQ(state.to, c.newTo) << c.name;
    }
}

TEST(ListSearch, NeedsThreeCharacters) {
    // Three characters are needed, counted as letters rather than UTF-8 bytes.
    EXPECT_FALSE(IsSearchTextLongEnough("ab"));
    EXPECT_FALSE(IsSearchTextLongEnough("äö"));  // four bytes, two letters
    EXPECT_TRUE(IsSearchTextLongEnough("äöü"));
    EXPECT_TRUE(IsSearchTextLongEnough("arzt"));
}

class ListRowsTest : public ::testing::Test {
protected:
    // Inserts a record, failing the test if Insert does, and returns the id the record then holds.
    std::uint32_t Store(CTermin record) {
        EXPECT_TRUE(record.Insert());
        return record.GetRecordId();
    }
    // "date | end | time | text | contact | repeat" per row.
    static std::vector<std::string> Lines(const std::vector<ListRow>& rows) {
        std::vector<std::string> lines;
        for (const ListRow& row : rows) {
            std::string line;
            // Cells are joined with "|" even when empty, so "||" in an expected line marks an
            // empty cell.
            for (const std::string& cell : row.cells) line += (line.empty() ? "" : "|") + cell;
            lines.push_back(line);
        }
        return lines;
    }

    ScopedDataFolder data;
    FakeContacts contacts;
    ScopedDateFormat format{0};
};

TEST_F(ListRowsTest, ListModeOneRowPerRecordInThePeriod) {
    // The markup in the text is kept as stored in its row.
    Store(Timed(CDate(20, 6, 2008), 14, 30, "Zahnarzt <b>nicht</b> vergessen"));
    // Only the first line of this two-line text is shown.
    CTermin weekly = Timed(CDate(5, 3, 2007), 18, 0, "Chor\nGemeindehaus", kRecurrenceWeekly);
    Store(weekly);
    Store(Birthday(CDate(12, 6, 1970), "Anna"));
    CTermin holiday = Entry(kTerminAllDay, CDate(2, 6, 2008), CDate(6, 6, 2008), 0, "Urlaub");
    holiday.group = 3;
    Store(holiday);
    // The July record lies after the period and gets no row.
    Store(Timed(CDate(1, 7, 2008), 9, 0, "Juli"));
    ListPageState state;
    state.from = CDate(1, 6, 2008);
    state.to = CDate(30, 6, 2008);
    const std::vector<ListRow> rows = CollectListRows(state);
    // The weekly record shows its start date 05.03.2007, not a June occurrence, with its repeat
    // kind in the last cell; the birthday shows in the period's year with age 2008 − 1970 = 38.
    EXPECT_EQ(Lines(rows), (std::vector<std::string>{
                               "05.03.2007||18:00 - 19:00|Chor||Wöchentlich",
                               "02.06.2008|06.06.2008||Urlaub||",
                               "12.06.2008|||38. Geb. Anna||",
                               "20.06.2008||14:30 - 15:30|Zahnarzt <b>nicht</b> vergessen||",
                           }));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0].recurring);
    EXPECT_EQ(rows[1].group, 3);

    // Group 3 keeps only the record whose group is 3.
    state.group = 3;
    EXPECT_EQ(Lines(CollectListRows(state)), std::vector<std::string>{"02.06.2008|06.06.2008||Urlaub||"});
}

TEST_F(ListRowsTest, BirthdayDateInTheListsYearWhateverTheFormat) {
    // Under date format 1 the date cell still reads dd.mm.yyyy, and the birthday falls in 2010
    // with age 40.
    const ScopedDateFormat american(1);
    Store(Birthday(CDate(12, 3, 1970), "Anna"));
    ListPageState state;
    state.from = CDate(1, 3, 2010);
    state.to = CDate(31, 3, 2010);
    const std::vector<ListRow> rows = CollectListRows(state);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[kColDate], "12.03.2010");
    EXPECT_EQ(rows[0].cells[kColText], "40. Geb. Anna");
}

TEST_F(ListRowsTest, SearchFindsEveryMatchWithoutAge) {
    Store(Timed(CDate(20, 6, 2008), 14, 30, "Zahnarzt"));
    Store(Timed(CDate(3, 1, 1999), 8, 0, "Tierarzt"));
    Store(Timed(CDate(3, 1, 2010), 8, 0, "Friseur\nnicht beim ARZT"));
    Store(Birthday(CDate(12, 6, 1970), "Arztpraxis Jubiläum"));
    Store(Timed(CDate(3, 1, 2010), 8, 0, "Einkauf"));
    ListPageState state;
    state.mode = kSearchMode;
    // Search ignores the period and the group filter and matches case-insensitively beyond the
    // first line: "ARZT" in Friseur's second line is found, though only "Friseur" is shown. A
    // birthday found by search shows "Geb." without an age, and "Einkauf" does not match.
    state.search = "arzt";
    state.from = CDate(1, 6, 2008);
    state.to = CDate(30, 6, 2008);
    state.group = 7;  // the filter is for the list only
    std::vector<std::string> texts;
    for (const ListRow& row : CollectListRows(state)) texts.push_back(row.cells[kColText]);
    EXPECT_EQ(texts, (std::vector<std::string>{"Tierarzt", "Geb. Arztpraxis Jubiläum", "Zahnarzt", "Friseur"}));
}

TEST_F(ListRowsTest, ExternalBirthdaysWhenTheSettingsShowThem) {
    contacts.contacts = {{1, 2, "Anna Kern", CDate(12, 3, 1970)}, {2, 2, "Bernd", CDate(20, 4, 1985)}};
    // With these settings the contacts' birthdays appear as rows, each naming its contact; only
    // Anna's falls in March.
    data.Setting("GeburtstagAnzeigen", 1);
    data.Setting("KontaktTyp", 2);
    data.Setting("GebGruppe", 6);
    CTermin linked = Timed(CDate(14, 3, 2010), 10, 0, "Besuch");
    // The record linked with contact number 2 and source 2 shows "Bernd" in the contact column.
    linked.contactNumber = 2;
    linked.contactSource = 2;
    Store(linked);
    ListPageState state;
    state.from = CDate(1, 3, 2010);
    state.to = CDate(31, 3, 2010);
    EXPECT_EQ(Lines(CollectListRows(state)), (std::vector<std::string>{"12.03.2010|||40. Geb. Anna Kern|Anna Kern|",
                                                                        "14.03.2010||10:00 - 11:00|Besuch|Bernd|"}));
    // Group 5 hides both rows: the birthdays go to group 6 as GebGruppe sets, and the Besuch
    // record is not in group 5.
    state.group = 5;  // another group than the birthdays'
    EXPECT_EQ(Lines(CollectListRows(state)), std::vector<std::string>{});
    // Search finds Bernd's April birthday outside the March period but not the Besuch record,
    // whose contact column shows Bernd but whose text does not match.
    state.mode = kSearchMode;
    state.search = "bern";
    EXPECT_EQ(Lines(CollectListRows(state)), std::vector<std::string>{"20.04.2010|||Geb. Bernd|Bernd|"});
}

}  // namespace
}  // namespace orvalo
