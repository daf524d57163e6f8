// The birthday month: which entries a month shows, with which texts, and how
// the entries of one day share its row.

#include "core/calendar/birthday_month.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/gruppen_liste.h"

namespace orvalo {
namespace {

using testutil::Birthday;

class BirthdayMonthTest : public ::testing::Test {
protected:
    std::vector<BirthdayMonthItem> Arrange(std::vector<CTermin> records, const CDate& month) {
        for (CTermin& record : records) EXPECT_TRUE(record.Insert());
        CTerminList list;
        LoadBirthdays(list);
        return LayoutBirthdayMonth(list, month, groups);
    }

    testutil::ScopedDataFolder data;
    CGruppenListe groups;
};

struct ShownRow {
    const char* name;
    CDate month;
    std::vector<std::string> titles;  // in the order of the month's rows
    std::vector<int> days;
};

// Stored in an order unlike that of their days; appointments and other
// months stay out, and each title carries the age in the shown year.
TEST_F(BirthdayMonthTest, AMonthShowsItsBirthdaysWithTheirAgesByDay) {
    const ShownRow rows[] = {
        {"March2010", CDate(1, 3, 2010), {"Hochzeit (25.)", "40. Geb. Anna", "Geb. Neu"}, {5, 12, 31}},
        {"MarchOfTheBirthYear", CDate(1, 3, 1970), {"Hochzeit", "Geb. Anna", "Geb. Neu"}, {5, 12, 31}},
        {"April", CDate(1, 4, 2010), {"40. Geb. Otto"}, {1}},
        {"MonthWithoutBirthdays", CDate(1, 5, 2010), {}, {}},
    };
    const std::vector<CTermin> stored = {
        Birthday(CDate(12, 3, 1970), "Anna"),        Birthday(CDate(31, 3, 2010), "Neu"),
        Birthday(CDate(5, 3, 1985), "Hochzeit", 1), Birthday(CDate(1, 4, 1970), "Otto"),
        testutil::Entry(kTerminAllDay, CDate(12, 3, 2010), CDate(12, 3, 2010), 0, "Urlaub"),
        testutil::Entry(kTerminTimed, CDate(5, 5, 2010), CDate(5, 5, 2010), 0, "Termin"),
    };
    for (CTermin record : stored) ASSERT_TRUE(record.Insert());
    CTerminList list;
    LoadBirthdays(list);
    for (const ShownRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> titles;
        std::vector<int> days;
        for (const BirthdayMonthItem& item : LayoutBirthdayMonth(list, row.month, groups)) {
            titles.push_back(item.title);
            days.push_back(item.day);
            EXPECT_EQ(list.GetAt(item.entry).GetRecordId(), item.recordId);
            EXPECT_FALSE(item.external);
        }
        EXPECT_EQ(titles, row.titles);
        EXPECT_EQ(days, row.days);
    }
}

struct RowShareRow {
    const char* name;
    int birthdaysOnTheDay;
    int slotCount;
};

// A row is divided into at least four places: six birthdays take six, three
// take three of four, and the entries keep the order of the list. Each row
// of the table has a month of its own.
TEST_F(BirthdayMonthTest, TheBirthdaysOfADayShareItsRow) {
    const RowShareRow rows[] = {{"Six", 6, 6}, {"Three", 3, 4}, {"One", 1, 4}, {"Four", 4, 4}};
    for (int month = 1; month <= 4; ++month) {
        const RowShareRow& row = rows[month - 1];
        for (int i = 0; i < row.birthdaysOnTheDay; ++i) {
            CTermin record = Birthday(CDate(7, month, 1990 + i), "B" + std::to_string(i));
            ASSERT_TRUE(record.Insert());
        }
        CTermin neighbour = Birthday(CDate(8, month, 1990), "Nachbar");
        ASSERT_TRUE(neighbour.Insert());
    }
    CTerminList list;
    LoadBirthdays(list);
    for (int month = 1; month <= 4; ++month) {
        const RowShareRow& row = rows[month - 1];
        SCOPED_TRACE(row.name);
        const std::vector<BirthdayMonthItem> items = LayoutBirthdayMonth(list, CDate(1, month, 2020), groups);
        ASSERT_EQ(items.size(), static_cast<std::size_t>(row.birthdaysOnTheDay + 1));
        for (int i = 0; i < row.birthdaysOnTheDay; ++i) {
            const BirthdayMonthItem& item = items[static_cast<std::size_t>(i)];
            EXPECT_EQ(item.day, 7);
            EXPECT_EQ(item.slot, i);
            EXPECT_EQ(item.slotCount, row.slotCount);
            EXPECT_EQ(item.title, std::to_string(30 - i) + ". Geb. B" + std::to_string(i));
        }
        // The next day's row is a row of its own.
        EXPECT_EQ(items.back().day, 8);
        EXPECT_EQ(items.back().slot, 0);
        EXPECT_EQ(items.back().slotCount, kBirthdayMinSlots);
    }
}

// External birthdays come with the stored ones when the settings show them,
// marked as such.
TEST_F(BirthdayMonthTest, ExternalBirthdaysAreMarked) {
    testutil::FakeContacts contacts;
    contacts.contacts = {{1, 2, "Extern", CDate(12, 8, 1960)}, {2, 2, "Ohne Datum", CDate()}};
    data.Setting("KontaktTyp", 2);
    const std::vector<BirthdayMonthItem> items = Arrange({Birthday(CDate(3, 8, 1990), "Eigen")}, CDate(1, 8, 2020));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].title, "30. Geb. Eigen");
    EXPECT_FALSE(items[0].external);
    EXPECT_EQ(items[1].title, "60. Geb. Extern");
    EXPECT_TRUE(items[1].external);
}

TEST_F(BirthdayMonthTest, EntryColoursFollowTheGroup) {
    CTermin dark = Birthday(CDate(2, 6, 1990), "Dunkel");
    dark.group = 0;
    const std::vector<BirthdayMonthItem> items = Arrange({dark}, CDate(1, 6, 2020));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].fill, groups.GetColor(0));
    EXPECT_EQ(items[0].text, ContrastTextColor(groups.GetColor(0)));
}

TEST(BirthdayMonthSteps, MonthSteppedGivesTheFirstOfTheMonth) {
    EXPECT_EQ(MonthStepped(CDate(31, 1, 2026), 1), CDate(1, 2, 2026));
    EXPECT_EQ(MonthStepped(CDate(15, 1, 2026), -1), CDate(1, 12, 2025));
    EXPECT_EQ(MonthStepped(CDate(31, 12, 2026), 0), CDate(1, 12, 2026));
}

}  // namespace
}  // namespace orvalo
