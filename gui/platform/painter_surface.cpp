/*
 * Carries out DrawSurface calls with a QPainter, either one the caller lends or one this object
 * owns that paints into a Bitmap's image. Drawing calls bracket any pen, brush, clip, hint or
 * transform changes with save and restore, so only Save, Restore, IntersectClip and Translate
 * affect later calls. Solid frames and solid axis-parallel lines are drawn as fills to hit exact
 * pixels; other shapes use Qt pens. A QFont is built once per distinct FontSpec and kept for the
 * surface's lifetime.
 */
#include "gui/platform/painter_surface.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>

#include "gui/platform/font_faces.h"

namespace orvalo {
namespace {

QColor ToQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

// QRect takes a width and height, and the exclusive right and bottom map directly: {2,3,10,7}
// becomes QRect(2,3,8,4).
QRect ToQRect(const PxRect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

// Passing an explicit length means no terminator is needed.
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QPen DottedPen(const Pen& pen) {
    QPen qpen(ToQColor(pen.colour), std::max(1, pen.width));
    // The dash pattern is in units of the pen width: one on, one off. Flat caps keep each dot from
    // being lengthened.
    qpen.setDashPattern({1.0, 1.0});
    qpen.setCapStyle(Qt::FlatCap);
    return qpen;
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter) : painter_(&painter) { Prepare(); }

PainterSurface::PainterSurface(Bitmap& bitmap)
    : ownPainter_(std::make_unique<QPainter>(&bitmap.Image())), painter_(ownPainter_.get()) {
    Prepare();
}

PainterSurface::~PainterSurface() = default;

void PainterSurface::Prepare() {
    // These hints also stay on a borrowed painter. Shapes snap to whole pixels, text is smoothed,
    // and scaled bitmaps are filtered.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

const QFont& PainterSurface::FontFor(const FontSpec& fontSpec) {
    // This is a linear search by FontSpec equality. A new spec gets its QFont made once and
    // appended.
    for (const auto& [key, font] : fonts_)
        if (key == fontSpec) return font;
    fonts_.emplace_back(fontSpec, MakeQFont(fontSpec));
    return fonts_.back().second;
}

void PainterSurface::FillRect(const PxRect& rect, Rgb colour) {
    // An empty rectangle draws nothing. This also skips a frame's side bands when the pen is as
    // thick as half the rectangle.
    if (rect.IsEmpty()) return;
    painter_->fillRect(ToQRect(rect), ToQColor(colour));
}

void PainterSurface::FrameRect(const PxRect& rect, const Pen& pen) {
    if (rect.IsEmpty()) return;
    const int w = std::max(1, pen.width);
    if (pen.style == PenStyle::Solid) {
        // Solid frames as four fills: exact pixels at every device pixel ratio.
        FillRect({rect.left, rect.top, rect.right, std::min(rect.bottom, rect.top + w)}, pen.colour);
        FillRect({rect.left, std::max(rect.top, rect.bottom - w), rect.right, rect.bottom}, pen.colour);
        FillRect({rect.left, rect.top + w, std::min(rect.right, rect.left + w), rect.bottom - w}, pen.colour);
        FillRect({std::max(rect.left, rect.right - w), rect.top + w, rect.right, rect.bottom - w}, pen.colour);
        return;
    }
    painter_->save();
    painter_->setPen(DottedPen(pen));
    painter_->setBrush(Qt::NoBrush);
    // The stroke is centred half a pen width inside the edges, so the whole outline lies within
    // the rectangle.
    const qreal half = w / 2.0;
    painter_->drawRect(QRectF(rect.left + half, rect.top + half, rect.Width() - w, rect.Height() - w));
    painter_->restore();
}

void PainterSurface::RoundRect(const PxRect& rect, PxSize corner, const std::optional<Pen>& outline,
                               const std::optional<Rgb>& fill) {
    if (rect.IsEmpty()) return;
    painter_->save();
    // Antialiasing is on only inside this save bracket, for smooth corners.
    painter_->setRenderHint(QPainter::Antialiasing, true);
    const qreal inset = outline ? std::max(1, outline->width) / 2.0 : 0.0;
    const QRectF area(rect.left + inset, rect.top + inset, rect.Width() - 2 * inset, rect.Height() - 2 * inset);
    if (outline) {
        QPen pen = outline->style == PenStyle::Dotted ? DottedPen(*outline)
                                                      : QPen(ToQColor(outline->colour), std::max(1, outline->width));
        painter_->setPen(pen);
    } else {
        painter_->setPen(Qt::NoPen);
    }
    painter_->setBrush(fill ? QBrush(ToQColor(*fill)) : QBrush(Qt::NoBrush));
    // The corner gives the full ellipse size, and Qt wants radii, so {8,8} gives radii of 4 and 4.
    painter_->drawRoundedRect(area, corner.cx / 2.0, corner.cy / 2.0);
    painter_->restore();
}

void PainterSurface::DrawLine(PxPoint from, PxPoint to, const Pen& pen) {
    const int w = std::max(1, pen.width);
    if (pen.style == PenStyle::Solid && (from.y == to.y || from.x == to.x)) {
        // Axis-parallel solid lines as fills; the end point stays undrawn.
        if (from.y == to.y) {
            // The width is centred on the line, with any extra pixel going below. Width 3 at y=5
            // covers rows 4 to 6; width 2 covers rows 5 and 6.
            const int top = from.y - (w - 1) / 2;
            // From x=2 to 7 this fills 2 through 6; from 7 to 2 it fills 3 through 7. Either way
            // the end point stays out. Equal end points fill one pixel.
            FillRect({std::min(from.x, to.x + 1), top, std::max(from.x + 1, to.x), top + w}, pen.colour);
        } else {
            const int left = from.x - (w - 1) / 2;
            FillRect({left, std::min(from.y, to.y + 1), left + w, std::max(from.y + 1, to.y)}, pen.colour);
        }
        return;
    }
    painter_->save();
    if (pen.style == PenStyle::Dotted) {
        painter_->setPen(DottedPen(pen));
    } else {
        painter_->setRenderHint(QPainter::Antialiasing, true);
        painter_->setPen(QPen(ToQColor(pen.colour), w, Qt::SolidLine, Qt::FlatCap));
    }
    // Odd widths shift by half a pixel so the stroke is centred on pixel centres rather than on
    // pixel borders.
    const qreal c = w % 2 ? 0.5 : 0.0;
    painter_->drawLine(QPointF(from.x + c, from.y + c), QPointF(to.x + c, to.y + c));
    painter_->restore();
}

PxSize PainterSurface::TextExtent(std::string_view text, const FontSpec& font) {
    const QFontMetrics metrics(FontFor(font));
    // The width is the advance of the whole string. The height is the font's line height, the same
    // as Metrics gives.
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

FontMetricsPx PainterSurface::Metrics(const FontSpec& font) {
    const QFontMetrics metrics(FontFor(font));
    return {metrics.ascent(), metrics.descent(), metrics.height()};
}

void PainterSurface::PaintText(const TextDrawCall& call) {
    const QFont& font = FontFor(call.font);
    const QFontMetrics metrics(font);
    painter_->save();
    // The box is clipped against any clip set earlier with IntersectClip.
    if ((call.flags & kTextNoClip) == 0) painter_->setClipRect(ToQRect(call.box), Qt::IntersectClip);
    painter_->setFont(font);
    painter_->setPen(ToQColor(call.colour));
    int originX = 0;
    int originY = 0;
    if (call.font.angle != 0) {
        // Turned text turns about the box's top left, where its first line starts.
        originX = call.box.left;
        originY = call.box.top;
        painter_->translate(originX, originY);
        // Qt turns clockwise for positive angles in its downward y axis, so the counter-clockwise
        // angle is negated. Line positions below are made relative to the box's top left, which is
        // the turning point.
        painter_->rotate(-call.font.angle);
    }
    for (const TextLine& line : call.layout.lines) {
        const QString text = ToQString(line.text);
        const int x = line.x - originX;
        // line.y is the top of the line, and the baseline is one ascent below it.
        const int baseline = line.y - originY + metrics.ascent();
        painter_->drawText(QPoint(x, baseline), text);
        if (line.mnemonic >= 0) {
            // mnemonic is a byte offset into the UTF-8 text. Converting the prefix gives its
            // length in QString units, which is what text.mid needs. The underline is 1 pixel
            // thick, one pixel below the baseline, and at least 1 pixel wide.
            const QString before = ToQString(std::string_view(line.text).substr(0, static_cast<std::size_t>(line.mnemonic)));
            const int start = x + metrics.horizontalAdvance(before);
            const int width = metrics.horizontalAdvance(text.mid(before.size(), 1));
            painter_->fillRect(QRect(start, baseline + 1, std::max(1, width), 1), ToQColor(call.colour));
        }
    }
    painter_->restore();
}

void PainterSurface::DrawImage(const ImageStrip& strip, int index, PxPoint at, bool greyed) {
    const QImage image = strip.ImageAt(index, greyed);
    // A null image, as for an index outside the strip, draws nothing.
    if (!image.isNull()) painter_->drawImage(QPoint(at.x, at.y), image);
}

void PainterSurface::DrawBitmap(const Bitmap& bitmap, PxPoint at, const PxRect& source) {
    if (bitmap.IsNull() || source.IsEmpty()) return;
    const double ratio = bitmap.DevicePixelRatio();
    // The source is in logical pixels and is scaled to image pixels. At ratio 2, source
    // {0,0,16,16} reads 32×32 image pixels into a 16×16 logical target.
    const QRectF from(source.left * ratio, source.top * ratio, source.Width() * ratio, source.Height() * ratio);
    painter_->drawImage(QRectF(at.x, at.y, source.Width(), source.Height()), bitmap.Image(), from);
}

void PainterSurface::StretchBitmap(const Bitmap& bitmap, const PxRect& target) {
    if (bitmap.IsNull() || target.IsEmpty()) return;
    // The whole image is scaled to the target rectangle.
    painter_->drawImage(QRectF(ToQRect(target)), bitmap.Image(), QRectF(bitmap.Image().rect()));
}

void PainterSurface::Save() { painter_->save(); }

void PainterSurface::Restore() { painter_->restore(); }

void PainterSurface::IntersectClip(const PxRect& rect) { painter_->setClipRect(ToQRect(rect), Qt::IntersectClip); }

void PainterSurface::Translate(int dx, int dy) { painter_->translate(dx, dy); }

double PainterSurface::DevicePixelRatio() const {
    // With no paint device the ratio is 1.
    return painter_->device() != nullptr ? painter_->device()->devicePixelRatioF() : 1.0;
}

}  // namespace orvalo
