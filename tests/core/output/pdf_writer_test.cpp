/*
 * Tests CPdfWriter on its own. After ResetPdf, Set calls change colour, font and flags, and
 * drawing calls append PDF operators to CurrentPage in points, with y measured from the top of an
 * 842 point page. EndPdfPage moves a page that has content into Pages. BuildPdf then puts together
 * Output from the pages, the two fonts and the pictures registered with AddPdfImage, and SavePdf
 * writes it, refusing until a build has succeeded. Text layout and line splitting run as tables of
 * cases; pictures are checked as bytes in the file and as colours of a rendered page.
 */
#include "core/output/pdf_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/output/ascii85.h"
#include "tests/core/output/pdf_tools.h"
#include "support/recording_error_sink.h"
#include "tests/core/output/test_images.h"
#include "tests/support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::TempFolder;

class PdfWriterTest : public ::testing::Test {
protected:
    // Every test starts from a reset writer, since each TEST_F builds a new fixture.
    PdfWriterTest() { pdf.ResetPdf(); }

    // Builds, saves and hands the file to the PDF tools.
    std::string BuildAndSave(const std::string& name, bool hasPages = true) {
        EXPECT_TRUE(pdf.BuildPdf());
        const std::string path = folder / name;
        EXPECT_TRUE(pdf.SavePdf(path));
        EXPECT_TRUE(testing::CrossReferencesPointAtTheirObjects(pdf.Output()));
        testing::ExpectReadableByPdfTools(path, hasPages);
        return path;
    }

    CPdfWriter pdf;
    TempFolder folder;
};

TEST_F(PdfWriterTest, ColoursAreFractionsWithTwoDecimals) {
    pdf.SetPdfFillColor(MakeRgb(255, 128, 0));
    // Fill colours end in "rg" and stroke colours in "RG"; 254 gives 0.99 and 100 gives 0.39, each
    // part a fraction of 255 cut, not rounded, to two decimals.
    pdf.SetPdfStrokeColor(MakeRgb(1, 254, 100));
    EXPECT_EQ(pdf.CurrentPage(), "1.00 0.50 0.00 rg\r\n0.00 0.99 0.39 RG\r\n");
}

TEST_F(PdfWriterTest, ShapesAreWrittenBottomUpAndHeightsBelowZeroBecomeZero) {
    // y counts from the top, so 0 becomes 842; 900 lies below the page and comes out as 0 instead
    // of -58.
    pdf.PdfLine(10, 0, 100, 900);
    // The frame {10, 20, 110, 70} becomes its lower-left corner (10, 842 - 70 = 772) with width
    // 100 and height 50.
    pdf.PdfFrameRect({10, 20, 110, 70});
    pdf.SetPdfFillColor(MakeRgb(0, 0, 255));
    // A fill with its own colour writes that colour, fills, then writes the current fill colour
    // again so later fills keep it.
    pdf.PdfFillRect({10, 20, 110, 70}, MakeRgb(255, 0, 0));
    // Image 2 gets width 30 and height 40, with its lower-left corner at 842 - 20 - 40 = 782.
    pdf.PdfImage(10, 20, 30, 40, 2);
    EXPECT_EQ(pdf.CurrentPage(),
              "10 842 m\r\n100 0 l\r\nS\r\n"
              "10 772 100 50 re\r\nS\r\n"
              "0.00 0.00 1.00 rg\r\n"
              "1.00 0.00 0.00 rg\r\n10 772 100 50 re\r\nf\r\n0.00 0.00 1.00 rg\r\n"  // fill colour restored
              "q\r\n30 0 0 40 10 782 cm\r\n/Im2 Do\r\nQ\r\n");
}

TEST_F(PdfWriterTest, TextWidthInPoints) {
    // The sum, 17.79, is cut to whole points.
    EXPECT_EQ(pdf.PdfTextWidth("Abq"), 17);  // (667 + 556 + 556) x 10 / 1000
    pdf.SetPdfFont(CPdfWriter::kFontBold, 20);
    EXPECT_EQ(pdf.PdfTextWidth("Abq"), 38);  // bold text is measured with the bold widths
}

// One call of PdfText: the text, box and flags passed in, the writer's truncate flag and font, and
// the stream, height and box edge it must produce.
struct TextCase {
    const char* name;
    std::string text;
    PrintRect box;  // top-down; the page is 842 points high
    int flags;
    bool truncate;
    int font;
    std::string content;
    // The height PdfText returns.
    int height;
    int right;  // the box's right edge afterwards
};

