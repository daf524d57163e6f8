/*
 * Tests the print preview page CDruckenDlg and the printing paths it starts. The shared print
 * document and the process-wide zoom flag outlive a single page, so the fixture resets both before
 * and after each test. Pages are built with NumberedPages before Open, so the preview counts them
 * when it is set up. The tests cover turning pages, where the page is drawn, zoom and scrolling,
 * PDF saving through the file-dialog responder, printing with and without a printer, and the frame
 * path from each calendar page's print command to the preview and back.
 */
#include "gui/app/drucken_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <optional>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/app/page_navigation.h"
#include "core/app/user_folders.h"
#include "core/output/preview_geometry.h"
#include "core/output/print_doc.h"
#include "core/output/week_print.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_pages.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/paper_printer.h"
#include "gui/toolkit/new_dc_preview.h"
#include "gui/toolkit/simple_ctrls.h"
#include "gui/views/day_view_test_support.h"
#include "support/busy_day.h"
#include "support/busy_week.h"
#include "core/output/pdf_tools.h"

namespace orvalo {
namespace {

// The same print command id the day page uses.
constexpr int kPrintOnPage = 32823;
constexpr int kBack = 32779;

class DruckenDlgTest : public testutil::DayViewTest {
protected:
    DruckenDlgTest() {
        GetPrintDoc().ClearPrintDoc();
        // The zoom flag is static and is kept from one preview to the next, so it is reset to keep
        // tests independent.
        CDruckenDlg::ZoomFlag() = false;
    }
    ~DruckenDlgTest() override {
        // Drops any responder whose lambda still refers to a finished test's locals.
        SetSaveFileResponder({});
        GetPrintDoc().ClearPrintDoc();
        CDruckenDlg::ZoomFlag() = false;
    }

    // Replaces any earlier page. Unlike the day page, nothing has to be painted before the tests
    // read it.
    CDruckenDlg& Open(int width = 800, int height = 600) {
        page = std::make_unique<CDruckenDlg>();
        page->Initialize();
        page->resize(width, height);
        page->show();
        SendPendingResizes(page.get());
        return *page;
    }
    CNewDCPreview& Preview() { return *page->Preview(); }
    std::string Label() const { return page->GetText(CDruckenDlg::kLabelId); }

    // Pages that name themselves, each with a red bar at its top.
    static void NumberedPages(int count) {
        CPrintDoc& document = GetPrintDoc();
        for (int k = 1; k <= count; ++k) {
            if (k > 1) document.AddPrintPageBreak();
            document.AddPrintText("Seite " + std::to_string(k), {200, 200, 1900, 400}, 0, 12);
            document.AddPrintFill(200, 500 + 200 * k, 1900, 900 + 200 * k, MakeRgb(255, 0, 0));
        }
    }

