// The program's command line, run as a user would run it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

struct Result {
    int status = -1;
    std::string output;  // standard output and standard error together
};

Result RunOrvalo(const std::string& arguments, const std::string& environment = "") {
    const std::string command = environment + " " + ORVALO_BIN_DIR + "/orvalo2 " + arguments + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) result.output += buffer.data();
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class CommandLineTest : public ::testing::Test {
protected:
    testutil::TempFolder home;
    // Nothing the program reads or writes may touch the real home folder.
    std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=" + home.Path() +
                      " XDG_CONFIG_HOME=" + home.Path() + "/config XDG_DATA_HOME=" + home.Path() + "/data LC_ALL=C";
};

TEST_F(CommandLineTest, VersionWorksWithoutDisplay) {
    const Result result = RunOrvalo("--version", env);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "Orvalo2 2.19\n");
    EXPECT_EQ(RunOrvalo("/version", env).output, "Version 219\n");
}

TEST_F(CommandLineTest, HelpListsUsage) {
    const Result result = RunOrvalo("--help", env);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.output.find("orvalo2 [--base DIR] COMMAND"), std::string::npos) << result.output;
}

TEST_F(CommandLineTest, WindowedStartWithoutDisplayExplainsAndFails) {
    const Result result = RunOrvalo("", env);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("xvfb-run"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("qt.qpa"), std::string::npos) << "never Qt's own abort";
}

TEST_F(CommandLineTest, UnknownCommandOrBadArgumentGivesStatusTwo) {
    for (const char* arguments : {"frobnicate", "--bogus", "--base", "--base /tmp frobnicate"}) {
        const Result result = RunOrvalo(arguments, env);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_FALSE(result.output.empty()) << arguments;
    }
}

TEST_F(CommandLineTest, NothingIsWrittenIntoTheHomeFolder) {
    RunOrvalo("--version", env);
    RunOrvalo("", env);
    RunOrvalo("frobnicate", env);
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST_F(CommandLineTest, HelpFollowsTheProfileLanguageWithoutWriting) {
    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nLanguage=2\r\n");
    const Result result = RunOrvalo("--help", env);
    EXPECT_NE(result.output.find("Commands:"), std::string::npos) << result.output;
    EXPECT_EQ(home.Read("config/Quorvane/Orvalo2.ini"), "[Orvalo2]\r\nLanguage=2\r\n");
}

}  // namespace
}  // namespace orvalo
