/*
 * Checks two painting helpers against a RecordingSurface. FillGradient fills a rectangle row by
 * row from a top to a bottom colour after some solid top rows. DrawTextBox fills a background,
 * reads leading prefix tags from the text and draws it with the chosen font and format flags.
 * Fills reduces the recorded fill operations to rectangle and colour pairs so a whole sequence can
 * be compared in one EXPECT_EQ.
 */
#include "gui/toolkit/theme_paint.h"

#include <gtest/gtest.h>

#include "gui/platform/recording_surface.h"

namespace orvalo {
namespace {

struct Row {
    PxRect rect;
    Rgb colour;
    // The defaulted equality is what lets EXPECT_EQ compare whole vectors of rows.
    friend bool operator==(const Row&, const Row&) = default;
};

std::vector<Row> Fills(const RecordingSurface& surface) {
    std::vector<Row> rows;
    for (const DrawOp& op : surface.OpsOf(DrawOpKind::Fill)) rows.push_back({op.rect, op.colour});
    return rows;
}

TEST(FillGradientTest, SolidRowsThenBlendEndingInTheBottomColour) {
    RecordingSurface surface;
    // Six rows with solid 2 give one solid fill over rows 0 to 2, then three blended rows stepping
    // by quarters of the distance, the last forced to the bottom colour: red 100/4 = 25, blue 50/4
    // = 12.5 truncated to 12, then 50 and 25 at two quarters.
    FillGradient(surface, {0, 0, 10, 6}, Rgb(0, 0, 0), Rgb(100, 200, 50), 2);
    EXPECT_EQ(Fills(surface), (std::vector<Row>{{{0, 0, 10, 3}, {0, 0, 0}},
                                                {{0, 3, 10, 4}, {25, 50, 12}},
                                                {{0, 4, 10, 5}, {50, 100, 25}},
                                                {{0, 5, 10, 6}, {100, 200, 50}}}));
}

TEST(FillGradientTest, EdgeCases) {
    struct Case {
        const char* name;
        PxRect rect;
        Rgb top, bottom;
        int solid;
        std::vector<Row> rows;
    };
    // Darkening 255 to 0 over three rows gives 255 - 255/3 = 170 in the middle. A solid count
    // larger than the rectangle stops two rows short, here 3 solid rows then the bottom colour. A
    // single row is only the bottom colour, and a zero-height rectangle records no fills.
    const Case cases[] = {
        {"darkening truncates towards the top colour", {0, 0, 4, 3}, {255, 255, 255}, {0, 0, 0}, 0,
         {{{0, 0, 4, 1}, {255, 255, 255}}, {{0, 1, 4, 2}, {170, 170, 170}}, {{0, 2, 4, 3}, {0, 0, 0}}}},
        {"solid rows stop two rows short", {0, 0, 4, 4}, {10, 10, 10}, {30, 30, 30}, 100,
         {{{0, 0, 4, 3}, {10, 10, 10}}, {{0, 3, 4, 4}, {30, 30, 30}}}},
        {"one row is the bottom colour", {5, 5, 9, 6}, {10, 10, 10}, {30, 30, 30}, 0, {{{5, 5, 9, 6}, {30, 30, 30}}}},
        {"empty rectangle", {5, 5, 9, 5}, {10, 10, 10}, {30, 30, 30}, 0, {}},
    };
    for (const Case& c : cases) {
        RecordingSurface surface;
        FillGradient(surface, c.rect, c.top, c.bottom, c.solid);
        EXPECT_EQ(Fills(surface), c.rows) << c.name;
    }
}

// Only <b> followed by one alignment tag is read, in that order and case-sensitively; anything
// else stays in the text. An alignment tag replaces every alignment bit of the passed format, so
// <c> drops kTextVCenter, while plain text keeps the caller's kTextVCenter.
TEST(DrawTextBoxTest, PrefixTagsChooseBoldAndAlignment) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
        bool bold;
        int alignment;
    };
    const Case cases[] = {
        {"plain keeps the format", "Hallo", "Hallo", false, kTextVCenter},
        {"centred", "<c>Hallo", "Hallo", false, kTextCenter},
        {"right", "<r>Hallo", "Hallo", false, kTextRight},
        {"bold then right", "<b><r>Hallo", "Hallo", true, kTextRight},
        {"right then bold shows the tag", "<r><b>Hallo", "<b>Hallo", false, kTextRight},
        {"tags are matched as written", "<C>Hallo", "<C>Hallo", false, kTextVCenter},
    };
    constexpr int kAlignment = kTextCenter | kTextRight | kTextVCenter | kTextBottom;
    for (const Case& c : cases) {
        RecordingSurface surface;
        // The text is drawn in the second colour; the first colour is used for the background.
        DrawTextBox(surface, {0, 0, 100, 20}, c.text, Rgb(9, 9, 9), Rgb(1, 1, 1), kTextLeft | kTextVCenter);
        const auto texts = surface.OpsOf(DrawOpKind::Text);
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, c.shown) << c.name;
        EXPECT_EQ(texts[0].font.IsBold(), c.bold) << c.name;
        EXPECT_EQ(texts[0].flags & kAlignment, c.alignment) << c.name;
        EXPECT_EQ(texts[0].flags & (kTextSingleLine | kTextNoPrefix), kTextSingleLine | kTextNoPrefix) << c.name;
        EXPECT_EQ(texts[0].font.face, "Ms Sans Serif");
        EXPECT_EQ(texts[0].colour, Rgb(1, 1, 1));
    }
}

