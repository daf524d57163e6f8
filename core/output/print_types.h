#pragma once
// Small value types shared by the print document, the drawing devices and the
// PDF writer.

#include <cstdint>

namespace orvalo {

struct PrintColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    constexpr bool operator==(const PrintColor&) const = default;
};

constexpr PrintColor MakeRgb(int red, int green, int blue) {
    return PrintColor{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                      static_cast<std::uint8_t>(blue)};
}

// From the packed form the data files keep (red in the low byte).
constexpr PrintColor PrintColorOf(std::uint32_t colorRef) {
    return MakeRgb(static_cast<int>(colorRef & 0xFF), static_cast<int>(colorRef >> 8 & 0xFF),
                   static_cast<int>(colorRef >> 16 & 0xFF));
}

constexpr PrintColor kPrintBlack = MakeRgb(0, 0, 0);
constexpr PrintColor kPrintWhite = MakeRgb(255, 255, 255);
// Marks guide lines and frames: light grey in the preview, left out on paper
// and in the PDF.
constexpr PrintColor kPrintNoColor = MakeRgb(1, 1, 1);
// The preview's stand-in colour for lines and frames drawn with kPrintNoColor.
constexpr PrintColor kPrintNoColorPreview = MakeRgb(224, 224, 224);

struct PrintRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool operator==(const PrintRect&) const = default;
};

// Text-drawing flags, with the values the layouts have always stored.
enum PrintTextFlags : int {
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextVCenter = 0x4,
    kTextWordBreak = 0x10,
    kTextSingleLine = 0x20,
    kTextCalcRect = 0x400,  // measure only: widen the box, draw nothing
    kTextNoPrefix = 0x800,  // "&" is an ordinary character
};

// Raster operation of an image command: plain copy.
constexpr unsigned kPrintRopCopy = 0x00CC0020;

}  // namespace orvalo
