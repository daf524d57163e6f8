#pragma once
// A drawing device in pixels on which the print document replays a page: the
// preview's off-screen image and the printer are devices of the GUI.

#include <string>

#include "core/output/print_types.h"

namespace orvalo {

struct PrintImageEntry;

struct PrintFont {
    std::string face;
    int height = 0;      // character height in pixels (without internal leading)
    int weight = 400;    // 700 bold
    int escapement = 0;  // tenths of a degree, counter-clockwise
};

class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    // Solid 1-pixel pen.
    virtual void DrawLine(int x1, int y1, int x2, int y2, PrintColor pen) = 0;
    virtual void FrameRect(const PrintRect& rect, PrintColor pen) = 0;
    virtual void FillRect(const PrintRect& rect, PrintColor fill) = 0;
    // Transparent background; flags are the text flags (kTextNoPrefix always set).
    virtual void DrawText(const std::string& text, const PrintRect& rect, const PrintFont& font, PrintColor color,
                          int flags) = 0;
    // Stretches the picture into the rectangle.
    virtual void DrawImage(const PrintImageEntry& image, const PrintRect& rect, unsigned rop) = 0;
};

}  // namespace orvalo
