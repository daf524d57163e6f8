/*
 * Checks how the attribute-cell and flowing-cell renderers turn inline markup into the text
 * operations a RecordingSurface records. An attribute cell is expected to produce one text op that
 * carries the combined attributes of all its tags, while a flowing cell lays its words out
 * separately on lines, colours them by tag and reports where its link lies. Every case reads the
 * recorded ops back and compares text, colour, font, rectangle and flags.
 */
#include "gui/toolkit/cell_render.h"

#include <gtest/gtest.h>

#include "gui/platform/recording_surface.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

class CellRenderTest : public ::testing::Test {
protected:
    testutil::ProgramTheme theme_;
    RecordingSurface surface_;
};

TEST_F(CellRenderTest, AttributeCellDrawsAllWordsOnceWithTheCellsAttributes) {
    struct Case {
        const char* name;
        const char* cell;
        const char* text;
        Rgb colour;
        bool bold, underline, strikeout;
        int points;
    };
    const Case cases[] = {
        {"grey and struck out", "<gray><strikeout>Abgesagt", "Abgesagt", {128, 128, 128}, false, false, true, 8},
        {"bold in the middle makes all bold", "Termin <b>wichtig", "Termin wichtig", {0, 0, 0}, true, false, false, 8},
        {"link", "<link>Seite 2", "Seite 2", GetThemeColor(kThemeLink), false, true, false, 8},
        {"later colours win", "<red>a<green>b", "ab", {0, 144, 32}, false, false, false, 8},
        {"big and red", "<big><red>Heute", "Heute", {192, 0, 0}, false, false, false, 10},
        {"unknown tags become words", "<i>x", "(error: unknown token \"<i>\")x", {0, 0, 0}, false, false, false, 8},
    };
    for (const Case& c : cases) {
        // Clearing before each render makes OpsOf see only this case's ops, so the size check of 1
        // holds for every row.
        surface_.Clear();
        // The cell rect is 10..110 by 20..40, which is where the expected text box below comes
        // from.
        RenderAttributeCell(surface_, {10, 20, 110, 40}, c.cell, kTextSingleLine | kTextVCenter);
        const auto texts = surface_.OpsOf(DrawOpKind::Text);
        ASSERT_EQ(texts.size(), 1u) << c.name;
        const DrawOp& op = texts[0];
        EXPECT_EQ(op.text, c.text) << c.name;
        EXPECT_EQ(op.colour, c.colour) << c.name;
        EXPECT_EQ(op.font.IsBold(), c.bold) << c.name;
        EXPECT_EQ(op.font.underline, c.underline) << c.name;
        EXPECT_EQ(op.font.strikeout, c.strikeout) << c.name;
        EXPECT_EQ(op.font.points, c.points) << c.name;
        EXPECT_EQ(op.font.face, "MS Sans Serif") << c.name;
        // The text box is the cell inset by 4 on each side (14..106). Its top is 22 for an 8-point
        // font but 20 for the 10-point "<big>" case.
        EXPECT_EQ(op.rect, (PxRect{14, c.points == 8 ? 22 : 20, 106, 40})) << c.name;
        // The renderer adds kTextNoPrefix to the flags it was given, so an '&' in a cell never
        // turns into a mnemonic.
        EXPECT_EQ(op.flags, kTextSingleLine | kTextVCenter | kTextNoPrefix) << c.name;
    }
}

TEST_F(CellRenderTest, FlowingCellCentresTwoLinesAndColoursWords) {
    // Lines are 13 high (8 points): two lines in 40 pixels start at (40 - 26) / 2.
    const FlowLayout layout =
        RenderFlowingCell(surface_, {0, 100, 100, 140}, "<b>Name</b><br><gray>Zusatz <link>mehr</link>", {});
    const DrawOp* name = surface_.FindText("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->font.IsBold());
    EXPECT_EQ(name->font.face, "MS Sans Serif");
    // Two 13-high lines in 40 pixels start 7 down, at 107, and each word box sits 2 lower, giving
    // 109..122. Its right edge is the cell inset by 4, at 96.
    EXPECT_EQ(name->rect, (PxRect{4, 100 + 7 + 2, 96, 100 + 20 + 2}));
    const DrawOp* extra = surface_.FindText("Zusatz ");
    ASSERT_NE(extra, nullptr);
    // The second line starts one line height (13) below the first: 100 + 20, plus the same 2-pixel
    // offset.
    EXPECT_EQ(extra->rect.top, 100 + 20 + 2);
    EXPECT_EQ(extra->colour, kFlowCellGray);
    const DrawOp* more = surface_.FindText("mehr");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->colour, Rgb(0, 0, 255));
    EXPECT_TRUE(more->font.underline);
    EXPECT_TRUE(layout.link.present);
    // The link starts after the seven characters of "Zusatz " at 5 pixels each (35). "mehr" adds
    // 20 more.
    EXPECT_EQ(layout.link.startX, 4 + 35);
    EXPECT_EQ(layout.link.endX, 4 + 35 + 20);
}

TEST_F(CellRenderTest, FlowingCellAlignsEachLineAsAWhole) {
    struct Case {
        FlowAlign align;
        int left;
    };
    // "ab cd" is 25 pixels wide in a 92-wide area starting at 4. Centred it starts at 4 + 33 = 37,
    // and right-aligned it starts at 96 - 25 = 71.
    for (const Case& c : {Case{FlowAlign::Left, 4}, Case{FlowAlign::Center, 4 + (92 - 25) / 2}, Case{FlowAlign::Right, 96 - 25}}) {
        surface_.Clear();
        FlowCellStyle style;
        style.align = c.align;
        RenderFlowingCell(surface_, {0, 0, 100, 30}, "ab <red>cd", style);
        EXPECT_EQ(surface_.FindText("ab ")->rect.left, c.left);
        // "cd" follows "ab " (three characters, 15 pixels) on the same line whatever the
        // alignment, because the line moves as a whole.
        EXPECT_EQ(surface_.FindText("cd")->rect.left, c.left + 15);
        EXPECT_EQ(surface_.FindText("cd")->colour, kFlowCellRed);
    }
}

}  // namespace
}  // namespace orvalo
