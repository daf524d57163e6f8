/*
 * Checks RecordingSurface, which records each drawing call as a DrawOp instead of painting and
 * measures text with fixed metrics. Widths count code points, so UTF-8 text measures by
 * characters. Text ops keep their flags and laid-out lines, which FindText looks up by string.
 * With kTextCalcRect nothing is recorded.
 */
#include "gui/platform/recording_surface.h"

#include <gtest/gtest.h>

namespace orvalo {
namespace {

TEST(RecordingSurfaceTest, MeasuresWithFixedMetrics) {
    RecordingSurface surface;
    const FontSpec normal = FontSpec::Of("Ms Shell Dlg", 8);
    const FontSpec bold = FontSpec::Of("Ms Shell Dlg", 8, 700);
    // The 8 pt face measures 5 pixels per character and 13 high, and bold measures 6 and 14. The
    // 10 pt face gives 6 × 16, and a pixel height of 20 gives 10 per character and 25 high.
    EXPECT_EQ(surface.TextExtent("Abq", normal), (PxSize{15, 13}));
    EXPECT_EQ(surface.TextExtent("Abq", bold), (PxSize{18, 14}));
    EXPECT_EQ(surface.TextExtent("Grüße", normal).cx, 25);  // code points, not bytes
    EXPECT_EQ(surface.TextExtent("x", FontSpec::Of("Ms Shell Dlg", 10)), (PxSize{6, 16}));
    FontSpec print = normal;
    print.pixelHeight = 20;
    EXPECT_EQ(surface.TextExtent("ab", print), (PxSize{20, 25}));
}

TEST(RecordingSurfaceTest, RecordsEveryCallWithItsArguments) {
    RecordingSurface surface;
    surface.Save();
    surface.IntersectClip({0, 0, 50, 50});
    surface.FillRect({1, 2, 3, 4}, Rgb(9, 8, 7));
    surface.FrameRect({1, 2, 30, 40}, Pen{Rgb(1, 1, 1), 2, PenStyle::Dotted});
    surface.RoundRect({0, 0, 10, 10}, {5, 5}, std::nullopt, Rgb(4, 4, 4));
    surface.DrawLine({0, 5}, {20, 5}, Pen{Rgb(0, 0, 255)});
    const int height = surface.DrawText("Zwei Wörter", {10, 10, 40, 100}, FontSpec::Of("Arial", 8), Rgb(1, 2, 3),
                                        kTextWordBreak | kTextCenter);
    surface.Restore();

    // Save, clip, fill, frame, round rect, line, text and restore each add one op, so index 2 is
    // the fill and index 5 the line.
    ASSERT_EQ(surface.Ops().size(), 8u);
    EXPECT_EQ(surface.Ops()[2].rect, (PxRect{1, 2, 3, 4}));
    EXPECT_EQ(surface.Ops()[2].colour, Rgb(9, 8, 7));
    EXPECT_EQ(surface.Ops()[3].pen.style, PenStyle::Dotted);
    // A nullopt outline is recorded as no outline.
    EXPECT_FALSE(surface.Ops()[4].outline.has_value());
    EXPECT_EQ(surface.Ops()[5].to, (PxPoint{20, 5}));
    const DrawOp* text = surface.FindText("Zwei Wörter");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->flags, kTextWordBreak | kTextCenter);
    EXPECT_EQ(height, 26);
    ASSERT_EQ(text->lines.size(), 2u);
    EXPECT_EQ(text->lines[1].text, "Wörter");
    EXPECT_EQ(text->lines[1].x, 10 + (30 - 30) / 2);
    EXPECT_EQ(text->lines[0].x, 10 + (30 - 20) / 2);
    EXPECT_EQ(text->lines[1].y, 23);
}

TEST(RecordingSurfaceTest, MeasuringDrawsNothing) {
    RecordingSurface surface;
    PxRect measured;
    // A default FontSpec measures like the 8 pt face: "Abq" is 15 × 13, so the rect runs from
    // (10,20) to (25,33).
    const int height = surface.DrawText("Abq", {10, 20, 100, 100}, FontSpec{}, Rgb(), kTextCalcRect | kTextSingleLine,
                                        &measured);
    EXPECT_EQ(height, 13);
    EXPECT_EQ(measured, (PxRect{10, 20, 25, 33}));
    EXPECT_TRUE(surface.Ops().empty());
}

}  // namespace
}  // namespace orvalo
