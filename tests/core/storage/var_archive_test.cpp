/*
 * Checks CVarArchive, which writes values into a growing byte buffer when built empty and reads
 * them back when built on a span of bytes. Storing and loading call the same Exchange methods in
 * the same order. The tests pin down the exact byte layout, the round trip, reads past the end of
 * a record giving zeros, the kMaxSize limit on both storing and loading, and that SkipText moves
 * the position the same way ExchangeText does.
 */
#include "core/storage/var_archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvalo {
namespace {

// Only the first GetUsed() bytes are compared, so any spare capacity in the buffer never reaches
// an expectation.
std::string Bytes(const CVarArchive& archive) {
    return std::string(reinterpret_cast<const char*>(archive.GetData()), archive.GetUsed());
}

// The archive views the bytes: they must outlive it.
CVarArchive LoaderOf(const std::string& bytes) {
    return CVarArchive(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(VarArchive, StoresEveryValueInItsEncodingWithNothingBetween) {
    CVarArchive archive;
    std::int32_t number = -2;
    std::string text = "Grüße";
    std::vector<std::string> list = {"a", ""};
    bool one = true, two = false, three = true;
    std::uint16_t time = 0x050E;
    std::uint32_t date = 131730456;
    char raw[2] = {'x', 'y'};
    archive.ExchangeInt(number);
    archive.ExchangeText(text);
    archive.ExchangeTextList(list);
    archive.ExchangeFlags(one);
    archive.ExchangeFlags(two, three);
    archive.ExchangeUInt16(time);
    archive.ExchangeUInt32(date);
    archive.ExchangeBytes(raw, 2);

    // The bytes appear in call order with no gaps. The int is four little-endian bytes. The text
    // is in Windows-1252 and ends in a zero byte. The list is a four-byte count followed by each
    // text with its zero byte. Each ExchangeFlags call packs its flags as bits into one byte, so
    // (false, true) gives 0x02. The two integers follow in little-endian order, with 0x050E
    // written as 0E 05, and the raw bytes come last as given.
    const std::string expected = std::string("\xFE\xFF\xFF\xFF", 4) + "Gr\xFC\xDF" "e" + std::string(1, '\0') +
                                 std::string("\x02\0\0\0", 4) + "a" + std::string(2, '\0') + "\x01" "\x02" +
                                 "\x0E\x05" + std::string("\x18\x0C\xDA\x07", 4) + "xy";
    EXPECT_EQ(Bytes(archive), expected);
}

TEST(VarArchive, LoadsWhatItStored) {
    CVarArchive store;
    std::int32_t number = 123456789;
    std::string text = "Zeile 1\nZeile 2 €";
    std::vector<std::string> list = {"eins", "zwei", ""};
    bool flags[9] = {true, false, true, false, false, false, false, true, true};
    store.ExchangeInt(number);
    store.ExchangeText(text);
    store.ExchangeTextList(list);
    bool* const all[] = {&flags[0], &flags[1], &flags[2], &flags[3], &flags[4],
                         &flags[5], &flags[6], &flags[7], &flags[8]};
    store.ExchangeFlags(std::span<bool* const>(all));
    // Worked size: 4 for the int. The text has 19 UTF-8 bytes, with € taking 3, so it becomes 17
    // bytes plus 1 zero byte. The list takes a 4-byte count plus 5, 5 and 1 bytes. The nine flags
    // take 2 bytes at eight per byte. The total is 39.
    EXPECT_EQ(store.GetUsed(), 4u + text.size() - 2 + 1 + 4 + 5 + 5 + 1 + 2);  // € is one byte in the file

    // The loading archive reads the storing archive's bytes through the same sequence of Exchange
    // calls.
    CVarArchive load(store.GetBytes());
    std::int32_t number2 = 0;
    std::string text2;
    // The stale "old" entry must be replaced, not appended to.
    std::vector<std::string> list2 = {"old"};
    bool loaded[9] = {};
    bool* const loadedAll[] = {&loaded[0], &loaded[1], &loaded[2], &loaded[3], &loaded[4],
                               &loaded[5], &loaded[6], &loaded[7], &loaded[8]};
    load.ExchangeInt(number2);
    load.ExchangeText(text2);
    load.ExchangeTextList(list2);
    load.ExchangeFlags(std::span<bool* const>(loadedAll));
    EXPECT_EQ(number2, number);
    EXPECT_EQ(text2, text);
    EXPECT_EQ(list2, list);
    EXPECT_TRUE(std::equal(std::begin(flags), std::end(flags), std::begin(loaded)));
}

TEST(VarArchive, ReadsPastTheRecordAsZeros) {
    // Only two bytes exist, so ExchangeInt reads 07 00 and two zeros to get 7. The text and the
    // flag then read nothing but zeros, giving an empty string and false.
    const std::string bytes("\x07\0", 2);
    auto archive = LoaderOf(bytes);
    std::int32_t number = 99;
    std::string text = "old";
    bool flag = true;
    archive.ExchangeInt(number);
    archive.ExchangeText(text);
    archive.ExchangeFlags(flag);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(flag);
}

TEST(VarArchive, TextIsCutAtTheFirstZeroByteWhenStored) {
    CVarArchive archive;
    // The embedded zero ends the text, so "cd" is dropped and one zero byte is written.
    std::string text("ab\0cd", 5);
    archive.ExchangeText(text);
    EXPECT_EQ(Bytes(archive), std::string("ab\0", 3));
}

// A value that would reach past 60000 bytes is not stored; a text is cut to
// end exactly there, so the loader never reads the following values as text.
TEST(VarArchive, KeepsEveryValueWithinSixtyThousandBytes) {
    CVarArchive store;
    std::string huge(70000, 'x');
    std::int32_t before = 5, after = 9;
    store.ExchangeInt(before);
    store.ExchangeText(huge);
    store.ExchangeInt(after);
    // Worked trace: before takes 4 bytes. The 70000-character text is cut to 59995 characters plus
    // its zero byte, which ends exactly at 60000. after finds no room and is not written.
    ASSERT_EQ(store.GetUsed(), CVarArchive::kMaxSize);

    CVarArchive load(store.GetBytes());
    std::int32_t before2 = 0, after2 = 1;
    std::string huge2;
    load.ExchangeInt(before2);
    load.ExchangeText(huge2);
    load.ExchangeInt(after2);
    EXPECT_EQ(before2, 5);
    EXPECT_EQ(huge2, std::string(CVarArchive::kMaxSize - 5, 'x'));
    // after was never stored, so loading it reads past the record and gets 0.
    EXPECT_EQ(after2, 0);

    CVarArchive full;
    // The kMaxSize - 3 characters plus a zero byte use kMaxSize - 2 bytes. The 4-byte int then
    // does not fit, but the 2-byte value does.
    std::string filler(CVarArchive::kMaxSize - 3, 'y');
    full.ExchangeText(filler);  // leaves two bytes
    std::int32_t skipped = 1;
    std::uint16_t fits = 0xABCD;
    full.ExchangeInt(skipped);
    full.ExchangeUInt16(fits);
    EXPECT_EQ(full.GetUsed(), CVarArchive::kMaxSize);
    // The low byte comes first, so 0xCD lands at the first of the two remaining bytes.
    EXPECT_EQ(full.GetData()[CVarArchive::kMaxSize - 2], 0xCD);
}

TEST(VarArchive, DamagedListCountCannotOutgrowTheRecord) {
    // One count is the largest positive int32 and the other is negative when read as int32. Either
    // way the list must stay bounded by the record limit instead of allocating from the count.
    for (const std::string& count : {std::string("\xFF\xFF\xFF\x7F", 4), std::string("\x00\x00\x00\x80", 4)}) {
        const std::string bytes = count + "a" + std::string(1, '\0');
        auto archive = LoaderOf(bytes);
        std::vector<std::string> list;
        archive.ExchangeTextList(list);
        EXPECT_LE(list.size(), CVarArchive::kMaxSize);
        if (!list.empty()) {
            EXPECT_EQ(list[0], "a");
        }
    }
}

TEST(VarArchive, TextsInARowKeepTheirUmlautsAndEndings) {
    // Five texts in a row: two Windows-1252 words, an empty text, 0x80 read back as €, and a last
    // text "tail" with no closing zero byte. The total is 6 + 1 + 9 + 6 + 4 = 26 bytes.
    const std::string bytes("Gr\xFC\xDF""e\0\0\x80 f\xE4llig\0plain\0tail", 26);
    auto archive = LoaderOf(bytes);
    std::vector<std::string> texts(5);
    for (std::string& text : texts) archive.ExchangeText(text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Grüße", "", "€ fällig", "plain", "tail"}));
    // The missing zero after "tail" still counts as consumed, so the position ends one past the
    // data.
    EXPECT_EQ(archive.GetPosition(), bytes.size() + 1);
}

TEST(VarArchive, TextWithoutZeroByteEndsAtTheRecordLimit) {
    const std::string bytes(CVarArchive::kMaxSize + 10, 'q');
    auto archive = LoaderOf(bytes);
    std::string text;
    archive.ExchangeText(text);
    EXPECT_EQ(text.size(), CVarArchive::kMaxSize);
    // Unlike the case above, a text cut at the limit does not move one past it: the position stops
    // at kMaxSize.
    EXPECT_EQ(archive.GetPosition(), CVarArchive::kMaxSize);
}

// A skipped text leaves the archive where loading it would have.
TEST(VarArchive, SkippingATextMovesLikeLoadingIt) {
    // The cases are mixed texts, a single zero byte, no bytes, and a text longer than the limit.
    // The four reads per case also step past the end of the shorter inputs.
    for (const std::string& bytes : {std::string("Gr\xFC\xDF""e\0\0plain\0tail", 18), std::string("\0", 1), std::string(),
                                     std::string(CVarArchive::kMaxSize + 10, 'q')}) {
        auto loading = LoaderOf(bytes);
        auto skipping = LoaderOf(bytes);
        for (int i = 0; i < 4; ++i) {
            std::string text;
            loading.ExchangeText(text);
            skipping.SkipText();
            EXPECT_EQ(skipping.GetPosition(), loading.GetPosition()) << bytes.size() << " bytes, text " << i;
        }
    }
}

}  // namespace
}  // namespace orvalo