    std::unique_ptr<CDruckenDlg> page;
};

TEST_F(DruckenDlgTest, LabelAndArrowsTurnThePagesWithinTheDocument) {
    NumberedPages(3);
    Open();
    ASSERT_EQ(page->PageCount(), 3);
    auto* arrows = page->ControlAs<CUpDownCtrl>(CDruckenDlg::kSpinId);
    ASSERT_NE(arrows, nullptr);
    struct Step {
        Qt::Key key;
        int shown;  // from 0
    };
    // The label is rich text with the page number as a link, counted from 1.
    EXPECT_EQ(Label(), "<b>Seite <link>1</link> von 3");
    // The left arrow goes back, the right one forward; neither leaves the document.
    for (const Step& step : {Step{Qt::Key_Left, 0}, Step{Qt::Key_Right, 1}, Step{Qt::Key_Right, 2},
                             Step{Qt::Key_Right, 2}, Step{Qt::Key_Left, 1}}) {
        QTest::keyClick(arrows, step.key);
        EXPECT_EQ(page->ShownPage(), step.shown);
        EXPECT_EQ(Preview().PreviewPage(), step.shown);
        EXPECT_EQ(Label(), "<b>Seite <link>" + std::to_string(step.shown + 1) + "</link> von 3");
    }
    // The preview's own Left and Right turn the pages too.
    QTest::keyClick(&Preview(), Qt::Key_Left);
    EXPECT_EQ(page->ShownPage(), 0);
}

TEST_F(DruckenDlgTest, PreviewShowsTheShownPageOnItsGreyBackground) {
    NumberedPages(2);
    Open(600, 500);
    // Maps a document point to a pixel by the sheet's width over the 2100-unit page width. The
    // alpha byte is masked off.
    const auto colourAt = [&](const PrintRect& area, int docX, int docY) {
        const QImage image = Preview().grab().toImage();
        const double scale = static_cast<double>(area.Width()) / 2100;
        return QColor(image.pixel(area.left + static_cast<int>(docX * scale), area.top + static_cast<int>(docY * scale)))
            .rgb() & 0xFFFFFF;
    };
    const QImage image = Preview().grab().toImage();
    // A corner pixel lies beside the centred page, on the background.
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFF, 0xF0F0F0u);  // beside the fitted page
    // The control is wider than the page: the page is centred, its height fills the control.
    const PxSize client = Preview().ClientSize();
    CPrintDoc fit;
    // Works out the expected sheet rectangle independently, from a fresh document and the unzoomed
    // page area of the same client size.
    const PrintMapping mapping = fit.FitPrintPage(PreviewPageArea(client.cx, client.cy, false, false, 0));
    const PrintRect sheet = mapping.Map(CPrintDoc::kPageRect);
    // At y 800 only page 1's bar (700–1100) is present; at 1200 page 1 is white and page 2's bar
    // (900–1300) is red.
    EXPECT_EQ(colourAt(sheet, 1000, 800), 0xFF0000u);   // page 1's red bar
    EXPECT_EQ(colourAt(sheet, 1000, 1200), 0xFFFFFFu);  // white below it
    page->StepPage(1);
    EXPECT_EQ(colourAt(sheet, 1000, 1200), 0xFF0000u);  // page 2's bar lies lower
}

TEST_F(DruckenDlgTest, ZoomFillsTheWidthScrollsAndIsKeptForTheRun) {
    NumberedPages(1);
    Open(700, 500);
    EXPECT_FALSE(page->IsCommandChecked(CDruckenDlg::kCmdZoom).value());
    EXPECT_EQ(Preview().ScrollMax(), 0);
    page->OnPageCommand(CDruckenDlg::kCmdZoom);
    EXPECT_TRUE(CDruckenDlg::ZoomFlag());
    EXPECT_TRUE(page->IsCommandChecked(CDruckenDlg::kCmdZoom).value());
    ASSERT_TRUE(Preview().IsZoomed());
    const PxSize client = Preview().ClientSize();
    // Zoomed, the page fills the width and is taller than the control; the surplus height is the
    // scroll range.
    const int maximum = PreviewPageArea(client.cx, client.cy, true, false, 0).Height() - client.cy;
    ASSERT_GT(maximum, 0);
    EXPECT_EQ(Preview().ScrollMax(), maximum);

    // A notch of the wheel towards the user scrolls down 24 pixels; the keys by 10 and 1.
    QWheelEvent wheel(QPointF(50, 50), Preview().mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&Preview(), &wheel);
    EXPECT_EQ(Preview().ScrollPos(), 24);
    QTest::keyClick(&Preview(), Qt::Key_PageDown);
    QTest::keyClick(&Preview(), Qt::Key_Down);
    // 24 from the wheel, 10 from PageDown and 1 from Down make 35.
    EXPECT_EQ(Preview().ScrollPos(), 35);
    QTest::keyClick(&Preview(), Qt::Key_End);
    EXPECT_EQ(Preview().ScrollPos(), maximum);
    // Scrolling is clamped at the maximum.
    QTest::keyClick(&Preview(), Qt::Key_PageDown);
    EXPECT_EQ(Preview().ScrollPos(), maximum);
    // Scrolled down, the page's top has left the control.
    static_cast<void>(Preview().grab());
    EXPECT_EQ(Preview().PageArea().top, -maximum);

    // The next preview starts zoomed; zooming again gives the whole page back.
    Open(700, 500);
    EXPECT_TRUE(Preview().IsZoomed());
    page->OnPageCommand(CDruckenDlg::kCmdZoom);
    EXPECT_FALSE(CDruckenDlg::ZoomFlag());
    EXPECT_EQ(Preview().ScrollMax(), 0);
    // Unzoomed the wheel scrolls nothing.
    QCoreApplication::sendEvent(&Preview(), &wheel);
    EXPECT_EQ(Preview().ScrollPos(), 0);
}

TEST_F(DruckenDlgTest, MakePdfSuggestsTermineInTheFolderOfTheLastPdf) {
    ORVALO_REQUIRE_TOOL("qpdf");
    NumberedPages(2);
    Open();
    std::vector<SaveFileRequest> requests;
    // The first answer is a file in the data folder.
    std::optional<std::string> answer = data.folder / "erste.pdf";
    SetSaveFileResponder([&](const SaveFileRequest& request) {
        requests.push_back(request);
        return answer;
    });
    page->OnPageCommand(CDruckenDlg::kCmdMakePdf);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].suggested.ends_with("/Termine.pdf")) << requests[0].suggested;
    EXPECT_EQ(requests[0].filter, "PDF-Datei (*.pdf)");
    EXPECT_TRUE(GetPrintDoc().PdfTruncate());
    EXPECT_TRUE(testing::PassesQpdfCheck(data.folder / "erste.pdf"));
    EXPECT_TRUE(asked.empty());

    // The next question starts in the folder of that file.
    answer = std::nullopt;
    page->OnPageCommand(CDruckenDlg::kCmdMakePdf);
    ASSERT_EQ(requests.size(), 2u);
    // The suggestion now lies in the folder of the PDF saved last.
    EXPECT_EQ(requests[1].suggested, data.folder / "Termine.pdf");
    EXPECT_TRUE(asked.empty());  // cancelled: nothing said

    // The folder does not exist, so writing fails and a single message must name the path.
    answer = data.folder / "fehlt/zweite.pdf";
    page->OnPageCommand(CDruckenDlg::kCmdMakePdf);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("fehlt/zweite.pdf"), std::string::npos) << asked[0];
}

