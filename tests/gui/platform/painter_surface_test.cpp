/*
 * Checks that PainterSurface draws into a Bitmap on the same logical pixels whether the bitmap's
 * device scale is 1 or 2, and that text measures the same at both scales. Each drawing test
 * creates the surface in an inner block and reads pixels only after that block has closed.
 * Rectangles are given as left, top, right, bottom, with the right and bottom edges excluded.
 * Further tests cover text clipping and measuring, dotted pens, and Save/Restore of translation
 * and clip. They also cover font face resolution, ImageStrip slicing with a key colour and greyed
 * drawing, bitmap copy and stretch, and PNG saving.
 */
#include "gui/platform/painter_surface.h"

#include <gtest/gtest.h>

#include <QImage>

#include "gui/platform/font_faces.h"
#include "support/gui_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// Colours are compared against Bitmap::PixelAt. An untouched Bitmap reads as kWhite in these
// tests.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kBlack{0, 0, 0};

// The same drawing must land on the same logical pixels at 100 % and 200 %.
class PainterSurfaceTest : public ::testing::TestWithParam<double> {};

// FillRect {2,3,6,8} paints x 2..5 and y 3..7, so (5,7) is red while (6,7) and (5,8) stay white.
// The frame {10,10,15,15} covers only its border 10..14, leaving (12,12) and (15,15) white. Lines
// stop before their end point: (4,20) is black and (5,20) white. The two-pixel pen at x = 20 also
// covers x = 21, as (21,3) shows, but not x = 19.
TEST_P(PainterSurfaceTest, RectanglesAndLinesCoverExactlyTheirPixels) {
    Bitmap image(24, 24, GetParam());
    {
        PainterSurface surface(image);
        surface.FillRect({2, 3, 6, 8}, kRed);
        surface.FrameRect({10, 10, 15, 15}, Pen{kBlue});
        surface.DrawLine({0, 20}, {5, 20}, Pen{kBlack});
        surface.DrawLine({20, 0}, {20, 4}, Pen{kBlack, 2});
    }
    struct Case {
        int x, y;
        Rgb colour;
    };
    const Case cases[] = {
        {2, 3, kRed},    {5, 7, kRed},    {6, 7, kWhite},  {5, 8, kWhite},  {1, 3, kWhite},
        {10, 10, kBlue}, {14, 14, kBlue}, {14, 10, kBlue}, {12, 12, kWhite}, {15, 15, kWhite},
        {0, 20, kBlack}, {4, 20, kBlack}, {5, 20, kWhite}, {4, 21, kWhite},
        {20, 0, kBlack}, {21, 3, kBlack}, {20, 4, kWhite}, {19, 2, kWhite},
    };
    // Each failure prints its coordinates so the failing case can be found.
    for (const Case& c : cases) EXPECT_EQ(image.PixelAt(c.x, c.y), c.colour) << c.x << "," << c.y;
    // The QImage underneath holds device pixels: 24 wide at scale 1 and 48 at scale 2.
    EXPECT_EQ(image.Image().width(), static_cast<int>(24 * GetParam()));
    // The last device pixel of the filled rectangle at either scale.
    const QColor last = image.Image().pixelColor(static_cast<int>(6 * GetParam()) - 1, static_cast<int>(8 * GetParam()) - 1);
    EXPECT_EQ(last, QColor(255, 0, 0));
}

// Extents come back in logical pixels, so a 2× bitmap must report the same size as a 1× one. The
// second check ties the font's line height to the height that TextExtent reports.
TEST_P(PainterSurfaceTest, TextMeasuresAlikeAtEveryScale) {
    Bitmap small(10, 10, 1.0);
    Bitmap scaled(10, 10, GetParam());
    PainterSurface a(small);
    PainterSurface b(scaled);
    const FontSpec font = FontSpec::Of("Ms Shell Dlg", 8, 700);
    EXPECT_EQ(a.TextExtent("Programmoptionen", font), b.TextExtent("Programmoptionen", font));
    EXPECT_EQ(a.Metrics(font).height, a.TextExtent("Abq", font).cy);
}

INSTANTIATE_TEST_SUITE_P(Scales, PainterSurfaceTest, ::testing::Values(1.0, 2.0));

