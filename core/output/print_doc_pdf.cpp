// The print document's PDF export: the command list replayed into the writer.


#include "core/output/print_doc.h"

namespace orvalo {

// Each build starts afresh, with the writer reset to A4 before anything is added.
bool CPrintDoc::BuildPdfOutput() {
    pdf_.ResetPdf(CPdfWriter::kA4Width, CPdfWriter::kA4Height);
    pdf_.SetPdfTruncate(pdfTruncate_);
    pdf_.SetPdfHexContents(true);
    // Fits the page onto the writer's A4 size, which also leaves mapping_ set to this fit
    // afterwards.
    FitPrintPage({0, 0, CPdfWriter::kA4Width, CPdfWriter::kA4Height});
    // PDF numbers are assigned before the replay because the image commands refer to them.
    for (PrintImageEntry& image : images_) image.pdfNumber = pdf_.AddPdfImage(image.path);
    ReplayIntoPdf();
    // Ends the page after the last break, so the PDF has one page more than there are breaks.
    pdf_.EndPdfPage();
    return pdf_.BuildPdf();
}

// Walks the whole list once; each page break ends the current PDF page.
void CPrintDoc::ReplayIntoPdf() {
    for (const CPrintCommand& command : commands_) {
        const PrintRect rect = mapping_.Map(command.rect);
        switch (command.kind) {
        case PrintCommandKind::PageBreak:
            pdf_.EndPdfPage();
            break;
        case PrintCommandKind::Line:
            // Guide lines and frames in kPrintNoColor are left out; fills, framed fills and text
            // are written in it as stored.
            if (command.color == kPrintNoColor) break;
            pdf_.SetPdfStrokeColor(command.color);
            pdf_.PdfLine(rect.left, rect.top, rect.right, rect.bottom);
            break;
        case PrintCommandKind::Frame:
            if (command.color == kPrintNoColor) break;
            pdf_.SetPdfStrokeColor(command.color);
            pdf_.PdfFrameRect(rect);
            break;
        case PrintCommandKind::FramedFill:
            pdf_.SetPdfStrokeColor(kPrintBlack);
            pdf_.PdfFrameRect(rect);
            pdf_.PdfFillRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, command.color);
            break;
        case PrintCommandKind::Fill:
            pdf_.PdfFillRect(rect, command.color);
            break;
        case PrintCommandKind::Text: {
            PrintRect box = rect;
            pdf_.SetPdfFont(command.bold ? CPdfWriter::kFontBold : CPdfWriter::kFontRegular, command.size);
            pdf_.SetPdfFillColor(command.color);
            pdf_.PdfText(command.text, box, command.flags | kTextNoPrefix);
            break;
        }
        case PrintCommandKind::Image:
            if (const PrintImageEntry* image = FindImage(command.imageId)) {
                pdf_.PdfImage(rect.left, rect.top, rect.Width(), rect.Height(), image->pdfNumber);
            }
            break;
        }
    }
}

bool CPrintDoc::SavePdfOutput(const std::string& path) {
    if (!pdf_.SavePdf(path)) return false;
    const std::size_t separator = path.find_last_of("/");
    // Keeps the folder with its trailing slash: "out/a.pdf" gives "out/", a bare "a.pdf" gives an
    // empty string.
    lastPdfFolder_ = separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
    return true;
}

// Saving runs only after a successful build.
bool CPrintDoc::ExportPdf(const std::string& path) { return BuildPdfOutput() && SavePdfOutput(path); }

}  // namespace orvalo
