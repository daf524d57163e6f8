/*
 * Tests that a CPrintDoc laid out with its Add and Set calls becomes a PDF: BuildPdfOutput turns
 * the recorded commands into the document's PdfWriter, whose Output and Pages the tests read, and
 * SavePdfOutput or ExportPdf write the file, with ExportPdf also building it first. One test
 * compares every byte. The others check what qpdf, pdftoppm and pdftotext make of the file, and
 * that the C library's locale changes no byte. They also check that guides in no colour and empty
 * pages leave nothing behind, and how a file that cannot be written or a picture that cannot be
 * loaded is reported.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "core/output/print_doc.h"
#include "tests/core/output/pdf_tools.h"
#include "support/recording_error_sink.h"
#include "tests/core/output/test_images.h"
#include "tests/support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::TempFolder;

// Page content as the file holds it: two hexadecimal digits per byte and ">".
std::string HexStream(const std::string& content) {
    // Each byte gives its high four bits and then its low four as lower-case digits; the closing
    // ">" ends the data for ASCIIHexDecode, so page one's 172 bytes become a stream of length 345.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : content) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex + ">";
}

// A line, a filled rectangle, two texts and a page break.
void LayOutSmallDocument(CPrintDoc& doc) {
    // Drops whatever an earlier layout left, so the same document can be laid out again.
    doc.ClearPrintDoc();
    // The red line colour becomes the "RG" at the top of page one, written once before the line.
    doc.SetPrintLineColor(MakeRgb(255, 0, 0));
    doc.AddPrintLine(100, 100, 2000, 100);
    doc.AddPrintFill(100, 200, 1000, 400, MakeRgb(192, 192, 192));
    // Bold at 12 points selects font F1 at size 12; in the stream the umlauts are single bytes and
    // the parentheses are escaped.
    doc.AddPrintText("Grüße (Köln)", {100, 500, 2000, 600}, kTextSingleLine, 12, true);
    doc.AddPrintPageBreak();
    // With no size or weight given, the text gets F0 at 10 points; right-aligned in a box ending
    // at 2000, which is 566 points, it starts at 535.
    doc.AddPrintText("Seite 2", {100, 100, 2000, 200}, kTextSingleLine | kTextRight);
}

// The A4 page maps onto 595 x 842 points at 595 / 2100: (100, 100) becomes
// (28, 28), 2000 becomes 566, and y is counted from the bottom (842 - y).
TEST(PdfExportTest, SmallDocumentIsWrittenByteForByte) {
    CPrintDoc doc;
    LayOutSmallDocument(doc);
    ASSERT_TRUE(doc.BuildPdfOutput());
    // The fill's 900 by 200 becomes 255 by 57 points, its bottom edge 400 becomes 729, and the
    // fill colour goes back to black right after "f".
    const std::string page1 =
        "1.00 0.00 0.00 RG\r\n"
        "28 814 m\r\n566 814 l\r\nS\r\n"
        "0.75 0.75 0.75 rg\r\n28 729 255 57 re\r\nf\r\n0.00 0.00 0.00 rg\r\n"
        "0.00 0.00 0.00 rg\r\n"
        "BT\r\n/F1 12 Tf\r\n28 689 Td\r\n(Gr\xFC\xDF" "e \\(K\xF6ln\\)) Tj\r\nET\r\n";
    const std::string page2 =
        "0.00 0.00 0.00 rg\r\n"
        "BT\r\n/F0 10 Tf\r\n535 804 Td\r\n(Seite 2) Tj\r\nET\r\n";
    // Objects come in a fixed order: catalog, outlines and page tree, then each page followed by
    // its content stream, then one resource object shared by all pages, then the two fonts. The
    // first offset, 10, is the length of "%PDF-1.4\r\n".
    const std::string expected =
        "%PDF-1.4\r\n"
        "1 0 obj\r\n<< /Type /Catalog\r\n/Outlines 2 0 R\r\n/Pages 3 0 R\r\n>>\r\nendobj\r\n"
        "2 0 obj\r\n<< /Type /Outlines\r\n/Count 0\r\n>>\r\nendobj\r\n"
        "3 0 obj\r\n<< /Type /Pages\r\n/Kids [4 0 R\r\n6 0 R\r\n]\r\n/Count 2\r\n>>\r\nendobj\r\n"
        "4 0 obj\r\n<< /Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 595 842]\r\n/Contents 5 0 R\r\n"
        "/Resources 8 0 R\r\n>>\r\nendobj\r\n"
        "5 0 obj\r\n<< /Length 345\r\n/Filter /ASCIIHexDecode >>\r\nstream\r\n" + HexStream(page1) +
        "endstream\r\nendobj\r\n"
        "6 0 obj\r\n<< /Type /Page\r\n/Parent 3 0 R\r\n/MediaBox [0 0 595 842]\r\n/Contents 7 0 R\r\n"
        "/Resources 8 0 R\r\n>>\r\nendobj\r\n"
        "7 0 obj\r\n<< /Length 129\r\n/Filter /ASCIIHexDecode >>\r\nstream\r\n" + HexStream(page2) +
        "endstream\r\nendobj\r\n"
        "8 0 obj\r\n<< /ProcSet [/PDF /Text /ImageB]\r\n/Font <<\r\n/F0 9 0 R\r\n/F1 10 0 R\r\n>>\r\n>>\r\nendobj\r\n"
        "9 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F0\r\n/BaseFont /Helvetica\r\n"
        "/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"
        "10 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Helvetica-Bold\r\n"
        "/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n"
        "xref\r\n0 11\r\n"
        "0000000000 65535 f\r\n"
        "0000000010 00000 n\r\n"
        "0000000081 00000 n\r\n"
        "0000000132 00000 n\r\n"
        "0000000204 00000 n\r\n"
        "0000000316 00000 n\r\n"
        "0000000741 00000 n\r\n"
        "0000000853 00000 n\r\n"
        "0000001062 00000 n\r\n"
        "0000001154 00000 n\r\n"
        "0000001269 00000 n\r\n"
        "trailer\r\n<< /Size 11\r\n/Root 1 0 R\r\n>>\r\nstartxref\r\n1390\r\n%%EOF\r\n";
    EXPECT_EQ(doc.PdfWriter().Output(), expected);
    TempFolder folder;
    // The file on disk gets the same bytes, and qpdf and pdftoppm must accept it.
    ASSERT_TRUE(doc.SavePdfOutput(folder / "klein.pdf"));
    testing::ExpectReadableByPdfTools(folder / "klein.pdf");
}

// A printout as the program lays them out: a title, a table with a grey
// header band, guide lines in "no colour", wrapped text, a picture and a
// second page.
void LayOutSampleDocument(CPrintDoc& doc, const std::string& picture) {
    // Guide lines use kPrintNoColor, so they are left out of the PDF, while the frame, fill, grey
    // text and picture are drawn.
    doc.ClearPrintDoc();
    doc.AddPrintText("Übersicht März", {100, 100, 2000, 200}, kTextCenter | kTextSingleLine | kTextVCenter, 16, true);
    doc.AddPrintFramedFill(100, 250, 2000, 330, MakeRgb(192, 192, 192));
    doc.AddPrintText("Datum", {120, 250, 600, 330}, kTextSingleLine | kTextVCenter, 10, true);
    doc.AddPrintText("Termin", {620, 250, 2000, 330}, kTextSingleLine | kTextVCenter, 10, true);
    const char* rows[][2] = {{"Mo 03.03.", "Grüße aus Köln"}, {"Di 04.03.", "Zahnarzt, Hauptstraße 5"},
                             {"Mi 05.03.", "Geburtstag (Jürgen) \\ 50 Jahre"}};
    int top = 330;
    for (const auto& row : rows) {
        doc.SetPrintLineColor(kPrintNoColor);
        doc.AddPrintLine(100, top + 80, 2000, top + 80);
        doc.AddPrintText(row[0], {120, top, 600, top + 80}, kTextSingleLine | kTextVCenter);
        doc.AddPrintText(row[1], {620, top, 2000, top + 80}, kTextSingleLine | kTextVCenter);
        top += 80;
    }
    doc.SetPrintLineColor(MakeRgb(0, 0, 128));
    doc.AddPrintFrame(100, 250, 2000, top);
    doc.AddPrintFill(100, top + 50, 2000, top + 60, MakeRgb(220, 30, 30));
    // The grey applies to the wrapped text and is set back to black before the page numbers.
    doc.SetPrintTextColor(MakeRgb(80, 80, 80));
    doc.AddPrintText("Die Straße ist am Freitag wegen des Stadtfests gesperrt; bitte den Umweg über die "
                     "Brückenallee nehmen und zehn Minuten früher losfahren.",
                     {100, top + 100, 1000, top + 400}, kTextWordBreak, 10);
    // The picture is read from its file, which is why the caller first writes a JPEG into the
    // temporary folder.
    doc.AddPrintImage(picture, {1200, top + 100, 2000, top + 500});
    doc.SetPrintTextColor(kPrintBlack);
    doc.AddPrintText("Seite 1 von 2", {100, 2800, 2000, 2900}, kTextRight | kTextSingleLine, 8);
    doc.AddPrintPageBreak();
    doc.AddPrintText("Notizen", {100, 100, 2000, 200}, kTextSingleLine, 12, true);
    doc.AddPrintText("Seite 2 von 2", {100, 2800, 2000, 2900}, kTextRight | kTextSingleLine, 8);
}

// Readers accept the file and find its texts, umlauts included. With
// ORVALO_KEEP_TEST_PDF set to a folder, the PDF is copied there to be looked at.
TEST(PdfExportTest, SampleDocumentIsReadByPdfTools) {
    ORVALO_REQUIRE_TOOL("pdftotext");
    TempFolder folder;
    CPrintDoc doc;
    LayOutSampleDocument(doc, folder.Write("bild.jpg", std::string(testing::ColourJpeg())));
    const std::string path = folder / "Termine.pdf";
    // ExportPdf builds and saves in one call; on success the file's folder, with a trailing "/",
    // becomes LastPdfFolder.
    ASSERT_TRUE(doc.ExportPdf(path));
    testing::ExpectReadableByPdfTools(path);
    EXPECT_EQ(doc.LastPdfFolder(), folder.Path() + "/");
    const std::string text = testing::PdfToText(path);
    // Umlauts, the backslash and the parentheses must read back as typed, which checks both the
    // single-byte encoding and the escapes.
    for (const char* expected : {"Übersicht März", "Grüße aus Köln", "Zahnarzt, Hauptstraße 5",
                                 "Geburtstag (Jürgen) \\ 50 Jahre", "Brückenallee", "Seite 1 von 2", "Seite 2 von 2"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
    }
    testing::RenderedPage page;
    // At 72 dpi one pixel is one point, so (100, 80) lies inside the header band, which runs from
    // 28 to 566 across and from about 71 to 94 down.
    ASSERT_TRUE(testing::RenderPdfPage(path, 1, folder / "seite1", page, true));
    // The header band, grey inside its black frame.
    EXPECT_EQ(page.Pixel(100, 80), (std::array<int, 3>{191, 191, 191}));  // 192 is written as 0.75
    if (const char* keep = std::getenv("ORVALO_KEEP_TEST_PDF")) {
        std::filesystem::copy_file(path, std::string(keep) + "/Termine.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(folder / "seite1.png", std::string(keep) + "/Termine-1.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

// The Qt side sets the C library's locale from the environment; under German
// rules printf would write "0,50".
TEST(PdfExportTest, GermanLocaleWritesTheSameBytes) {
    TempFolder folder;
    CPrintDoc doc;
    LayOutSampleDocument(doc, folder.Write("bild.jpg", std::string(testing::ColourJpeg())));
    ASSERT_TRUE(doc.BuildPdfOutput());
    const std::string underC = doc.PdfWriter().Output();
    // The current locale's name is kept so it can be restored, because the change holds for the
    // whole test program.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // Skips instead of failing on systems that lack the German locale.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    const bool built = doc.BuildPdfOutput();
    const std::string underGerman = doc.PdfWriter().Output();
    // Restored before any assertion, because a failing ASSERT returns at once and would leave the
    // German locale in place for later tests.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_TRUE(built);
    EXPECT_EQ(underGerman, underC);
    // The grey of the header band must still be written with a decimal point.
    EXPECT_NE(doc.PdfWriter().Pages().at(0).find("0.75 0.75 0.75 rg"), std::string::npos);
}

TEST(PdfExportTest, NoColourIsLeftOutAndEmptyPagesAreDropped) {
    CPrintDoc doc;
    // Both guides are in no colour and are dropped, so page 1 has no content and does not appear
    // in the PDF.
    doc.SetPrintLineColor(kPrintNoColor);
    doc.AddPrintLine(0, 0, 100, 100);
    doc.AddPrintFrame(0, 0, 100, 100);
    doc.AddPrintPageBreak();  // page 1 had nothing but guides
    doc.SetPrintLineColor(kPrintBlack);
    doc.AddPrintLine(0, 0, 2100, 0);
    doc.AddPrintPageBreak();  // a page break at the end opens no page in the PDF
    ASSERT_TRUE(doc.BuildPdfOutput());
    ASSERT_EQ(doc.PdfWriter().Pages().size(), 1u);
    // The one remaining page holds the black line across the top: (0, 0) and (2100, 0) become (0,
    // 842) and (595, 842).
    EXPECT_EQ(doc.PdfWriter().Pages()[0], "0.00 0.00 0.00 RG\r\n0 842 m\r\n595 842 l\r\nS\r\n");
    EXPECT_NE(doc.PdfWriter().Output().find("/Count 1\r\n"), std::string::npos);
}

TEST(PdfExportTest, AnEmptyDocumentHasNoPagesAndResourcesAsObjectFour) {
    TempFolder folder;
    CPrintDoc doc;
    // With no pages the page tree has no kids and the resource object moves up to number 4;
    // pdftoppm is skipped because there is no page to render.
    ASSERT_TRUE(doc.ExportPdf(folder / "leer.pdf"));
    const std::string& out = doc.PdfWriter().Output();
    EXPECT_NE(out.find("/Kids []\r\n/Count 0\r\n"), std::string::npos);
    EXPECT_NE(out.find("4 0 obj\r\n<< /ProcSet"), std::string::npos);
    testing::ExpectReadableByPdfTools(folder / "leer.pdf", false);
}

TEST(PdfExportTest, TruncateFlagOfTheDocumentShortensTexts) {
    CPrintDoc doc;
    // "Abqx" at 10 points is 22 points wide, so it fits the first box whole; the second box keeps
    // only "Abq", which is 17.
    doc.AddPrintText("Abqx", {100, 100, 180, 200}, kTextSingleLine);  // 22 points into 22 points...
    doc.AddPrintText("Abqx", {100, 300, 170, 400}, kTextSingleLine);  // ...and into 19
    // Set after the texts were added and still applied, so the flag takes effect when the PDF is
    // built.
    doc.SetPdfTruncate(true);
    ASSERT_TRUE(doc.BuildPdfOutput());
    const std::string& page = doc.PdfWriter().Pages().at(0);
    EXPECT_NE(page.find("(Abqx) Tj"), std::string::npos);
    EXPECT_NE(page.find("(Abq) Tj"), std::string::npos);
}

TEST(PdfExportTest, PicturesOfTheDocumentAreNumberedForThePdf) {
    TempFolder folder;
    CPrintDoc doc;
    doc.AddPrintImage(folder.Write("a.jpg", std::string(testing::ColourJpeg())), {0, 0, 2100, 1050});
    doc.AddPrintImage(folder.Write("b.jpg", std::string(testing::GrayJpeg())), {0, 1050, 1050, 2100});
    ASSERT_TRUE(doc.BuildPdfOutput());
    // Numbers follow the order in which the pictures were added, starting at 1, and are stored
    // back in the document's image list.
    EXPECT_EQ(doc.Images()[0].pdfNumber, 1);
    EXPECT_EQ(doc.Images()[1].pdfNumber, 2);
    // Each picture is drawn with a "cm" giving width, height and lower-left corner in points: 2100
    // by 1050 becomes 595 by 297, placed at 842 - 297 = 545.
    EXPECT_EQ(doc.PdfWriter().Pages().at(0),
              "q\r\n595 0 0 297 0 545 cm\r\n/Im1 Do\r\nQ\r\n"
              "q\r\n297 0 0 298 0 247 cm\r\n/Im2 Do\r\nQ\r\n");
}

TEST(PdfExportTest, AFileThatCannotBeWrittenIsReported) {
    TempFolder folder;
    CPrintDoc doc;
    LayOutSmallDocument(doc);
    ASSERT_TRUE(doc.ExportPdf(folder / "Termine.pdf"));
    testing::ExpectReadableByPdfTools(folder / "Termine.pdf");
    // Cleared so that the errno checked afterwards comes from this failed save.
    errno = 0;
    EXPECT_FALSE(doc.ExportPdf(folder / "fehlt/Termine.pdf"));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(doc.LastPdfFolder(), folder.Path() + "/");  // only a saved file moves it
}

TEST(PdfExportTest, APictureThatCannotBeLoadedStopsTheExport) {
    TempFolder folder;
    testutil::RecordingErrorSink sink;
    CPrintDoc doc;
    // The missing file is marked as not loaded as soon as the picture is added, before any export.
    doc.AddPrintImage(folder / "fehlt.jpg", {0, 0, 100, 100});
    EXPECT_FALSE(doc.Images()[0].loaded);
    EXPECT_FALSE(doc.ExportPdf(folder / "Termine.pdf"));
    // The failure is reported once to the error sink, and no file is written.
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "Termine.pdf"));
}

}  // namespace
}  // namespace orvalo
