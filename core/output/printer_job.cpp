/*
 * Drives a PrinterJob through one document: start, one StartPage/EndPage pair per selected page,
 * then end, with the document's printing flag reset on every return.
 */
#include "core/output/printer_job.h"

#include "core/output/print_doc.h"

namespace orvalo {
namespace {

// Without a range every page is printed.
bool InRange(int page, const std::optional<PrintPageRange>& range) {
    return !range || (page >= range->first && page <= range->last);
}

bool PrintOnePage(const CPrintDoc& document, PrinterJob& job, int page) {
    if (!job.StartPage()) return false;
    document.DrawPrintCommands(job.Device(), page, true);
    return job.EndPage();
}

}  // namespace

bool PrintDocumentPages(CPrintDoc& document, PrinterJob& job, const std::string& name,
                        const std::optional<PrintPageRange>& range) {
    document.SetPrinting(true);
    if (!job.StartDocument(name)) {
        document.SetPrinting(false);
        return false;
    }
    document.FitPrintPage(job.PhysicalPage());
    // The device's origin is the corner of the printable area; the page covers the whole sheet.
    document.ShiftMapping(-job.PhysicalOffsetX(), -job.PhysicalOffsetY());
    const int pages = document.PrintPageCount();
    for (int page = 0; page < pages; ++page) {
        if (!InRange(page, range)) continue;
        // Any refused page aborts the job; later pages are not attempted.
        if (!PrintOnePage(document, job, page)) {
            job.Abort();
            document.SetPrinting(false);
            return false;
        }
    }
    const bool ended = job.EndDocument();
    document.SetPrinting(false);
    return ended;
}

}  // namespace orvalo
