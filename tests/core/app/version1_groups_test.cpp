// The previous program generation's group file: texts in the archive string
// format (8-bit texts with 8-, 16- and 32-bit lengths, 16-bit character
// texts), each followed by its colour.

#include "core/app/version1_groups.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "support/version1_folder.h"

namespace orvalo {
namespace {

// Tests reading the old group file. Wide turns UTF-16 text into little-endian bytes for the rows.
// Each StringRow gives the bytes, whether ReadArchiveString reads a text, the expected UTF-8
// result and the position after the value; a failed read leaves both the text and the position as
// they were. The group tests check that only complete entries fill slots, and that a missing file
// gives the old default groups without creating the file.
std::string Wide(const std::u16string& text) {
    std::string bytes;
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

struct StringRow {
    const char* name;
    std::string bytes;
    bool read;
    std::string text;  // UTF-8
    std::size_t end;   // where the next value starts
};

// End positions count prefix plus text: one length byte and five characters give 6, leaving the
// trailing "!" unread; three prefix bytes plus "abc" give 6; seven plus "xy" give 9; four plus
// five 16-bit units give 14; a surrogate pair becomes one character and a lone half becomes
// U+FFFD, with 4 + 3 × 2 = 10.
const StringRow kStringRows[] = {
    {"EightBitLength", std::string("\x05Gr\xfc\xdf" "e!", 7), true, "Grüße", 6},
    {"Empty", std::string("\x00", 1), true, "", 1},
    {"SixteenBitLength", std::string("\xff\x03\x00" "abc", 6), true, "abc", 6},
    {"ThirtyTwoBitLength", std::string("\xff\xff\xff\x02\x00\x00\x00" "xy", 9), true, "xy", 9},
    {"WideCharacters", std::string("\xff\xfe\xff\x05", 4) + Wide(u"B\u00fcro\u20ac"), true, "Büro€", 14},
    {"WideSurrogatePairAndALoneHalf", std::string("\xff\xfe\xff\x03", 4) + Wide(u"\U0001F382\xDC00"), true,
     "\U0001F382\uFFFD", 10},
    {"LengthPastTheEnd", std::string("\x09short", 6), false, "", 0},
    {"CutInsideTheLength", std::string("\xff\x03", 2), false, "", 0},
    {"HugeLengthPastTheEnd", std::string("\xff\xff\xff\xff\xff\xff\xff" "ab", 9), false, "", 0},
    {"NothingLeft", "", false, "", 0},
};

class ArchiveStringTest : public ::testing::TestWithParam<StringRow> {};

TEST_P(ArchiveStringTest, ReadsTheTextOrNothing) {
    const StringRow& row = GetParam();
    std::size_t pos = 0;
    std::string text = "unchanged";
    // A length running past the end, a cut length or no bytes at all return false without moving
    // pos.
    EXPECT_EQ(ReadArchiveString(row.bytes, pos, text), row.read);
    EXPECT_EQ(text, row.read ? row.text : "unchanged");
    EXPECT_EQ(pos, row.end);
}

INSTANTIATE_TEST_SUITE_P(Rows, ArchiveStringTest, ::testing::ValuesIn(kStringRows), testutil::RowName());

TEST(Version1Groups, EachCompleteEntryFillsItsSlotAndADamagedRestLeavesSlotsFree) {
    // Three entries follow one another, so the cut below hits only the last colour.
    std::string bytes = testutil::OldGroupEntry("Normal", 0xFFFFFF) + testutil::OldGroupEntry("Privat", 0xCCFFC0) +
                        testutil::OldGroupEntry("Kaputt", 0x123456);
    bytes.resize(bytes.size() - 2);  // the third colour is cut short
    // The incomplete third entry leaves slot 2 free, like every later slot.
    const CGruppenListe groups = ParseVersion1Groups(bytes);
    EXPECT_EQ(groups.GetName(0), "Normal");
    EXPECT_EQ(groups.GetColor(0), 0xFFFFFFu);
    EXPECT_EQ(groups.GetName(1), "Privat");
    EXPECT_EQ(groups.GetColor(1), 0xCCFFC0u);
    for (int slot = 2; slot < CGruppenListe::kSlotCount; ++slot) {
        EXPECT_TRUE(groups.IsFree(slot)) << slot;
        EXPECT_EQ(groups.GetColor(slot), CGruppenListe::kWhite) << slot;
    }
}

TEST(Version1Groups, AMissingFileGivesTheOldDefaults) {
    testutil::TempFolder folder;
    // There is no file at this path, so the old generation's built-in groups are expected.
    const CGruppenListe groups = LoadVersion1Groups(folder / "gruppen.dat");
    const std::pair<std::string, std::uint32_t> expected[] = {{"Normal", 0xFFFFFF},
                                                              {"Wichtig", 0xC0C0FF},
                                                              {"Privat", 0xCCFFC0},
                                                              {"Geschäftlich", 0xFFCCC0},
                                                              {"Geburtstage", 0x92EFF1}};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(groups.GetName(slot), expected[slot].first);
        EXPECT_EQ(groups.GetColor(slot), expected[slot].second);
    }
    // Only the first five slots are named by default.
    EXPECT_TRUE(groups.IsFree(5));
    // The load does not write the missing file.
    EXPECT_FALSE(std::filesystem::exists(folder / "gruppen.dat"));

    folder.Write("gruppen.dat", testutil::NumberedOldGroups());
    const CGruppenListe read = LoadVersion1Groups(folder / "gruppen.dat");
    // When the file exists it is read instead, up to slot 99.
    EXPECT_EQ(read.GetName(99), "Alt 99");
    EXPECT_EQ(read.GetColor(99), 0x630007u);
}

}  // namespace
}  // namespace orvalo
