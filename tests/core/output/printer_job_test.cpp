/*
 * Tests PrintDocumentPages against FakeJob, which acts as both the printer job and its drawing
 * device. Job steps and drawn items are logged in one list, in the order they happen. A job starts
 * the document, brackets each printed page with StartPage and EndPage, and ends the document. An
 * optional page range limits which pages get sheets. When a step is refused, the job stops with
 * false, and it calls Abort once a page has been started. The document's Printing flag is set
 * while pages print and is clear again afterwards, whether the job succeeds or fails.
 */
#include "core/output/printer_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output/print_doc.h"

namespace orvalo {
namespace {

// A printer that writes down each step of the job and each line drawn, and
// refuses the step it is told to refuse.
class FakeJob : public PrinterJob, public PrintDevice {
public:
    // The document is held by reference so that StartPage can read its Printing flag while the job
    // runs.
    explicit FakeJob(const CPrintDoc& document) : document_(document) {}

    std::string refuse;  // "start", "page", "end page" or "end"
    // Zero refuses the named step every time. Any other value refuses it only when that many
    // StartPage calls have been made.
    int refuseAtPage = 0;
    std::vector<std::string> steps;

    bool StartDocument(const std::string& name) override { return Step("start " + name, "start"); }
    PrintDevice& Device() override { return *this; }
    // A 210 by 297 sheet against the 2100 by 2970 page gives scale 0.1.
    PrintRect PhysicalPage() const override { return {0, 0, 210, 297}; }  // scale 0.1
    // These offsets are taken off mapped coordinates: (10, 10) on the sheet becomes (5, 2).
    int PhysicalOffsetX() const override { return 5; }
    int PhysicalOffsetY() const override { return 8; }
    bool StartPage() override {
        ++pages_;
        // The flag tells the rest of the program that a job runs.
        return Step(document_.Printing() ? "page" : "page without the printing flag", "page");
    }
    bool EndPage() override { return Step("end page", "end page"); }
    bool EndDocument() override { return Step("end", "end"); }
    void Abort() override { steps.push_back("abort"); }

    void DrawLine(int x1, int y1, int x2, int y2, PrintColor pen) override {
        // A black pen adds nothing, and any other pen adds " coloured", so colour leaks show in
        // the log.
        steps.push_back("line " + std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                        std::to_string(y2) + (pen == kPrintBlack ? "" : " coloured"));
    }
    void FrameRect(const PrintRect&, PrintColor) override { steps.push_back("frame"); }
    void FillRect(const PrintRect&, PrintColor) override { steps.push_back("fill"); }
    void DrawText(const std::string& text, const PrintRect&, const PrintFont&, PrintColor, int) override {
        steps.push_back("text " + text);
    }
    void DrawImage(const PrintImageEntry&, const PrintRect&, unsigned) override { steps.push_back("image"); }

private:
    bool Step(const std::string& step, const char* kind) {
        // The step is logged before it can be refused, so a refused step still appears as the last
        // entry before "abort".
        steps.push_back(step);
        const bool refused = refuse == kind && (refuseAtPage == 0 || refuseAtPage == pages_);
        return !refused;
    }

    const CPrintDoc& document_;
    int pages_ = 0;
};

// Four pages, each naming itself.
void FourPages(CPrintDoc& document) {
    // Three breaks between four texts give exactly four pages, with no empty page at the end.
    for (int page = 1; page <= 4; ++page) {
        if (page > 1) document.AddPrintPageBreak();
        document.AddPrintText("Seite " + std::to_string(page), {0, 0, 1000, 100}, 0);
    }
}

TEST(PrinterJobTest, PrintsEveryPageOnASheetOfItsOwn) {
    CPrintDoc document;
    FourPages(document);
    FakeJob job(document);
    // With no range, all four pages print, each on a sheet of its own.
    EXPECT_TRUE(PrintDocumentPages(document, job, "Orvalo2", std::nullopt));
    EXPECT_EQ(job.steps, (std::vector<std::string>{"start Orvalo2", "page", "text Seite 1", "end page", "page",
                                                   "text Seite 2", "end page", "page", "text Seite 3", "end page",
                                                   "page", "text Seite 4", "end page", "end"}));
    EXPECT_FALSE(document.Printing());
}

TEST(PrinterJobTest, ARangeOfPagesTwoToThreeStartsExactlyTwoSheets) {
    CPrintDoc document;
    FourPages(document);
    FakeJob job(document);
    // The range {1, 2} prints the second and third pages only.
    EXPECT_TRUE(PrintDocumentPages(document, job, "Orvalo2", PrintPageRange{1, 2}));
    EXPECT_EQ(job.steps, (std::vector<std::string>{"start Orvalo2", "page", "text Seite 2", "end page", "page",
                                                   "text Seite 3", "end page", "end"}));
}

TEST(PrinterJobTest, PageCoversTheSheetAndLeavesOutLinesWithoutColour) {
    CPrintDoc document;
    document.AddPrintLine(100, 100, 300, 100);
    document.SetPrintLineColor(kPrintNoColor);
    // This line and the frame after it have no colour, so the printed sheet leaves them out.
    document.AddPrintLine(0, 500, 2100, 500);
    document.AddPrintFrame(0, 0, 2100, 2970);
    document.AddPrintPageBreak();  // a break at the end: an empty last sheet
    FakeJob job(document);
    // The trailing break still produces a second, empty sheet.
    EXPECT_TRUE(PrintDocumentPages(document, job, "Orvalo2", std::nullopt));
    // Scale 0.1 and the origin 5, 8 pixels into the sheet: (10, 10) on the sheet is (5, 2) on the device.
    EXPECT_EQ(job.steps, (std::vector<std::string>{"start Orvalo2", "page", "line 5,2,25,2", "end page", "page",
                                                   "end page", "end"}));
}

struct RefusalCase {
    const char* refuse;
    int atPage;
    std::vector<std::string> steps;
};

TEST(PrinterJobTest, ARefusingPrinterEndsTheJobWithoutFurtherSheets) {
    // A refused start ends at once without Abort. A refused page or end page aborts with no
    // further sheets. A refused end still prints every page and only returns false.
    const std::vector<RefusalCase> cases = {
        {"start", 0, {"start Orvalo2"}},
        {"page", 2, {"start Orvalo2", "page", "text Seite 1", "end page", "page", "abort"}},
        {"end page", 1, {"start Orvalo2", "page", "text Seite 1", "end page", "abort"}},
        {"end",
         0,
         {"start Orvalo2", "page", "text Seite 1", "end page", "page", "text Seite 2", "end page", "page",
          "text Seite 3", "end page", "page", "text Seite 4", "end page", "end"}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.refuse);
        CPrintDoc document;
        FourPages(document);
        FakeJob job(document);
        job.refuse = c.refuse;
        job.refuseAtPage = c.atPage;
        EXPECT_FALSE(PrintDocumentPages(document, job, "Orvalo2", std::nullopt));
        EXPECT_EQ(job.steps, c.steps);
        // The Printing flag is cleared even when the job fails.
        EXPECT_FALSE(document.Printing());
    }
}

}  // namespace
}  // namespace orvalo
