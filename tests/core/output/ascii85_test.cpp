/*
 * Checks EncodeAscii85 against fixed rows. Every output ends with the "~>" terminator, even for no
 * input. A complete group of four zero bytes becomes the single letter z. A last group of n bytes
 * gives n + 1 characters.
 */
#include "core/output/ascii85.h"

#include <gtest/gtest.h>

namespace orvalo {
namespace {

struct Ascii85Case {
    const char* name;
    std::string bytes;
    std::string encoded;
};

class Ascii85Test : public ::testing::TestWithParam<Ascii85Case> {};

// Compares the whole encoded string, terminator included.
TEST_P(Ascii85Test, EncodesAsPdfReadersDecode) { EXPECT_EQ(EncodeAscii85(GetParam().bytes), GetParam().encoded); }

// "Man a" shows the tail rule: "Man " gives five characters and the single "a" two more.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ascii85Test,
    ::testing::Values(Ascii85Case{"Empty", "", "~>"},
                      Ascii85Case{"OneGroup", "Man ", "9jqo^~>"},
                      Ascii85Case{"ZeroGroupIsZ", std::string(4, '\0'), "z~>"},
                      // Only a complete group of zeros is shortened.
                      Ascii85Case{"ShortZeroGroupIsNot", std::string(3, '\0'), "!!!!~>"},
                      Ascii85Case{"LastGroupOfOne", "Man a", "9jqo^@/~>"},
                      Ascii85Case{"LastGroupOfThree", "sure", "F*2M7~>"},
                      Ascii85Case{"HighestGroup", "\xFF\xFF\xFF\xFF", "s8W-!~>"},
                      Ascii85Case{"ZeroBetweenGroups", std::string("Man ") + std::string(4, '\0') + "Man ",
                                  "9jqo^z9jqo^~>"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvalo
