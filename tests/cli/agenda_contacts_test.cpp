// "orvalo2 agenda" with the birthdays of a sibling program's contacts, each
// program's folder written by the tests with its own record layout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/contact_fixtures.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// One expected birthday line: the date in the listed year, the contact's number in its source, and
// the title.
struct BirthdayLine {
    const char* date;
    std::int32_t number;
    const char* title;
};

// One contact source. The number in source is what the test writes as KontaktTyp, and what it
// passes to WriteContactSource to write that source's files.
struct SourceYear {
    const char* name;
    int source;
    std::vector<BirthdayLine> lines;
};

// 29 February on the 28th, 31 April on the 30th; no line for an empty
// birthday, a birthday that is no date, or the deleted contact.
const SourceYear kYears[] = {
    {"Customers", 0,
     {{"2011-02-28", 5, "31. Geb. Beispiel GmbH"}, {"2011-04-30", 7, "36. Geb. Karl Otto"},
      {"2011-06-15", 9, "26. Geb. Lang, Eva"}, {"2011-12-30", 4, "41. Geb. Müller, Hans Peter"}}},
    {"AddressTable", 1,
     {{"2011-02-28", 102, "31. Geb. Anna Schmidt"}, {"2011-04-30", 104, "36. Geb. Karl Otto"},
      {"2011-06-15", 106, "26. Geb. Eva Lang"}, {"2011-12-30", 101, "41. Geb. Hans Peter Müller"}}},
    {"Addresses", 2,
     {{"2011-02-28", 5, "31. Geb. Beispiel GmbH"}, {"2011-04-30", 7, "36. Geb. Karl Otto"},
      {"2011-06-15", 9, "26. Geb. Lang, Eva"}, {"2011-12-30", 4, "41. Geb. Müller, Hans Peter"}}},
    {"Employees", 3,
     {{"2011-02-28", 5, "31. Geb. Schmidt, Anna"}, {"2011-04-30", 7, "36. Geb. Karl Otto"},
      {"2011-06-15", 9, "26. Geb. Lang, Eva"}, {"2011-12-30", 4, "41. Geb. Müller, Hans Peter"}}},
    {"NewCustomers", 4,
     {{"2011-02-28", 5, "31. Geb. Beispiel GmbH"}, {"2011-04-30", 7, "36. Geb. Karl Otto"},
      {"2011-06-15", 9, "26. Geb. Lang, Eva"}, {"2011-12-30", 4, "41. Geb. Müller, Hans Peter"}}},
};

class AgendaContactsTest : public ::testing::TestWithParam<SourceYear> {
protected:
    void SetUp() override {
        // The program reads its profiles below home/config.
        ASSERT_TRUE(testutil::WriteContactSource(GetParam().source, home, "programme", home / "config"));
    }

    void Settings(const std::string& lines) {
        // Every run rewrites the whole settings file, so settings from an earlier iteration do not
        // carry over.
        home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n" + lines);
    }

    testutil::ProgramRun Agenda() {
        // The whole year 2011 as TSV.
        return testutil::RunProgram(home.Path(), "--base " + (home / "kalender") + " agenda 2011-01-01 2011-12-31 --tsv");
    }

    testutil::TempFolder home;
};

TEST_P(AgendaContactsTest, AYearOfTheChosenSourcesBirthdays) {
    const SourceYear& row = GetParam();
    Settings("KontaktTyp=" + std::to_string(row.source) + "\r\n");
    const auto before = testutil::FilesBelow(home.Path());
    const testutil::ProgramRun run = Agenda();
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    // The id column is 0x70000000 plus the source shifted left by 24 bits plus the contact's
    // number. For source 1 and number 102 this is 1895825408 + 102 = 1895825510.
    const std::int64_t base = 0x70000000LL + (static_cast<std::int64_t>(row.source) << 24);
    for (const BirthdayLine& line : row.lines)
        expected += std::string(line.date) + "\t\t\t3\t" + std::to_string(base + line.number) + "\t4\t0\t0\t" +
                    line.title + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(testutil::FilesBelow(home.Path()), before) << "nothing is written";
}

TEST_P(AgendaContactsTest, NoBirthdaysWhenTheSettingsSayNone) {
    // This is a different source from the one whose files were written; for example, source 4
    // gives 0.
    const int other = (GetParam().source + 1) % 5;
    const std::string source = std::to_string(GetParam().source);
    // Three settings, each of which must give an empty listing: no source at all, birthdays
    // switched off while the right source is chosen, and a source with no files.
    const std::vector<std::string> noBirthdays = {"KontaktTyp=-1\r\n", "GeburtstagAnzeigen=0\r\nKontaktTyp=" + source + "\r\n",
                                                  "KontaktTyp=" + std::to_string(other) + "\r\n"};
    for (const std::string& settings : noBirthdays) {
        Settings(settings);
        const testutil::ProgramRun run = Agenda();
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "") << settings;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, AgendaContactsTest, ::testing::ValuesIn(kYears), testutil::RowName());

}  // namespace
}  // namespace orvalo
