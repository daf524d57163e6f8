// The previous program generation's entry in the desktop's autostart folder.

#include "core/app/version1_autostart.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Tests how autostart entries that launch the previous program generation are recognized and
// removed. Each ExecRow pairs an Exec command line with whether ExecStartsVersion1 should call it
// the old program. The second test builds an autostart folder under a temporary XDG_CONFIG_HOME,
// finds the old entries, removes them and then finds none left.
struct ExecRow {
    const char* name;
    const char* exec;
    bool old;
};

// The old program counts when started directly, through wine with a quoted or unquoted Windows
// path, or behind an env prefix; the newer program, a program with a longer name, the old name
// only in an argument, and an empty line do not.
const ExecRow kExecRows[] = {
    {"Program", "/opt/orvalo/orvalo", true},
    {"ThroughWine", "wine \"C:\\\\Programme\\\\Orvalo\\\\Orvalo.exe\" /minimized", true},
    {"UnquotedWindowsPath", "env WINEPREFIX=/home/a/.wine wine C:\\Programme\\Orvalo\\ORVALO.EXE", true},
    {"ThisProgram", "orvalo2 --minimized", false},
    {"AnotherProgram", "/usr/bin/orvalo-sync", false},
    {"OnlyAnArgument", "editor /home/a/orvalo.txt", false},
    {"Empty", "", false},
};

class AutostartExecTest : public ::testing::TestWithParam<ExecRow> {};

TEST_P(AutostartExecTest, TellsTheOldProgram) { EXPECT_EQ(ExecStartsVersion1(GetParam().exec), GetParam().old); }

INSTANTIATE_TEST_SUITE_P(Rows, AutostartExecTest, ::testing::ValuesIn(kExecRows), testutil::RowName());

TEST(Version1Autostart, FindsAndRemovesOnlyTheOldProgramsEntries) {
    testutil::TempFolder home;
    const testutil::ScopedEnv config("XDG_CONFIG_HOME", home / "config");
    // A missing autostart folder gives an empty list, not an error.
    EXPECT_TRUE(FindVersion1AutostartEntries().empty()) << "no autostart folder";
    home.Write("config/autostart/orvalo.desktop", "[Desktop Entry]\nType=Application\nExec=wine Orvalo.exe\n");
    home.Write("config/autostart/orvalo2.desktop", "[Desktop Entry]\nExec=orvalo2 --minimized\n");
    // CRLF endings, spaces around the key and an extra action section do not hide this entry.
    home.Write("config/autostart/other.desktop",
               "[Desktop Action x]\nExec=orvalo\n[Desktop Entry]\r\nTryExec=orvalo\r\nExec = /opt/x/orvalo\r\n");
    // Only .desktop files count, whatever their content.
    home.Write("config/autostart/notes.txt", "Exec=orvalo\n");
    const std::vector<std::string> found = FindVersion1AutostartEntries();
    EXPECT_EQ(found, (std::vector<std::string>{home / "config/autostart/orvalo.desktop",
                                                home / "config/autostart/other.desktop"}));
    RemoveAutostartEntries(found);
    EXPECT_FALSE(std::filesystem::exists(home / "config/autostart/orvalo.desktop"));
    // The newer program's entry and the other file survive, because only the found entries are
    // passed to removal.
    EXPECT_TRUE(std::filesystem::exists(home / "config/autostart/orvalo2.desktop"));
    EXPECT_TRUE(std::filesystem::exists(home / "config/autostart/notes.txt"));
    EXPECT_TRUE(FindVersion1AutostartEntries().empty());
}

}  // namespace
}  // namespace orvalo
