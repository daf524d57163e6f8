/*
 * Tests RenderLabel and HitLabelLink on a RecordingSurface: headings with a rule, bold link text,
 * wrapping, how styles nest, error words for unknown tags, disabled link colours and measure-only
 * rendering. The Render helper draws into a 200×40 rect by default, stores the returned height in
 * height_ and returns the layout used for link hit tests. The Text helper finds a recorded word
 * and falls back to an empty static op, so a missing word fails once instead of crashing the test.
 */
#include "gui/toolkit/label_render.h"

#include <gtest/gtest.h>

#include "core/util/string_table.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/recording_surface.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

// Recording metrics: an 8-point character is 5 wide (bold 6), a 10-point one
// 6 (bold 7); label lines are 16 high (10-point "Abq").
class LabelRenderTest : public ::testing::Test {
protected:
    FlowLayout Render(std::string_view text, PxRect rect = {0, 0, 200, 40}, LabelStyle style = DefaultLabelStyle()) {
        FlowLayout layout;
        // false means draw. Passing true only measures, as the last test shows.
        height_ = RenderLabel(surface_, rect, text, false, style, &layout);
        return layout;
    }
    const DrawOp& Text(std::string_view text) {
        const DrawOp* op = surface_.FindText(text);
        EXPECT_NE(op, nullptr) << text;
        static const DrawOp none;
        // The static empty op means the field checks that follow can run safely after the EXPECT
        // above has already failed.
        return op != nullptr ? *op : none;
    }

    testutil::ProgramTheme theme_;
    RecordingSurface surface_;
    int height_ = 0;
};

