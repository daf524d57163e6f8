// The rows of the markup tables as the drawing surface receives them.

#include "gui/toolkit/list_row_paint.h"

#include <gtest/gtest.h>

#include "gui/platform/recording_surface.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// The group and selection colours are all distinct, so each test can tell which pair a row was
// painted with.
MarkupRowColours Colours() {
    MarkupRowColours colours;
    colours.groupBack = {10, 20, 30};
    colours.groupText = {200, 210, 220};
    colours.selectionBack = {51, 102, 204};
    colours.selectionText = {250, 250, 250};
    return colours;
}

// A row at y 40..58 with columns 0..100 (16-pixel icon place), 100..200 and 200..300.
ListRowPaint Row(std::vector<std::string> texts, const ImageStrip* images = nullptr) {
    ListRowPaint row;
    // Row index 3 is odd, which the big-list test relies on for the odd-row stripe colour.
    row.row = 3;
    row.bounds = {0, 40, 300, 58};
    // The client reaches 320, past the row's 300, so fills that span the client can be told apart
    // from those that span the row.
    row.clientRight = 320;
    row.images = images;
    for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
        ListCellBox cell;
        cell.text = texts[static_cast<std::size_t>(column)];
        cell.label = {column * 100, 40, column * 100 + 100, 58};
        // Column 0 keeps 0..16 for its icon, just inside the row's height, and its text label
        // starts after it at 16.
        if (column == 0) {
            cell.icon = {0, 41, 16, 57};
            cell.label.left = 16;
        }
        row.cells.push_back(cell);
    }
    return row;
}

class ListRowPaintTest : public ::testing::Test {
protected:
    testutil::ProgramTheme theme_;
    RecordingSurface surface_;
    // The 48-pixel-wide blue bitmap is cut into 16-pixel images, which the row tests select by
    // index.
    ImageStrip images_{Bitmap(48, 16, 1.0, Rgb(0, 0, 255)), 16};
};

TEST_F(ListRowPaintTest, NormalCellsReadTheirPrefixes) {
    struct Case {
        const char* name;
        const char* cell;
        const char* shown;
        Rgb colour;
        bool bold;
        PxRect box;  // where the text goes in column 1
    };
    // Text is drawn with a blank on each side inside the label inset by 3 (103..197), and "<tab>"
    // moves it 20 further. Prefixes count only in the order bold then colour, so "<red><b>" leaves
    // "<b>" as text and not bold. "<icon>" with no image strip, and typed markup, stay text.
    // Escapes are decoded.
    const Case cases[] = {
        {"plain", "Arzt", " Arzt ", kBlack, false, {103, 40, 197, 58}},
        {"bold red", "<b><red>Arzt", " Arzt ", kCellRed, true, {103, 40, 197, 58}},
        {"indented green", "<tab><green>ok", " ok ", kCellGreen, false, {123, 40, 197, 58}},
        {"prefixes out of order are text", "<red><b>x", " <b>x ", kCellRed, false, {103, 40, 197, 58}},
        {"icons without an image stay text", "<icon>3", " <icon>3 ", kBlack, false, {103, 40, 197, 58}},
        {"typed markup is text", "a < b & <b>c</b>", " a < b & <b>c</b> ", kBlack, false, {103, 40, 197, 58}},
        {"escaped typed text shows as typed", "<red>&lt;b&gt;Arzt &amp; Co", " <b>Arzt & Co ", kCellRed, false,
         {103, 40, 197, 58}},
    };
    for (const Case& c : cases) {
        surface_.Clear();
        PaintMarkupListRow(surface_, Row({"Datum", c.cell}), Colours());
        const DrawOp* text = surface_.FindText(c.shown);
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_EQ(text->colour, c.colour) << c.name;
        EXPECT_EQ(text->font.IsBold(), c.bold) << c.name;
        EXPECT_EQ(text->rect, c.box) << c.name;
        EXPECT_EQ(text->flags, kTextLeft | kTextSingleLine | kTextVCenter | kTextEndEllipsis | kTextNoPrefix) << c.name;
    }
}

TEST_F(ListRowPaintTest, IndentedFirstCellMovesImageAndText) {
    // With an image set on an indented first cell, the image moves to the label's left at 16
    // instead of the icon place at 0.
    ListRowPaint row = Row({"<tab>Unterpunkt"}, &images_);
    row.cells[0].image = 2;
    PaintMarkupListRow(surface_, row, Colours());
    const auto images = surface_.OpsOf(DrawOpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].index, 2);
    EXPECT_EQ(images[0].rect.left, 16);  // at the label's left, not the icon place
    EXPECT_EQ(surface_.FindText(" Unterpunkt ")->rect, (PxRect{36, 40, 100, 58}));
}