TEST(DrawTextBoxTest, LongTextWrapsAndRoundedBoxesKeepSquareLowerCorners) {
    RecordingSurface surface;
    DrawTextBox(surface, {0, 0, 100, 40}, "Ein Text, der nicht in eine Zeile passt", Rgb(9, 9, 9), Rgb(1, 1, 1),
                kTextLeft, 8, "Ms Sans Serif", nullptr, true);
    const auto rounds = surface.OpsOf(DrawOpKind::RoundRect);
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].corner, (PxSize{5, 5}));
    EXPECT_EQ(rounds[0].outline->colour, Rgb(9, 9, 9));
    EXPECT_EQ(*rounds[0].fill, Rgb(9, 9, 9));
    EXPECT_EQ(surface.OpsOf(DrawOpKind::Fill).at(0).rect, (PxRect{0, 6, 100, 40}));
    const DrawOp text = surface.OpsOf(DrawOpKind::Text).at(0);
    EXPECT_EQ(text.flags & (kTextSingleLine | kTextWordBreak), kTextWordBreak);
    EXPECT_GT(text.lines.size(), 1u);
}

TEST(DrawTextBoxTest, ShortTextWithALineFeedKeepsItsTwoLines) {
    RecordingSurface surface;
    // The line feed alone switches to word-break, although 400 pixels would hold both parts, and
    // the lines split at the feed.
    DrawTextBox(surface, {0, 0, 400, 40}, "Beginn:\nEnde:", Rgb(9, 9, 9), Rgb(1, 1, 1), kTextLeft);
    const DrawOp text = surface.OpsOf(DrawOpKind::Text).at(0);
    EXPECT_EQ(text.flags & (kTextSingleLine | kTextWordBreak), kTextWordBreak);
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_EQ(text.lines[0].text, "Beginn:");
    EXPECT_EQ(text.lines[1].text, "Ende:");
}

TEST(DrawTextBoxTest, OwnFontAndEmptyText) {
    RecordingSurface surface;
    const FontSpec own = FontSpec::Of("Arial", 10);
    // A supplied FontSpec sets face and size, yet the <b> tag still makes it bold.
    DrawTextBox(surface, {0, 0, 100, 20}, "<b>Kopf", Rgb(9, 9, 9), Rgb(1, 1, 1), kTextLeft, 8, "Ms Sans Serif", &own);
    const DrawOp text = surface.OpsOf(DrawOpKind::Text).at(0);
    EXPECT_EQ(text.font.face, "Arial");
    EXPECT_EQ(text.font.points, 10);
    EXPECT_TRUE(text.font.IsBold());

    RecordingSurface empty;
    // Text made only of tags still fills the background but records no text operation.
    DrawTextBox(empty, {0, 0, 100, 20}, "<b><c>", Rgb(9, 9, 9), Rgb(1, 1, 1), kTextLeft);
    EXPECT_EQ(empty.Ops().size(), 1u);
    EXPECT_EQ(empty.Ops()[0].kind, DrawOpKind::Fill);
}

}  // namespace
}  // namespace orvalo
