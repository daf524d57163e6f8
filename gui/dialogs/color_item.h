#pragma once
// How the group colour controls draw one item: a framed swatch in the item's
// colour, then its text. The marker colour of the new-group entry gets no
// swatch, so that entry reads as a command rather than a group.

#include <QColor>
#include <QStyleOptionViewItem>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/platform/draw_surface.h"

class QPainter;

namespace orvalo {

// Colour positions kept per control; positions beyond show white.
constexpr int kColorItemPositions = 100;

struct ColorItemLook {
    Rgb background;
    Rgb text;
};

// The swatch of an item rectangle: (left + 2, top + 2) to (left + (4h - 16) / 3, bottom - 2).
PxRect ColorSwatchRect(const PxRect& item);

void DrawColorItem(DrawSurface& surface, const PxRect& item, const std::string& text, std::uint32_t colour,
                   const ColorItemLook& look, const FontSpec& font);

// The look of an item from the widget palette: highlight when selected.
ColorItemLook ColorItemLookOf(const QPalette& palette, bool selected);

// The colour of a position in a per-position table (white beyond it).
std::uint32_t ColorAtPosition(const std::vector<std::uint32_t>& colours, int position);
void SetColorAtPosition(std::vector<std::uint32_t>& colours, int position, std::uint32_t colour);

}  // namespace orvalo
