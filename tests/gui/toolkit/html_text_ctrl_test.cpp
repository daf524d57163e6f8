/*
 * Tests how CHtmlTextCtrl paints itself: the background fill, vertical alignment, an optional
 * icon, a gradient, and link clicks with their cursor. Most tests run against a RecordingSurface,
 * and one renders real labels onto a bitmap with PainterSurface and checks pixels. SetUp connects
 * the clicked signal to a counter and gives the label a 200×60 size and fixed colours. The Paint
 * helper sets the text, clears the surface, paints and returns the first recorded text op.
 */
#include "gui/toolkit/html_text_ctrl.h"

#include <gtest/gtest.h>

#include "core/util/string_table.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/recording_surface.h"
#include "support/gui_test_support.h"

namespace orvalo {
namespace {

class HtmlTextCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counting clicked emissions lets the link test tell a click that reaches the parent from
        // one that is swallowed.
        QObject::connect(&label_, &CHtmlTextCtrl::clicked, [this] { ++clicks_; });
        label_.resize(200, 60);
        label_.SetLabelColors(Rgb(250, 250, 250), Rgb(10, 10, 10));
    }
    DrawOp Paint(std::string text) {
        label_.SetText(std::move(text));
        surface_.Clear();
        label_.Paint(surface_);
        // at(0) throws if nothing was drawn as text, which fails the test instead of reading past
        // the end.
        return surface_.OpsOf(DrawOpKind::Text).at(0);
    }

    testutil::ProgramTheme theme_;
    CHtmlTextCtrl label_;
    RecordingSurface surface_;
    int clicks_ = 0;
};

TEST_F(HtmlTextCtrlTest, FillsItsBackgroundAndAlignsTheText) {
    struct Case {
        const char* name;
        bool bottom, centre;
        int top;  // of the first word's box: offset plus 2
    };
    // Line height is 16. Centred gives (60 - 16) / 2 = 22, bottom gives 60 - 16 - 1 = 43, and the
    // word box adds 2 to either. When both flags are set, bottom alignment is used.
    const Case cases[] = {
        {"top", false, false, 2},
        {"vertically centred", false, true, (60 - 16) / 2 + 2},
        {"bottom", true, false, 60 - 16 - 1 + 2},
        {"bottom wins", true, true, 60 - 16 - 1 + 2},
    };
    for (const Case& c : cases) {
        // The same label is reused across cases, so both flags are set every time and no setting
        // carries over.
        label_.SetBottomAlign(c.bottom);
        label_.SetVerticalCentre(c.centre);
        const DrawOp word = Paint("Wartung");
        EXPECT_EQ(word.rect.top, c.top) << c.name;
        EXPECT_EQ(word.rect.left, 4) << c.name;
        EXPECT_EQ(word.colour, Rgb(10, 10, 10)) << c.name;
        // The first op is always the background fill over the whole client area, drawn before the
        // text.
        EXPECT_EQ(surface_.Ops().front().kind, DrawOpKind::Fill) << c.name;
        EXPECT_EQ(surface_.Ops().front().rect, (PxRect{0, 0, 200, 60})) << c.name;
        EXPECT_EQ(surface_.Ops().front().colour, Rgb(250, 250, 250)) << c.name;
    }
}

TEST_F(HtmlTextCtrlTest, IconSitsLeftAndMovesTheText) {
    // The 32×32 icon is centred vertically, at (60 - 32) / 2 = 14, and the text moves right to 38
    // plus the usual 4.
    label_.SetLabelIcon(113, 3);
    EXPECT_EQ(Paint("Hinweis").rect.left, 38 + 4);
    const auto images = surface_.OpsOf(DrawOpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].index, 3);
    EXPECT_EQ(images[0].image, "bitmap 113");
    EXPECT_EQ(images[0].rect, (PxRect{0, 14, 32, 46}));

    // At 30 high the label is shorter than the icon, and the icon is drawn from the top at 0, not
    // at -1.
    label_.resize(200, 30);
    Paint("Hinweis");
    EXPECT_EQ(surface_.OpsOf(DrawOpKind::Image).at(0).rect.top, 0);

    label_.SetLabelIcon(4711, 0);  // a bitmap that does not exist: text without icon
    EXPECT_EQ(Paint("Hinweis").rect.left, 4);
    EXPECT_TRUE(surface_.OpsOf(DrawOpKind::Image).empty());
}

