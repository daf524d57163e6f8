/*
 * A chosen base folder ends with exactly one slash, and data and image paths are built under it.
 * Without a choice the base falls back to "Orvalo2/" under XDG_DATA_HOME and does not count as
 * chosen. TearDown resets the process-wide setting after each test.
 */
#include "core/app/base_folder.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

class BaseFolderTest : public ::testing::Test {
protected:
    void TearDown() override { ResetBaseFolder(); }
};

TEST_F(BaseFolderTest, SeparatorAppendedOnlyWhenMissing) {
    SetBaseFolder("/srv/Kalender/");
    EXPECT_EQ(GetBaseFolder(), "/srv/Kalender/");
    SetBaseFolder("/srv/Kalender");
    EXPECT_EQ(GetBaseFolder(), "/srv/Kalender/");
    EXPECT_EQ(DataFilePath("termine.vdt"), "/srv/Kalender/daten/termine.vdt");
    EXPECT_EQ(ImageFilePath("a.bmp"), "/srv/Kalender/bilder/a.bmp");
    EXPECT_TRUE(IsBaseFolderChosen());
}

TEST_F(BaseFolderTest, DefaultIsThePerUserDataFolder) {
    testutil::TempFolder data;
    testutil::ScopedEnv dataHome("XDG_DATA_HOME", data.Path());
    EXPECT_EQ(GetBaseFolder(), data.Path() + "/Orvalo2/");
    EXPECT_FALSE(IsBaseFolderChosen());
}

}  // namespace
}  // namespace orvalo