// Counts pixels in the half-open rect whose r+g+b is below 300. Black (0) counts and white (765)
// does not; pure red or blue (255) would also count.
int DarkPixelsIn(const Bitmap& image, const PxRect& rect) {
    int dark = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const Rgb p = image.PixelAt(x, y);
            if (p.r + p.g + p.b < 300) ++dark;
        }
    return dark;
}

// Drawn into a 40-pixel box, the first string must leave no dark pixel right of x = 40 in rows
// 0..19. With kTextNoClip, the same string must spill past x = 40 in rows 30..49.
TEST(PainterSurfaceTextTest, TextIsClippedToItsBoxUnlessToldNot) {
    Bitmap image(200, 60, 1.0);
    {
        PainterSurface surface(image);
        const FontSpec font = FontSpec::Of("Ms Shell Dlg", 10, 700);
        surface.DrawText("Donaudampfschifffahrt", {0, 0, 40, 20}, font, kBlack, kTextSingleLine);
        surface.DrawText("Donaudampfschifffahrt", {0, 30, 40, 50}, font, kBlack, kTextSingleLine | kTextNoClip);
    }
    EXPECT_GT(DarkPixelsIn(image, {0, 0, 40, 20}), 20);
    EXPECT_EQ(DarkPixelsIn(image, {40, 0, 200, 20}), 0);
    EXPECT_GT(DarkPixelsIn(image, {40, 30, 200, 50}), 20);
}

// With kTextCalcRect the call only measures. The rectangle starts at the box's top-left and grows
// by the text extent, the return value is the text height, and the box corner stays white.
TEST(PainterSurfaceTextTest, MeasuringReportsTheTextRectangle) {
    Bitmap image(10, 10);
    PainterSurface surface(image);
    const FontSpec font = FontSpec::Of("Arial", 10);
    PxRect measured;
    const int height = surface.DrawText("Termine", {5, 6, 500, 500}, font, kBlack, kTextSingleLine | kTextCalcRect, &measured);
    const PxSize extent = surface.TextExtent("Termine", font);
    EXPECT_EQ(measured, (PxRect{5, 6, 5 + extent.cx, 6 + extent.cy}));
    EXPECT_EQ(height, extent.cy);
    EXPECT_EQ(image.PixelAt(5, 6), kWhite);
}

// A dotted line across 20 pixels must leave about every other pixel unpainted, so 8 to 12 dark
// pixels are accepted.
TEST(PainterSurfaceTextTest, DottedPenLeavesGaps) {
    Bitmap image(20, 4);
    {
        PainterSurface surface(image);
        surface.DrawLine({0, 1}, {20, 1}, Pen{kBlack, 1, PenStyle::Dotted});
    }
    const int dark = DarkPixelsIn(image, {0, 1, 20, 2});
    EXPECT_GE(dark, 8);
    EXPECT_LE(dark, 12);
}

// After Translate(5,5), both the clip {0,0,2,2} and the fill are in shifted coordinates. The fill
// would reach device (5,5)..(8,8), but the clip keeps only (5,5)..(6,6), so (7,7) stays white.
// Restore drops both the translation and the clip, so the blue fill lands unshifted at (0,0).
TEST(PainterSurfaceStateTest, TranslationAndClipEndWithRestore) {
    Bitmap image(20, 20);
    {
        PainterSurface surface(image);
        surface.Save();
        surface.Translate(5, 5);
        surface.IntersectClip({0, 0, 2, 2});
        surface.FillRect({0, 0, 4, 4}, kRed);
        surface.Restore();
        surface.FillRect({0, 0, 1, 1}, kBlue);
    }
    EXPECT_EQ(image.PixelAt(5, 5), kRed);
    EXPECT_EQ(image.PixelAt(6, 6), kRed);
    EXPECT_EQ(image.PixelAt(7, 7), kWhite);  // clipped
    EXPECT_EQ(image.PixelAt(0, 0), kBlue);
}