// The text block expected for one line at 10 points in font F0 or F1, with its start point in PDF
// coordinates.
std::string Line(int font, int x, int y, const std::string& literal) {
    return "BT\r\n/F" + std::to_string(font) + " 10 Tf\r\n" + std::to_string(x) + " " + std::to_string(y) +
           " Td\r\n(" + literal + ") Tj\r\nET\r\n";
}

class PdfTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(PdfTextTest, DrawsAndMeasures) {
    const TextCase& c = GetParam();
    CPdfWriter pdf;
    pdf.ResetPdf();
    pdf.SetPdfTruncate(c.truncate);
    pdf.SetPdfFont(c.font, 10);
    PrintRect box = c.box;
    // PdfText may change the box, so it gets a copy, whose right edge is compared afterwards.
    EXPECT_EQ(pdf.PdfText(c.text, box, c.flags), c.height);
    EXPECT_EQ(pdf.CurrentPage(), c.content);
    EXPECT_EQ(box.right, c.right);
}

constexpr PrintRect kBox{100, 100, 200, 130};  // PDF top 742, bottom 712
// 20 points wide, narrower than "Abqx" at 22.
constexpr PrintRect kNarrow{100, 100, 120, 130};
// 40 points wide and 60 high: room for "Abq Abq", but not for a blank and a third word on the same
// line.
constexpr PrintRect kTall{100, 100, 140, 160};

// "Abq" is 17 points wide at 10 points, "Abq Abq" 38, a blank 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTextTest,
    ::testing::Values(
        TextCase{"SingleLineBaselineBelowTheTop", "Abq", kBox, kTextSingleLine, false, 0, Line(0, 100, 732, "Abq"), 10,
                 200},
        TextCase{"RightAligned", "Abq", kBox, kTextSingleLine | kTextRight, false, 0, Line(0, 183, 732, "Abq"), 10, 200},
        TextCase{"Centred", "Abq", kBox, kTextSingleLine | kTextCenter, false, 0, Line(0, 141, 732, "Abq"), 10, 200},
        TextCase{"VerticallyCentred", "Abq", kBox, kTextSingleLine | kTextVCenter, false, 0, Line(0, 100, 722, "Abq"),
                 10, 200},
        TextCase{"BoldRightAlignedWithBoldWidths", "Abq", kBox, kTextSingleLine | kTextRight, false, 1,
                 Line(1, 181, 732, "Abq"), 10, 200},
        TextCase{"EscapesParenthesesAndBackslashes", "a(b)\\c", kBox, kTextSingleLine, false, 0,
                 Line(0, 100, 732, "a\\(b\\)\\\\c"), 10, 200},
        TextCase{"WritesWindows1252Bytes", "Grüße €Ω", kBox, kTextSingleLine, false, 0,
                 Line(0, 100, 732, "Gr\xFC\xDF" "e \x80?"), 10, 200},
        TextCase{"TruncatedToTheBox", "Abqx", kNarrow, kTextSingleLine, true, 0, Line(0, 100, 732, "Abq"), 10, 120},
        TextCase{"NotTruncatedWithoutTheFlag", "Abqx", kNarrow, kTextSingleLine, false, 0, Line(0, 100, 732, "Abqx"),
                 10, 120},
        // Seven ")" are 23 points, six 19: the cut falls between characters, never inside "\)".
        TextCase{"TruncationKeepsEscapesWhole", ")))))))", kNarrow, kTextSingleLine, true, 0,
                 Line(0, 100, 732, "\\)\\)\\)\\)\\)\\)"), 10, 120},
        TextCase{"WrapsIntoLinesTwelvePointsApart", "Abq Abq Abq", kTall, kTextWordBreak, false, 0,
                 Line(0, 100, 732, "Abq Abq") + Line(0, 100, 720, "Abq"), 24, 140},
        TextCase{"LineFeedsBreakWithoutWrap", "Abq Abq\r\nAbq", kTall, 0, false, 0,
                 Line(0, 100, 732, "Abq Abq") + Line(0, 100, 720, "Abq"), 24, 140},
        TextCase{"TruncateKeepsTheLinesThatFit", "Abq Abq Abq", {100, 100, 140, 120}, kTextWordBreak, true, 0,
                 Line(0, 100, 732, "Abq Abq"), 12, 140},
        TextCase{"TruncateKeepsAtLeastOneLine", "Abq Abq Abq", {100, 100, 140, 105}, kTextWordBreak, true, 0,
                 Line(0, 100, 732, "Abq Abq"), 12, 140},
        // Untruncated lines stay in their box: those starting below it are left out, the rest clipped.
        TextCase{"LongTextIsClippedToItsBox", "Abq Abq Abq Abq Abq Abq", {100, 100, 140, 120}, kTextWordBreak, false, 0,
                 "q\r\n100 722 40 20 re\r\nW\r\nn\r\n" + Line(0, 100, 732, "Abq Abq") + Line(0, 100, 720, "Abq Abq") +
                     "Q\r\n",
                 36, 140},
        TextCase{"AWordWiderThanItsBoxIsClipped", "Abqabq\nx", kNarrow, kTextWordBreak, false, 0,
                 "q\r\n100 712 20 30 re\r\nW\r\nn\r\n" + Line(0, 100, 732, "Abqabq") + Line(0, 100, 720, "x") + "Q\r\n",
                 24, 120},
        TextCase{"MeasuringOneLineDrawsNothing", "Abq", kBox, kTextSingleLine | kTextCalcRect, false, 0, "", 10, 117},
        TextCase{"MeasuringLinesGivesTheWidest", "Abq Abq Abq", kTall, kTextWordBreak | kTextCalcRect, false, 0, "",
                 24, 138}),
    [](const auto& row) { return std::string(row.param.name); });

