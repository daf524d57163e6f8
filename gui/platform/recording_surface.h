#pragma once
// A drawing surface that draws nothing and remembers every call, for tests.
// Text is measured with fixed metrics that do not depend on installed fonts:
//   pixel size p = the font's pixel size (8 points: 11, 10 points: 13),
//   every code point advances p / 2 pixels, one more in bold (weight >= 600),
//   line height p + p / 4, one more in bold (ascent p, the rest descent).
// So an 8-point word "Abq" is 15 x 13, in bold 18 x 14. Bold being taller than
// real faces are lets tests tell the line heights of the two apart.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/platform/draw_surface.h"

namespace orvalo {

enum class DrawOpKind { Fill, Frame, RoundRect, Line, Text, Image, Bitmap, StretchBitmap, Save, Restore, Clip, Translate };

struct DrawOp {
    DrawOpKind kind = DrawOpKind::Fill;
    PxRect rect;                 // fill, frame, round rect, clip, text box, image or bitmap destination
    Rgb colour;                  // fill colour, text colour
    Pen pen;                     // frame and line
    std::optional<Pen> outline;  // round rect
    std::optional<Rgb> fill;     // round rect
    PxSize corner;               // round rect
    PxPoint from, to;            // line; translate keeps (dx, dy) in from
    std::string text;            // text as passed
    FontSpec font;
    int flags = 0;
    std::vector<TextLine> lines;  // where the text's lines landed
    std::string image;           // name of the strip or bitmap
    int index = -1;              // image index
    bool greyed = false;
    PxRect source;               // part of a bitmap
};

class RecordingSurface : public DrawSurface {
public:
    explicit RecordingSurface(double devicePixelRatio = 1.0) : ratio_(devicePixelRatio) {}

    void FillRect(const PxRect& rect, Rgb colour) override;
    void FrameRect(const PxRect& rect, const Pen& pen) override;
    void RoundRect(const PxRect& rect, PxSize corner, const std::optional<Pen>& outline,
                   const std::optional<Rgb>& fill) override;
    void DrawLine(PxPoint from, PxPoint to, const Pen& pen) override;
    PxSize TextExtent(std::string_view text, const FontSpec& font) override;
    FontMetricsPx Metrics(const FontSpec& font) override;
    void DrawImage(const ImageStrip& strip, int index, PxPoint at, bool greyed) override;
    using DrawSurface::DrawBitmap;
    void DrawBitmap(const Bitmap& bitmap, PxPoint at, const PxRect& source) override;
    void StretchBitmap(const Bitmap& bitmap, const PxRect& target) override;
    void Save() override;
    void Restore() override;
    void IntersectClip(const PxRect& rect) override;
    void Translate(int dx, int dy) override;
    double DevicePixelRatio() const override { return ratio_; }

    const std::vector<DrawOp>& Ops() const { return ops_; }
    std::vector<DrawOp> OpsOf(DrawOpKind kind) const;
    // Texts drawn, in drawing order.
    std::vector<std::string> Texts() const;
    // The first text drawing whose text equals `text`, or nullptr.
    const DrawOp* FindText(std::string_view text) const;
    void Clear() { ops_.clear(); }

    // The fixed metrics, for tests that compute expected geometry.
    static int CharWidth(const FontSpec& font);
    static int LineHeight(const FontSpec& font);

protected:
    void PaintText(const TextDrawCall& call) override;

private:
    void Mark(DrawOpKind kind);

    std::vector<DrawOp> ops_;
    double ratio_;
};

}  // namespace orvalo
