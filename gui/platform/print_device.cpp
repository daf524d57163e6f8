/*
 * Adapts the print document's PrintDevice calls to a DrawSurface. Rectangles and colours are
 * copied field by field into the surface's types, fonts are converted by ToFontSpec, and text
 * always carries kTextNoPrefix. Pictures are read once per device by path and kept in a map.
 */
#include "gui/platform/print_device.h"

#include <QImage>
#include <QString>

#include <algorithm>

#include "core/output/print_doc.h"

namespace orvalo {
namespace {

// Coordinates pass through unchanged.
PxRect ToPxRect(const PrintRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace

Rgb ToRgb(PrintColor colour) { return Rgb(colour.red, colour.green, colour.blue); }

void SurfacePrintDevice::DrawLine(int x1, int y1, int x2, int y2, PrintColor pen) {
    surface_.DrawLine({x1, y1}, {x2, y2}, Pen{ToRgb(pen)});
}

void SurfacePrintDevice::FrameRect(const PrintRect& rect, PrintColor pen) {
    surface_.FrameRect(ToPxRect(rect), Pen{ToRgb(pen)});
}

void SurfacePrintDevice::FillRect(const PrintRect& rect, PrintColor fill) {
    surface_.FillRect(ToPxRect(rect), ToRgb(fill));
}

FontSpec SurfacePrintDevice::ToFontSpec(const PrintFont& font) {
    FontSpec fontSpec;
    // An empty face becomes Arial, and heights of 0 or below become 1 pixel.
    fontSpec.face = font.face.empty() ? std::string("Arial") : font.face;
    fontSpec.pixelHeight = std::max(1, font.height);
    fontSpec.weight = font.weight;
    // Integer division: an escapement of 450 gives 45, 455 also 45, and -5 gives 0.
    fontSpec.angle = font.escapement / 10;
    return fontSpec;
}

void SurfacePrintDevice::DrawText(const std::string& text, const PrintRect& rect, const PrintFont& font,
                                  PrintColor color, int flags) {
    // kTextNoPrefix is added to whatever flags the caller passes.
    surface_.DrawText(text, ToPxRect(rect), ToFontSpec(font), ToRgb(color), flags | kTextNoPrefix);
}

void SurfacePrintDevice::DrawImage(const PrintImageEntry& image, const PrintRect& rect, unsigned) {
    auto found = pictures_.find(image.path);
    // A file that cannot be read is stored as a null bitmap too, so it is not tried again and
    // later calls draw nothing.
    if (found == pictures_.end()) {
        Bitmap picture(QImage(QString::fromStdString(image.path)), image.path);
        found = pictures_.emplace(image.path, std::move(picture)).first;
    }
    if (!found->second.IsNull()) surface_.StretchBitmap(found->second, ToPxRect(rect));
}

}  // namespace orvalo