// The lines SplitPdfLines must return for a text, a width and the wrap flag.
struct SplitCase {
    const char* name;
    const char* text;
    int width;  // points at 10 points
    bool wrap;
    std::vector<std::string> lines;
};

class SplitPdfLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPdfLinesTest, Splits) {
    CPdfWriter pdf;
    pdf.ResetPdf();
    EXPECT_EQ(pdf.SplitPdfLines(GetParam().text, GetParam().width, GetParam().wrap), GetParam().lines);
}

// At width 40 "Abq Abq" fits but a blank and a third word do not; without wrap only line feeds
// split, and an empty text gives no lines at all rather than one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPdfLinesTest,
    ::testing::Values(
        SplitCase{"WrapsWhenLineBlankAndWordExceedTheWidth", "Abq Abq Abq", 40, true, {"Abq Abq", "Abq"}},
        SplitCase{"ExactFitStays", "Abq Abq", 36, true, {"Abq Abq"}},
        SplitCase{"NoWrapIgnoresTheWidth", "Abq Abq Abq", 10, false, {"Abq Abq Abq"}},
        // At a line feed a word that does not fit goes onto a line of its own.
        SplitCase{"LineFeedAfterAnOverlongWord", "Abq Abqx\nAbq", 40, true, {"Abq", "Abqx", "Abq"}},
        SplitCase{"EmptyLinesStay", "a\n\nb", 40, true, {"a", "", "b"}},
        SplitCase{"CarriageReturnsAreSkipped", "a\r\nb", 40, true, {"a", "b"}},
        SplitCase{"AWordWiderThanTheBoxStaysWhole", "Donaudampfschiff", 10, true, {"Donaudampfschiff"}},
        SplitCase{"UmlautsSurvive", "Grüße aus Köln", 50, true, {"Grüße aus", "Köln"}},
        SplitCase{"EmptyTextHasNoLines", "", 40, true, {}}),
    [](const auto& row) { return std::string(row.param.name); });

// The first call closes an empty page, the second the page with the line, the third another empty
// page; only the page with content is kept.
TEST_F(PdfWriterTest, EmptyPagesAreDropped) {
    pdf.EndPdfPage();
    pdf.PdfLine(0, 0, 10, 10);
    pdf.EndPdfPage();
    pdf.EndPdfPage();
    EXPECT_EQ(pdf.Pages().size(), 1u);
}

