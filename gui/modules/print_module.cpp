// The print module: the print dialog and the printers, through Qt's print
// support. It is built apart from the program and loaded on the first print,
// so the program itself does not link Qt's print support and the printing
// system's libraries beneath it.

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <memory>

#include "gui/platform/print_module_api.h"

namespace {

using orvalo::PrintModuleApi;
using orvalo::PrintModuleRequest;
using orvalo::PrinterGeometry;

QPrinter* Printer(void* printer) { return static_cast<QPrinter*>(printer); }

void SetOrientation(QPrinter& printer, bool landscape) {
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Print-to-file stays hidden, there is no selection, copies and collation are
// the printer's business; page numbers only when the caller offers them.
bool AskWithDialog(QPrinter& printer, PrintModuleRequest& request, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintCollateCopies;
    if (request.offerPageRange) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(1, request.pageCount);
        printer.setFromTo(1, request.pageCount);
    }
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

void* Open(PrintModuleRequest* request, QWidget* owner, int* status) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (request->outputPdf != nullptr) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromUtf8(request->outputPdf));
        SetOrientation(*printer, request->landscape);
    } else {
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            *status = orvalo::kNoPrinterInstalled;
            return nullptr;
        }
        if (request->printerName != nullptr) {
            const QPrinterInfo named = QPrinterInfo::printerInfo(QString::fromUtf8(request->printerName));
            if (named.isNull()) {
                *status = orvalo::kNoSuchPrinter;
                return nullptr;
            }
            printer = std::make_unique<QPrinter>(named, QPrinter::HighResolution);
        }
        // The orientation is set when the printer has settings of its own to start from.
        if (!QPrinterInfo::defaultPrinter().isNull() || request->printerName != nullptr)
            SetOrientation(*printer, request->landscape);
        if (request->printerName == nullptr && !AskWithDialog(*printer, *request, owner)) {
            *status = orvalo::kPrintCancelled;
            return nullptr;
        }
    }
    request->firstPage = request->lastPage = -1;
    if (request->offerPageRange && printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        request->firstPage = printer->fromPage() - 1;
        request->lastPage = printer->toPage() - 1;
    }
    printer->setDocName(QString::fromUtf8(request->documentName));
    *status = orvalo::kPrinterReady;
    return printer.release();
}

QPaintDevice* Device(void* printer) { return Printer(printer); }

PrinterGeometry Geometry(void* printer) {
    const QRectF paper = Printer(printer)->paperRect(QPrinter::DevicePixel);
    const QRectF page = Printer(printer)->pageRect(QPrinter::DevicePixel);
    return PrinterGeometry{static_cast<int>(paper.width()), static_cast<int>(paper.height()),
                           static_cast<int>(page.left() - paper.left()), static_cast<int>(page.top() - paper.top())};
}

bool NewPage(void* printer) { return Printer(printer)->newPage(); }

bool Failed(void* printer) { return Printer(printer)->printerState() == QPrinter::Error; }

void Abort(void* printer) { Printer(printer)->abort(); }

void Close(void* printer) { delete Printer(printer); }

int PrinterCount() { return static_cast<int>(QPrinterInfo::availablePrinters().size()); }

}  // namespace

extern "C" __attribute__((visibility("default"))) const PrintModuleApi* orvalo2_print_api() {
    static const PrintModuleApi api{Open, Device, Geometry, NewPage, Failed, Abort, Close, PrinterCount};
    return &api;
}
