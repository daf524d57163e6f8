/*
 * Checks the global theme store: 60 colour slots and kThemeMetricSlots metrics, their defaults,
 * the values ApplyStartupTheme writes, range checks, the style level, and saving and loading the
 * colours as text. The fixture calls ResetTheme before and after each test because the store
 * outlives a single test.
 */
#include "gui/toolkit/theme.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_folder.h"

namespace orvalo {
namespace {

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override { ResetTheme(); }
    void TearDown() override { ResetTheme(); }
};

TEST_F(ThemeTest, DefaultsAndStartupValues) {
    struct Case {
        int slot;
        Rgb byDefault;
        Rgb atStartup;
    };
    // Each entry gives one slot's default and its value after ApplyStartupTheme; slots 21, 33, 44,
    // 51, 58 and 59 keep their default.
    const Case cases[] = {
        {0, {211, 217, 230}, {255, 255, 255}}, {3, {190, 197, 209}, {245, 245, 245}},
        {4, {230, 230, 230}, {255, 255, 255}}, {7, {190, 197, 209}, {255, 255, 255}},
        {20, {250, 250, 250}, {255, 255, 255}}, {21, {0, 0, 0}, {0, 0, 0}},
        {42, {40, 77, 130}, {170, 190, 220}},  {43, {255, 255, 255}, {0, 0, 0}},
        {44, {20, 60, 255}, {20, 60, 255}},    {33, {181, 190, 214}, {181, 190, 214}},
        {51, {183, 231, 250}, {183, 231, 250}}, {58, {0, 40, 120}, {0, 40, 120}},
        {59, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(GetThemeColor(c.slot), c.byDefault) << "slot " << c.slot;
    // Defaults of metric slots 0 to 10 in order; the array has 11 entries, so the loop only stays
    // in bounds while kThemeMetricSlots is at most 11.
    const int metrics[] = {101, 104, 107, 102, 108, 103, 102, 0, 0, 0, 0};
    for (int slot = 0; slot < kThemeMetricSlots; ++slot) EXPECT_EQ(GetThemeMetric(slot), metrics[slot]) << slot;

    ApplyStartupTheme();
    for (const Case& c : cases) EXPECT_EQ(GetThemeColor(c.slot), c.atStartup) << "slot " << c.slot;
    // ApplyStartupTheme changes metrics 2, 3 and 6 and leaves metric 0 at its default.
    EXPECT_EQ(GetThemeMetric(2), 191);
    EXPECT_EQ(GetThemeMetric(3), 184);
    EXPECT_EQ(GetThemeMetric(6), 153);
    EXPECT_EQ(GetThemeMetric(0), 101);
}

TEST_F(ThemeTest, SlotsOutsideTheRangeReadWhiteOrZeroAndIgnoreWrites) {
    // Colour reads outside 0 to 59 give white and metric reads outside 0 to 10 give 0; the writes
    // before them change nothing.
    for (int slot : {-1, 60, 1000}) {
        SetThemeColor(slot, Rgb(1, 2, 3));
        EXPECT_EQ(GetThemeColor(slot), Rgb(255, 255, 255)) << slot;
    }
    for (int slot : {-1, 11}) {
        SetThemeMetric(slot, 5);
        EXPECT_EQ(GetThemeMetric(slot), 0) << slot;
    }
    EXPECT_EQ(GetThemeColor(59), Rgb(0, 0, 0));  // nothing spilled into the last slot
}

TEST_F(ThemeTest, DecorationSlotFollowsTheDialogBackgroundUntilSet) {
    // Slot 53 reads through to slot 3 until it is written itself; from then on, changes to slot 3
    // no longer reach it.
    EXPECT_EQ(GetThemeColor(53), GetThemeColor(3));
    SetThemeColor(3, Rgb(10, 20, 30));
    EXPECT_EQ(GetThemeColor(53), Rgb(10, 20, 30));
    SetThemeColor(53, Rgb(0, 0, 0));
    SetThemeColor(3, Rgb(40, 50, 60));
    EXPECT_EQ(GetThemeColor(53), Rgb(0, 0, 0));
}

TEST_F(ThemeTest, StyleLevelRefusesValuesBelowOne) {
    EXPECT_EQ(GetStyleLevel(), 1);
    EXPECT_EQ(StyleFaceName(), "Ms Sans Serif");
    // Level 2 switches the face to Ms Shell Dlg; zero and negative levels are ignored rather than
    // clamped, so the level stays 2.
    SetStyleLevel(2);
    EXPECT_EQ(StyleFaceName(), "Ms Shell Dlg");
    SetStyleLevel(0);
    SetStyleLevel(-4);
    EXPECT_EQ(GetStyleLevel(), 2);
    SetStyleLevel(3);
    EXPECT_EQ(GetStyleLevel(), 3);
}

TEST_F(ThemeTest, SaveWritesSixtyPackedColoursAndLoadReadsThemBack) {
    testutil::TempFolder folder;
    SetThemeColor(5, Rgb(1, 2, 3));
    ASSERT_TRUE(SaveThemeColors(folder / "farben.txt"));
    const std::string saved = folder.Read("farben.txt");
    EXPECT_EQ(saved.substr(0, 9), "15129043\n");  // slot 0: 211 | 217 << 8 | 230 << 16
    // One decimal number per line, one line per slot, so 60 newlines.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 60);
    EXPECT_NE(saved.find("\n197121\n"), std::string::npos);  // slot 5: 1 | 2 << 8 | 3 << 16

    ResetTheme();
    ASSERT_TRUE(LoadThemeColors(folder / "farben.txt"));
    EXPECT_EQ(GetThemeColor(5), Rgb(1, 2, 3));
    EXPECT_EQ(GetThemeColor(53), GetThemeColor(3));
}

TEST_F(ThemeTest, LoadReadsWhatTheFileHasAndZeroForNonNumbers) {
    testutil::TempFolder folder;
    // Lines are assigned to slots 0, 1, 2 in order and read as their leading number: CRLF endings
    // are accepted, 65280x gives 65280 (green 255), text without a number gives 0, and slots past
    // the last line keep their value.
    folder.Write("teil.txt", "255\r\nkeine Zahl\n65280x\n");
    ASSERT_TRUE(LoadThemeColors(folder / "teil.txt"));
    EXPECT_EQ(GetThemeColor(0), Rgb(255, 0, 0));
    EXPECT_EQ(GetThemeColor(1), Rgb(0, 0, 0));
    EXPECT_EQ(GetThemeColor(2), Rgb(0, 255, 0));
    EXPECT_EQ(GetThemeColor(3), Rgb(190, 197, 209));  // beyond the file: unchanged

    // A missing file returns false and leaves the colours as they were, and saving into a missing
    // folder returns false.
    EXPECT_FALSE(LoadThemeColors(folder / "fehlt.txt"));
    EXPECT_EQ(GetThemeColor(0), Rgb(255, 0, 0));
    EXPECT_FALSE(SaveThemeColors(folder / "kein/ordner/farben.txt"));
}

}  // namespace
}  // namespace orvalo
