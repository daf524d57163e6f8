/*
 * Tests the application profile and the mapping of registry-style paths onto ini files. The
 * fixture points XDG_CONFIG_HOME at a user folder and XDG_CONFIG_DIRS at a machine folder, so
 * reads and writes stay inside temporary folders. The parameterized test writes the same key into
 * both folders with different values, so each case shows which root maps to which folder.
 */
#include "core/app/profile.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

class ProfileTest : public ::testing::Test {
protected:
    testutil::TempFolder user;
    testutil::TempFolder machine;
    testutil::ScopedEnv configHome{"XDG_CONFIG_HOME", user.Path()};
    testutil::ScopedEnv configDirs{"XDG_CONFIG_DIRS", machine.Path()};
};

TEST_F(ProfileTest, ApplicationProfileRoundTrip) {
    // Missing keys give the caller's default.
    EXPECT_EQ(GetProfileInt("DateFormat", -1), -1);
    EXPECT_EQ(GetProfileString("Daten", ""), "");
    ASSERT_TRUE(WriteProfileInt("Language", 2));
    ASSERT_TRUE(WriteProfileString("Daten", "/home/anna/Kalender/"));
    EXPECT_EQ(GetProfileInt("Language", 0), 2);
    // Key lookup ignores case: "daten" finds the key written as "Daten".
    EXPECT_EQ(GetProfileString("daten", ""), "/home/anna/Kalender/");
    // Values go under one section in the order they were written, with CRLF line endings.
    EXPECT_EQ(user.Read("Quorvane/Orvalo2.ini"), "[Orvalo2]\r\nLanguage=2\r\nDaten=/home/anna/Kalender/\r\n");
}

struct PathCase {
    const char* name;
    const char* path;
    const char* expected;
};

class ReadRegistryPathTest : public ProfileTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ReadRegistryPathTest, MapsPathToIniFile) {
    // For these paths, the parts after the root and Software name the file and the last part names
    // the section; "Pfad" is the key read.
    user.Write("Vendor/App.ini", "[App]\r\nPfad=C:\\Programme\\App\r\n");
    machine.Write("Vendor/App.ini", "[App]\r\nPfad=machine-wide\r\n");
    EXPECT_EQ(ReadRegistryPath(GetParam().path, "Pfad"), GetParam().expected);
}

// Empty parts and the case of the root are ignored; a path of one part, an absent file or an
// absent section gives the empty string.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReadRegistryPathTest,
    ::testing::Values(PathCase{"CurrentUser", "HKEY_CURRENT_USER/Software/Vendor/App/App", "C:\\Programme\\App"},
                      PathCase{"EmptyPartsSkipped", "HKEY_CURRENT_USER/Software//Vendor/App/App/", "C:\\Programme\\App"},
                      PathCase{"LowerCaseRoot", "hkey_current_user/Software/Vendor/App/App", "C:\\Programme\\App"},
                      PathCase{"LocalMachine", "HKEY_LOCAL_MACHINE/Software/Vendor/App/App", "machine-wide"},
                      PathCase{"OnePart", "HKEY_CURRENT_USER", ""},
                      PathCase{"MissingKey", "HKEY_CURRENT_USER/Software/Vendor/Other/Other", ""},
                      PathCase{"MissingSection", "HKEY_CURRENT_USER/Software/Vendor/App/Nope", ""}),
    testutil::RowName());

}  // namespace
}  // namespace orvalo
