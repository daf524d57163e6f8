/*
 * Checks LoadBitmapResource and LoadCursorResource: picture strips and single pictures must keep
 * their logical sizes at device ratios 1 and 2, the 2x drawing holding twice the pixels yet
 * matching the 1x one once scaled down. Helpers cut square cells out of a strip in device pixels,
 * count opaque pixels and measure a mean colour difference, and ExpectDistinctPictures joins them
 * to demand that every listed cell is drawn and differs from every other. Further tests cover
 * other ratios with and without the SVG module, the hand cursor, and a page of strips saved as a
 * snapshot.
 */
#include "gui/platform/bitmap_resources.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <vector>

#include "core/app/user_folders.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/program_module.h"
#include "support/gui_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// The image indexes the program registers for its menu commands.
const std::vector<int> kCommandImageIndexes = {3,  6,  7,  8,  9,  10, 11, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                                               27, 28, 29, 30, 31, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46,
                                               56, 57};

// The cell side is the logical size times the device ratio: index 7 at 16 px and ratio 2 gives a
// 32 px square starting at x 224.
QImage Cell(const Bitmap& strip, int index, int size) {
    const double ratio = strip.DevicePixelRatio();
    const int side = static_cast<int>(size * ratio);
    return strip.Image().copy(index * side, 0, side, side);
}

int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 128) ++count;
    return count;
}

// How far the 200 % drawing, brought down to 100 %, is from the 100 % one (0 to 255).
double MeanDifference(const QImage& small, const QImage& large) {
    // The larger drawing is scaled smoothly to the small one's size; for two images of one size
    // this is a plain comparison.
    const QImage reduced = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QColor a = small.pixelColor(x, y);
            const QColor b = reduced.pixelColor(x, y);
            // Alpha, red and blue differences are summed; green is left out.
            sum += std::abs(a.alpha() - b.alpha()) + std::abs(a.red() - b.red()) + std::abs(a.blue() - b.blue());
        }
    // Divided by three channels and the pixel count, so the result is a per-channel mean from 0 to
    // 255.
    return sum / (3.0 * small.width() * small.height());
}

// Each pair is compared once (j below i): the 38 command indexes give 703 comparisons.
void ExpectDistinctPictures(const Bitmap& strip, const std::vector<int>& indexes, int size, int minimumPixels) {
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const QImage image = Cell(strip, indexes[i], size);
        EXPECT_GE(OpaquePixels(image), minimumPixels) << "image " << indexes[i] << " is (nearly) empty";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(image, Cell(strip, indexes[j], size)) << "images " << indexes[i] << " and " << indexes[j];
    }
}

TEST(BitmapResourcesTest, StripsHaveTheirSizesAtBothScales) {
    struct Case {
        int id;
        int minimumWidth;
        int height;
    };
    // A minimum width of 47 * 16 means a strip of at least 47 cells of 16 pixels.
    const Case cases[] = {{113, 128, 32}, {104, 78, 13}, {184, 47 * 16, 16}, {102, 47 * 16, 16}, {153, 47 * 16, 16}};
    for (const Case& c : cases) {
        const Bitmap normal = LoadBitmapResource(c.id, 1.0);
        const Bitmap sharp = LoadBitmapResource(c.id, 2.0);
        ASSERT_FALSE(normal.IsNull()) << c.id;
        EXPECT_GE(normal.Width(), c.minimumWidth) << c.id;
        EXPECT_EQ(normal.Height(), c.height) << c.id;
        EXPECT_EQ(normal.Name(), "bitmap " + std::to_string(c.id));
        // The 2x bitmap reports the same logical size while its image has twice the pixels.
        EXPECT_EQ(sharp.Size(), normal.Size()) << c.id;
        EXPECT_EQ(sharp.Image().height(), 2 * c.height) << c.id;
        EXPECT_LT(MeanDifference(normal.Image(), sharp.Image()), 12.0) << c.id;
    }
    // An id without a picture gives a null bitmap.
    EXPECT_TRUE(LoadBitmapResource(4711).IsNull());
}

TEST(BitmapResourcesTest, EveryCommandImageIsDrawnAndDistinct) {
    // At ratio 2 each cell is 32 by 32, yet the same minimum of 30 opaque pixels applies.
    for (double ratio : {1.0, 2.0}) ExpectDistinctPictures(LoadBitmapResource(184, ratio), kCommandImageIndexes, 16, 30);
}

TEST(BitmapResourcesTest, MessageIconsAndCheckBoxesAreDistinct) {
    ExpectDistinctPictures(LoadBitmapResource(113), {0, 1, 2, 3}, 32, 300);
    ExpectDistinctPictures(LoadBitmapResource(104), {0, 1, 2, 3, 4, 5}, 13, 100);
}

