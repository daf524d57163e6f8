/*
 * Prints a print document on paper through a print module that is loaded at run time. PrintOnPaper
 * fills a PrintModuleRequest, lets the module open a printer (from the dialog, a named printer or
 * a PDF file), and hands a ModulePrinterJob over that printer to PrintDocumentPages. The job
 * begins its own QPainter on the module's paint device in StartDocument, then builds a
 * PainterSurface and a SurfacePrintDevice over it, so pages replay as they do in the preview.
 * Paging and error state go back to the module through its function table; the module closes the
 * printer when the job is destroyed.
 */
#include "gui/platform/paper_printer.h"

#include <QPainter>

#include <memory>
#include <optional>

#include "core/output/print_doc.h"
#include "core/output/printer_job.h"
#include "core/util/string_table.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/print_device.h"
#include "gui/platform/print_module_api.h"
#include "gui/platform/program_module.h"

namespace orvalo {
namespace {

constexpr int kProgramNameText = 128;

// A printer of the print module, drawn on through a QPainter.
class ModulePrinterJob : public PrinterJob {
public:
    ModulePrinterJob(const PrintModuleApi& api, void* printer) : api_(api), printer_(printer) {}
    // The device refers to the surface and the surface to the painter, so they go first; the
    // painter is ended before the module closes the printer whose paint device it draws on.
    ~ModulePrinterJob() override {
        device_.reset();
        surface_.reset();
        if (painter_.isActive()) painter_.end();
        api_.close(printer_);
    }
    ModulePrinterJob(const ModulePrinterJob&) = delete;
    ModulePrinterJob& operator=(const ModulePrinterJob&) = delete;

    bool StartDocument(const std::string&) override {
        // The module named the job when it set the printer up: that has to happen before it starts.
        if (!painter_.begin(api_.device(printer_))) return false;
        geometry_ = api_.geometry(printer_);
        // The surface borrows the job's painter, so ending the painter stays with the job.
        surface_ = std::make_unique<PainterSurface>(painter_);
        device_ = std::make_unique<SurfacePrintDevice>(*surface_);
        return true;
    }
    PrintDevice& Device() override { return *device_; }
    // The page starts at the origin and spans the whole sheet in device pixels; the offsets give
    // where the device origin lies on the sheet.
    PrintRect PhysicalPage() const override { return {0, 0, geometry_.paperWidth, geometry_.paperHeight}; }
    int PhysicalOffsetX() const override { return geometry_.offsetX; }
    int PhysicalOffsetY() const override { return geometry_.offsetY; }
    // The printer is on its first sheet once the job has started.
    bool StartPage() override { return sheets_++ == 0 || api_.newPage(printer_); }
    // Reports whatever error the module has seen so far, not just on this sheet.
    bool EndPage() override { return !api_.failed(printer_); }
    // When ending the painter fails, the module is not asked about errors.
    bool EndDocument() override { return painter_.end() && !api_.failed(printer_); }
    void Abort() override {
        api_.abort(printer_);
        // Ending the painter here leaves it inactive, so the destructor does not end it again.
        painter_.end();
    }

private:
    const PrintModuleApi& api_;
    void* printer_;
    QPainter painter_;
    std::unique_ptr<PainterSurface> surface_;
    std::unique_ptr<SurfacePrintDevice> device_;
    PrinterGeometry geometry_;
    int sheets_ = 0;
};

// Null when the module file or its exported function is missing; FindModuleFunction keeps the
// module loaded, so later calls do not load it again.
const PrintModuleApi* LoadPrintModule() {
    using ApiFunction = const PrintModuleApi* (*)();
    auto* function = reinterpret_cast<ApiFunction>(FindModuleFunction("print", kPrintModuleFunction));
    return function != nullptr ? function() : nullptr;
}

// Any other status, including kPrinterReady with no printer returned, counts as Failed.
PaperPrintResult ResultOf(int status) {
    switch (status) {
        case kPrintCancelled: return PaperPrintResult::Cancelled;
        case kNoPrinterInstalled: return PaperPrintResult::NoPrinter;
        case kNoSuchPrinter: return PaperPrintResult::NoSuchPrinter;
        default: return PaperPrintResult::Failed;
    }
}

}  // namespace

int InstalledPrinterCount() {
    const PrintModuleApi* api = LoadPrintModule();
    return api != nullptr ? api->printerCount() : -1;
}

std::string PrintJobName() { return LoadText(kProgramNameText); }

PaperPrintResult PrintOnPaper(CPrintDoc& document, bool landscape, QWidget* owner, const PaperPrintTarget& target) {
    const PrintModuleApi* api = LoadPrintModule();
    if (api == nullptr) return PaperPrintResult::NoModule;
    const std::string name = PrintJobName();
    PrintModuleRequest request;
    request.pageCount = document.PrintPageCount();
    request.offerPageRange = document.PageRangeFlag();
    request.landscape = landscape;
    // The pointer refers to the local name, which lives until the function returns, past every use
    // of the request.
    request.documentName = name.c_str();
    // Empty strings leave the pointers null, so the module asks with its dialog.
    if (!target.pdfFile.empty()) request.outputPdf = target.pdfFile.c_str();
    if (!target.printerName.empty()) request.printerName = target.printerName.c_str();
    // Preset to ready: a module that returns no printer without setting the status gives Failed.
    int status = kPrinterReady;
    void* printer = api->open(&request, owner, &status);
    if (printer == nullptr) return ResultOf(status);
    // From here on, every return closes the printer through the job's destructor.
    ModulePrinterJob job(*api, printer);
    std::optional<PrintPageRange> range;
    // The module answers pages counted from 0; a negative firstPage means all pages, so the range
    // stays empty.
    if (request.firstPage >= 0) range = PrintPageRange{request.firstPage, request.lastPage};
    return PrintDocumentPages(document, job, name, range) ? PaperPrintResult::Printed : PaperPrintResult::Failed;
}

}  // namespace orvalo