TEST_F(ListRowPaintTest, BarsAndIcons) {
    struct Case {
        const char* name;
        const char* cell;
        PxRect bar;
        Rgb colour;
    };
    // Column 1's text box is 103..197: 94 pixels wide.
    const Case cases[] = {
        {"negative: red, 30 per cent", "<proz>-30", {103, 42, 103 + 28, 56}, kBarNegative},
        {"zero: green, at least 5", "<proz>0", {103, 42, 108, 56}, kBarPositive},
        {"over 100: the box less 2", "<proz>250", {103, 42, 103 + 92, 56}, kBarPositive},
    };
    for (const Case& c : cases) {
        surface_.Clear();
        PaintMarkupListRow(surface_, Row({"x", c.cell}), Colours());
        const auto fills = surface_.OpsOf(DrawOpKind::Fill);
        ASSERT_FALSE(fills.empty()) << c.name;
        EXPECT_EQ(fills.back().rect, c.bar) << c.name;
        EXPECT_EQ(fills.back().colour, c.colour) << c.name;
        // A bar cell draws no text, so only column 0's text is recorded.
        EXPECT_EQ(surface_.Texts(), std::vector<std::string>{" x "}) << c.name;  // no text in the bar cell
    }

    surface_.Clear();
    // "<icon>3" draws the cell's image three times, 16 pixels apart, starting at the text box's
    // left.
    ListRowPaint row = Row({"x", "<icon>3"}, &images_);
    row.cells[1].image = 1;
    PaintMarkupListRow(surface_, row, Colours());
    const auto images = surface_.OpsOf(DrawOpKind::Image);
    ASSERT_EQ(images.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(images[static_cast<std::size_t>(i)].rect.left, 103 + 16 * i);
        EXPECT_EQ(images[static_cast<std::size_t>(i)].index, 1);
    }
}

TEST_F(ListRowPaintTest, GroupSubGroupAndSeparatorRows) {
    // A group row draws only its first cell, bold and in the group text colour, across 16..300.
    // Its last fill is the group background.
    PaintMarkupListRow(surface_, Row({"<group>Arbeit", "ignored"}), Colours());
    const DrawOp* group = surface_.FindText(" Arbeit ");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->font.IsBold());
    EXPECT_EQ(group->colour, Colours().groupText);
    EXPECT_EQ(group->rect, (PxRect{16, 40, 300, 58}));
    EXPECT_EQ(surface_.FindText(" ignored "), nullptr);
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Fill).back().colour, Colours().groupBack);

    surface_.Clear();
    PaintMarkupListRow(surface_, Row({"<subgroup>Team"}), Colours());
    const DrawOp* sub = surface_.FindText(" Team ");
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->font.IsBold());
    EXPECT_EQ(sub->colour, kBlack);

    surface_.Clear();
    // "<line>" in the first cell draws one line in the group background colour through the row's
    // middle, (40 + 58) / 2 = 49, from 17 to 300, and draws no text.
    ListRowPaint separator = Row({"<line>", "x"});
    PaintMarkupListRow(surface_, separator, Colours());
    const auto lines = surface_.OpsOf(DrawOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (PxPoint{17, 49}));
    EXPECT_EQ(lines[0].to, (PxPoint{300, 49}));
    EXPECT_EQ(lines[0].pen.colour, Colours().groupBack);
    EXPECT_TRUE(surface_.Texts().empty());
}

TEST_F(ListRowPaintTest, SelectedRowUsesTheSelectionColours) {
    // Selection colours replace the group ones for both the text and the background.
    ListRowPaint row = Row({"<group>Arbeit"});
    row.selected = true;
    PaintMarkupListRow(surface_, row, Colours());
    EXPECT_EQ(surface_.FindText(" Arbeit ")->colour, Colours().selectionText);
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Fill).back().colour, Colours().selectionBack);
}