TEST(BitmapResourcesTest, PicturesOfTheirOwnHaveTheirSizesAtBothScales) {
    struct Case {
        int id;
        int width;
        int height;
    };
    // Calendar and sum buttons (normal, pressed), the language dialog's pictures, the about box's picture,
    // the mini calendar's two arrows.
    const Case cases[] = {{24579, 20, 18}, {24578, 20, 18}, {24581, 20, 18}, {24580, 20, 18},
                          {24593, 32, 32}, {24594, 32, 32}, {191, 236, 270}, {159, 12, 11}};
    for (const Case& c : cases) {
        const Bitmap normal = LoadBitmapResource(c.id, 1.0);
        const Bitmap sharp = LoadBitmapResource(c.id, 2.0);
        ASSERT_FALSE(normal.IsNull()) << c.id;
        // Single pictures must match their size exactly, not just reach a minimum width.
        EXPECT_EQ(normal.Size(), (PxSize{c.width, c.height})) << c.id;
        EXPECT_EQ(normal.Name(), "bitmap " + std::to_string(c.id));
        EXPECT_EQ(sharp.Image().width(), 2 * c.width) << c.id;
        EXPECT_LT(MeanDifference(normal.Image(), sharp.Image()), 12.0) << c.id;
    }
    // The normal and pressed pictures of each button pair must differ.
    EXPECT_NE(LoadBitmapResource(24579).Image(), LoadBitmapResource(24578).Image());
    EXPECT_NE(LoadBitmapResource(24581).Image(), LoadBitmapResource(24580).Image());
}

TEST(BitmapResourcesTest, LanguageFlagsAreTheLanguageCommandsImages) {
    const Bitmap flags = LoadBitmapResource(kLanguageFlagsBitmap);
    // Six flags of 16 by 16 in one row.
    ASSERT_EQ(flags.Size(), (PxSize{6 * 16, 16}));
    ExpectDistinctPictures(flags, {0, 1, 2, 3, 4, 5}, 16, 60);
    const Bitmap commands = LoadBitmapResource(184);
    for (int language = 0; language < 6; ++language)
        EXPECT_LT(MeanDifference(Cell(flags, language, 16), Cell(commands, 41 + language, 16)), 4.0) << language;
}

// 100 % and 200 % were drawn at build time; other scales come from the SVG
// module as sharp as those, or without it from the 200 % drawing, softer.
TEST(BitmapResourcesTest, OtherScalesAreDrawnWithAndWithoutTheSvgModule) {
    struct Case {
        double ratio;
        bool module;
        double difference;  // from the 100 % drawing, at most
    };
    // The SVG module must be found for the first case to test anything.
    ASSERT_NE(FindModuleFunction("svg", "orvalo2_draw_svg"), nullptr);
    testutil::TempFolder empty;
    for (const Case c : {Case{1.5, true, 12.0}, Case{1.25, false, 20.0}}) {
        const std::string folder = ProgramModuleFolder();
        // Pointing the module folder at an empty folder makes the loader find no module for this
        // case.
        if (!c.module) SetProgramModuleFolder(empty.Path());
        const Bitmap strip = LoadBitmapResource(184, c.ratio);
        const Bitmap picture = LoadBitmapResource(191, c.ratio);
        // Restored before the checks, so the 100 % loads below and the next case use the usual
        // folder.
        SetProgramModuleFolder(folder);
        EXPECT_EQ(strip.Size(), LoadBitmapResource(184).Size()) << c.ratio;
        // The device height is 16 times the ratio: 24 at 1.5, 20 at 1.25.
        EXPECT_EQ(strip.Image().height(), static_cast<int>(16 * c.ratio)) << c.ratio;
        // The drawing made without the module may stray further from the 100 % one (20 against
        // 12).
        EXPECT_LT(MeanDifference(LoadBitmapResource(184).Image(), strip.Image()), c.difference) << c.ratio;
        EXPECT_EQ(picture.Size(), (PxSize{236, 270})) << c.ratio;
        EXPECT_LT(MeanDifference(LoadBitmapResource(191).Image(), picture.Image()), c.difference) << c.ratio;
        ExpectDistinctPictures(strip, kCommandImageIndexes, 16, 30);
    }
}

TEST(BitmapResourcesTest, HandCursorPointsWithItsFingertip) {
    const QCursor hand = LoadCursorResource(101);
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.hotSpot(), QPoint(11, 2));
    // An unknown id falls back to the arrow cursor.
    EXPECT_EQ(LoadCursorResource(4711).shape(), Qt::ArrowCursor);
}

// The strips at 100 % and 200 %, for people to look at.
TEST(BitmapResourcesTest, StripsRenderOnAPage) {
    for (double ratio : {1.0, 2.0}) {
        const Bitmap strip = LoadBitmapResource(184, ratio);
        const Bitmap icons = LoadBitmapResource(113, ratio);
        const Bitmap boxes = LoadBitmapResource(104, ratio);
        // The page is the strip's width plus 4 pixels on each side, 80 high, white.
        Bitmap page(strip.Width() + 8, 80, ratio, Rgb(255, 255, 255));
        {
            PainterSurface surface(page);
            surface.DrawBitmap(strip, {4, 4});
            surface.DrawBitmap(icons, {4, 28});
            surface.DrawBitmap(boxes, {140, 28});
            const ImageStrip cells(strip, 16);
            // Cell 7 of the strip cut into 16-pixel cells, drawn on its own.
            surface.DrawImage(cells, 7, {140, 50}, true);
        }
        // The centre of cell 7 in the strip drawn at (4, 4): x = 4 + 7 * 16 + 8 = 124, y = 4 + 8 =
        // 12; it must not be white.
        EXPECT_NE(page.PixelAt(4 + 7 * 16 + 8, 4 + 8), Rgb(255, 255, 255));
        testutil::SaveSnapshot(page, ratio == 1.0 ? "pictures_100" : "pictures_200");
    }
}

}  // namespace
}  // namespace orvalo
