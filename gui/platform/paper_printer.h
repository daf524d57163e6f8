#pragma once
// Printing the print document on paper. The print dialog and the printers
// come from the print module, loaded on the first print; the pages are drawn
// here, through the same device as the preview.

#include <string>

class QWidget;

namespace orvalo {

class CPrintDoc;

enum class PaperPrintResult {
    Printed,
    Cancelled,      // the print dialog was cancelled
    Failed,         // the printer refused the job, a sheet or the end of the job
    NoPrinter,      // no printer is set up on this machine
    NoSuchPrinter,  // the named printer is not set up
    NoModule,       // the print module is missing
};

// Where the job goes: to the printer chosen in the print dialog (both
// empty), to the printer of that name, or into a PDF file through the
// printer path (neither asks).
struct PaperPrintTarget {
    std::string printerName;
    std::string pdfFile;
};

// Prints with the document's page-range flag deciding whether page numbers
// can be chosen; portrait or landscape as asked.
PaperPrintResult PrintOnPaper(CPrintDoc& document, bool landscape, QWidget* owner,
                              const PaperPrintTarget& target = {});

// How many printers are set up: -1 when the print module is missing.
int InstalledPrinterCount();

// The name the printer shows for the program's jobs.
std::string PrintJobName();

}  // namespace orvalo
