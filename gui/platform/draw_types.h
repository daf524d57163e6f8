#pragma once
// The value types of drawing: colours, pixel points, sizes and rectangles,
// pens, fonts and the text-drawing flags. Rectangles keep the classic
// left/top/right/bottom form with right and bottom outside the rectangle, so
// pixel constants carry over one to one.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "core/output/print_types.h"

namespace orvalo {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Rgb() = default;
    constexpr Rgb(int red, int green, int blue)
        : r(static_cast<std::uint8_t>(red)), g(static_cast<std::uint8_t>(green)), b(static_cast<std::uint8_t>(blue)) {}

    // The packed form stored in files: red in the low byte, then green, then blue.
    constexpr std::uint32_t ToColorRef() const {
        return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
    }
    static constexpr Rgb FromColorRef(std::uint32_t value) {
        return Rgb(static_cast<int>(value & 0xFF), static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value >> 16 & 0xFF));
    }
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

struct PxPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const PxPoint&, const PxPoint&) = default;
};

struct PxSize {
    int cx = 0;
    int cy = 0;
    friend constexpr bool operator==(const PxSize&, const PxSize&) = default;
};

struct PxRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(PxPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr PxRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Grows (or, with negative values, shrinks) the rectangle on every side.
    constexpr PxRect Inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    constexpr PxRect Deflated(int l, int t, int r, int b) const { return {left + l, top + t, right - r, bottom - b}; }
    constexpr PxRect Intersected(const PxRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    friend constexpr bool operator==(const PxRect&, const PxRect&) = default;
};

enum class PenStyle { Solid, Dotted };

struct Pen {
    Rgb colour;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Text-drawing flags. The print document's flags (kTextCenter, kTextRight,
// kTextVCenter, kTextWordBreak, kTextSingleLine, kTextCalcRect, kTextNoPrefix)
// mean the same on screen; these are the ones only screens use. Vertical
// alignment applies to single-line text; kTextCalcRect measures and draws
// nothing; without kTextNoPrefix "&x" underlines x and "&&" is "&".
constexpr int kTextLeft = 0;
constexpr int kTextTop = 0;
constexpr int kTextBottom = 0x8;
constexpr int kTextNoClip = 0x100;
constexpr int kTextEndEllipsis = 0x8000;

// A font by face, size and attributes. The face is the name the program's
// texts use ("Ms Shell Dlg", "MS Sans Serif", "Arial", ...); the surface maps
// it onto an installed face.
struct FontSpec {
    std::string face = "Ms Shell Dlg";
    int points = 8;
    int pixelHeight = 0;  // when above 0 it replaces the size in points
    int weight = 400;     // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int angle = 0;  // degrees, counter-clockwise

    static FontSpec Of(std::string face, int points, int weight = 400) {
        FontSpec fontSpec;
        fontSpec.face = std::move(face);
        fontSpec.points = points;
        fontSpec.weight = weight;
        return fontSpec;
    }

    bool IsBold() const { return weight >= 600; }
    // Screens are treated as 96 dots per inch, so 8 points are 11 pixels.
    int PixelSize() const;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

int PointsToPixels(int points);

}  // namespace orvalo
