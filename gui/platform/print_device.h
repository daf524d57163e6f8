#pragma once
// Replays the print document's drawing commands on a drawing surface, so that
// a page looks the same in the preview, in an image and on paper. The
// document maps its tenths of a millimetre to device pixels; what reaches this
// device is already in pixels, with the document's colours and flags.

#include <string_view>

#include "gui/platform/draw_surface.h"

namespace orvalo {

class SurfacePrintDevice {
public:
    // The document's "no colour"; on screen it shows light grey.
    static constexpr Rgb kNoColour{1, 1, 1};
    static constexpr Rgb kNoColourShown{224, 224, 224};

    explicit SurfacePrintDevice(DrawSurface& surface) : surface_(surface) {}

    // The white page with its outline, drawn before and after the commands.
    void PageFrame(const PxRect& page, Rgb frame);
    void Line(PxPoint from, PxPoint to, Rgb colour);
    void Frame(const PxRect& rect, Rgb colour);
    // Outline in black, the inside (1 pixel in) filled with the colour.
    void FramedFill(const PxRect& rect, Rgb colour);
    void Fill(const PxRect& rect, Rgb colour);
    // A text of `points` on a page mapped at `scale` pixels per tenth of a
    // millimetre: the characters are truncate(points x 254 / 72 x scale) pixels.
    void Text(std::string_view text, const PxRect& rect, std::string_view face, int points, bool bold, int angle,
              Rgb colour, unsigned flags, double scale);
    void Image(const Bitmap& bitmap, const PxRect& rect);

    static FontSpec PrintFont(std::string_view face, int points, bool bold, int angle, double scale);

private:
    static Rgb Shown(Rgb colour) { return colour == kNoColour ? kNoColourShown : colour; }

    DrawSurface& surface_;
};

}  // namespace orvalo