TEST_F(LabelRenderTest, BigBoldHeadingWithRule) {
    Render("<big><b>Programmoptionen<line>");
    const DrawOp& word = Text("Programmoptionen");
    EXPECT_EQ(word.font.points, 10);
    EXPECT_TRUE(word.font.IsBold());
    EXPECT_EQ(word.rect, (PxRect{4, 0, 196, 16}));  // big words sit on the line's top
    const auto lines = surface_.OpsOf(DrawOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The rule lies 2 below the 16-high line, at y 18, across the full width. The returned height,
    // 16 + 4, includes it.
    EXPECT_EQ(lines[0].from, (PxPoint{0, 18}));
    EXPECT_EQ(lines[0].to, (PxPoint{200, 18}));
    EXPECT_EQ(lines[0].pen.colour, GetThemeColor(kThemeRule));
    EXPECT_EQ(height_, 16 + 4);
}

TEST_F(LabelRenderTest, PageLinkOfTheStatusText) {
    const std::string text = FormatText(1093, 3, 7);
    ASSERT_EQ(text, "<b>Seite <link>3</link> von 7");
    const FlowLayout layout = Render(text);
    const DrawOp& page = Text("3");
    EXPECT_TRUE(page.font.underline);
    EXPECT_TRUE(page.font.IsBold());
    EXPECT_EQ(page.colour, GetThemeColor(kThemeLink));
    // "Seite " is six bold 8-point characters of 6 pixels, so "3" starts at 4 + 36 = 40.
    EXPECT_EQ(page.rect, (PxRect{40, 2, 196, 18}));
    for (const char* other : {"Seite ", "von ", "7"}) {
        EXPECT_FALSE(Text(other).font.underline) << other;
        EXPECT_EQ(Text(other).colour, Rgb(0, 0, 0)) << other;
    }
    const PxRect client{0, 0, 200, 40};
    EXPECT_TRUE(HitLabelLink(layout, client, {42, 8}));
    EXPECT_FALSE(HitLabelLink(layout, client, {30, 8}));
    // x 47 lies just past the 6-pixel "3", and y 17 lies outside the link's hit area even though
    // the drawn box reaches 18.
    EXPECT_FALSE(HitLabelLink(layout, client, {47, 8}));
    EXPECT_FALSE(HitLabelLink(layout, client, {42, 17}));
}

TEST_F(LabelRenderTest, LinkWrappedOntoTheNextLineIsHitOnBothLines) {
    // Inside 4..96: "Bitte lesen " ends at 64, "Sie " at 84; "hier" (20) moves down.
    const PxRect client{0, 0, 100, 60};
    const FlowLayout layout = Render("Bitte lesen <link>Sie hier</link> danach", client);
    EXPECT_EQ(Text("hier").rect.left, 4);
    EXPECT_EQ(Text("hier").rect.top, 16 + 2);
    struct Case {
        PxPoint at;
        bool hit;
    };
    // On the first line the hit area runs from the link start at 64 to past the inner edge (98
    // hits). On the second line it runs from the client's left (2 hits) to 24, where "hier" ends
    // (4 + 20).
    const Case cases[] = {
        {{70, 5}, true}, {{98, 5}, true}, {{60, 5}, false},    // rest of the first line
        {{2, 20}, true}, {{23, 20}, true}, {{24, 20}, false},  // start of the second line
        {{70, 40}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitLabelLink(layout, client, c.at), c.hit) << c.at.x << "," << c.at.y;
}

TEST_F(LabelRenderTest, BigKeepsUnderlineAndBoldOutlivesBig) {
    // "</big>" drops back to 8 points but leaves the underline on "B". "D" stays bold after the
    // big "C" ends.
    Render("<u><big>A</big>B</u> <b><big>C</big>D");
    EXPECT_TRUE(Text("A").font.underline);
    EXPECT_EQ(Text("A").font.points, 10);
    EXPECT_TRUE(Text("B").font.underline);
    EXPECT_EQ(Text("B").font.points, 8);
    EXPECT_TRUE(Text("D").font.IsBold());
    EXPECT_EQ(Text("D").font.points, 8);
}

TEST_F(LabelRenderTest, UnknownTagsShowAsErrorWords) {
    Render("<i>kursiv</i>");
    // A closing tag that is not known becomes an error word too, in order with the other words.
    EXPECT_EQ(surface_.Texts(),
              (std::vector<std::string>{"(error: unknown token \"<i>\")", "kursiv", "(error: unknown token \"</i>\")"}));
}

TEST_F(LabelRenderTest, WordsWrapOnlyWhenTheyFitALine) {
    // Inside 4..56 (52): "Anfang " 35; "Mitte" 25 wraps; the 60-wide word stays and is clipped.
    Render("Anfang Mitte<br>xxxxxxxxxxxx", {0, 0, 60, 80});
    // After the wrap, "Mitte" starts the second line at 16 + 2.
    EXPECT_EQ(Text("Mitte").rect.left, 4);
    EXPECT_EQ(Text("Mitte").rect.top, 18);
    // After "<br>" the over-long word starts the third line at 32 + 2, with its box clipped to
    // 4..56. The returned height counts 3 lines of 16, which is 48.
    EXPECT_EQ(Text("xxxxxxxxxxxx").rect, (PxRect{4, 34, 56, 50}));
    EXPECT_EQ(height_, 48);
}

TEST_F(LabelRenderTest, DisabledLinksTurnGreyFromStyleLevelThree) {
    LabelStyle style = DefaultLabelStyle();
    style.enabled = false;
    Render("<link>weiter</link>", {0, 0, 200, 20}, style);
    // Until style level 3, a disabled link keeps the normal link colour. From level 3 it uses
    // kDisabledLinkColour.
    EXPECT_EQ(Text("weiter").colour, GetThemeColor(kThemeLink));
    SetStyleLevel(3);
    surface_.Clear();
    Render("<link>weiter</link>", {0, 0, 200, 20}, style);
    EXPECT_EQ(Text("weiter").colour, kDisabledLinkColour);
}

TEST_F(LabelRenderTest, MeasuringDrawsNothingAndStrayEndsMakeNoLink) {
    // Measuring returns two 16-high lines (32) without recording any op.
    EXPECT_EQ(RenderLabel(surface_, {0, 0, 100, 40}, "eins<br>zwei", true, DefaultLabelStyle()), 32);
    EXPECT_TRUE(surface_.Ops().empty());
    // A "</link>" with no opening tag produces no link area, so no point hits.
    const FlowLayout layout = Render("ohne</link> Anfang");
    EXPECT_FALSE(HitLabelLink(layout, {0, 0, 200, 40}, {2, 2}));
}

}  // namespace
}  // namespace orvalo
