/*
 * Tests CNewHtmlCtrl, a scrolling viewer for the program's markup. SetText lays the text out into
 * a MarkupLayout of items and link rectangles, and the scroll range follows the layout's bottom.
 * Clicks on the viewport either open a link through the URL opener hook or emit clicked. The
 * fixture swaps the opener for a recorder and counts clicked signals, so both paths are checked
 * without launching anything. The rendering tests compare pixels of RenderVisible against
 * positions taken from the layout.
 */
#include "gui/toolkit/new_html_ctrl.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include <string>
#include <vector>

#include "gui/platform/shell_open.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

class NewHtmlCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // URLs are recorded as fully encoded strings, so expectations compare exact text;
        // returning true reports the open as done.
        SetUrlOpener([this](const QUrl& url) {
            opened_.push_back(url.toString(QUrl::FullyEncoded).toStdString());
            return true;
        });
        QObject::connect(&ctrl_, &CNewHtmlCtrl::clicked, [this] { ++clicks_; });
        // The control is shown at 400 by 200 before each test so the viewport has a real size for
        // layout.
        ctrl_.resize(400, 200);
        ctrl_.show();
    }
    // The opener hook is global and must be cleared, or it would outlive the captured this.
    void TearDown() override { SetUrlOpener({}); }

    // Converts a layout rectangle from content coordinates to viewport coordinates by subtracting
    // the scroll position. For example, a link spanning y 900 to 920 at scroll 850 is clicked at y
    // 60.
    QPoint Centre(const PxRect& rect) const {
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 - ctrl_.ScrollPosition()};
    }
    int ViewportHeight() const { return ctrl_.viewport()->height(); }
    // A point 4 pixels inside the bottom-right corner, used as a spot with no link in these texts.
    QPoint EmptyCorner() const { return {ctrl_.viewport()->width() - 4, ctrl_.viewport()->height() - 4}; }

    testutil::ProgramTheme theme_;
    CNewHtmlCtrl ctrl_;
    std::vector<std::string> opened_;
    int clicks_ = 0;
};

// ContentHeight never drops below the viewport height, so short text gives a scroll range of zero
// while the measured markup stays smaller.
TEST_F(NewHtmlCtrlTest, ShortTextFillsTheControlAndCannotScroll) {
    ctrl_.SetText("<strong>Hinweis</strong><br>Kurz.");
    EXPECT_EQ(ctrl_.ContentHeight(), ViewportHeight());
    EXPECT_EQ(ctrl_.MaxScrollPosition(), 0);
    EXPECT_EQ(ctrl_.MeasureMarkupHeight(), ctrl_.Layout().bottom);
    EXPECT_LT(ctrl_.MeasureMarkupHeight(), ViewportHeight());
}

TEST_F(NewHtmlCtrlTest, LongTextScrollsByPixelsAndByLines) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "Zeile " + std::to_string(i) + "<br>";
    ctrl_.SetText(text);
    const int bottom = ctrl_.Layout().bottom;
    ASSERT_GT(bottom, ViewportHeight());
    EXPECT_EQ(ctrl_.ContentHeight(), bottom);
    EXPECT_EQ(ctrl_.MaxScrollPosition(), bottom - ViewportHeight());

    QScrollBar* bar = ctrl_.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One single step scrolls one pixel and one page step scrolls one base line height. Stepping
    // past the maximum stops at MaxScrollPosition.
    EXPECT_EQ(ctrl_.ScrollPosition(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ctrl_.ScrollPosition(), 1 + ctrl_.Layout().baseLineHeight);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ctrl_.ScrollPosition(), ctrl_.MaxScrollPosition());

    ctrl_.SetText("Kurz");  // a shorter text clamps the position
    EXPECT_EQ(ctrl_.MaxScrollPosition(), 0);
    EXPECT_EQ(ctrl_.ScrollPosition(), 0);
}

// Wrapping depends on width: narrowing from 400 to 120 pixels breaks the sentence into more lines.
TEST_F(NewHtmlCtrlTest, NarrowerControlNeedsMoreHeight) {
    ctrl_.SetText("Ein etwas längerer Satz, der in einem schmalen Feld auf mehrere Zeilen umbrochen wird.");
    const int wide = ctrl_.MeasureMarkupHeight();
    ctrl_.resize(120, 200);
    EXPECT_GT(ctrl_.MeasureMarkupHeight(), wide);
}