TEST_F(ListRowPaintTest, ColorRowDrawsTheSwatchAndDottedRule) {
    const Rgb colour{255, 128, 0};
    // A colour row fills white first, then draws a 12×12 swatch in the given colour at 2..14 with
    // a black frame. Its text is escape-decoded but gets no styling from "<b>", and it fills the
    // full label 100..200 without inset.
    PaintColorListRow(surface_, Row({"12.06.2008", "Zahnarzt &lt;b&gt;nicht&lt;/b&gt; vergessen"}), colour, {1, 2, 3});
    const auto fills = surface_.OpsOf(DrawOpKind::Fill);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].colour, kWhite);
    EXPECT_EQ(fills[1].rect, (PxRect{2, 43, 14, 55}));
    EXPECT_EQ(fills[1].colour, colour);
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Frame).at(0).pen.colour, kBlack);
    const DrawOp* typed = surface_.FindText(" Zahnarzt <b>nicht</b> vergessen ");
    ASSERT_NE(typed, nullptr);
    EXPECT_FALSE(typed->font.IsBold());
    EXPECT_EQ(typed->rect, (PxRect{100, 40, 200, 58}));

    surface_.Clear();
    ListRowPaint selected = Row({"<line>", "x"});
    selected.selected = true;
    // When the row is selected, the last argument becomes the background fill, and the separator
    // is dotted and starts at 16.
    PaintColorListRow(surface_, selected, colour, {1, 2, 3});
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Fill).at(0).colour, Rgb(1, 2, 3));
    const auto lines = surface_.OpsOf(DrawOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.style, PenStyle::Dotted);
    EXPECT_EQ(lines[0].from, (PxPoint{16, 49}));
}

TEST_F(ListRowPaintTest, BigRowStripesIconAndTwoLines) {
    ListRowPaint row = Row({"Aufgabe", "<red>Zeile 1\n<red>Zeile 2\nZeile 3"});
    row.bounds = {0, 72, 300, 108};
    for (ListCellBox& cell : row.cells) cell.label.top = 72, cell.label.bottom = 108;
    ImageStrip icons(Bitmap(64, 32), 32);
    // The 64×32 strip gives 32-pixel icons, and index 1 is drawn 2 in from the row's left and top.
    PaintBigListRow(surface_, row, &icons, 1, {9, 9, 9});
    const auto fills = surface_.OpsOf(DrawOpKind::Fill);
    ASSERT_FALSE(fills.empty());
    // Row 3 is odd, so the big row gets the odd stripe colour across the whole client, to 320.
    EXPECT_EQ(fills[0].colour, kBigOddRow);  // row 3
    EXPECT_EQ(fills[0].rect, (PxRect{0, 72, 320, 108}));
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Image).at(0).rect.left, 2);
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Image).at(0).rect.top, 74);
    const DrawOp* aufgabe = surface_.FindText("Aufgabe");
    ASSERT_NE(aufgabe, nullptr);
    EXPECT_EQ(aufgabe->rect.left, 44);  // 40 for the picture, 4 inside
    const DrawOp* first = surface_.FindText("Zeile 1");
    const DrawOp* second = surface_.FindText("Zeile 2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each cell line keeps its own colour prefix. Only two lines are shown, and the third is never
    // drawn.
    EXPECT_EQ(second->rect.top - first->rect.top, kBigSecondLineOffset);
    EXPECT_EQ(second->colour, kCellRed);
    EXPECT_EQ(surface_.FindText("Zeile 3"), nullptr);
    const auto lines = surface_.OpsOf(DrawOpKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The row's rule sits on its last pixel row, 108 - 1.
    EXPECT_EQ(lines[0].from, (PxPoint{0, 107}));
    EXPECT_EQ(lines[0].pen.colour, kBigRowRule);

    surface_.Clear();
    // With 36-high rows starting at row 4, the 100..180 area gives three stripes: even row 4 in
    // white, odd row 5 at 136..172, then the partial row up to 180.
    PaintBigListStripes(surface_, {0, 100, 50, 180}, 4);
    const auto stripes = surface_.OpsOf(DrawOpKind::Fill);
    ASSERT_EQ(stripes.size(), 3u);
    EXPECT_EQ(stripes[0].colour, kWhite);
    EXPECT_EQ(stripes[1].colour, kBigOddRow);
    EXPECT_EQ(stripes[1].rect, (PxRect{0, 136, 50, 172}));
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Line).at(0).pen.colour, kBigStripeRule);
}

TEST_F(ListRowPaintTest, FlowRowFlowsItsCellsInTheirLabels) {
    ListRowPaint row = Row({"<b>Name</b>", "Seite <link>2</link>"});
    row.bounds = {0, 40, 300, 74};
    for (ListCellBox& cell : row.cells) cell.label.top = 40, cell.label.bottom = 74;
    // The row background is filled over the row bounds first. Each cell is then flowed inside its
    // own label, with the link colour passed in.
    PaintFlowListRow(surface_, row, Colours(), Rgb(0, 0, 255));
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Fill).at(0).rect, row.bounds);
    const DrawOp* name = surface_.FindText("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->font.IsBold());
    EXPECT_GE(name->rect.left, 16);
    const DrawOp* link = surface_.FindText("2");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->colour, Rgb(0, 0, 255));
    EXPECT_TRUE(link->font.underline);
    // The link cell is column 1, so its words start at or after that label's left, 100.
    EXPECT_GE(link->rect.left, 100);
}

}  // namespace
}  // namespace orvalo
