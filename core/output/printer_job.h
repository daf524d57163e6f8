#pragma once
// A printer job as the print document drives it. The GUI supplies the
// printer behind it; the order of the steps and what is printed on which
// sheet are decided here.

#include <optional>
#include <string>

#include "core/output/print_device.h"

namespace orvalo {

class CPrintDoc;

class PrinterJob {
public:
    virtual ~PrinterJob() = default;
    // Opens the job under a document name; false when the printer refuses it.
    virtual bool StartDocument(const std::string& name) = 0;
    // The device the pages are drawn on; valid between the start and the end of the document.
    virtual PrintDevice& Device() = 0;
    // The whole sheet, (0, 0, width, height), in device pixels.
    virtual PrintRect PhysicalPage() const = 0;
    // The unprintable margin at the left and the top: where the device's origin lies on the sheet.
    virtual int PhysicalOffsetX() const = 0;
    virtual int PhysicalOffsetY() const = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    // Finishes the job; false when it did not complete.
    virtual bool EndDocument() = 0;
    // Gives up a started job: nothing more is printed.
    virtual void Abort() = 0;
};

// Pages of the document, counted from 0, both included.
struct PrintPageRange {
    int first = 0;
    int last = 0;
};

// Prints the document's pages (those in the range, when one was chosen) on
// whole sheets: the A4 page is fitted to the sheet and moved by the
// unprintable margin. Guide lines and frames without colour stay off the
// paper. A refused start, page or page end abandons the job. The document's
// printing flag is set while the job runs. True when the job was completed.
bool PrintDocumentPages(CPrintDoc& document, PrinterJob& job, const std::string& name,
                        const std::optional<PrintPageRange>& range);

}  // namespace orvalo