TEST_F(DruckenDlgTest, PrintingWithoutAPrinterOrItsModuleSaysSo) {
    NumberedPages(1);
    Open();
    // Skipped where printers exist, since then the message about a missing printer cannot appear.
    if (InstalledPrinterCount() > 0) GTEST_SKIP() << "this machine has printers; the message needs one without";
    page->OnPageCommand(CDruckenDlg::kCmdPrint);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("kein Drucker"), std::string::npos) << asked[0];

    testutil::TempFolder empty;
    const std::string modules = ProgramModuleFolder();
    // With an empty module folder the print module cannot be found. The real folder is restored at
    // once, so later tests see it.
    SetProgramModuleFolder(empty.Path());
    page->OnPageCommand(CDruckenDlg::kCmdPrint);
    SetProgramModuleFolder(modules);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].find("liborvalo2_print.so"), std::string::npos) << asked[1];
    // A failed attempt must leave no print job open.
    EXPECT_FALSE(GetPrintDoc().Printing());
}

// The printer path into a PDF file: the pages the printer prints are the preview's.
TEST_F(DruckenDlgTest, PrinterPathPrintsAsManyPagesAsThePreviewShows) {
    ORVALO_REQUIRE_TOOL("qpdf");
    ORVALO_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(testutil::StoreBusyWeek());
    // More appointments on Wednesday than a page has rows for.
    for (int i = 1; i <= 40; ++i) ASSERT_TRUE(testutil::Timed(CDate(16, 12, 2026), 13, 0, "Frage " + std::to_string(i)).Insert());
    CPrintDoc& document = GetPrintDoc();
    PrintStoredWeek(document, CDate(16, 12, 2026), kWeekPrintMargins);
    Open();
    ASSERT_GT(page->PageCount(), 1);
    const std::string pdf = data.folder / "drucker.pdf";
    // The target pairs a queue name and a file; an empty queue with a file path makes the printer
    // write that PDF.
    ASSERT_EQ(PrintOnPaper(document, false, page.get(), {"", pdf}), PaperPrintResult::Printed);
    EXPECT_FALSE(document.Printing());
    EXPECT_TRUE(testing::PassesQpdfCheck(pdf));
    const testing::ToolResult pages = testing::RunTool("qpdf --show-npages " + testing::Quoted(pdf));
    // The printed PDF must have exactly as many pages as the preview counted.
    EXPECT_EQ(std::stoi(pages.output), page->PageCount());
    const std::string text = testing::PdfToText(pdf);
    // Both pages' texts: the week's title and the last of Wednesday's rows.
    EXPECT_NE(text.find("14.12 - 20.12.2026"), std::string::npos) << text;
    EXPECT_NE(text.find("Frage 40"), std::string::npos) << text;
    // The snapshot is written only when a folder for it is given.
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR")) {
        testing::RenderedPage rendered;
        EXPECT_TRUE(testing::RenderPdfPage(pdf, 1, std::string(folder) + "/printer-week", rendered, true));
    }

    // A file the printer cannot open fails the job, as a refusing printer does.
    EXPECT_EQ(PrintOnPaper(document, false, page.get(), {"", data.folder / "fehlt/drucker.pdf"}),
              PaperPrintResult::Failed);
    EXPECT_FALSE(document.Printing());
}

