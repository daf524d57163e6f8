#pragma once
// The print document's drawing device on a drawing surface: a page replayed
// through it looks the same in the preview, in an image and on paper. The
// document has already mapped everything to pixels and chosen the colours
// (including the preview's grey for "no colour").

#include <map>
#include <string>

#include "core/output/print_device.h"
#include "gui/platform/draw_surface.h"

namespace orvalo {

Rgb ToRgb(PrintColor colour);

class SurfacePrintDevice : public PrintDevice {
public:
    explicit SurfacePrintDevice(DrawSurface& surface) : surface_(surface) {}

    void DrawLine(int x1, int y1, int x2, int y2, PrintColor pen) override;
    void FrameRect(const PrintRect& rect, PrintColor pen) override;
    void FillRect(const PrintRect& rect, PrintColor fill) override;
    void DrawText(const std::string& text, const PrintRect& rect, const PrintFont& font, PrintColor color,
                  int flags) override;
    // Pictures are read from their files once per device; one that cannot be read draws nothing.
    void DrawImage(const PrintImageEntry& image, const PrintRect& rect, unsigned rop) override;

    // The surface's font for a font of the print document.
    static FontSpec ToFontSpec(const PrintFont& font);

private:
    DrawSurface& surface_;
    std::map<std::string, Bitmap> pictures_;
};

}  // namespace orvalo
