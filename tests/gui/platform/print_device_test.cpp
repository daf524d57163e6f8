/*
 * Checks SurfacePrintDevice, which replays a CPrintDoc's print commands onto a drawing surface,
 * and the QtImageDecoder used for pictures. Document coordinates are tenths of a millimetre,
 * scaled to the target rectangle given to DrawPrintPage or FitPrintPage. Two tests replay into a
 * RecordingSurface and inspect the recorded operations. One renders a page into a real Bitmap
 * through PainterSurface, with a decoder installed only while drawing. The last test decodes RGB,
 * palette, broken and missing files.
 */
#include "gui/platform/print_device.h"

#include <gtest/gtest.h>

#include <QImage>

#include "core/output/print_doc.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/qt_image_decoder.h"
#include "gui/platform/recording_surface.h"
#include "support/gui_test_support.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

// A page replayed into an A4-shaped target of 210 x 297 pixels: 0.1 pixels per tenth of a millimetre.
class SurfacePrintDeviceTest : public ::testing::Test {
protected:
    // Each test starts from an empty print document, so commands never carry over between tests.
    void SetUp() override { document_.ClearPrintDoc(); }

    CPrintDoc document_;
    RecordingSurface surface_;
};

TEST_F(SurfacePrintDeviceTest, ReplaysLinesFramesFillsAndTheSheet) {
    document_.SetPrintLineColor(kPrintNoColor);
    document_.AddPrintLine(0, 100, 2100, 100);
    document_.SetPrintLineColor(MakeRgb(200, 0, 0));
    document_.AddPrintFrame(100, 200, 600, 700);
    document_.AddPrintFramedFill(1000, 1000, 1500, 1500, MakeRgb(0, 128, 0));
    SurfacePrintDevice device(surface_);
    // 2100 tenths across 210 pixels gives a factor of 0.1. The line to (2100,100) ends at
    // (210,10), and the frame 100,200,600,700 becomes 10,20,60,70.
    document_.DrawPrintPage(device, {0, 0, 210, 297}, 0);

    const auto& ops = surface_.Ops();
    ASSERT_EQ(ops.size(), 7u);
    EXPECT_EQ(ops[0].kind, DrawOpKind::Fill);  // the white sheet
    EXPECT_EQ(ops[0].rect, (PxRect{0, 0, 210, 297}));
    EXPECT_EQ(ops[0].colour, Rgb(255, 255, 255));
    EXPECT_EQ(ops[2].kind, DrawOpKind::Line);
    EXPECT_EQ(ops[2].pen.colour, Rgb(224, 224, 224));  // "no colour" in the preview
    EXPECT_EQ(ops[2].to, (PxPoint{210, 10}));
    EXPECT_EQ(ops[3].rect, (PxRect{10, 20, 60, 70}));
    EXPECT_EQ(ops[3].pen.colour, Rgb(200, 0, 0));
    EXPECT_EQ(ops[4].pen.colour, Rgb(0, 0, 0));
    // The framed fill spans 1000..1500, which is 100..150 pixels, and its fill sits one pixel
    // inside on every side.
    EXPECT_EQ(ops[5].rect, (PxRect{101, 101, 149, 149}));
    EXPECT_EQ(ops[5].colour, Rgb(0, 128, 0));
    EXPECT_EQ(ops[6].kind, DrawOpKind::Frame);
}

TEST_F(SurfacePrintDeviceTest, TextKeepsItsFlagsAndScalesItsHeight) {
    document_.SetPrintTextColor(MakeRgb(0, 0, 128));
    document_.AddPrintText("Termine & mehr", {100, 100, 1000, 300}, kTextCenter, 10, true, 0);
    SurfacePrintDevice device(surface_);
    // 595 pixels over 2100 tenths gives the factor 0.28333 used in the height check below.
    document_.FitPrintPage({0, 0, 595, 842});
    document_.DrawPrintCommands(device, 0, false);
    const DrawOp* text = surface_.FindText("Termine & mehr");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font.pixelHeight, 9);  // truncate(10 x 254 / 72 x 0.28333)
    EXPECT_EQ(text->font.face, "Arial");
    EXPECT_TRUE(text->font.IsBold());
    EXPECT_EQ(text->colour, Rgb(0, 0, 128));
    // The device adds kTextNoPrefix to the caller's flags, so the ampersand is drawn literally
    // instead of marking a mnemonic.
    EXPECT_EQ(text->flags, kTextCenter | kTextNoPrefix);
    EXPECT_EQ(text->lines.at(0).text, "Termine & mehr");

    // The escapement is in tenths of a degree, so 900 becomes an angle of 90. A height of 0 still
    // yields a pixel height of 1.
    PrintFont turned;
    turned.height = 0;
    turned.escapement = 900;
    EXPECT_EQ(SurfacePrintDevice::ToFontSpec(turned).angle, 90);
    EXPECT_EQ(SurfacePrintDevice::ToFontSpec(turned).pixelHeight, 1);
}

