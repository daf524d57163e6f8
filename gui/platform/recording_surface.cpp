/*
 * Implements the test surface: every drawing call appends one DrawOp to ops_, filling only the
 * fields its kind uses, and draws nothing. Text measurement comes from CharWidth and LineHeight,
 * so results do not depend on installed fonts. Text reaches PaintText with its layout already
 * made, and the recorded op keeps the lines. The query methods scan ops_ in recording order.
 */
#include "gui/platform/recording_surface.h"

#include <algorithm>

namespace orvalo {

// Records an op that carries only its kind, for Save and Restore.
void RecordingSurface::Mark(DrawOpKind kind) {
    DrawOp op;
    op.kind = kind;
    ops_.push_back(op);
}

// At pixel size 13: 6 regular, 7 bold.
int RecordingSurface::CharWidth(const FontSpec& font) { return font.PixelSize() / 2 + (font.IsBold() ? 1 : 0); }

// At pixel size 11: 11 + 2 = 13 regular, 14 bold.
int RecordingSurface::LineHeight(const FontSpec& font) {
    return font.PixelSize() + font.PixelSize() / 4 + (font.IsBold() ? 1 : 0);
}

void RecordingSurface::FillRect(const PxRect& rect, Rgb colour) {
    DrawOp op;
    op.kind = DrawOpKind::Fill;
    op.rect = rect;
    op.colour = colour;
    ops_.push_back(op);
}

void RecordingSurface::FrameRect(const PxRect& rect, const Pen& pen) {
    DrawOp op;
    op.kind = DrawOpKind::Frame;
    op.rect = rect;
    op.pen = pen;
    ops_.push_back(op);
}

void RecordingSurface::RoundRect(const PxRect& rect, PxSize corner, const std::optional<Pen>& outline,
                                 const std::optional<Rgb>& fill) {
    DrawOp op;
    op.kind = DrawOpKind::RoundRect;
    op.rect = rect;
    op.corner = corner;
    op.outline = outline;
    op.fill = fill;
    ops_.push_back(op);
}

void RecordingSurface::DrawLine(PxPoint from, PxPoint to, const Pen& pen) {
    DrawOp op;
    op.kind = DrawOpKind::Line;
    op.from = from;
    op.to = to;
    op.pen = pen;
    ops_.push_back(op);
}

PxSize RecordingSurface::TextExtent(std::string_view text, const FontSpec& font) {
    // Counts code points, not bytes, in 64 bits, and caps the width at 1 << 28 so a very long text
    // cannot overflow int; "Abq" at pixel size 11 gives 3 * 5 = 15.
    const long long width = static_cast<long long>(CodePointCount(text)) * CharWidth(font);
    return {static_cast<int>(std::min<long long>(width, 1 << 28)), LineHeight(font)};
}

FontMetricsPx RecordingSurface::Metrics(const FontSpec& font) {
    // At pixel size 11: ascent 11, descent 13 - 11 = 2, height 13.
    return {font.PixelSize(), LineHeight(font) - font.PixelSize(), LineHeight(font)};
}

void RecordingSurface::PaintText(const TextDrawCall& call) {
    DrawOp op;
    op.kind = DrawOpKind::Text;
    op.rect = call.box;
    op.colour = call.colour;
    op.text = call.text;
    op.font = call.font;
    op.flags = call.flags;
    // Copies the laid-out lines so tests can check where each line landed.
    op.lines = call.layout.lines;
    ops_.push_back(op);
}

void RecordingSurface::DrawImage(const ImageStrip& strip, int index, PxPoint at, bool greyed) {
    DrawOp op;
    op.kind = DrawOpKind::Image;
    // The destination takes its size from the strip's image size, placed at `at`.
    op.rect = {at.x, at.y, at.x + strip.ImageWidth(), at.y + strip.ImageHeight()};
    op.image = strip.Name();
    op.index = index;
    op.greyed = greyed;
    ops_.push_back(op);
}

void RecordingSurface::DrawBitmap(const Bitmap& bitmap, PxPoint at, const PxRect& source) {
    DrawOp op;
    op.kind = DrawOpKind::Bitmap;
    // Drawn unscaled, so the destination has the size of the source part.
    op.rect = {at.x, at.y, at.x + source.Width(), at.y + source.Height()};
    op.source = source;
    op.image = bitmap.Name();
    ops_.push_back(op);
}

void RecordingSurface::StretchBitmap(const Bitmap& bitmap, const PxRect& target) {
    DrawOp op;
    op.kind = DrawOpKind::StretchBitmap;
    op.rect = target;
    // Stretching always uses the whole bitmap as its source.
    op.source = {0, 0, bitmap.Width(), bitmap.Height()};
    op.image = bitmap.Name();
    ops_.push_back(op);
}

void RecordingSurface::Save() { Mark(DrawOpKind::Save); }

void RecordingSurface::Restore() { Mark(DrawOpKind::Restore); }

void RecordingSurface::IntersectClip(const PxRect& rect) {
    DrawOp op;
    op.kind = DrawOpKind::Clip;
    op.rect = rect;
    ops_.push_back(op);
}

void RecordingSurface::Translate(int dx, int dy) {
    DrawOp op;
    op.kind = DrawOpKind::Translate;
    op.from = {dx, dy};
    ops_.push_back(op);
}

// Returns copies, in recording order.
std::vector<DrawOp> RecordingSurface::OpsOf(DrawOpKind kind) const {
    std::vector<DrawOp> found;
    for (const DrawOp& op : ops_)
        if (op.kind == kind) found.push_back(op);
    return found;
}

std::vector<std::string> RecordingSurface::Texts() const {
    std::vector<std::string> texts;
    for (const DrawOp& op : ops_)
        if (op.kind == DrawOpKind::Text) texts.push_back(op.text);
    return texts;
}

// The pointer points into ops_, so any later recording or Clear may invalidate it.
const DrawOp* RecordingSurface::FindText(std::string_view text) const {
    for (const DrawOp& op : ops_)
        if (op.kind == DrawOpKind::Text && op.text == text) return &op;
    return nullptr;
}

}  // namespace orvalo
