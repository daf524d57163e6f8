/*
 * Checks the overflow arrow icons of the program style. OverflowArrowIcon draws an arrow in a
 * given colour for either orientation. Its pixmaps at device pixel ratios 1 and 2 are compared by
 * size and by their count of opaque pixels. For the horizontal toolbar extension button,
 * ProgramStyle's standardIcon must return exactly that drawing in the palette's button text
 * colour, and it must return some icon for the vertical button and for an ordinary arrow.
 */
#include "gui/toolkit/program_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

namespace orvalo {
namespace {

// Counts pixels that are more than half opaque, so faint anti-aliased edge pixels don't count.
// Equal counts for both orientations show the same shape turned, even though the two images
// differ.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 128) ++count;
    return count;
}

TEST(ProgramStyleTest, OverflowArrowsAreDrawnForBothOrientationsAndScales) {
    const QColor colour(20, 40, 60);
    for (const double ratio : {1.0, 2.0}) {
        const QImage across = OverflowArrowIcon(Qt::Horizontal, colour).pixmap(QSize(16, 16), ratio).toImage();
        const QImage down = OverflowArrowIcon(Qt::Vertical, colour).pixmap(QSize(16, 16), ratio).toImage();
        // A 16 by 16 request at ratio 2 yields a 32 by 32 image, and the minimum number of opaque
        // pixels doubles from 12 to 24.
        EXPECT_EQ(across.size(), QSize(16, 16) * ratio);
        EXPECT_GE(OpaquePixels(across), static_cast<int>(12 * ratio)) << ratio;
        EXPECT_NE(across, down) << ratio;
        // The vertical arrows are the horizontal ones turned a quarter clockwise.
        EXPECT_EQ(OpaquePixels(across), OpaquePixels(down)) << ratio;
    }
}

TEST(ProgramStyleTest, StyleHandsOutItsOwnArrowsAndThePlatformsOtherIcons) {
    ProgramStyle style;
    // pixmap(16) uses the same default ratio for both images, so they can be compared pixel for
    // pixel.
    const QImage ownArrows = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage();
    // The style's arrows are expected in the application palette's ButtonText colour; any other
    // colour would break the equality below.
    const QImage drawn = OverflowArrowIcon(Qt::Horizontal, QApplication::palette().color(QPalette::ButtonText))
                             .pixmap(16)
                             .toImage();
    EXPECT_EQ(ownArrows, drawn);
    EXPECT_FALSE(style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).isNull());
    EXPECT_FALSE(style.standardIcon(QStyle::SP_ArrowUp).isNull());
}

}  // namespace
}  // namespace orvalo