TEST_F(SurfacePrintDeviceTest, PageRendersIntoAnImage) {
    // The decoder is set globally for the picture commands and removed after drawing, so later
    // tests see none.
    QtImageDecoder decoder;
    SetImageDecoder(&decoder);
    testutil::TempFolder folder;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder / "bild.png")));
    document_.SetPrintLineColor(kPrintBlack);
    document_.AddPrintLine(0, 1500, 2100, 1500);
    document_.AddPrintImage(folder / "bild.png", {1000, 2000, 1500, 2500});
    // A missing picture must not stop the rest of the page from being drawn.
    document_.AddPrintImage(folder / "fehlt.png", {0, 0, 500, 500});
    document_.SetPrintTextColor(kPrintBlack);
    document_.AddPrintText("Wochenübersicht", {100, 100, 2000, 400}, kTextSingleLine, 24, true, 0);

    Bitmap page(220, 307);
    {
        PainterSurface surface(page);
        SurfacePrintDevice device(surface);
        // The target is inset by 5 pixels. The line at 1500 lands at y = 5 + 150, the picture
        // covers x 105..154 and y 205..254, and the text box starts at (15,15).
        document_.DrawPrintPage(device, {5, 5, 215, 302}, 0);
    }
    SetImageDecoder(nullptr);
    testutil::SaveSnapshot(page, "print_page");
    EXPECT_EQ(page.PixelAt(2, 2), Rgb(255, 255, 255));
    EXPECT_EQ(page.PixelAt(100, 5 + 150), Rgb(0, 0, 0));
    EXPECT_EQ(page.PixelAt(5 + 120, 5 + 220), Rgb(0, 0, 255));
    // Counts pixels with red below 100 inside the text area, to show the bold text was drawn.
    int dark = 0;
    for (int y = 15; y < 40; ++y)
        for (int x = 15; x < 200; ++x)
            if (page.PixelAt(x, y).r < 100) ++dark;
    EXPECT_GT(dark, 50);
}

TEST(QtImageDecoderTest, ReadsRgbAndPalettePicturesAndRefusesOthers) {
    testutil::TempFolder folder;
    QImage rgb(3, 2, QImage::Format_ARGB32);
    rgb.fill(QColor(10, 20, 30));
    // The decoder is expected to deliver a fully transparent pixel as white.
    rgb.setPixelColor(2, 1, QColor(0, 0, 0, 0));  // transparent: white
    ASSERT_TRUE(rgb.save(QString::fromStdString(folder / "farbe.png")));
    QImage indexed(2, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0)});
    indexed.fill(1);
    indexed.setPixel(0, 0, 0);
    ASSERT_TRUE(indexed.save(QString::fromStdString(folder / "palette.bmp")));
    folder.Write("kaputt.png", "kein Bild");

    QtImageDecoder decoder;
    DecodedImage image;
    ASSERT_TRUE(decoder.Decode(folder / "farbe.png", image));
    EXPECT_FALSE(image.indexed);
    EXPECT_EQ(image.width, 3);
    // Three bytes per pixel, so 3 × 2 pixels give 18 bytes. Byte 0 is the first pixel's red, and
    // byte 17 the last channel of the transparent pixel.
    EXPECT_EQ(image.pixels.size(), 3u * 2u * 3u);
    EXPECT_EQ(image.pixels[0], 10);
    EXPECT_EQ(image.pixels[17], 255);

    ASSERT_TRUE(decoder.Decode(folder / "palette.bmp", image));
    EXPECT_TRUE(image.indexed);
    EXPECT_EQ(image.palette.size(), 2u);
    // Palette images keep one index byte per pixel: (0,0) uses entry 0 and the rest use entry 1.
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{0, 1, 1, 1}));

    // Both a file that is not a picture and a file that does not exist fail to decode.
    EXPECT_FALSE(decoder.Decode(folder / "kaputt.png", image));
    EXPECT_FALSE(decoder.Decode(folder / "fehlt.png", image));
}

}  // namespace
}  // namespace orvalo