TEST_F(PdfWriterTest, ADocumentWithoutPagesIsWrittenWithCountZero) {
    pdf.EndPdfPage();
    // Without pages the shared resource object becomes number 4, followed by the two fonts, and
    // rendering is skipped.
    BuildAndSave("empty.pdf", false);
    EXPECT_EQ(pdf.Output(),
              "%PDF-1.4\r\n"
              "1 0 obj\r\n<< /Type /Catalog\r\n/Outlines 2 0 R\r\n/Pages 3 0 R\r\n>>\r\nendobj\r\n"
              "2 0 obj\r\n<< /Type /Outlines\r\n/Count 0\r\n>>\r\nendobj\r\n"
              "3 0 obj\r\n<< /Type /Pages\r\n/Kids []\r\n/Count 0\r\n>>\r\nendobj\r\n"
              "4 0 obj\r\n<< /ProcSet [/PDF /Text /ImageB]\r\n/Font <<\r\n/F0 5 0 R\r\n/F1 6 0 R\r\n>>\r\n>>\r\n"
              "endobj\r\n"
              "5 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F0\r\n/BaseFont /Helvetica\r\n"
              "/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"
              "6 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Helvetica-Bold\r\n"
              "/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"
              "xref\r\n0 7\r\n"
              "0000000000 65535 f\r\n"
              "0000000010 00000 n\r\n"
              "0000000081 00000 n\r\n"
              "0000000132 00000 n\r\n"
              "0000000190 00000 n\r\n"
              "0000000281 00000 n\r\n"
              "0000000396 00000 n\r\n"
              "trailer\r\n<< /Size 7\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n516\r\n%%EOF\r\n");
}

TEST_F(PdfWriterTest, PageContentsAreHexadecimalOrPlain) {
    // The line from (1, 2) to (3, 4) becomes "1 840 m" and "3 838 l".
    pdf.PdfLine(1, 2, 3, 4);
    pdf.EndPdfPage();
    ASSERT_TRUE(pdf.BuildPdf());
    // "1 840 m\r\n3 838 l\r\nS\r\n" is 21 bytes: 42 digits and ">".
    EXPECT_NE(pdf.Output().find("<< /Length 43\r\n/Filter /ASCIIHexDecode >>\r\nstream\r\n"
                                "3120383430206d0d0a3320383338206c0d0a530d0a>endstream\r\n"),
              std::string::npos);
    // Plain contents have no filter, and the length becomes the 21 bytes themselves; the plain
    // file must also pass the tools.
    pdf.SetPdfHexContents(false);
    BuildAndSave("plain.pdf");
    EXPECT_NE(pdf.Output().find("<< /Length 21 >>\r\nstream\r\n1 840 m\r\n3 838 l\r\nS\r\nendstream\r\n"),
              std::string::npos);
}

TEST_F(PdfWriterTest, TwoPagesAndAJpegAreNumberedInOrder) {
    const std::string jpeg = folder.Write("bild.jpg", std::string(testing::ColourJpeg()));
    // AddPdfImage returns the number that PdfImage uses, here 1.
    EXPECT_EQ(pdf.AddPdfImage(jpeg), 1);
    pdf.PdfImage(10, 10, 160, 80, 1);
    pdf.EndPdfPage();
    pdf.PdfLine(0, 0, 100, 100);
    pdf.EndPdfPage();
    BuildAndSave("two-pages.pdf");
    const std::string& out = pdf.Output();
    // Two pages take objects 4 to 7, the shared resources 8, the fonts 9 and 10 and the picture
    // 11, so the table has 12 entries; the JPEG bytes go into the stream unchanged, under
    // DCTDecode.
    for (const std::string& fragment : std::vector<std::string>
         {"/Kids [4 0 R\r\n6 0 R\r\n]\r\n/Count 2", "4 0 obj\r\n<< /Type /Page", "/Contents 5 0 R\r\n/Resources 8 0 R",
          "6 0 obj\r\n<< /Type /Page", "/Contents 7 0 R\r\n/Resources 8 0 R",
          "8 0 obj\r\n<< /ProcSet [/PDF /Text /ImageB]\r\n/Font <<\r\n/F0 9 0 R\r\n/F1 10 0 R\r\n>>\r\n"
          "/XObject <<\r\n/Im1 11 0 R\r\n>>\r\n>>\r\nendobj",
          "9 0 obj\r\n<< /Type /Font", "10 0 obj\r\n<< /Type /Font",
          "11 0 obj\r\n<< /Type /XObject\r\n/Subtype /Image\r\n/Name /Im1\r\n/Width 16\r\n/Height 8\r\n"
          "/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Filter /DCTDecode\r\n/Length 172\r\n>>\r\nstream\r\n" +
              std::string(testing::ColourJpeg()) + "\r\nendstream\r\nendobj\r\n",
          "xref\r\n0 12\r\n", "/Size 12"}) {
        EXPECT_NE(out.find(fragment), std::string::npos) << fragment;
    }
}

