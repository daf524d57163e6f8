#include "gui/platform/text_layout.h"

#include <gtest/gtest.h>

namespace orvalo {
namespace {

// Every byte 5 pixels wide: easy arithmetic for the expectations.
int FiveEach(std::string_view text) { return static_cast<int>(text.size()) * 5; }

TEST(TextLayoutTest, SingleLineAlignments) {
    const PxRect box{10, 20, 110, 60};
    struct Case {
        const char* name;
        unsigned flags;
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