// The gradient is drawn as several fills. The first uses the background colour, and the last is
// white and covers only the bottom row, 59..60.
TEST_F(HtmlTextCtrlTest, GradientRunsFromTheBackgroundToWhite) {
    label_.SetLabelColors(Rgb(200, 210, 220), Rgb(0, 0, 0));
    label_.SetGradient(true);
    Paint("x");
    const auto fills = surface_.OpsOf(DrawOpKind::Fill);
    ASSERT_GT(fills.size(), 2u);
    EXPECT_EQ(fills.front().colour, Rgb(200, 210, 220));
    EXPECT_EQ(fills.back().colour, Rgb(255, 255, 255));
    EXPECT_EQ(fills.back().rect, (PxRect{0, 59, 200, 60}));
}

TEST_F(HtmlTextCtrlTest, OnlyAClickOnTheLinkReachesTheParent) {
    Paint(FormatText(1093, 3, 7));  // "3" lies at 40..46 on the first line
    // x 10 falls on "Seite ", which is plain text, so the counter must stay 0.
    testutil::Click(&label_, {10, 8});
    EXPECT_EQ(clicks_, 0);
    testutil::Click(&label_, {42, 8});
    EXPECT_EQ(clicks_, 1);
    testutil::MoveMouse(&label_, {42, 8});
    // Over the link the cursor is the bitmap cursor, and away from it the label shows the plain
    // arrow.
    EXPECT_EQ(label_.cursor().shape(), Qt::BitmapCursor);
    testutil::MoveMouse(&label_, {150, 8});
    EXPECT_EQ(label_.cursor().shape(), Qt::ArrowCursor);
}

// A few labels as the dialogs show them, painted for real.
TEST_F(HtmlTextCtrlTest, LabelsRenderWithTheRealPainter) {
    // Four labels share one 260×170 page. Each is painted at its own rectangle by translating
    // between Save and Restore, so the offsets never add up.
    Bitmap page(260, 170);
    struct Shown {
        std::string text;
        PxRect rect;
        int icon;
        bool gradient;
    };
    const Shown labels[] = {
        {"<big><b>Programmoptionen<line>", {0, 0, 260, 30}, -1, false},
        {FormatText(1093, 2, 5), {0, 40, 260, 60}, -1, false},
        {"<b>Hinweis:</b> Die Daten werden <u>jetzt</u> gesichert.<br>Bitte warten Sie.", {0, 70, 260, 112}, 0, true},
        {"<link>Weitere Informationen im Handbuch aufrufen...</link>", {0, 120, 170, 170}, -1, false},
    };
    {
        // The PainterSurface lives in its own block and is destroyed before the page is saved and
        // its pixels are read.
        PainterSurface surface(page);
        for (const Shown& shown : labels) {
            CHtmlTextCtrl label;
            label.resize(shown.rect.Width(), shown.rect.Height());
            label.SetLabelColors(Rgb(225, 235, 248), Rgb(0, 0, 0));
            label.SetGradient(shown.gradient);
            // Labels without an icon pass -1 as the index, together with bitmap id 0.
            label.SetLabelIcon(shown.icon >= 0 ? 113 : 0, shown.icon);
            label.SetText(shown.text);
            surface.Save();
            surface.Translate(shown.rect.left, shown.rect.top);
            label.Paint(surface);
            surface.Restore();
        }
    }
    testutil::SaveSnapshot(page, "labels");
    EXPECT_EQ(page.PixelAt(100, 0 + 1), Rgb(225, 235, 248));
    bool rule = false;
    // The rule's exact row is not fixed here, so rows 10..29 at x 250 are scanned for the rule
    // colour.
    for (int y = 10; y < 30 && !rule; ++y) rule = page.PixelAt(250, y) == GetThemeColor(kThemeRule);
    EXPECT_TRUE(rule);
    EXPECT_EQ(page.PixelAt(100, 111), Rgb(255, 255, 255));  // the gradient's last row
}

}  // namespace
}  // namespace orvalo
