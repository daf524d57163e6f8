#pragma once
// What the print module (liborvalo2_print.so, the only part of the program
// that links Qt's print support) offers: one table of functions, handed out
// by kPrintModuleFunction. The program draws through a QPainter on the
// printer's paint device; everything that needs QPrinter stays in the module.

class QPaintDevice;
class QWidget;

namespace orvalo {

struct PrintModuleRequest {
    // What the print dialog offers and sets up.
    int pageCount = 1;
    bool offerPageRange = false;  // page numbers 1..pageCount can be chosen
    bool landscape = false;
    const char* documentName = "";
    // Without the dialog: write the job as a PDF file through the printer path,
    // or send it to the printer of this name (nullptr: ask with the dialog).
    const char* outputPdf = nullptr;
    const char* printerName = nullptr;
    // Answered: the chosen pages, counted from 0; firstPage < 0 means all pages.
    int firstPage = -1;
    int lastPage = -1;
};

enum PrintModuleStatus : int {
    kPrinterReady = 0,
    kPrintCancelled = 1,
    kNoPrinterInstalled = 2,
    kNoSuchPrinter = 3,
};

struct PrinterGeometry {
    int paperWidth = 0;  // the whole sheet in device pixels
    int paperHeight = 0;
    int offsetX = 0;  // the device origin's place on the sheet
    int offsetY = 0;
};

struct PrintModuleApi {
    // Asks with the print dialog (or takes the request's file or printer) and
    // returns the printer, or nullptr with the status saying why.
    void* (*open)(PrintModuleRequest* request, QWidget* owner, int* status);
    QPaintDevice* (*device)(void* printer);
    PrinterGeometry (*geometry)(void* printer);
    // The next sheet; false when the printer refuses it.
    bool (*newPage)(void* printer);
    // Whether the printer reports an error so far.
    bool (*failed)(void* printer);
    void (*abort)(void* printer);
    void (*close)(void* printer);
    // How many printers the printing system offers.
    int (*printerCount)();
};

// extern "C" const PrintModuleApi* orvalo2_print_api();
inline constexpr const char* kPrintModuleFunction = "orvalo2_print_api";

}  // namespace orvalo
