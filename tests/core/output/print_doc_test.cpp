/*
 * Tests CPrintDoc, which records drawing commands and replays them onto a PrintDevice. Each
 * command takes the line colour, width, text colour and face that are current when it is added.
 * Page breaks split the commands into pages. ClearPrintDoc resets this state, and FitPrintPage
 * sets the scale and offsets that map page coordinates onto a target rectangle. RecordingDevice
 * turns each device call into one text line, so a whole replay can be compared as a single vector
 * in order.
 */
#include "core/output/print_doc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/output/test_images.h"
#include "tests/support/temp_folder.h"

namespace orvalo {
namespace {

// Six lowercase hex digits, red then green then blue, so MakeRgb(0, 0, 128) reads "000080".
std::string Hex(PrintColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", color.red, color.green, color.blue);
    return text;
}

// The order left,top,right,bottom is the one every expected string below is written in.
std::string Rect(const PrintRect& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// Writes down every drawing call as one line.
class RecordingDevice : public PrintDevice {
public:
    void DrawLine(int x1, int y1, int x2, int y2, PrintColor pen) override {
        calls.push_back("line " + Rect({x1, y1, x2, y2}) + " " + Hex(pen));
    }
    void FrameRect(const PrintRect& rect, PrintColor pen) override {
        calls.push_back("frame " + Rect(rect) + " " + Hex(pen));
    }
    void FillRect(const PrintRect& rect, PrintColor fill) override {
        calls.push_back("fill " + Rect(rect) + " " + Hex(fill));
    }
    void DrawText(const std::string& text, const PrintRect& rect, const PrintFont& font, PrintColor color,
                  int flags) override {
        // Each font field is written out separately, so the expected line can check height,
        // weight, escapement, colour and flags one by one.
        calls.push_back("text " + text + " " + Rect(rect) + " " + font.face + " " + std::to_string(font.height) + " " +
                        std::to_string(font.weight) + " " + std::to_string(font.escapement) + " " + Hex(color) + " " +
                        std::to_string(flags));
    }
    void DrawImage(const PrintImageEntry& image, const PrintRect& rect, unsigned rop) override {
        // Only the image id, the target and the raster operation are recorded, not the pixels.
        calls.push_back("image " + std::to_string(image.id) + " " + Rect(rect) + " " + std::to_string(rop));
    }
    std::vector<std::string> calls;
};

class PrintDocTest : public ::testing::Test {
protected:
    // A fresh document for each test; the first test shows that it starts with one empty page.
    CPrintDoc doc;
};

TEST_F(PrintDocTest, PagesAreTheCommandsBetweenPageBreaks) {
    // Even with no commands and no breaks, the document counts one page.
    EXPECT_EQ(doc.PrintPageCount(), 1);
    EXPECT_TRUE(doc.PageCommands(0).empty());
    doc.AddPrintLine(0, 0, 10, 10);
    doc.AddPrintPageBreak();
    doc.AddPrintFill(0, 0, 10, 10, kPrintWhite);
    doc.AddPrintFrame(0, 0, 10, 10);
    doc.AddPrintPageBreak();  // the last page is empty
    EXPECT_EQ(doc.PrintPageCount(), 3);
    ASSERT_EQ(doc.PageCommands(0).size(), 1u);
    EXPECT_EQ(doc.PageCommands(0)[0].kind, PrintCommandKind::Line);
    ASSERT_EQ(doc.PageCommands(1).size(), 2u);
    EXPECT_EQ(doc.PageCommands(1)[1].kind, PrintCommandKind::Frame);
    EXPECT_TRUE(doc.PageCommands(2).empty());
    // Indices past the last page, or negative ones, give an empty list rather than failing.
    EXPECT_TRUE(doc.PageCommands(3).empty());
    EXPECT_TRUE(doc.PageCommands(-1).empty());
}

TEST_F(PrintDocTest, CommandsTakeTheCurrentColoursWidthAndFace) {
    doc.SetPrintLineColor(MakeRgb(255, 0, 0));
    doc.SetPrintLineWidth(3);
    doc.SetPrintTextColor(MakeRgb(0, 0, 255));
    doc.SetPrintFontFace("Courier");
    doc.AddPrintLine(1, 2, 3, 4);
    // Size 12, bold and angle 90; the CR LF is stored as a bare LF, as the check on text.text
    // shows.
    doc.AddPrintText("Zeile 1\r\nZeile 2", {0, 0, 100, 100}, kTextCenter, 12, true, 90);
    doc.AddPrintText("", {0, 0, 100, 100}, 0);
    doc.AddPrintText("\r", {0, 0, 100, 100}, 0);  // empty once the carriage return is gone
    // Only the line and the first text are kept, because empty text adds no command.
    ASSERT_EQ(doc.Commands().size(), 2u);
    const CPrintCommand& line = doc.Commands()[0];
    EXPECT_EQ(line.rect, (PrintRect{1, 2, 3, 4}));
    EXPECT_EQ(line.color, MakeRgb(255, 0, 0));
    EXPECT_EQ(line.lineWidth, 3);
    const CPrintCommand& text = doc.Commands()[1];
    EXPECT_EQ(text.text, "Zeile 1\nZeile 2");
    EXPECT_EQ(text.color, MakeRgb(0, 0, 255));
    EXPECT_EQ(text.face, "Courier");
    EXPECT_EQ(text.size, 12);
    EXPECT_TRUE(text.bold);
    EXPECT_EQ(text.angle, 90);
    EXPECT_EQ(text.flags, kTextCenter);
}

TEST_F(PrintDocTest, ClearingRestoresEveryDefaultButImageIdsKeepCounting) {
    const int firstId = doc.AddPrintImage("a.png", {0, 0, 10, 10});
    doc.SetPrintLineColor(MakeRgb(255, 0, 0));
    doc.SetPrintTextColor(MakeRgb(255, 0, 0));
    doc.SetPrintLineWidth(5);
    doc.SetPrintFontFace("Courier");
    doc.SetPdfTruncate(true);
    doc.SetPageRangeFlag(true);
    doc.FitPrintPage({0, 0, 595, 842});
    // Clearing resets the colours, width, face, both flags and the mapping.
    doc.ClearPrintDoc();
    EXPECT_TRUE(doc.Commands().empty());
    EXPECT_TRUE(doc.Images().empty());
    EXPECT_FALSE(doc.PdfTruncate());
    EXPECT_FALSE(doc.PageRangeFlag());
    EXPECT_EQ(doc.Mapping().scale, 1.0);
    doc.AddPrintLine(0, 0, 1, 1);
    doc.AddPrintText("x", {0, 0, 1, 1}, 0);
    EXPECT_EQ(doc.Commands()[0].color, kPrintBlack);
    EXPECT_EQ(doc.Commands()[0].lineWidth, 1);
    EXPECT_EQ(doc.Commands()[1].color, kPrintBlack);
    EXPECT_EQ(doc.Commands()[1].face, "Arial");
    // The image id counter is not reset, so the next id is still greater than one handed out
    // before clearing.
    EXPECT_GT(doc.AddPrintImage("a.png", {0, 0, 10, 10}), firstId);
}

// The expected scale and the offsets at which the fitted page's top-left corner lands.
struct FitCase {
    const char* name;
    PrintRect target;
    double scale;
    int offsetX;
    int offsetY;
};

class FitPrintPageTest : public ::testing::TestWithParam<FitCase> {};

// Worked case TallTargetWithOrigin: the width decides, 210 / 2100 = 0.1, and the page is 297 high.
// The offset is 20 + (1000 - 297) / 2 = 20 + 351 = 371, while offsetX stays at the target's left,
// 10.
TEST_P(FitPrintPageTest, CentresAlongTheDirectionWithRoomToSpare) {
    CPrintDoc doc;
    const PrintMapping& mapping = doc.FitPrintPage(GetParam().target);
    EXPECT_NEAR(mapping.scale, GetParam().scale, 0.00001);
    EXPECT_EQ(mapping.offsetX, GetParam().offsetX);
    EXPECT_EQ(mapping.offsetY, GetParam().offsetY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitPrintPageTest,
    ::testing::Values(
        // The width decides; 2970 x 0.28333 = 841.5 leaves half a point, which integer division drops.
        FitCase{"A4IntoPdfPoints", {0, 0, 595, 842}, 0.28333, 0, 0},
        // Landscape target: the height decides, the page (494 wide) is centred.
        FitCase{"WideTarget", {0, 0, 1000, 700}, 700.0 / 2970, 253, 0},
        // The width decides, the page (297 high) is centred below the target's top.
        FitCase{"TallTargetWithOrigin", {10, 20, 220, 1020}, 0.1, 10, 371},
        FitCase{"ExactFit", {5, 5, 215, 302}, 0.1, 5, 5},
        // Portrait but wider than A4: the height decides; 2100 x 900 / 2970 = 636.4 -> 636 wide, (800 - 636) / 2.
        FitCase{"PortraitWiderThanA4", {0, 0, 800, 900}, 900.0 / 2970, 82, 0},
        // Portrait and taller than A4: the width decides; 2970 x 600 / 2100 = 848.6 -> 848 high, (1000 - 848) / 2.
        FitCase{"PortraitTallerThanA4", {0, 0, 600, 1000}, 600.0 / 2100, 0, 76}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PrintDocTest, MappingTruncatesLeftAndTopBeforeAddingTheOffset) {
    doc.FitPrintPage({0, 0, 595, 842});
    // The scale is 595 / 2100 = 0.28333. Left and top are 100 x s = 28.3, giving 28; right is 2000
    // x s = 566.7, giving 566; bottom is 600 x s = 170.
    EXPECT_EQ(doc.Mapping().Map({100, 100, 2000, 600}), (PrintRect{28, 28, 566, 170}));
    doc.ShiftMapping(-10, -10);  // a printer's unprintable margin
    // left' = trunc(100 x s) - 10 = 18; right' = trunc(2000 x s - 10) = 556
    EXPECT_EQ(doc.Mapping().Map({100, 100, 2000, 600}), (PrintRect{18, 18, 556, 160}));
}

// The preview fills the sheet white and frames it in the page-frame colour, draws the page's
// commands, and then frames it again on top of them.
TEST_F(PrintDocTest, PreviewDrawsTheSheetThenThePageAndTheFrameAgain) {
    testing::TestImageDecoder decoder;
    decoder.Add("bild.png", testing::RgbImage());
    doc.SetPageFrameColor(MakeRgb(0, 0, 128));
    // A line with no colour is still drawn in the preview, in light grey.
    doc.SetPrintLineColor(kPrintNoColor);
    doc.AddPrintLine(100, 100, 2000, 100);
    doc.SetPrintLineColor(MakeRgb(255, 0, 0));
    doc.AddPrintFrame(100, 200, 1000, 400);
    // The frame comes out black although the current line colour is red. The fill is inset by one
    // pixel inside it.
    doc.AddPrintFramedFill(100, 500, 1000, 700, MakeRgb(0, 255, 0));
    doc.AddPrintFill(100, 800, 1000, 900, MakeRgb(0, 0, 255));
    // Height 10 points becomes 3 pixels, bold becomes weight 700 and 90 degrees becomes escapement
    // 900. kTextNoPrefix is added to the flags.
    doc.AddPrintText("Titel", {100, 1000, 2000, 1100}, kTextCenter, 10, true, 90);
    const int image = doc.AddPrintImage("bild.png", {100, 1200, 300, 1300});
    doc.AddPrintImage("fehlt.png", {100, 1400, 300, 1500});  // not loaded: not drawn
    doc.AddPrintPageBreak();
    // This line is on page 1, so drawing page 0 leaves it out.
    doc.AddPrintLine(0, 0, 10, 10);

    RecordingDevice device;
    // The sheet is 210 wide for 2100 page units, so the scale is 0.1.
    doc.DrawPrintPage(device, {0, 0, 210, 297}, 0);  // scale 0.1
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{
                  "fill 0,0,210,297 ffffff",
                  "frame 0,0,210,297 000080",
                  "line 10,10,200,10 e0e0e0",  // no colour shows light grey
                  "frame 10,20,100,40 ff0000",
                  "frame 10,50,100,70 000000",
                  "fill 11,51,99,69 00ff00",  // filled inside the black frame
                  "fill 10,80,100,90 0000ff",
                  // 10 points = 35.28 tenths of a millimetre, x 0.1 = 3 pixels; 700 bold; 90 degrees
                  "text Titel 10,100,200,110 Arial 3 700 900 000000 " + std::to_string(kTextCenter | kTextNoPrefix),
                  "image " + std::to_string(image) + " 10,120,30,130 " + std::to_string(kPrintRopCopy),
                  "frame 0,0,210,297 000080",
              }));
}

TEST_F(PrintDocTest, PaperLeavesOutEverythingInNoColour) {
    doc.SetPrintLineColor(kPrintNoColor);
    doc.AddPrintLine(100, 100, 2000, 100);
    doc.AddPrintFrame(100, 200, 1000, 400);
    doc.SetPrintLineColor(kPrintBlack);
    doc.AddPrintLine(0, 0, 1000, 0);
    // Scale 0.1, so the black line's 1000 becomes 100.
    doc.FitPrintPage({0, 0, 210, 297});
    RecordingDevice device;
    // The third argument selects paper output, where the no-colour line and frame are skipped
    // instead of shown grey.
    doc.DrawPrintCommands(device, 0, true);
    EXPECT_EQ(device.calls, std::vector<std::string>{"line 0,0,100,0 000000"});
}

}  // namespace
}  // namespace orvalo
