#include "gui/platform/print_device.h"

#include <algorithm>
#include <string>

namespace orvalo {

void SurfacePrintDevice::PageFrame(const PxRect& page, Rgb frame) {
    surface_.FillRect(page, Rgb(255, 255, 255));
    surface_.FrameRect(page, Pen{frame});
}

void SurfacePrintDevice::Line(PxPoint from, PxPoint to, Rgb colour) { surface_.DrawLine(from, to, Pen{Shown(colour)}); }

void SurfacePrintDevice::Frame(const PxRect& rect, Rgb colour) { surface_.FrameRect(rect, Pen{Shown(colour)}); }

void SurfacePrintDevice::FramedFill(const PxRect& rect, Rgb colour) {
    surface_.FrameRect(rect, Pen{Rgb(0, 0, 0)});
    surface_.FillRect(rect.Inflated(-1, -1), Shown(colour));
}

void SurfacePrintDevice::Fill(const PxRect& rect, Rgb colour) { surface_.FillRect(rect, Shown(colour)); }

FontSpec SurfacePrintDevice::PrintFont(std::string_view face, int points, bool bold, int angle, double scale) {
    FontSpec font;
    font.face = face.empty() ? std::string("Arial") : std::string(face);
    font.points = points;
    font.pixelHeight = std::max(1, static_cast<int>(points * 254.0 / 72.0 * scale));
    font.weight = bold ? 700 : 400;
    font.angle = angle;
    return font;
}

void SurfacePrintDevice::Text(std::string_view text, const PxRect& rect, std::string_view face, int points, bool bold,
                              int angle, Rgb colour, unsigned flags, double scale) {
    surface_.DrawText(text, rect, PrintFont(face, points, bold, angle, scale), Shown(colour), flags | kTextNoPrefix);
}

void SurfacePrintDevice::Image(const Bitmap& bitmap, const PxRect& rect) {
    if (!bitmap.IsNull()) surface_.StretchBitmap(bitmap, rect);
}

}  // namespace orvalo
