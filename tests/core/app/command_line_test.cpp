/*
 * Startup command-line switches are checked: a value is read after "/insertadress2:" and turned
 * into a contact number, and "/version" is detected. The process-wide table that maps command ids
 * to images is tested as well; it has a fixed number of slots, and each set call returns the index
 * of the slot it used.
 */
#include "core/app/command_line.h"

#include <gtest/gtest.h>

#include "core/app/command_images.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

struct SwitchCase {
    const char* name;
    const char* line;
    const char* value;
    int contact;
};

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, ParsesValueAndContactNumber) {
    // ParseSwitchValue is given a lower-cased line, while StartupContactNumber takes the raw line.
    // Quotes and leading blanks are dropped, inner blanks are kept and a trailing backslash is
    // removed. The number is read from the start of the value, so "12 34" gives 12 and "abc" gives
    // 0.
    EXPECT_EQ(ParseSwitchValue(LowerAscii(GetParam().line), "/insertadress2:"), GetParam().value);
    EXPECT_EQ(StartupContactNumber(GetParam().line), GetParam().contact);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SwitchTest,
    ::testing::Values(SwitchCase{"Plain", "/insertadress2:123", "123", 123},
                      SwitchCase{"UpperCaseAndQuotes", "/INSERTADRESS2:\"45\"", "45", 45},
                      SwitchCase{"BlanksSkipped", "/insertadress2:  \" 77\" rest", "77", 77},
                      SwitchCase{"BlanksInsideKept", "/insertadress2:12 34", "12 34", 12},
                      SwitchCase{"TrailingBackslashRemoved", "/insertadress2:9\\", "9", 9},
                      SwitchCase{"NoColon", "/insertadress2 45", "", 0},
                      SwitchCase{"NotANumber", "/insertadress2:abc", "abc", 0},
                      SwitchCase{"Signed", "/insertadress2:-5", "-5", -5},
                      SwitchCase{"Missing", "/version", "", 0}),
    testutil::RowName());

TEST(VersionSwitchTest, FoundInAnyCase) {
    // Only the slash form matches, in any case; "--version" does not count.
    EXPECT_TRUE(HasVersionSwitch("/VERSION"));
    EXPECT_FALSE(HasVersionSwitch("--version"));
}

class CommandImagesTest : public ::testing::Test {
protected:
    // The table is global, so it is cleared before and after each test.
    void SetUp() override { ClearCommandImages(); }
    void TearDown() override { ClearCommandImages(); }
};

TEST_F(CommandImagesTest, LastRegistrationWins) {
    EXPECT_EQ(SetCommandImage(32823, 10), 0);
    EXPECT_EQ(SetCommandImage(32779, 11), 1);
    // Setting a command that already has a slot reuses that slot, so command 32823 stays at index
    // 0.
    EXPECT_EQ(SetCommandImage(32823, 12), 0) << "an existing entry is reused";
    EXPECT_EQ(GetCommandImage(32823), 12);
    EXPECT_EQ(GetCommandImage(32779), 11);
    EXPECT_EQ(GetCommandImage(40004), -1);
}

TEST_F(CommandImagesTest, NegativeImageFreesEntryAndNeverTakesANewOne) {
    SetCommandImage(32779, 11);
    // Setting -1 frees the slot. Its image half then reads 0xFFFF, the low bits of -1.
    EXPECT_EQ(SetCommandImage(32779, -1), 0);
    EXPECT_EQ(GetCommandImage(32779), -1);
    EXPECT_EQ(CommandImageEntry(0), 0xFFFFu) << "the image half keeps the low bits of the value";
    // Setting -1 for a command that has no slot takes no slot and returns kCommandImageSlots,
    // meaning "none".
    EXPECT_EQ(SetCommandImage(32808, -1), kCommandImageSlots);
    EXPECT_EQ(SetCommandImage(32808, 38), 0) << "the freed entry is taken again";
}

TEST_F(CommandImagesTest, FullTableStoresNothing) {
    // Each new command takes the next free slot, 0 to kCommandImageSlots - 1, until the table is
    // full.
    for (int i = 0; i < kCommandImageSlots; ++i) ASSERT_EQ(SetCommandImage(1000 + i, i), i);
    EXPECT_EQ(SetCommandImage(5000, 1), kCommandImageSlots);
    EXPECT_EQ(GetCommandImage(5000), -1);
    // Once the table is full, only new commands are refused; command 1007 still updates its slot
    // 7.
    EXPECT_EQ(SetCommandImage(1000 + 7, 99), 7) << "existing commands can still change";
}

}  // namespace
}  // namespace orvalo
