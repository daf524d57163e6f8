#pragma once
// A small PDF 1.4 writer with exactly what printouts need: lines, stroked and
// filled rectangles, text in Helvetica and Helvetica-Bold, and pictures. It
// keeps each page's content operators as text, then writes the whole file in
// memory with its cross-reference table; saving copies it to disk.
//
// Coordinates are whole points, origin at the top left of the page, y
// downward; every y is turned into the PDF's bottom-up coordinates. Texts are
// UTF-8 and are written as Windows-1252 bytes (the fonts use
// /WinAnsiEncoding); a character outside it becomes "?". Numbers are written
// the same under every locale.

#include <string>
#include <string_view>
#include <vector>

#include "core/output/print_types.h"

namespace orvalo {

class CPdfWriter {
public:
    static constexpr int kFontRegular = 0;  // Helvetica, /F0
    static constexpr int kFontBold = 1;     // Helvetica-Bold, /F1
    static constexpr int kA4Width = 595;
    static constexpr int kA4Height = 842;

    // Empties output, pages and images; font regular at 10 points, fill
    // colour black, page size width x height points.
    void ResetPdf(int width = kA4Width, int height = kA4Height);
    // Finishes the current page; a page with nothing on it is dropped.
    void EndPdfPage();

    // Also the colour of text.
    void SetPdfFillColor(PrintColor color);
    void SetPdfStrokeColor(PrintColor color);
    void PdfLine(int x1, int y1, int x2, int y2);
    void PdfFrameRect(const PrintRect& rect);
    // Fills with the colour, then restores the current fill colour.
    void PdfFillRect(const PrintRect& rect, PrintColor color);
    void SetPdfFont(int index, int size);

    // Draws the text into the box with the text flags (kTextCenter,
    // kTextRight, kTextVCenter, kTextWordBreak, kTextSingleLine,
    // kTextCalcRect) and returns the height used in points. Lines are
    // clipped to the box (lines below it are left out). With
    // kTextCalcRect nothing is drawn and the box's right edge is set to the
    // width the text needs.
    int PdfText(std::string_view text, PrintRect& box, int flags);
    // Width of the text in points in the current font.
    int PdfTextWidth(std::string_view text) const;
    // The lines the text is drawn in within a box of the width (points).
    std::vector<std::string> SplitPdfLines(std::string_view text, int width, bool wrap) const;

    // Registers a picture file; returns its number (1, 2, ...). The file is
    // read when the PDF is built.
    int AddPdfImage(const std::string& path);
    void PdfImage(int x, int y, int width, int height, int number);

    // Writes the whole file into the output. False when a picture cannot be
    // loaded (the user is told which); the output is then empty.
    bool BuildPdf();
    // Replaces the file at path with the output, atomically. False when there
    // is no built output or the file cannot be written; errno tells why.
    bool SavePdf(const std::string& path) const;

    // When set, text lines are shortened to fit their box and text boxes
    // never take more lines than fit into their height.
    void SetPdfTruncate(bool truncate) { truncate_ = truncate; }
    bool PdfTruncate() const { return truncate_; }
    // Page contents as hexadecimal text (the default) or as plain text.
    void SetPdfHexContents(bool hex) { hexContents_ = hex; }

    const std::string& Output() const { return output_; }
    const std::vector<std::string>& Pages() const { return pages_; }
    const std::string& CurrentPage() const { return page_; }
    int PageWidth() const { return width_; }
    int PageHeight() const { return height_; }

private:
    struct LoadedImage;

    int BytesWidth(std::string_view bytes) const;
    std::vector<std::string> SplitBytes(std::string_view bytes, int width, bool wrap) const;
    void PdfTextLine(std::string bytes, int left, int right, int baseline, int flags);
    // The first `count` lines from the top of the box, clipped to the box when they run past it.
    void PdfTextLines(const std::vector<std::string>& lines, std::size_t count, const PrintRect& box, int flags);
    // How many lines of the height start inside a box of the height: later ones cannot show.
    static std::size_t LinesStartingInBox(int boxHeight, int lineHeight);
    void AppendPage(int index, int contentsObject, int resourcesObject);
    void AppendResources(int object, const std::vector<LoadedImage>& images);
    void AppendImage(int object, int number, const LoadedImage& image, int colorSpaceObject);
    void BeginObject(int object);

    std::string page_;
    std::vector<std::string> pages_;
    std::vector<std::string> imagePaths_;
    PrintColor fillColor_ = kPrintBlack;
    int font_ = kFontRegular;
    int fontSize_ = 10;
    int width_ = kA4Width;
    int height_ = kA4Height;
    bool truncate_ = false;
    bool hexContents_ = true;
    bool built_ = false;
    std::string output_;
    std::vector<std::size_t> offsets_;  // of objects 1, 2, ...
};

}  // namespace orvalo