TEST_F(PdfWriterTest, PaletteImageGetsAnIndexedColourSpaceAfterTheImages) {
    // The test decoder supplies the pixels for the two names; these decoded pictures are written
    // with the ASCII85 filter, unlike a JPEG.
    testing::TestImageDecoder decoder;
    decoder.Add("palette.gif", testing::PaletteImage());
    decoder.Add("rgb.png", testing::RgbImage());
    pdf.AddPdfImage("palette.gif");
    pdf.AddPdfImage("rgb.png");
    pdf.PdfImage(0, 0, 100, 100, 1);
    pdf.PdfImage(0, 100, 100, 50, 2);
    pdf.EndPdfPage();
    BuildAndSave("palette.pdf");
    // The palette is written with 256 entries, the unused ones as black, in the indexed colour
    // space the palette image refers to.
    std::string palette = "[ /Indexed /DeviceRGB 255 <FF0000 00FF00 0000FF FFFFFF";
    for (int i = 4; i < 256; ++i) palette += " 000000";
    palette += ">]";
    // One index byte per pixel of the 2 by 2 palette image; the 2 by 1 RGB image has three bytes
    // per pixel.
    const std::string indices = EncodeAscii85(std::string("\x00\x01\x02\x03", 4));
    const std::string rgb = EncodeAscii85(std::string("\x00\x00\x00\x00\x80\xFF", 6));
    const std::string& out = pdf.Output();
    // The colour space follows both images as object 11, is named Cs11 in the resources, and the
    // palette image points at it instead of DeviceRGB.
    for (const std::string& fragment : std::vector<std::string>
         {"6 0 obj\r\n<< /ProcSet [/PDF /Text /ImageB]\r\n/Font <<\r\n/F0 7 0 R\r\n/F1 8 0 R\r\n>>\r\n"
          "/XObject <<\r\n/Im1 9 0 R\r\n/Im2 10 0 R\r\n>>\r\n/ColorSpace <<\r\n/Cs11 11 0 R\r\n>>\r\n>>\r\nendobj",
          "9 0 obj\r\n<< /Type /XObject\r\n/Subtype /Image\r\n/Name /Im1\r\n/Width 2\r\n/Height 2\r\n"
          "/ColorSpace 11 0 R\r\n/BitsPerComponent 8\r\n/Filter /ASCII85Decode\r\n/Length " +
              std::to_string(indices.size()) + "\r\n>>\r\nstream\r\n" + indices + "\r\nendstream",
          "10 0 obj\r\n<< /Type /XObject\r\n/Subtype /Image\r\n/Name /Im2\r\n/Width 2\r\n/Height 1\r\n"
          "/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Filter /ASCII85Decode\r\n/Length " +
              std::to_string(rgb.size()) + "\r\n>>\r\nstream\r\n" + rgb + "\r\nendstream",
          "11 0 obj\r\n" + palette + "\r\nendobj\r\nxref\r\n0 12\r\n"}) {
        EXPECT_NE(out.find(fragment), std::string::npos) << fragment;
    }
}

TEST_F(PdfWriterTest, PicturesRenderWithTheirColours) {
    testing::TestImageDecoder decoder;
    decoder.Add("palette.gif", testing::PaletteImage());
    decoder.Add("rgb.png", testing::RgbImage());
    pdf.AddPdfImage("palette.gif");
    pdf.AddPdfImage("rgb.png");
    // The two JPEG files are written to the folder, named with an upper-case ending and with
    // ".jpeg", and must still render with their colours.
    pdf.AddPdfImage(folder.Write("farbe.JPG", std::string(testing::ColourJpeg())));
    pdf.AddPdfImage(folder.Write("grau.jpeg", std::string(testing::GrayJpeg())));
    pdf.PdfImage(0, 0, 100, 100, 1);
    pdf.PdfImage(200, 0, 100, 50, 2);
    pdf.PdfImage(0, 200, 160, 80, 3);
    pdf.PdfImage(200, 200, 80, 80, 4);
    pdf.EndPdfPage();
    const std::string path = BuildAndSave("bilder.pdf");
    // The grey JPEG is embedded with a grey colour space.
    EXPECT_NE(pdf.Output().find("/ColorSpace /DeviceGray"), std::string::npos);
    testing::RenderedPage page;
    ASSERT_TRUE(testing::RenderPdfPage(path, 1, folder / "bilder", page));
    // At 72 dpi the A4 width of 595 points is 595 pixels, so probe coordinates are points from the
    // top left.
    ASSERT_EQ(page.width, 595);
    struct Probe {
        int x, y;
        std::array<int, 3> rgb;
        int tolerance;
    };
    // The palette picture covers 0 to 100 in both directions, so 25 and 75 hit its four pixels;
    // the JPEG probes allow a tolerance because JPEG does not keep colours exactly.
    for (const Probe& probe : {Probe{25, 25, {255, 0, 0}, 0}, Probe{75, 25, {0, 255, 0}, 0},
                               Probe{25, 75, {0, 0, 255}, 0}, Probe{75, 75, {255, 255, 255}, 0},
                               Probe{225, 25, {0, 0, 0}, 0}, Probe{275, 25, {0, 128, 255}, 0},
                               Probe{40, 240, {220, 30, 30}, 8}, Probe{120, 240, {30, 30, 220}, 8},
                               Probe{240, 240, {128, 128, 128}, 4}}) {
        const auto pixel = page.Pixel(probe.x, probe.y);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pixel[i], probe.rgb[i], probe.tolerance) << "at " << probe.x << "," << probe.y;
        }
    }
}

