/*
 * Checks LayoutText, which breaks a string into positioned lines inside a box, given flags, a line
 * height and a width function. FiveEach makes every byte 5 pixels wide so positions can be worked
 * out by hand. The tests cover single-line alignment, greedy word wrap with hard breaks, the end
 * ellipsis, ampersand mnemonics and empty text.
 */
#include "gui/platform/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvalo {
namespace {

// Every byte 5 pixels wide: easy arithmetic for the expectations.
int FiveEach(std::string_view text) { return static_cast<int>(text.size()) * 5; }

TEST(TextLayoutTest, SingleLineAlignments) {
    // The box is 100 × 40, "abcd" is 20 wide and lines are 13 high. So centre x = 10 + 40 = 50,
    // right x = 90, vertical centre y = 20 + 27 / 2 = 33 (truncated) and bottom y = 47.
    const PxRect box{10, 20, 110, 60};
    struct Case {
        const char* name;
        int flags;
        int x;
        int y;
    };
    const Case cases[] = {
        {"left top", kTextSingleLine, 10, 20},
        {"centre", kTextSingleLine | kTextCenter, 10 + (100 - 20) / 2, 20},
        {"right", kTextSingleLine | kTextRight, 110 - 20, 20},
        {"vertical centre", kTextSingleLine | kTextVCenter, 10, 20 + (40 - 13) / 2},
        {"bottom", kTextSingleLine | kTextBottom, 10, 60 - 13},
    };
    for (const Case& c : cases) {
        const TextLayout layout = LayoutText("abcd", box, c.flags, 13, FiveEach);
        ASSERT_EQ(layout.lines.size(), 1u) << c.name;
        EXPECT_EQ(layout.lines[0].x, c.x) << c.name;
        EXPECT_EQ(layout.lines[0].y, c.y) << c.name;
        EXPECT_EQ(layout.height, 13) << c.name;
    }
}

}  // namespace
}  // namespace orvalo

namespace orvalo {
namespace {

// Collects only the text of each line, for comparing whole layouts at once.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLine& line : layout.lines) texts.push_back(line.text);
    return texts;
}

TEST(TextLayoutTest, WordBreakFillsLinesGreedilyAndKeepsHardBreaks) {
    // 40 pixels hold 8 characters.
    const TextLayout layout = LayoutText("eins zwei drei\nvier  fünfsechssieben x", {0, 0, 40, 100},
                                         kTextWordBreak, 10, FiveEach);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"eins", "zwei", "drei", "vier", "fünfsechssieben", "x"}));
    EXPECT_EQ(layout.lines[4].y, 40);
    EXPECT_EQ(layout.height, 60);
    EXPECT_EQ(layout.bounds, (PxRect{0, 0, 80, 60}));  // the long word sticks out; it is never split
}

TEST(TextLayoutTest, VerticalAlignmentOnlyForSingleLines) {
    // Without kTextSingleLine, the VCenter and Bottom flags are ignored: lines start at the top,
    // 10 pixels apart.
    const TextLayout layout = LayoutText("a\nb", {0, 0, 50, 100}, kTextVCenter | kTextBottom, 10, FiveEach);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].y, 0);
    EXPECT_EQ(layout.lines[1].y, 10);
    // In single-line mode, CR and LF each become a blank instead of a break.
    const TextLayout single = LayoutText("a\r\nb", {0, 0, 50, 100}, kTextSingleLine, 10, FiveEach);
    EXPECT_EQ(LineTexts(single), (std::vector<std::string>{"a  b"}));
}

TEST(TextLayoutTest, EndEllipsisCutsAtCharacterBoundaries) {
    // Text is cut until it plus "..." fits. 40 pixels hold 8 bytes, which leaves "Gebur" and the
    // dots.
    const TextLayout layout =
        LayoutText("Geburtstag", {0, 0, 40, 20}, kTextSingleLine | kTextEndEllipsis, 10, FiveEach);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"Gebur..."}));
    // Measured by code points, 30 pixels hold 6, so "Grü..." keeps the umlaut whole.
    const TextLayout umlaut =
        LayoutText("Grüße aus Köln", {0, 0, 30, 20}, kTextSingleLine | kTextEndEllipsis, 10,
                   [](std::string_view t) { return CodePointCount(t) * 5; });
    EXPECT_EQ(LineTexts(umlaut), (std::vector<std::string>{"Grü..."}));
    // When not even the dots fit in 5 pixels, the line is still "...".
    const TextLayout tiny = LayoutText("abc", {0, 0, 5, 20}, kTextSingleLine | kTextEndEllipsis, 10, FiveEach);
    EXPECT_EQ(LineTexts(tiny), (std::vector<std::string>{"..."}));
}

TEST(TextLayoutTest, PrefixesUnderlineUnlessSwitchedOff) {
    // A single & marks the next character and is dropped, && gives a literal &, and a trailing &
    // disappears. Mnemonic 0 is the index of D.
    const TextLayout prefixed = LayoutText("&Datei && mehr&", {0, 0, 200, 20}, kTextSingleLine, 10, FiveEach);
    ASSERT_EQ(prefixed.lines.size(), 1u);
    EXPECT_EQ(prefixed.lines[0].text, "Datei & mehr");
    EXPECT_EQ(prefixed.lines[0].mnemonic, 0);
    const TextLayout plain =
        LayoutText("&Datei && mehr", {0, 0, 200, 20}, kTextSingleLine | kTextNoPrefix, 10, FiveEach);
    EXPECT_EQ(plain.lines[0].text, "&Datei && mehr");
    EXPECT_EQ(plain.lines[0].mnemonic, -1);
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
    // Empty text gives no lines and collapses the bounds onto the box's top-left corner.
    const TextLayout layout = LayoutText("", {5, 5, 50, 50}, kTextSingleLine, 10, FiveEach);
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(layout.height, 0);
    EXPECT_EQ(layout.bounds, (PxRect{5, 5, 5, 5}));
}

}  // namespace
}  // namespace orvalo
