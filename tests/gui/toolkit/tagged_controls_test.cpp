// Painting and behaviour of the owner-drawn controls of converted dialogs.

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QKeyEvent>

#include "core/app/command_images.h"
#include "gui/platform/recording_surface.h"
#include "gui/toolkit/bitmap_lists.h"
#include "gui/toolkit/my_tab_ctrl.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/new_check_box.h"
#include "gui/toolkit/simple_ctrls.h"
#include "gui/toolkit/text_wnd.h"
#include "gui/toolkit/widget_helpers.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

// Each test gets a fresh testutil::ProgramTheme member; expected colours are read back through
// GetThemeColor rather than written as numbers, so they follow whatever that theme sets.
class TaggedControlsTest : public ::testing::Test {
protected:
    testutil::ProgramTheme theme_;
};

// Returns the single recorded text operation; any other count is a non-fatal failure, and an empty
// recording yields a default DrawOp so later checks fail instead of calling front() on an empty
// list.
DrawOp OnlyText(const RecordingSurface& surface) {
    const auto texts = surface.OpsOf(DrawOpKind::Text);
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? DrawOp{} : texts.front();
}

// The face is a 5 by 5 rounded rectangle over the whole 75 by 23 client, and the text rectangle is
// inset 4 pixels each side (4 to 71). The raw text keeps the &, while the laid-out line drops it
// and records mnemonic 0, the index of the letter it marks.
TEST_F(TaggedControlsTest, PushButtonFaceFrameAndText) {
    CNewButtonCtrl2 button;
    button.resize(75, 23);
    button.SetCaption("&Abbrechen");
    RecordingSurface surface;
    button.Paint(surface);
    const DrawOp face = surface.OpsOf(DrawOpKind::RoundRect).at(0);
    EXPECT_EQ(face.rect, (PxRect{0, 0, 75, 23}));
    EXPECT_EQ(face.corner, (PxSize{5, 5}));
    EXPECT_EQ(*face.fill, GetThemeColor(20));
    EXPECT_EQ(face.outline->colour, GetThemeColor(25));
    const DrawOp text = OnlyText(surface);
    EXPECT_EQ(text.text, "&Abbrechen");
    EXPECT_EQ(text.lines.at(0).text, "Abbrechen");
    EXPECT_EQ(text.lines.at(0).mnemonic, 0);
    EXPECT_EQ(text.rect, (PxRect{4, 0, 71, 23}));
    EXPECT_EQ(text.flags & (kTextCenter | kTextVCenter | kTextSingleLine), kTextCenter | kTextVCenter | kTextSingleLine);
    EXPECT_EQ(text.font, FontSpec::Of("Ms Shell Dlg", 8));
    EXPECT_EQ(text.colour, GetThemeColor(21));

    // Disabling moves fill, outline and text to theme slots 23, 22 and 24.
    button.setEnabled(false);
    RecordingSurface disabled;
    button.Paint(disabled);
    EXPECT_EQ(*disabled.OpsOf(DrawOpKind::RoundRect).at(0).fill, GetThemeColor(23));
    EXPECT_EQ(disabled.OpsOf(DrawOpKind::RoundRect).at(0).outline->colour, GetThemeColor(22));
    EXPECT_EQ(OnlyText(disabled).colour, GetThemeColor(24));

    // SetStyleLevel is a free function, so the level is not held by the button; level 1 replaces
    // the rounded face with one square frame and switches the text face to Ms Sans Serif.
    SetStyleLevel(1);
    RecordingSurface square;
    button.Paint(square);
    EXPECT_TRUE(square.OpsOf(DrawOpKind::RoundRect).empty());
    EXPECT_EQ(square.OpsOf(DrawOpKind::Frame).size(), 1u);
    EXPECT_EQ(OnlyText(square).font.face, "Ms Sans Serif");
}

