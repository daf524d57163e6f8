#pragma once
// The print document: a device-independent list of drawing commands in tenths
// of a millimetre on an A4 portrait page (0, 0, 2100, 2970), x to the right,
// y downward. Views and lists lay their printouts out into it; the preview,
// the printer and the PDF replay the same list, which keeps them alike.

#include <span>
#include <string>
#include <vector>

#include "core/output/pdf_writer.h"
#include "core/output/print_device.h"
#include "core/output/print_types.h"

namespace orvalo {

enum class PrintCommandKind {
    Line = 1,
    Frame = 2,
    Fill = 3,
    FramedFill = 4,
    Text = 5,
    Image = 6,
    PageBreak = 7,
};

struct CPrintCommand {
    PrintCommandKind kind = PrintCommandKind::Line;
    PrintRect rect;  // a line runs from (left, top) to (right, bottom)
    PrintColor color = kPrintBlack;
    std::string text;  // without carriage returns
    std::string face = "Arial";
    int size = 10;  // points
    bool bold = false;
    int angle = 0;  // degrees
    int flags = 0;  // text flags
    int imageId = 0;
    unsigned rop = kPrintRopCopy;
    int lineWidth = 1;
};

struct PrintImageEntry {
    int id = 0;
    std::string path;
    bool loaded = false;  // the picture could be read when it was added
    int pdfNumber = 0;    // during a PDF export
};

// Document coordinates to device coordinates.
struct PrintMapping {
    double scale = 1.0;
    int offsetX = 0;
    int offsetY = 0;
    PrintRect target;
    PrintRect Map(const PrintRect& rect) const;
};

class CPrintDoc {
public:
    static constexpr PrintRect kPageRect{0, 0, 2100, 2970};

    CPrintDoc();

    // Deletes all commands and images and restores every default.
    void ClearPrintDoc();

    void SetPrintLineColor(PrintColor color) { lineColor_ = color; }
    void SetPrintTextColor(PrintColor color) { textColor_ = color; }
    void SetPrintLineWidth(int width) { lineWidth_ = width; }
    void SetPrintFontFace(const std::string& face) { face_ = face; }
    PrintColor PrintLineColor() const { return lineColor_; }
    PrintColor PrintTextColor() const { return textColor_; }

    // Lines and frames use the current line colour and width.
    void AddPrintLine(int x1, int y1, int x2, int y2);
    void AddPrintFrame(int left, int top, int right, int bottom);
    void AddPrintFill(int left, int top, int right, int bottom, PrintColor color);
    // A black frame around a filled rectangle.
    void AddPrintFramedFill(int left, int top, int right, int bottom, PrintColor color);
    // Nothing is added for an empty text; the current text colour and face are used.
    void AddPrintText(const std::string& text, const PrintRect& rect, int flags, int size = 10, bool bold = false,
                      int angle = 0);
    // Adds the picture file to the image list and a command that stretches it
    // into the rectangle; returns the picture's id.
    int AddPrintImage(const std::string& path, const PrintRect& rect, unsigned rop = kPrintRopCopy);
    void AddPrintPageBreak();

    // 1 + the number of page breaks.
    int PrintPageCount() const;
    // The commands of page k (from 0): those between the k-th and the
    // (k+1)-th page break. Empty for a page that does not exist.
    std::span<const CPrintCommand> PageCommands(int page) const;
    const std::vector<CPrintCommand>& Commands() const { return commands_; }
    const std::vector<PrintImageEntry>& Images() const { return images_; }
    const PrintImageEntry* FindImage(int id) const;

    // Fits the A4 page into the target, centred along the direction with room
    // to spare, and makes it the current mapping.
    const PrintMapping& FitPrintPage(const PrintRect& target);
    const PrintMapping& Mapping() const { return mapping_; }
    // The printer moves the page by its unprintable margins.
    void ShiftMapping(int dx, int dy);

    // The preview: a white page framed in the page-frame colour, with page k drawn into it.
    void DrawPrintPage(PrintDevice& device, const PrintRect& target, int page);
    // Draws page k with the current mapping. Paper leaves out everything drawn
    // in kPrintNoColor (skipNoColor); the preview shows lines and frames in it light grey.
    void DrawPrintCommands(PrintDevice& device, int page, bool skipNoColor) const;

    // The PDF: builds it into the writer (false when a picture cannot be
    // loaded), saves the built file (false when it cannot be written, errno
    // tells why), or both. A saved path's folder is remembered.
    bool BuildPdfOutput();
    bool SavePdfOutput(const std::string& path);
    bool ExportPdf(const std::string& path);
    const CPdfWriter& PdfWriter() const { return pdf_; }

    void SetPdfTruncate(bool truncate) { pdfTruncate_ = truncate; }
    bool PdfTruncate() const { return pdfTruncate_; }
    void SetPageRangeFlag(bool flag) { pageRange_ = flag; }
    bool PageRangeFlag() const { return pageRange_; }
    void SetPrinting(bool printing) { printing_ = printing; }
    bool Printing() const { return printing_; }
    void SetPageFrameColor(PrintColor color) { pageFrameColor_ = color; }
    // The folder of the last saved PDF, with its trailing "/" (empty before the first).
    const std::string& LastPdfFolder() const { return lastPdfFolder_; }

private:
    CPrintCommand& AddCommand(PrintCommandKind kind, const PrintRect& rect, PrintColor color);
    void DrawCommand(PrintDevice& device, const CPrintCommand& command) const;
    void ReplayIntoPdf();

    std::vector<CPrintCommand> commands_;
    std::vector<PrintImageEntry> images_;
    PrintMapping mapping_;
    PrintColor textColor_ = kPrintBlack;
    PrintColor lineColor_ = kPrintBlack;
    int lineWidth_ = 1;
    std::string face_ = "Arial";
    PrintColor pageFrameColor_ = kPrintBlack;
    bool pdfTruncate_ = false;
    bool pageRange_ = false;
    bool printing_ = false;
    std::string lastPdfFolder_;
    CPdfWriter pdf_;
};

// The program's one print document.
CPrintDoc& GetPrintDoc();

}  // namespace orvalo
