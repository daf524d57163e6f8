// "orvalo2 holidays", run as a user or a script would run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using Output = testutil::ProgramRun;

// Every run gets the temporary folder as home and a locale, "C" unless a test names one; the tests
// below show the locale deciding the default holiday region.
class HolidaysCommandTest : public ::testing::Test {
protected:
    Output Holidays(const std::string& arguments, const std::string& locale = "C") {
        return testutil::RunProgram(home.Path(), arguments, locale);
    }

    // Snapshot of every file below home with its content; equal snapshots before and after a run
    // show that nothing was written.
    std::map<std::string, std::string> Files() const { return testutil::FilesBelow(home.Path()); }

    std::string Base() const { return home / "kalender"; }
    // Writes a data.ini whose FeiertageS holds a comma list; in these tests its first value is not
    // among the printed holidays and the remaining values are printed in the order given.
    void StoreSetting(const std::string& value) {
        home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nFeiertageS=" + value + "\r\n");
    }

    testutil::TempFolder home;
};

// The list order wins over the calendar: 66 on 20 September comes before 0 on 1 January because
// the setting lists it first. Columns are date, number and name.
TEST_F(HolidaysCommandTest, TsvListsTheStoredHolidaysInListOrder) {
    StoreSetting("16,66,0,5");
    const auto before = Files();
    const Output run = Holidays("--base " + Base() + " holidays 2025 --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2025-09-20\t66\tWeltkindertag\n"
                       "2025-01-01\t0\tNeujahr\n"
                       "2025-01-06\t5\tHeilige Dreikönige\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Holidays("--base " + Base() + " holidays --tsv 2025").out, run.out) << "the switch may come first";
    EXPECT_EQ(Files(), before) << "nothing is written";
}

struct LocaleRow {
    const char* name;
    const char* locale;
    const char* output;
};

// The moving feasts follow Easter Sunday, 31 March 2024: Karfreitag two days before, Christi
// Himmelfahrt 39 days after on 9 May, Pfingstsonntag 49 days after on 19 May and Fronleichnam 60
// days after on 30 May.
const LocaleRow kLocaleRows[] = {
    {"AustrianLocale", "de_AT.UTF-8",
     "2024-01-01\t0\tNeujahr\n2024-05-01\t1\tMaifeiertag\n2024-12-25\t3\t1. Weihnachtsfeiertag\n"
     "2024-12-26\t4\t2. Weihnachtsfeiertag\n2024-01-06\t5\tHeilige Dreikönige\n2024-08-15\t6\tMariä Himmelfahrt\n"
     "2024-11-01\t8\tAllerheiligen\n2024-03-29\t10\tKarfreitag\n2024-03-31\t11\tOstersonntag\n"
     "2024-04-01\t12\tOstermontag\n2024-05-09\t13\tChristi Himmelfahrt\n2024-05-19\t14\tPfingstsonntag\n"
     "2024-05-20\t15\tPfingstmontag\n2024-05-30\t16\tFronleichnam\n2024-10-26\t17\tNationalfeiertag Österreich\n"
     "2024-12-08\t18\tMariä Empfängnis\n"},
    {"AmericanLocaleStillGermanNames", "en_US.UTF-8",
     "2024-01-01\t0\tNeujahr\n2024-12-25\t3\t1. Weihnachtsfeiertag\n2024-01-15\t24\tMartin Luther King Day\n"
     "2024-02-19\t25\tWashington's Birthday\n2024-05-27\t26\tMemorial Day\n2024-07-04\t27\tUnabhängigkeitstag\n"
     "2024-09-02\t28\tLabor Day\n2024-10-14\t29\tColumbus Day\n2024-11-11\t30\tVeterans Day\n"
     "2024-11-28\t31\tThanksgiving (USA)\n"},
    {"NoLocaleGivesNordrheinWestfalen", "C",
     "2024-01-01\t0\tNeujahr\n2024-05-01\t1\tMaifeiertag\n2024-10-03\t2\tTag der deutschen Einheit\n"
     "2024-12-25\t3\t1. Weihnachtsfeiertag\n2024-12-26\t4\t2. Weihnachtsfeiertag\n2024-11-01\t8\tAllerheiligen\n"
     "2024-03-29\t10\tKarfreitag\n2024-03-31\t11\tOstersonntag\n2024-04-01\t12\tOstermontag\n"
     "2024-05-09\t13\tChristi Himmelfahrt\n2024-05-19\t14\tPfingstsonntag\n2024-05-20\t15\tPfingstmontag\n"
     "2024-05-30\t16\tFronleichnam\n"},
};

class HolidaysLocaleTest : public HolidaysCommandTest, public ::testing::WithParamInterface<LocaleRow> {};

// data.ini has no FeiertageS, so the region comes from the locale alone; with en_US the expected
// names are still partly German, so the locale picks the region but not the language.
TEST_P(HolidaysLocaleTest, WithoutSettingTheLocaleChoosesTheRegion) {
    home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=2\r\n");
    const Output run = Holidays("--base " + Base() + " holidays 2024 --tsv", GetParam().locale);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Locales, HolidaysLocaleTest, ::testing::ValuesIn(kLocaleRows), testutil::RowName());

// Without a profile the heading and names are German and dates dd.mm.yyyy; Language=2 and
// DateFormat=3 give English names and mm/dd/yyyy. The snapshot is taken after the profile is
// written, so it covers both the profile and the data folder.
TEST_F(HolidaysCommandTest, ReadableFormFollowsTheProfilesDateFormatAndLanguage) {
    StoreSetting("16,0,5");
    EXPECT_EQ(Holidays("--base " + Base() + " holidays 2025").out,
              "Feiertage 2025 – Österreich\n01.01.2025  Neujahr\n06.01.2025  Heilige Dreikönige\n");
    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nLanguage=2\r\nDateFormat=3\r\n");
    const auto before = Files();
    const Output run = Holidays("--base " + Base() + " holidays 2025");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Holidays 2025 – Austria\n01/01/2025  New Year's Day\n01/06/2025  Epiphany\n");
    EXPECT_EQ(Files(), before) << "neither profile nor data folder are written";
}

// Without --base the data folder is taken from the profile's Daten key; only 27 of "21,27" is
// printed.
TEST_F(HolidaysCommandTest, WithoutBaseTheProfilesFolderIsRead) {
    StoreSetting("21,27");
    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nDaten=" + Base() + "\r\n");
    EXPECT_EQ(Holidays("holidays 2025 --tsv").out, "2025-07-04\t27\tUnabhängigkeitstag\n");
}

// No profile and no data folder: the de_CH locale alone picks the Swiss list, and the run must not
// create the data folder or anything else in home.
TEST_F(HolidaysCommandTest, AFirstRunWithoutDataFolderUsesTheDefaultsAndCreatesNothing) {
    const Output run = Holidays("holidays 2025 --tsv", "de_CH.UTF-8");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "2025-01-01\t0\tNeujahr");
    EXPECT_NE(run.out.find("2025-08-01\t19\tSchweizer Nationalfeiertag\n"), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST_F(HolidaysCommandTest, HelpNamesTheCommand) {
    EXPECT_NE(Holidays("--help").out.find("holidays YEAR [--tsv]"), std::string::npos);
}

struct BadRow {
    const char* name;
    const char* arguments;  // after "--base <base folder>"
    const char* named;      // what the message must name
};

// Each row names the text the error must quote; 1799 and 2101 are refused while 2024 and 2025 pass
// elsewhere, and a twenty-digit year must be reported as typed rather than read as some other
// number.
const BadRow kBadRows[] = {
    {"MissingYear", "holidays --tsv", "Jahr"},
    {"ExtraYear", "holidays 2025 2026", "2026"},
    {"NotANumber", "holidays 20x5", "20x5"},
    {"NegativeYear", "holidays -2025", "-2025"},
    {"BeforeRange", "holidays 1799", "1799"},
    {"AfterRange", "holidays 2101", "2101"},
    {"HugeNumber", "holidays 99999999999999999999", "99999999999999999999"},
    {"UnknownSwitch", "holidays 2025 --csv", "--csv"},
    {"SwitchTwice", "holidays 2025 --tsv --tsv", "--tsv"},
};

class HolidaysBadInputTest : public HolidaysCommandTest, public ::testing::WithParamInterface<BadRow> {};

// A stored setting makes the data folder exist, so only the arguments can cause the failure;
// nothing may reach standard output or the files.
TEST_P(HolidaysBadInputTest, ExplainsAndGivesStatusTwo) {
    StoreSetting("9");
    const auto before = Files();
    const Output run = Holidays("--base " + Base() + " " + GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().named), std::string::npos) << run.err;
    EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Arguments, HolidaysBadInputTest, ::testing::ValuesIn(kBadRows), testutil::RowName());

// A missing folder, whether named by --base or by the profile's Daten key, gives status 2 with its
// path in the message, and is not created.
TEST_F(HolidaysCommandTest, AMissingNamedBaseFolderGivesStatusTwo) {
    const std::string missing = home / "nowhere";
    Output run = Holidays("--base " + missing + " holidays 2025");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;

    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nDaten=" + missing + "\r\n");
    run = Holidays("holidays 2025");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace orvalo
