// The program's command line, run as a user would run it.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/calendar/termin.h"
#include "core/storage/var_base.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {



// Each test gets a fresh temporary folder that every run of the program receives as its home, so
// no profile or data folder exists unless the test writes one first.
class CommandLineTest : public ::testing::Test {
protected:
    // Merging both streams lets a test search for a message without caring whether it went to
    // standard output or standard error.
    struct Result {
        int status = -1;
        std::string output;  // standard output and standard error together
    };
    // Each call starts a new process with the same home folder, so files left by the test or by an
    // earlier call are seen.
    Result RunOrvalo(const std::string& arguments) {
        const testutil::ProgramRun run = testutil::RunProgram(home.Path(), arguments);
        return Result{run.status, run.Output()};
    }

    testutil::TempFolder home;
};

// The two spellings of the version switch give different texts, and both are compared exactly.
TEST_F(CommandLineTest, VersionWorksWithoutDisplay) {
    const Result result = RunOrvalo("--version");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "Orvalo2 2.19\n");
    EXPECT_EQ(RunOrvalo("/version").output, "Version 219\n");
}

TEST_F(CommandLineTest, HelpListsUsage) {
    const Result result = RunOrvalo("--help");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("orvalo2 [--base DIR] COMMAND"), std::string::npos) << result.output;
}

// An empty argument list asks for the windowed start; with no display the program must exit 1 with
// a hint naming xvfb-run instead of letting Qt abort with its qt.qpa message.
TEST_F(CommandLineTest, WindowedStartWithoutDisplayExplainsAndFails) {
    const Result result = RunOrvalo("");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("xvfb-run"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("qt.qpa"), std::string::npos) << "never Qt's own abort";
}

// The four cases are an unknown command, an unknown switch, --base with no folder after it, and a
// valid --base followed by an unknown command; each needs status 2 and some text.
TEST_F(CommandLineTest, UnknownCommandOrBadArgumentGivesStatusTwo) {
    for (const char* arguments : {"frobnicate", "--bogus", "--base", "--base /tmp frobnicate"}) {
        const Result result = RunOrvalo(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_FALSE(result.output.empty()) << arguments;
    }
}

struct FullOutputRow {
    const char* name;
    const char* arguments;  // after "--base <folder with one appointment>" where it starts with a command
};

const FullOutputRow kFullOutputRows[] = {
    {"Agenda", "agenda 2024-03-01 2024-03-31"},
    {"AgendaTsv", "agenda 2024-03-01 2024-03-31 --tsv"},
    {"Holidays", "holidays 2024"},
    {"Help", "--help"},
    {"Version", "--version"},
    {"VersionSwitch", "/version"},
};

// Lets gtest show a row by its name in failure messages instead of dumping its bytes.
void PrintTo(const FullOutputRow& row, std::ostream* out) { *out << row.name; }

class FullOutputTest : public CommandLineTest, public ::testing::WithParamInterface<FullOutputRow> {};

// The first run proves the command succeeds and writes to standard output; the second sends
// standard output to /dev/full, where every write fails, and the program must notice and exit 2
// with its German write error.
TEST_P(FullOutputTest, OutputThatCannotBeWrittenIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // One all-day appointment on 12 March 2024 is stored directly through the global record base,
    // so the agenda rows have something to list.
    home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n");
    GetTerminBase().SetFileName(home / "kalender/daten/termine.vdt");
    CTermin termin;
    termin.kind = kTerminAllDay;
    termin.startDate = CDate(12, 3, 2024);
    termin.endDate = termin.startDate;
    termin.text = "Steuer";
    ASSERT_TRUE(termin.Insert());
    // The global base is pointed back at its default so later tests in this process do not write
    // into this folder.
    GetTerminBase().SetFileName("daten.vdt");
    const std::string arguments = GetParam().arguments;
    // Rows starting with '-' or '/' are switches and run as they stand; the rest get the data
    // folder, so "holidays 2024" becomes "--base <home>/kalender holidays 2024".
    const std::string words = arguments.rfind("-", 0) == 0 || arguments.rfind("/", 0) == 0
                                  ? arguments
                                  : "--base " + home / "kalender" + " " + arguments;

    const testutil::ProgramRun written = testutil::RunProgram(home.Path(), words);
    ASSERT_EQ(written.status, 0) << written.Output();
    ASSERT_FALSE(written.out.empty()) << "the command has something to write";

    const testutil::ProgramRun full = testutil::RunProgramWithOutputTo(home.Path(), words, "/dev/full");
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("Ausgabe konnte nicht vollständig geschrieben werden"), std::string::npos) << full.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, FullOutputTest, ::testing::ValuesIn(kFullOutputRows), testutil::RowName());

// A successful run, a failed windowed start and a usage error must all leave the home folder
// empty, so not even a profile may be created.
TEST_F(CommandLineTest, NothingIsWrittenIntoTheHomeFolder) {
    RunOrvalo("--version");
    RunOrvalo("");
    RunOrvalo("frobnicate");
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

// Language=2 in the profile switches help to English; reading the profile back byte for byte
// proves it was not rewritten.
TEST_F(CommandLineTest, HelpFollowsTheProfileLanguageWithoutWriting) {
    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nLanguage=2\r\n");
    const Result result = RunOrvalo("--help");
    EXPECT_NE(result.output.find("Commands:"), std::string::npos) << result.output;
    EXPECT_EQ(home.Read("config/Quorvane/Orvalo2.ini"), "[Orvalo2]\r\nLanguage=2\r\n");
}

// With the English profile, help, both usage errors, the windowed-start hint and the agenda's day
// heading must all be English; the appointment sits on 26 May 2027, a Wednesday, the only day the
// agenda spans.
TEST_F(CommandLineTest, EveryMessageFollowsTheProfileLanguage) {
    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nLanguage=2\r\n");
    home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n");
    GetTerminBase().SetFileName(home / "kalender/daten/termine.vdt");
    CTermin termin;
    termin.kind = kTerminAllDay;
    termin.startDate = CDate(26, 5, 2027);
    termin.endDate = termin.startDate;
    termin.text = "Dentist";
    ASSERT_TRUE(termin.Insert());
    GetTerminBase().SetFileName("daten.vdt");
    const std::string agenda = "--base " + home / "kalender" + " agenda 2027-05-26 2027-05-26";
    struct Row {
        std::string arguments;
        const char* english;
    };
    const Row rows[] = {
        {"--help", "Usage:"},
        {"frobnicate", "unknown command or switch"},
        {"--base", "--base needs a folder"},
        {"", "needs a graphical session"},
        {agenda, "Wednesday, 26 May 2027"},
    };
    for (const Row& row : rows) {
        const Result result = RunOrvalo(row.arguments);
        EXPECT_NE(result.output.find(row.english), std::string::npos) << row.arguments << ": " << result.output;
    }
}

}  // namespace
}  // namespace orvalo