// A PDF queue of the printing system, where the machine has one.
TEST_F(DruckenDlgTest, PrintsOnAPdfQueueOfThePrintingSystem) {
    const testing::ToolResult queues = testing::RunTool("lpstat -e");
    std::string queue;
    // Reads lpstat's output line by line, and the last line containing "PDF" wins. When the last
    // line has no newline, end is npos: substr takes the rest and the loop ends.
    for (std::size_t at = 0; queues.status == 0 && at < queues.output.size();) {
        const std::size_t end = queues.output.find('\n', at);
        const std::string name = queues.output.substr(at, end - at);
        if (name.find("PDF") != std::string::npos) queue = name;
        at = end == std::string::npos ? queues.output.size() : end + 1;
    }
    if (queue.empty()) GTEST_SKIP() << "no PDF queue of the printing system (CUPS) on this machine";
    NumberedPages(3);
    // An empty file path with a queue name prints through the printing system.
    EXPECT_EQ(PrintOnPaper(GetPrintDoc(), false, nullptr, {queue, ""}), PaperPrintResult::Printed);
    EXPECT_FALSE(GetPrintDoc().Printing());
}

// Every calendar page's "Drucken" lays its printout out and shows it in the preview.
class DruckenFrameTest : public DruckenDlgTest, public ::testing::WithParamInterface<int> {
protected:
    DruckenFrameTest() {
        RegisterCommandImages(0);
        RegisterProgramPages();
    }
    ~DruckenFrameTest() override { ClearPageFactories(); }
};

TEST_P(DruckenFrameTest, DruckenLeadsToThePreviewOfThePrintout) {
    ASSERT_TRUE(testutil::StoreBusyDay());
    // Left-over content that the page's print command has to replace.
    GetPrintDoc().AddPrintText("Alter Ausdruck", {0, 0, 1000, 100}, 0);
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(GetParam()));
    frame.resize(1000, 700);
    frame.show();
    ASSERT_TRUE(frame.IsCommandEnabled(kPrintOnPage));
    frame.OnCommand(kPrintOnPage);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.CurrentPage(), kPagePrint);
    auto* preview = dynamic_cast<CDruckenDlg*>(frame.Page());
    ASSERT_NE(preview, nullptr);
    const CPrintDoc& document = GetPrintDoc();
    bool former = false;
    for (const CPrintCommand& command : document.Commands()) former |= command.text == "Alter Ausdruck";
    EXPECT_FALSE(former);
    // More than ten commands shows the page's printout was laid out, not just cleared.
    EXPECT_GT(document.Commands().size(), 10u);
    EXPECT_EQ(preview->PageCount(), document.PrintPageCount());
    EXPECT_EQ(preview->LabelText(), "<b>Seite <link>1</link> von " + std::to_string(document.PrintPageCount()));
    for (const int command : {CDruckenDlg::kCmdPrint, CDruckenDlg::kCmdMakePdf, CDruckenDlg::kCmdZoom, kBack})
        EXPECT_TRUE(frame.IsCommandEnabled(command)) << command;
    EXPECT_TRUE(asked.empty());
    // Back returns to the calendar page that started the printout.
    frame.OnCommand(kBack);
    EXPECT_EQ(frame.CurrentPage(), GetParam());
}

// Each page's id becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(Pages, DruckenFrameTest,
                         ::testing::Values(kPageDay, kPageWeek, kPageMonth, kPageYear, kPageBirthdays),
                         [](const auto& row) { return std::to_string(row.param); });

}  // namespace
}  // namespace orvalo
