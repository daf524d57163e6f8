#pragma once
// The drawing surface: everything views, controls and dialogs draw goes
// through this interface. PainterSurface draws on the screen or into a bitmap;
// RecordingSurface keeps every call so tests can check what was drawn.
//
// Coordinates are logical pixels. Rectangles exclude their right and bottom
// edges; an outline lies inside its rectangle; a line does not include its end
// point. Colours are passed with each call, so no call depends on what an
// earlier one selected, except clipping and translation, which Save and
// Restore bracket.

#include <optional>
#include <string>
#include <string_view>

#include "gui/platform/bitmap.h"
#include "gui/platform/draw_types.h"
#include "gui/platform/text_layout.h"

namespace orvalo {

struct FontMetricsPx {
    int ascent = 0;
    int descent = 0;
    int height = 0;  // ascent + descent: the height of one line of text
};

// One text drawing as the surface receives it, with its lines already placed.
struct TextDrawCall {
    std::string text;
    PxRect box;
    FontSpec font;
    Rgb colour;
    int flags = 0;
    TextLayout layout;
};

class DrawSurface {
public:
    virtual ~DrawSurface() = default;

    virtual void FillRect(const PxRect& rect, Rgb colour) = 0;
    virtual void FrameRect(const PxRect& rect, const Pen& pen) = 0;
    // Corners are quarter ellipses of corner.cx by corner.cy pixels.
    virtual void RoundRect(const PxRect& rect, PxSize corner, const std::optional<Pen>& outline,
                           const std::optional<Rgb>& fill) = 0;
    virtual void DrawLine(PxPoint from, PxPoint to, const Pen& pen) = 0;

    // The size of a one-line text in the font (no prefix processing); the
    // height is always the font's line height.
    virtual PxSize TextExtent(std::string_view text, const FontSpec& font) = 0;
    virtual FontMetricsPx Metrics(const FontSpec& font) = 0;

    // Draws the text into the box with the kText... flags and returns the
    // height of the text. With kTextCalcRect nothing is drawn and *measured
    // receives the rectangle the text needs (left and top as the box).
    int DrawText(std::string_view text, const PxRect& box, const FontSpec& font, Rgb colour, int flags,
                 PxRect* measured = nullptr);

    // Image index of the strip at its natural size; an index outside the strip draws nothing.
    virtual void DrawImage(const ImageStrip& strip, int index, PxPoint at, bool greyed = false) = 0;
    // The source part of the bitmap at its natural size with its top left at `at`.
    virtual void DrawBitmap(const Bitmap& bitmap, PxPoint at, const PxRect& source) = 0;
    void DrawBitmap(const Bitmap& bitmap, PxPoint at);
    virtual void StretchBitmap(const Bitmap& bitmap, const PxRect& target) = 0;

    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void IntersectClip(const PxRect& rect) = 0;
    virtual void Translate(int dx, int dy) = 0;

    // Device pixels per logical pixel of the target (2 on a 200 % screen).
    virtual double DevicePixelRatio() const = 0;

protected:
    virtual void PaintText(const TextDrawCall& call) = 0;
};

// Saves the surface state for the lifetime of the guard.
class SurfaceStateGuard {
public:
    explicit SurfaceStateGuard(DrawSurface& surface) : surface_(surface) { surface_.Save(); }
    ~SurfaceStateGuard() { surface_.Restore(); }
    SurfaceStateGuard(const SurfaceStateGuard&) = delete;
    SurfaceStateGuard& operator=(const SurfaceStateGuard&) = delete;

private:
    DrawSurface& surface_;
};

}  // namespace orvalo