TEST(FontFacesTest, WindowsFacesMapToInstalledOnes) {
    // The four values match points × 96 / 72 rounded to nearest. For example, 10 pt gives 13.33
    // and so 13, and 16 pt gives 21.33 and so 21.
    EXPECT_EQ(PointsToPixels(8), 11);
    EXPECT_EQ(PointsToPixels(9), 12);
    EXPECT_EQ(PointsToPixels(10), 13);
    EXPECT_EQ(PointsToPixels(16), 21);
    for (const char* face : {"Ms Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif", "Arial"})
        EXPECT_EQ(ResolveFontFace(face).family.toStdString(), "Liberation Sans") << face;
    // The script face need only resolve to something other than plain Liberation Sans: either
    // italic or another family.
    const ResolvedFace script = ResolveFontFace("Segoe Script");
    EXPECT_TRUE(script.italic || script.family != "Liberation Sans");
    EXPECT_EQ(ResolveFontFace("DejaVu Serif").family.toStdString(), "DejaVu Serif");

    FontSpec fontSpec = FontSpec::Of("Ms Shell Dlg", 8, 700);
    fontSpec.underline = true;
    // The 8 pt spec becomes pixel size 11, weight 700 becomes QFont::Bold, and the underline is
    // kept.
    const QFont font = MakeQFont(fontSpec);
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.underline());
}

// Builds an 8 × 4 bitmap filled with the key colour. The blue dot at (6,2) is pixel (2,2) of image
// 1.
Bitmap KeyedStrip() {
    // Two 4 x 4 images on the transparent purple: image 0 has a red dot at (1, 1).
    Bitmap strip(8, 4, 1.0, Rgb(128, 0, 128));
    strip.Image().setPixelColor(1, 1, QColor(255, 0, 0));
    strip.Image().setPixelColor(6, 2, QColor(0, 0, 255));
    strip.SetName("test strip");
    return strip;
}

TEST(ImageStripTest, TransparentColourShowsTheBackground) {
    // A width of 4 splits the 8-pixel strip into two images. Indexes 2 and -1 fall outside and
    // give a null image.
    const ImageStrip strip(KeyedStrip(), 4);
    EXPECT_EQ(strip.Count(), 2);
    EXPECT_TRUE(strip.ImageAt(2).isNull());
    EXPECT_TRUE(strip.ImageAt(-1).isNull());
    Bitmap target(10, 5);
    {
        PainterSurface surface(target);
        surface.DrawImage(strip, 0, {0, 0}, false);
        // Image 1 is drawn at (5,0) with the flag set, so its blue dot lands at (7,2) as an
        // equal-channel grey darker than white. Its key-coloured pixel at (5,0) lets the white
        // target show through.
        surface.DrawImage(strip, 1, {5, 0}, true);
        surface.DrawImage(strip, 7, {0, 0}, false);  // outside the strip: nothing
    }
    EXPECT_EQ(target.PixelAt(1, 1), kRed);
    EXPECT_EQ(target.PixelAt(0, 0), kWhite);
    const Rgb greyed = target.PixelAt(5 + 2, 2);
    EXPECT_EQ(greyed.r, greyed.g);
    EXPECT_EQ(greyed.g, greyed.b);
    EXPECT_LT(greyed.r, 255);
    EXPECT_EQ(target.PixelAt(5, 0), kWhite);
}

TEST(BitmapTest, CopiesPartsStretchesAndSavesPng) {
    // DrawBitmap copies source pixels (2,2)..(3,3) to (10,10), so (11,11) gets the blue corner and
    // (12,12) lies outside the copy. StretchBitmap doubles the 4 × 4 source into 0..7, so (1,1)
    // comes from source (0,0).
    Bitmap source(4, 4, 1.0, kRed);
    source.Image().setPixelColor(3, 3, QColor(0, 0, 255));
    Bitmap target(20, 20);
    {
        PainterSurface surface(target);
        surface.DrawBitmap(source, {10, 10}, {2, 2, 4, 4});
        surface.StretchBitmap(source, {0, 0, 8, 8});
    }
    EXPECT_EQ(target.PixelAt(10, 10), kRed);
    EXPECT_EQ(target.PixelAt(11, 11), kBlue);
    EXPECT_EQ(target.PixelAt(12, 12), kWhite);
    EXPECT_EQ(target.PixelAt(1, 1), kRed);

    testutil::TempFolder folder;
    ASSERT_TRUE(target.SavePng(folder / "bild.png"));
    const QImage loaded(QString::fromStdString(folder / "bild.png"));
    EXPECT_EQ(loaded.size(), QSize(20, 20));
    EXPECT_EQ(loaded.pixelColor(11, 11), QColor(0, 0, 255));
    // A default-constructed Bitmap has no pixels: saving fails and PixelAt reports black.
    EXPECT_FALSE(Bitmap().SavePng(folder / "leer.png"));
    EXPECT_EQ(Bitmap().PixelAt(0, 0), kBlack);
}

}  // namespace
}  // namespace orvalo