struct BrokenImageCase {
    const char* name;
    const char* fileName;
    std::string bytes;  // written to the file; empty: no file
    // Registers a decoded image for the path that is one byte short of its pixels.
    bool decoderKnowsIt;
};

class BrokenImageTest : public ::testing::TestWithParam<BrokenImageCase> {};

TEST_P(BrokenImageTest, StopsTheBuildAndNamesTheFile) {
    TempFolder folder;
    testutil::RecordingErrorSink sink;
    testing::TestImageDecoder decoder;
    const BrokenImageCase& c = GetParam();
    // With no bytes nothing is written, so the path names a file that does not exist.
    const std::string path = c.bytes.empty() ? folder / c.fileName : folder.Write(c.fileName, c.bytes);
    if (c.decoderKnowsIt) {
        DecodedImage shortOfPixels = testing::RgbImage();
        // One byte fewer than width and height call for, which must make the picture count as not
        // loaded.
        shortOfPixels.pixels.pop_back();
        decoder.Add(path, shortOfPixels);
    }
    CPdfWriter pdf;
    pdf.ResetPdf();
    pdf.AddPdfImage(path);
    pdf.PdfImage(0, 0, 10, 10, 1);
    pdf.EndPdfPage();
    // A picture that cannot be loaded fails the whole build, is reported once with its path, and
    // leaves Output empty.
    EXPECT_FALSE(pdf.BuildPdf());
    EXPECT_EQ(sink.texts, std::vector<std::string>{"Die Grafikdatei:\n" + path + "\nkonnte nicht geladen werden"});
    EXPECT_TRUE(pdf.Output().empty());
    // With nothing built, SavePdf refuses and creates no file.
    EXPECT_FALSE(pdf.SavePdf(folder / "out.pdf"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

// Failures in reading the file (missing, wrong bytes, cut off, or no reader for the format) and a
// decoded picture that is too short.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenImageTest,
    ::testing::Values(BrokenImageCase{"MissingJpeg", "fehlt.jpg", "", false},
                      BrokenImageCase{"JpegNameButPngBytes", "bild.jpg", "\x89PNG\r\n\x1A\n", false},
                      BrokenImageCase{"CutOffJpeg", "bild.jpeg", std::string(testing::ColourJpeg().substr(0, 80)),
                                      false},
                      BrokenImageCase{"OtherFormatWithoutDecoder", "bild.bmp", "BM", false},
                      BrokenImageCase{"DecoderGivesTooFewPixels", "bild.png", "png", true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PdfWriterTest, SavingReplacesTheFileOrReportsWhyItCannot) {
    pdf.PdfLine(0, 0, 10, 10);
    pdf.EndPdfPage();
    EXPECT_FALSE(pdf.SavePdf(folder / "early.pdf"));  // nothing built yet
    ASSERT_TRUE(pdf.BuildPdf());
    // A file of the same name that already exists is replaced by the built bytes.
    const std::string path = folder.Write("Termine.pdf", "old contents");
    ASSERT_TRUE(pdf.SavePdf(path));
    EXPECT_EQ(folder.Read("Termine.pdf"), pdf.Output());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary left
    testing::ExpectReadableByPdfTools(path);
    // Cleared so that the ENOENT checked afterwards comes from this save into a folder that does
    // not exist.
    errno = 0;
    EXPECT_FALSE(pdf.SavePdf(folder / "missing-folder/Termine.pdf"));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace orvalo