// Prefix tags are consumed before drawing: <left> clears centring and <big><b> give a 10 point,
// weight 700 font.
TEST_F(TaggedControlsTest, PushButtonPrefixesHoverAndCommandImage) {
    CNewButtonCtrl2 button;
    button.resize(120, 23);
    button.SetCaption("<left><big><b>Wartung");
    RecordingSurface prefixed;
    button.Paint(prefixed);
    const DrawOp text = OnlyText(prefixed);
    EXPECT_EQ(text.text, "Wartung");
    EXPECT_EQ(text.flags & kTextCenter, 0);
    EXPECT_EQ(text.font, FontSpec::Of("Ms Shell Dlg", 10, 700));

    // The pointer over the button: two rings inside the frame and the hover text colour.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers the enter event at once, so IsHovered is true without running the event
    // loop.
    QApplication::sendEvent(&button, &enter);
    ASSERT_TRUE(button.IsHovered());
    RecordingSurface hovered;
    button.Paint(hovered);
    const auto rings = hovered.OpsOf(DrawOpKind::RoundRect);
    // Hover adds two rings to the face: the first inset by 1 pixel in the hover colour, the second
    // in a blend of the hover and face colours.
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[1].rect, (PxRect{1, 1, 119, 22}));
    EXPECT_EQ(rings[1].outline->colour, GetThemeColor(26));
    EXPECT_EQ(rings[2].outline->colour, MixColours(GetThemeColor(26), GetThemeColor(20)));
    EXPECT_EQ(OnlyText(hovered).colour, GetThemeColor(27));

    // A command image: 4 pixels from the left with "<left>", the text moved 24 pixels right.
    button.SetCommandImage(7);
    RecordingSurface left;
    button.Paint(left);
    EXPECT_EQ(left.OpsOf(DrawOpKind::Image).at(0).rect.left, 4);
    EXPECT_EQ(left.OpsOf(DrawOpKind::Image).at(0).index, 7);
    EXPECT_EQ(OnlyText(left).rect.left, 4 + 24);

    // Centred text: the image 20 pixels left of the text.
    button.SetCaption("Monat");
    RecordingSurface centred;
    button.Paint(centred);
    const DrawOp centredText = OnlyText(centred);
    EXPECT_EQ(centred.OpsOf(DrawOpKind::Image).at(0).rect.left, centredText.lines.at(0).x - 20);
}

TEST_F(TaggedControlsTest, LinkStyleButtonIsBoldUnderlinedTextOnThePanel) {
    CNewButtonCtrl2 button;
    button.resize(80, 20);
    button.SetCaption("Mehr");
    // The link look paints no rounded face; it fills with the colour passed to SetLook and draws
    // the text bold and underlined in the theme's link colour.
    button.SetLook(ButtonLook::Link, Rgb(1, 2, 3));
    RecordingSurface surface;
    button.Paint(surface);
    EXPECT_TRUE(surface.OpsOf(DrawOpKind::RoundRect).empty());
    EXPECT_EQ(surface.OpsOf(DrawOpKind::Fill).at(0).colour, Rgb(1, 2, 3));
    const DrawOp text = OnlyText(surface);
    EXPECT_TRUE(text.font.IsBold());
    EXPECT_TRUE(text.font.underline);
    EXPECT_EQ(text.colour, GetThemeColor(kThemeLink));
}

TEST_F(TaggedControlsTest, CheckBoxDrawsTheImageOfItsStateAndTheCaptionBeside) {
    CNewCheckBox box;
    box.resize(150, 16);
    box.SetCaption("Termin ist erledigt");
    box.SetColors(Rgb(255, 255, 255), Rgb(0, 0, 0));
    // State 1 draws image 1 at the left edge and the caption starts 20 pixels in.
    box.SetState(1);
    RecordingSurface surface;
    box.Paint(surface);
    EXPECT_EQ(surface.OpsOf(DrawOpKind::Image).at(0).index, 1);
    EXPECT_EQ(surface.OpsOf(DrawOpKind::Image).at(0).rect.left, 0);
    EXPECT_EQ(OnlyText(surface).rect.left, 20);

    box.setEnabled(false);
    // Disabled with state 2 the box draws image 5, and the text takes the same disabled colour as
    // the buttons.
    box.SetState(2);
    RecordingSurface disabled;
    box.Paint(disabled);
    EXPECT_EQ(disabled.OpsOf(DrawOpKind::Image).at(0).index, 5);
    EXPECT_EQ(OnlyText(disabled).colour, GetThemeColor(24));
}

TEST_F(TaggedControlsTest, TabsStandOnTheBottomFromSixteenPixelsAndReportAChange) {
    CMyTabCtrl tabs;
    tabs.resize(300, 26);
    // SetTabs splits on |; tabs start at x 16 and sit in the bottom 22 pixels of the 26-pixel
    // control. Terminliste has 11 characters, so the first tab runs from 16 to 16 + 66 + 20 = 102
    // and the second begins there.
    tabs.SetTabs("Terminliste|Suchen");
    tabs.SetColors(Rgb(255, 255, 255), Rgb(0, 0, 0));
    RecordingSurface surface;
    tabs.Paint(surface);
    const std::vector<PxRect>& rects = tabs.TabRects();
    ASSERT_EQ(rects.size(), 2u);
    // The recording surface's bold text: 6 pixels a character, 14 tall.
    EXPECT_EQ(rects[0], (PxRect{16, 26 - 22, 16 + 11 * 6 + 20, 26}));
    EXPECT_EQ(rects[1].left, rects[0].right);
    const auto texts = surface.OpsOf(DrawOpKind::Text);
    // Only the first, initially current tab is bold; the other is regular and drawn in theme slot
    // 57.
    EXPECT_TRUE(texts.at(0).font.IsBold());
    EXPECT_FALSE(texts.at(1).font.IsBold());
    EXPECT_EQ(texts.at(1).colour, GetThemeColor(57));

    std::vector<int> changes;
    QObject::connect(&tabs, &CMyTabCtrl::selectionChanged, [&](int index) { changes.push_back(index); });
    // A click on the tab that is already current emits nothing; a click on the other tab emits
    // selectionChanged once with its index and makes it current.
    testutil::Click(&tabs, QPoint(rects[0].left + 3, rects[0].top + 3));
    EXPECT_TRUE(changes.empty());
    testutil::Click(&tabs, QPoint(rects[1].left + 3, rects[1].top + 3));
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(tabs.GetCurSel(), 1);

    std::string many;
    // Builds 0|1|...|24, 25 names, of which SetTabs keeps 20.
    for (int i = 0; i < 25; ++i) many += (i ? "|" : "") + std::to_string(i);
    tabs.SetTabs(many);
    EXPECT_EQ(tabs.Tabs().size(), 20u);
}