TEST_F(NewHtmlCtrlTest, ClicksOpenLinksOrReachTheParent) {
    // Bare web addresses, full URLs and mailto addresses all become links, and the bare address
    // gains an http scheme. The <button> becomes link index 3.
    ctrl_.SetText("Web www.orvalo.de und https://orvalo.de/hilfe?a=1 oder mailto:info@orvalo.de "
                  "<button>Weiter</button>");
    const MarkupLayout layout = ctrl_.Layout();
    ASSERT_EQ(layout.links[3].kind, MarkupLinkKind::Button);

    testutil::Click(ctrl_.viewport(), Centre(layout.links[0].rect));
    testutil::Click(ctrl_.viewport(), Centre(layout.links[1].rect));
    testutil::Click(ctrl_.viewport(), Centre(layout.links[2].rect));
    EXPECT_EQ(opened_, (std::vector<std::string>{"http://www.orvalo.de", "https://orvalo.de/hilfe?a=1",
                                                 "mailto:info@orvalo.de"}));
    // Links go only to the opener; neither clicked nor ClickedIndex changes.
    EXPECT_EQ(clicks_, 0);
    EXPECT_EQ(ctrl_.ClickedIndex(), -1);

    testutil::Click(ctrl_.viewport(), Centre(layout.links[3].rect));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(ctrl_.ClickedIndex(), 3);

    // Empty space also emits clicked, but ClickedIndex is -1 there, which tells it apart from the
    // button's 3.
    testutil::Click(ctrl_.viewport(), EmptyCorner());
    EXPECT_EQ(clicks_, 2);
    EXPECT_EQ(ctrl_.ClickedIndex(), -1);
    EXPECT_EQ(opened_.size(), 3u);
}

