#include "gui/platform/print_device.h"

#include <gtest/gtest.h>

#include "gui/platform/recording_surface.h"

namespace orvalo {
namespace {

TEST(SurfacePrintDeviceTest, NoColourShowsLightGrey) {
    RecordingSurface surface;
    SurfacePrintDevice device(surface);
    device.Line({0, 0}, {10, 0}, SurfacePrintDevice::kNoColour);
    device.Frame({0, 0, 10, 10}, Rgb(255, 0, 0));
    device.Fill({0, 0, 10, 10}, SurfacePrintDevice::kNoColour);
    EXPECT_EQ(surface.Ops()[0].pen.colour, Rgb(224, 224, 224));
    EXPECT_EQ(surface.Ops()[1].pen.colour, Rgb(255, 0, 0));
    EXPECT_EQ(surface.Ops()[2].colour, Rgb(224, 224, 224));
}

TEST(SurfacePrintDeviceTest, FramedFillAndPage) {
    RecordingSurface surface;
    SurfacePrintDevice device(surface);
    device.FramedFill({10, 10, 20, 30}, Rgb(0, 128, 0));
    device.PageFrame({5, 5, 100, 140}, Rgb(0, 0, 0));
    ASSERT_EQ(surface.Ops().size(), 4u);
    EXPECT_EQ(surface.Ops()[0].kind, DrawOpKind::Frame);
    EXPECT_EQ(surface.Ops()[0].pen.colour, Rgb(0, 0, 0));
    EXPECT_EQ(surface.Ops()[1].rect, (PxRect{11, 11, 19, 29}));
    EXPECT_EQ(surface.Ops()[2].colour, Rgb(255, 255, 255));
    EXPECT_EQ(surface.Ops()[3].rect, (PxRect{5, 5, 100, 140}));
}

TEST(SurfacePrintDeviceTest, TextHeightFollowsThePageScale) {
    RecordingSurface surface;
    SurfacePrintDevice device(surface);
    // An A4 page fitted into 595 points wide: 0.28333 pixels per tenth of a millimetre.
    device.Text("Termine & mehr", {10, 10, 300, 40}, "Arial", 10, true, 0, Rgb(0, 0, 0), kTextCenter, 595.0 / 2100.0);
    const DrawOp* text = surface.FindText("Termine & mehr");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font.pixelHeight, 9);  // truncate(10 x 254 / 72 x 0.28333)
    EXPECT_EQ(text->font.face, "Arial");
    EXPECT_TRUE(text->font.IsBold());
    EXPECT_EQ(text->flags, kTextCenter | kTextNoPrefix);
    EXPECT_EQ(text->lines.at(0).text, "Termine & mehr");
    EXPECT_EQ(SurfacePrintDevice::PrintFont("", 12, false, 90, 1.0).face, "Arial");
    EXPECT_EQ(SurfacePrintDevice::PrintFont("", 12, false, 90, 1.0).pixelHeight, 42);
}

}  // namespace
}  // namespace orvalo
