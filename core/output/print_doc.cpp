/*
 * Collects a printout as a flat list of drawing commands in page units. Each command gets the
 * current text colour, line colour, width and face stamped in when it is added. Pictures go to a
 * separate list, and commands refer to them by id. Page breaks are ordinary commands, and
 * PageCommands slices the list between them. FitPrintPage sets the one shared mapping that scales
 * and centres the A4 page into a device rectangle, and the drawing methods map every command
 * through it, so a fit must come before drawing.
 */
#include "core/output/print_doc.h"

#include <algorithm>

#include "core/output/pdf_image.h"

namespace orvalo {

namespace {

// ClearPrintDoc empties images_ but leaves this counter, so FindImage cannot meet an id left over
// from an earlier document.
int nextImageId = 1;  // image ids stay unique for the whole run

}  // namespace

// Scales first, then adds the offset: with scale 0.5 and offsets (0, 742), (100, 200, 300, 400)
// becomes (50, 842, 150, 942).
PrintRect PrintMapping::Map(const PrintRect& rect) const {
    return PrintRect{static_cast<int>(rect.left * scale) + offsetX, static_cast<int>(rect.top * scale) + offsetY,
                     static_cast<int>(rect.right * scale + offsetX), static_cast<int>(rect.bottom * scale + offsetY)};
}

CPrintDoc::CPrintDoc() { ClearPrintDoc(); }

void CPrintDoc::ClearPrintDoc() {
    commands_.clear();
    images_.clear();
    mapping_ = PrintMapping{};
    mapping_.target = kPageRect;
    textColor_ = kPrintBlack;
    lineColor_ = kPrintBlack;
    lineWidth_ = 1;
    face_ = "Arial";
    pageFrameColor_ = kPrintBlack;
    pdfTruncate_ = false;
    pageRange_ = false;
}

// The reference points into commands_ and is valid only until the next command is added, since
// emplace_back may reallocate; every caller sets its extra fields at once.
CPrintCommand& CPrintDoc::AddCommand(PrintCommandKind kind, const PrintRect& rect, PrintColor color) {
    CPrintCommand& command = commands_.emplace_back();
    command.kind = kind;
    command.rect = rect;
    command.color = color;
    return command;
}

void CPrintDoc::AddPrintLine(int x1, int y1, int x2, int y2) {
    AddCommand(PrintCommandKind::Line, {x1, y1, x2, y2}, lineColor_).lineWidth = lineWidth_;
}

void CPrintDoc::AddPrintFrame(int left, int top, int right, int bottom) {
    AddCommand(PrintCommandKind::Frame, {left, top, right, bottom}, lineColor_).lineWidth = lineWidth_;
}

void CPrintDoc::AddPrintFill(int left, int top, int right, int bottom, PrintColor color) {
    AddCommand(PrintCommandKind::Fill, {left, top, right, bottom}, color);
}

void CPrintDoc::AddPrintFramedFill(int left, int top, int right, int bottom, PrintColor color) {
    AddCommand(PrintCommandKind::FramedFill, {left, top, right, bottom}, color);
}

void CPrintDoc::AddPrintText(const std::string& text, const PrintRect& rect, int flags, int size, bool bold,
                             int angle) {
    // Works on a copy with every '\r' removed, so text made only of carriage returns adds no
    // command and "\r\n" leaves a plain line feed.
    std::string clean = text;
    std::erase(clean, '\r');
    if (clean.empty()) return;
    CPrintCommand& command = AddCommand(PrintCommandKind::Text, rect, textColor_);
    command.text = std::move(clean);
    command.face = face_;
    command.size = size;
    command.bold = bold;
    command.angle = angle;
    command.flags = flags;
}

// The picture is entered and its command added even when loading fails; only the success flag is
// kept, and DrawCommand skips pictures whose flag is false.
int CPrintDoc::AddPrintImage(const std::string& path, const PrintRect& rect, unsigned rop) {
    PrintImageEntry& image = images_.emplace_back();
    image.id = nextImageId++;
    image.path = path;
    PdfImageData probe;
    image.loaded = LoadPdfImage(path, probe);
    CPrintCommand& command = AddCommand(PrintCommandKind::Image, rect, kPrintBlack);
    command.imageId = image.id;
    command.rop = rop;
    return image.id;
}

void CPrintDoc::AddPrintPageBreak() { AddCommand(PrintCommandKind::PageBreak, {}, kPrintBlack); }

int CPrintDoc::PrintPageCount() const {
    return 1 + static_cast<int>(std::ranges::count(commands_, PrintCommandKind::PageBreak, &CPrintCommand::kind));
}

std::span<const CPrintCommand> CPrintDoc::PageCommands(int page) const {
    auto begin = commands_.begin();
    // Skips past one break per page: for [A, B, break, C], page 1 starts at C and runs to the end,
    // while page 2 runs out of breaks and gets an empty span.
    for (int k = 0; k < page; ++k) {
        begin = std::find_if(begin, commands_.end(),
                             [](const CPrintCommand& c) { return c.kind == PrintCommandKind::PageBreak; });
        if (begin == commands_.end()) return {};
        ++begin;
    }
    if (page < 0) return {};
    const auto end = std::find_if(begin, commands_.end(),
                                  [](const CPrintCommand& c) { return c.kind == PrintCommandKind::PageBreak; });
    return {begin, end};
}

const PrintImageEntry* CPrintDoc::FindImage(int id) const {
    const auto found = std::ranges::find(images_, id, &PrintImageEntry::id);
    return found == images_.end() ? nullptr : &*found;
}

const PrintMapping& CPrintDoc::FitPrintPage(const PrintRect& target) {
    // Scales by the tighter ratio: a target of 1050 x 2970 gives sx 0.5 and sy 1, so scale 0.5,
    // used height 1485 and offsetY top + 742, centring vertically.
    const double sx = static_cast<double>(target.Width()) / kPageRect.Width();
    const double sy = static_cast<double>(target.Height()) / kPageRect.Height();
    mapping_.scale = std::min(sx, sy);
    mapping_.target = target;
    mapping_.offsetX = target.left;
    mapping_.offsetY = target.top;
    if (sy > sx) {
        const int usedHeight = static_cast<int>(kPageRect.Height() * mapping_.scale);
        mapping_.offsetY = target.top + (target.Height() - usedHeight) / 2;
    } else if (sy < sx) {
        const int usedWidth = static_cast<int>(kPageRect.Width() * mapping_.scale);
        mapping_.offsetX = target.left + (target.Width() - usedWidth) / 2;
    }
    return mapping_;
}

// Adds to whatever FitPrintPage set; a later fit overwrites the offsets, so the shift must follow
// the fit.
void CPrintDoc::ShiftMapping(int dx, int dy) {
    mapping_.offsetX += dx;
    mapping_.offsetY += dy;
}

void CPrintDoc::DrawPrintPage(PrintDevice& device, const PrintRect& target, int page) {
    FitPrintPage(target);
    const PrintRect sheet = mapping_.Map(kPageRect);
    device.FillRect(sheet, kPrintWhite);
    device.FrameRect(sheet, pageFrameColor_);
    DrawPrintCommands(device, page, false);
    // Framed again after the commands so the border lies on top of anything drawn up to the page
    // edge.
    device.FrameRect(sheet, pageFrameColor_);
}

void CPrintDoc::DrawPrintCommands(PrintDevice& device, int page, bool skipNoColor) const {
    for (const CPrintCommand& command : PageCommands(page)) {
        if (skipNoColor && command.color == kPrintNoColor) continue;
        DrawCommand(device, command);
    }
}

void CPrintDoc::DrawCommand(PrintDevice& device, const CPrintCommand& command) const {
    const PrintRect rect = mapping_.Map(command.rect);
    // Only Line and Frame use this pen, so kPrintNoColor shows light grey there; fills and text
    // keep the stored colour.
    const PrintColor pen = command.color == kPrintNoColor ? kPrintNoColorPreview : command.color;
    switch (command.kind) {
    case PrintCommandKind::Line:
        device.DrawLine(rect.left, rect.top, rect.right, rect.bottom, pen);
        break;
    case PrintCommandKind::Frame:
        device.FrameRect(rect, pen);
        break;
    case PrintCommandKind::FramedFill:
        device.FrameRect(rect, kPrintBlack);
        // The fill is inset by one unit on each side so it does not paint over the black frame.
        device.FillRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, command.color);
        break;
    case PrintCommandKind::Fill:
        device.FillRect(rect, command.color);
        break;
    case PrintCommandKind::Text: {
        PrintFont font;
        font.face = command.face;
        // 254 / 72 tenths of a millimetre per point, then the device scale: 10 points at scale 0.5
        // gives truncate(17.6) = 17.
        font.height = static_cast<int>(command.size * 254.0 / 72.0 * mapping_.scale);
        font.weight = command.bold ? 700 : 400;
        font.escapement = command.angle * 10;
        device.DrawText(command.text, rect, font, command.color, command.flags | kTextNoPrefix);
        break;
    }
    case PrintCommandKind::Image:
        if (const PrintImageEntry* image = FindImage(command.imageId); image != nullptr && image->loaded) {
            device.DrawImage(*image, rect, command.rop);
        }
        break;
    case PrintCommandKind::PageBreak:
        break;
    }
}

CPrintDoc& GetPrintDoc() {
    static CPrintDoc document;
    return document;
}

}  // namespace orvalo