TEST_F(NewHtmlCtrlTest, HandCursorOnlyOverLinks) {
    ctrl_.SetText("Siehe www.orvalo.de");
    testutil::MoveMouse(ctrl_.viewport(), Centre(ctrl_.Layout().links[0].rect));
    // Over a link the viewport shows a bitmap cursor; anywhere else it shows the arrow.
    EXPECT_EQ(ctrl_.viewport()->cursor().shape(), Qt::BitmapCursor);
    testutil::MoveMouse(ctrl_.viewport(), EmptyCorner());
    EXPECT_EQ(ctrl_.viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(NewHtmlCtrlTest, ClicksFollowTheScrollPosition) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "Zeile<br>";
    ctrl_.SetText(text + "www.orvalo.de");
    ctrl_.verticalScrollBar()->setValue(ctrl_.MaxScrollPosition());
    // After scrolling to the end the link lies below the first screenful, so only Centre's scroll
    // offset makes the click land on it.
    testutil::Click(ctrl_.viewport(), Centre(ctrl_.Layout().links[0].rect));
    EXPECT_EQ(opened_, (std::vector<std::string>{"http://www.orvalo.de"}));
}

TEST_F(NewHtmlCtrlTest, AssignedBitmapIsWhatHbmpDraws) {
    const Bitmap picture(30, 30, 1.0, Rgb(0, 128, 0));
    ctrl_.SetText("<hbmp><tab40><strong>Orvalo2</strong>");
    // With no bitmap assigned, <hbmp> leaves the spot white; once set, the picture's green shows
    // there.
    EXPECT_EQ(ctrl_.RenderVisible().PixelAt(10, 10), Rgb(255, 255, 255));
    ctrl_.SetMarkupBitmap(&picture);
    EXPECT_EQ(ctrl_.RenderVisible().PixelAt(10, 10), Rgb(0, 128, 0));
    // Cleared before picture goes out of scope, so the control keeps no pointer to a destroyed
    // bitmap.
    ctrl_.SetMarkupBitmap(nullptr);
}

// A message as the message box shows it: the icon, a bold title, a link.
TEST_F(NewHtmlCtrlTest, MessageRendersBackgroundBoldTextLinkAndIcon) {
    const Rgb panel(240, 244, 250);
    ctrl_.SetMarkupBackColor(panel);
    ctrl_.SetMarkupImages(113, 32);
    ctrl_.SetText("<img2><tab40><strong>Datei nicht gefunden</strong><br><tab40>Die Datei fehlt. "
                  "Hilfe finden Sie unter www.orvalo.de im Netz.");
    const Bitmap image = ctrl_.RenderVisible();
    testutil::SaveSnapshot(image, "markup_message");
    const MarkupLayout& layout = ctrl_.Layout();

    // The bottom-right corner shows the colour set with SetMarkupBackColor.
    EXPECT_EQ(image.PixelAt(image.Width() - 2, image.Height() - 2), panel);

    const MarkupItem* bold = nullptr;
    for (const MarkupItem& item : layout.items)
        if (bold == nullptr && item.kind == MarkupItemKind::Text && item.text == "Datei ") bold = &item;
    ASSERT_NE(bold, nullptr);
    // Text after <tab40> starts at 40 pixels from a left offset of 3.
    EXPECT_EQ(bold->box.left, 3 + 40);
    // Scans a 25 by 14 area of the first word: its darkest pixel, averaged over channels, must
    // fall below 60, so the text was really drawn.
    int darkest = 255;
    for (int y = bold->box.top; y < bold->box.top + 14; ++y)
        for (int x = bold->box.left; x < bold->box.left + 25; ++x) {
            const Rgb p = image.PixelAt(x, y);
            darkest = std::min(darkest, (p.r + p.g + p.b) / 3);
        }
    EXPECT_LT(darkest, 60);

    // Searches the link box and two rows below it for a strongly blue pixel.
    const PxRect link = layout.links[0].rect;
    bool blue = false;
    for (int y = link.top; y < link.bottom + 2 && !blue; ++y)
        for (int x = link.left; x < link.right && !blue; ++x) {
            const Rgb p = image.PixelAt(x, y);
            blue = p.b > 200 && p.r < 60 && p.g < 60;
        }
    EXPECT_TRUE(blue);

    const Rgb icon = image.PixelAt(3 + 16, 2 + 16);  // the middle of the red error disc... or its cross
    EXPECT_TRUE(icon.r > 180 && icon.g < 120 ? true : icon == Rgb(255, 255, 255)) << int(icon.r) << "," << int(icon.g);
    // A point left of the icon's centre must differ from the background, which proves the icon was
    // drawn.
    EXPECT_NE(image.PixelAt(3 + 6, 2 + 16), panel);
}

// The details window's kind of text: bitmaps, tabs, a right tab, a band and a rule.
TEST_F(NewHtmlCtrlTest, DetailsTextRendersBitmapsTabsAndRules) {
    // Each Rule item must have a black pixel 10 pixels right of its start; <hr> and <smallhr> give
    // exactly two rules.
    ctrl_.resize(420, 260);
    ctrl_.SetMarkupImages(113, 32);
    ctrl_.SetText("<yellowline><strong>Zahnarzt</strong><rtab380>14:30<br>"
                  "<bmp104><tab90>Erledigt<tab180>Gruppe: Gesundheit<br>"
                  "<img0><tab40>Erinnerung 15 Minuten vorher, mit Ton.<hr>"
                  "Ort:<tab60>Praxis am Markt, Hauptstraße 5, mit einem langen Text, der umbricht und unter dem "
                  "Tabulator weiterläuft.<smallhr><red>Abgesagt</red>");
    const Bitmap image = ctrl_.RenderVisible();
    testutil::SaveSnapshot(image, "markup_details");
    // The <yellowline> band covers the top-left corner.
    EXPECT_EQ(image.PixelAt(2, 3), kMarkupYellow);
    int rules = 0;
    for (const MarkupItem& item : ctrl_.Layout().items)
        if (item.kind == MarkupItemKind::Rule) {
            ++rules;
            EXPECT_EQ(image.PixelAt(item.from.x + 10, item.from.y), Rgb(0, 0, 0));
        }
    EXPECT_EQ(rules, 2);
}

}  // namespace
}  // namespace orvalo
