// The program's command line, run as a user would run it.

#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {



class CommandLineTest : public ::testing::Test {
protected:
    struct Result {
        int status = -1;
        std::string output;  // standard output and standard error together
    };
    Result RunOrvalo(const std::string& arguments) {
        const testutil::ProgramRun run = testutil::RunProgram(home.Path(), arguments);
        return Result{run.status, run.Output()};
    }

    testutil::TempFolder home;
};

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

TEST_F(CommandLineTest, WindowedStartWithoutDisplayExplainsAndFails) {
    const Result result = RunOrvalo("");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("xvfb-run"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("qt.qpa"), std::string::npos) << "never Qt's own abort";
}

TEST_F(CommandLineTest, UnknownCommandOrBadArgumentGivesStatusTwo) {
    for (const char* arguments : {"frobnicate", "--bogus", "--base", "--base /tmp frobnicate"}) {
        const Result result = RunOrvalo(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_FALSE(result.output.empty()) << arguments;
    }
}

TEST_F(CommandLineTest, NothingIsWrittenIntoTheHomeFolder) {
    RunOrvalo("--version");
    RunOrvalo("");
    RunOrvalo("frobnicate");
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST_F(CommandLineTest, HelpFollowsTheProfileLanguageWithoutWriting) {
    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nLanguage=2\r\n");
    const Result result = RunOrvalo("--help");
    EXPECT_NE(result.output.find("Commands:"), std::string::npos) << result.output;
    EXPECT_EQ(home.Read("config/Quorvane/Orvalo2.ini"), "[Orvalo2]\r\nLanguage=2\r\n");
}

}  // namespace
}  // namespace orvalo
