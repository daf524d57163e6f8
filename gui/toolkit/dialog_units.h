#pragma once
// Dialog templates measure in dialog units; on screen a unit is 6/4 pixel
// across and 13/8 pixel down (the 8-point dialog font at 96 dots per inch).
// Results are rounded to the nearest pixel, halves away from zero.

#include "gui/platform/draw_types.h"
#include "gui/toolkit/resource_templates.h"

namespace orvalo {

constexpr int ScaleRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

constexpr int DluToPxX(int dlu) { return ScaleRounded(dlu, 6, 4); }
constexpr int DluToPxY(int dlu) { return ScaleRounded(dlu, 13, 8); }

// The pixel rectangle of a control in its dialog's client area.
constexpr PxRect ControlPixelRect(const ControlTemplate& control) {
    const int left = DluToPxX(control.x);
    const int top = DluToPxY(control.y);
    return {left, top, left + DluToPxX(control.width), top + DluToPxY(control.height)};
}

}  // namespace orvalo
