/*
 * Drawing and colour-table helpers shared by the group colour box and list. DrawColorItem paints
 * the background, the swatch and the text into one rectangle, and ColorItemLookOf picks their
 * colours from a palette. The position functions keep the per-position colour vector that both
 * controls index by row.
 */
#include "gui/dialogs/color_item.h"

#include <QPalette>

#include "core/calendar/gruppen_liste.h"
#include "core/output/print_types.h"

namespace orvalo {
namespace {

Rgb FromQColor(const QColor& colour) { return Rgb(colour.red(), colour.green(), colour.blue()); }

}  // namespace

PxRect ColorSwatchRect(const PxRect& item) {
    const int h = item.Height();
    // For a 16-pixel row the right edge is left + (64 - 16) / 3 = left + 16, so the swatch spans
    // 14 by 12 pixels.
    return {item.left + 2, item.top + 2, item.left + (4 * h - 16) / 3, item.bottom - 2};
}

void DrawColorItem(DrawSurface& surface, const PxRect& item, const std::string& text, std::uint32_t colour,
                   const ColorItemLook& look, const FontSpec& font) {
    surface.FillRect(item, look.background);
    const PxRect swatch = ColorSwatchRect(item);
    // The marker colour skips only the fill and frame, and its swatch area stays reserved.
    if (colour != CGruppenListe::kNoSwatchColor) {
        surface.FillRect(swatch, Rgb::FromColorRef(colour));
        surface.FrameRect(swatch, Pen{Rgb(0, 0, 0)});
    }
    // The text starts 4 pixels right of the swatch whether or not the swatch was drawn, so the
    // texts of all items line up.
    const PxRect box{swatch.right + 4, item.top, item.right, item.bottom};
    surface.DrawText(text, box, font, look.text, kTextSingleLine | kTextVCenter | kTextNoPrefix);
}

ColorItemLook ColorItemLookOf(const QPalette& palette, bool selected) {
    if (selected) return {FromQColor(palette.color(QPalette::Highlight)), FromQColor(palette.color(QPalette::HighlightedText))};
    return {FromQColor(palette.color(QPalette::Base)), FromQColor(palette.color(QPalette::Text))};
}

std::uint32_t ColorAtPosition(const std::vector<std::uint32_t>& colours, int position) {
    // Negative positions and positions past the end of the table read as white.
    if (position < 0 || position >= static_cast<int>(colours.size())) return CGruppenListe::kWhite;
    return colours[static_cast<std::size_t>(position)];
}

void SetColorAtPosition(std::vector<std::uint32_t>& colours, int position, std::uint32_t colour) {
    // Positions at or beyond kColorItemPositions are ignored. When the table grows, any gap is
    // filled with white; for example, setting position 5 in an empty table makes six entries, 0 to
    // 4 white.
    if (position < 0 || position >= kColorItemPositions) return;
    if (position >= static_cast<int>(colours.size())) colours.resize(static_cast<std::size_t>(position) + 1, CGruppenListe::kWhite);
    colours[static_cast<std::size_t>(position)] = colour;
}

}  // namespace orvalo
