/*
 * Implements the non-virtual parts of DrawSurface. DrawText lays the text out using the surface's
 * own line height and text widths, then passes the placed lines to PaintText. The short DrawBitmap
 * draws the whole bitmap.
 */
#include "gui/platform/draw_surface.h"

#include <algorithm>
#include <cmath>

namespace orvalo {

// The clamp keeps points * 96 within int. Adding 36, half of 72, rounds to the nearest pixel: 8
// points give (768 + 36) / 72 = 11.
int PointsToPixels(int points) {
    points = std::clamp(points, 0, 2000);
    return (points * 96 + 36) / 72;
}

// A positive pixelHeight wins, capped at 4000. Otherwise the size in points is converted.
int FontSpec::PixelSize() const { return pixelHeight > 0 ? std::min(pixelHeight, 4000) : PointsToPixels(points); }

int DrawSurface::DrawText(std::string_view text, const PxRect& box, const FontSpec& font, Rgb colour,
                          int flags, PxRect* measured) {
    const int lineHeight = Metrics(font).height;
    // Widths come from TextExtent in the same font, so the layout matches what this surface
    // paints.
    TextDrawCall call{std::string(text), box, font, colour, flags,
                      LayoutText(text, box, flags, lineHeight,
                                 [&](std::string_view piece) { return TextExtent(piece, font).cx; })};
    if (measured != nullptr) *measured = call.layout.bounds;
    const int height = call.layout.height;
    // The measured rectangle is filled even when painting is skipped for kTextCalcRect or an empty
    // layout.
    if ((flags & kTextCalcRect) == 0 && !call.layout.lines.empty()) PaintText(call);
    return height;
}

void DrawSurface::DrawBitmap(const Bitmap& bitmap, PxPoint at) {
    DrawBitmap(bitmap, at, PxRect{0, 0, bitmap.Width(), bitmap.Height()});
}

}  // namespace orvalo
