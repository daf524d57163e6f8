#pragma once
// The drawing surface over a QPainter: a widget's paint handler wraps its
// painter, off-screen work wraps a bitmap.

#include <QFont>
#include <QPainter>

#include <memory>
#include <vector>

#include "gui/platform/draw_surface.h"

namespace orvalo {

class PainterSurface : public DrawSurface {
public:
    // Draws with a painter the caller has begun (and ends).
    explicit PainterSurface(QPainter& painter);
    // Draws into the bitmap until the surface is destroyed.
    explicit PainterSurface(Bitmap& bitmap);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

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
    double DevicePixelRatio() const override;

    QPainter& Painter() { return *painter_; }

protected:
    void PaintText(const TextDrawCall& call) override;

private:
    const QFont& FontFor(const FontSpec& fontSpec);
    void Prepare();

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_;
    std::vector<std::pair<FontSpec, QFont>> fonts_;
};

}  // namespace orvalo
