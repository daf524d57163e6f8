// Choosing another base folder in the settings.

#include "core/app/data_folder_change.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/base_folder.h"
#include "core/app/profile.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

namespace fs = std::filesystem;

class DataFolderChangeTest : public ::testing::Test {
protected:
    // The current base is "alt"; any stored choice goes to the redirected configuration folder
    // inside root.
    void SetUp() override { SetBaseFolder(root / "alt"); }
    void TearDown() override { ResetBaseFolder(); }

    testutil::TempFolder root;
    testutil::ScopedEnv configHome{"XDG_CONFIG_HOME", root / "config"};
};

TEST_F(DataFolderChangeTest, AnExistingFolderGetsItsDataFolderAndIsStored) {
    fs::create_directories(root / "neu");
    EXPECT_EQ(BaseFolderSettingText(), root / "alt/") << "without a stored value the folder in use";
    // ChangeBaseFolder takes the current setting text and the new one. For an existing folder it
    // creates an empty "daten" inside and stores the path under the profile key "Daten".
    EXPECT_EQ(ChangeBaseFolder(root / "alt/", root / "neu"), FolderChange::Changed);
    EXPECT_TRUE(fs::is_directory(root / "neu/daten"));
    EXPECT_TRUE(fs::is_empty(root / "neu/daten"));
    EXPECT_EQ(GetProfileString("Daten", ""), root / "neu");
    EXPECT_EQ(BaseFolderSettingText(), root / "neu");
    // Only the stored setting changes; GetBaseFolder still returns the folder chosen at startup.
    EXPECT_EQ(GetBaseFolder(), root / "alt/") << "the folder in use changes at the next start";
}

TEST_F(DataFolderChangeTest, TheSameTextChangesNothing) {
    // When the text is the same as the current one, nothing is written and the configuration
    // folder is not even created.
    EXPECT_EQ(ChangeBaseFolder(root / "alt/", root / "alt/"), FolderChange::Unchanged);
    EXPECT_FALSE(fs::exists(root / "config"));
}

TEST_F(DataFolderChangeTest, AMissingFolderIsRefusedAndNothingIsStored) {
    root.Write("eine-datei", "x");
    // A missing path, a regular file and an empty text are all refused. Nothing is stored, and the
    // missing folder is not created.
    for (const std::string& folder : {root / "fehlt", root / "eine-datei", std::string()}) {
        EXPECT_EQ(ChangeBaseFolder(root / "alt/", folder), FolderChange::Refused) << folder;
        EXPECT_EQ(GetProfileString("Daten", "nichts"), "nichts");
    }
    EXPECT_FALSE(fs::exists(root / "fehlt"));
}

}  // namespace
}  // namespace orvalo