TEST_F(TaggedControlsTest, LinesAndValueFields) {
    CLineCtrl line;
    line.resize(100, 6);
    line.SetColors(Rgb(255, 255, 255), GetThemeColor(kThemeRule));
    RecordingSurface surface;
    line.Paint(surface);
    const DrawOp rule = surface.OpsOf(DrawOpKind::Line).at(0);
    // The line runs across the full width at half of the 6-pixel height, y 3, in the second colour
    // given to SetColors.
    EXPECT_EQ(rule.from, (PxPoint{0, 3}));
    EXPECT_EQ(rule.to, (PxPoint{100, 3}));
    EXPECT_EQ(rule.pen.colour, GetThemeColor(kThemeRule));

    // FormatAmount always shows two decimals and FormatWhole drops the fraction, 2.5 giving 2.
    // FormatBytes steps up a unit per 1024: 3072 shows as whole KB, while MB and GB show two
    // decimals.
    EXPECT_EQ(CTextWnd::FormatNumber(-12), "-12");
    EXPECT_EQ(CTextWnd::FormatAmount(2.5), "2.50");
    EXPECT_EQ(CTextWnd::FormatWhole(2.5), "2");
    EXPECT_EQ(CTextWnd::FormatBytes(512), "512 Bytes");
    EXPECT_EQ(CTextWnd::FormatBytes(3 * 1024), "3 KB");
    EXPECT_EQ(CTextWnd::FormatBytes(1.5 * 1024 * 1024), "1.50 MB");
    EXPECT_EQ(CTextWnd::FormatBytes(2.0 * 1024 * 1024 * 1024), "2.00 GB");

    CTextWnd field;
    field.resize(100, 20);
    field.SetText("Wert");
    // With a border the text rectangle is inset 3 pixels horizontally and 1 vertically from the
    // 100 by 20 client, and one frame is drawn.
    field.SetBorder(true);
    RecordingSurface fieldSurface;
    field.Paint(fieldSurface);
    EXPECT_EQ(OnlyText(fieldSurface).rect, (PxRect{3, 1, 97, 19}));
    EXPECT_EQ(fieldSurface.OpsOf(DrawOpKind::Frame).size(), 1u);
}

TEST_F(TaggedControlsTest, ImageListItemsDropTheirTagsSoLettersFindThem) {
    // A trailing <n> is removed too; with <tab> first, the <b> after it is not taken as bold.
    const BitmapItemText parsed = ParseBitmapItemText("<b><tab>Berlin<n>");
    EXPECT_EQ(parsed.text, "Berlin");
    EXPECT_TRUE(parsed.bold);
    EXPECT_TRUE(parsed.indented);
    EXPECT_FALSE(ParseBitmapItemText("<tab><b>x").bold);

    CBitmapCombo combo;
    // AddItem takes the tagged text, an image index and a value stored under kItemValueRole; the
    // item text kept is the stripped one.
    combo.AddItem("<b>Alle Gruppen", 0, 100);
    combo.AddItem("<tab>Arbeit", 1, 101);
    combo.AddItem("<tab>Besuch<n>", 2, 102);
    EXPECT_EQ(combo.itemText(2).toStdString(), "Besuch");
    EXPECT_EQ(combo.itemData(2, kItemValueRole).toInt(), 102);
    EXPECT_EQ(combo.ItemImage(1), 1);
    combo.setCurrentIndex(0);
    // Besuch at index 2 is the only stripped text starting with B, while every stored raw text
    // starts with a tag, so the letter search has to use the stripped text to land on 2.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(&combo, &letter);
    EXPECT_EQ(combo.currentIndex(), 2);
}

}  // namespace
}  // namespace orvalo
