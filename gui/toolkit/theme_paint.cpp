/*
 * Paints backgrounds and captioned boxes onto any DrawSurface. FillGradient merges equal rows into
 * single fills. DrawTextBox strips leading tags from its text before choosing one-line or wrapped
 * drawing.
 */
#include "gui/toolkit/theme_paint.h"

#include <algorithm>
#include <string>

namespace orvalo {
namespace {

// Integer interpolation that truncates towards zero. Going from 255 to 0 over 4 rows, row 1 gives
// 255 + (-255) / 4 = 192.
int Blend(int top, int bottom, int row, int rows) { return top + (bottom - top) * row / rows; }

bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

}  // namespace

void FillGradient(DrawSurface& surface, const PxRect& rect, Rgb top, Rgb bottom, int solidRows) {
    const int height = rect.Height();
    if (height <= 0 || rect.Width() <= 0) return;
    // With height 10 and solidRows 20 the cap gives 8 solid rows. Row 8 blends at step 0, which is
    // still the top colour, and row 9 is the bottom colour. A rectangle one row high gets only the
    // bottom colour.
    const int solid = std::clamp(solidRows, 0, std::max(0, height - 2));
    auto rowColour = [&](int y) {
        if (y == height - 1) return bottom;
        if (y < solid) return top;
        const int span = height - solid;
        return Rgb(Blend(top.r, bottom.r, y - solid, span), Blend(top.g, bottom.g, y - solid, span),
                   Blend(top.b, bottom.b, y - solid, span));
    };
    // Runs of equal rows become one fill.
    int runStart = 0;
    Rgb runColour = rowColour(0);
    // The loop runs one past the last row so that the final run is flushed.
    for (int y = 1; y <= height; ++y) {
        const bool end = y == height;
        const Rgb colour = end ? runColour : rowColour(y);
        if (!end && colour == runColour) continue;
        surface.FillRect({rect.left, rect.top + runStart, rect.right, rect.top + y}, runColour);
        runStart = y;
        runColour = colour;
    }
}

void DrawTextBox(DrawSurface& surface, const PxRect& rect, std::string_view text, Rgb fill, Rgb textColour,
                 int format, int points, std::string_view face, const FontSpec* font, bool rounded) {
    if (rounded) {
        surface.RoundRect(rect, {5, 5}, Pen{fill}, fill);
        // This squares the bottom corners; min keeps the fill inside boxes shorter than 6 pixels.
        surface.FillRect({rect.left, std::min(rect.bottom, rect.top + 6), rect.right, rect.bottom}, fill);
    } else {
        surface.FillRect(rect, fill);
    }

    const bool bold = TakePrefix(text, "<b>");
    int flags = format & ~(kTextSingleLine | kTextWordBreak | kTextCalcRect);
    constexpr int kAlignment = kTextCenter | kTextRight | kTextVCenter | kTextBottom;
    // Tags are recognised only in the order "<b>" then "<c>" or "<r>", so "<c><b>Total" is centred
    // and shows "<b>Total" as its text. Both tags also clear the vertical alignment.
    if (TakePrefix(text, "<c>")) flags = (flags & ~kAlignment) | kTextCenter;
    else if (TakePrefix(text, "<r>")) flags = (flags & ~kAlignment) | kTextRight;
    // A text made only of tags, such as "<b>", leaves just the filled box.
    if (text.empty()) return;

    FontSpec fontSpec = font != nullptr ? *font : FontSpec::Of(std::string(face), points);
    // Bold applies even over a given font, because fontSpec is a copy.
    if (bold) fontSpec.weight = 700;
    flags |= kTextNoPrefix;
    // A text with a line feed keeps its lines; one line would show the feed as a blank.
    const bool fits = text.find('\n') == std::string_view::npos && surface.TextExtent(text, fontSpec).cx <= rect.Width();
    flags |= fits ? kTextSingleLine : kTextWordBreak;
    surface.DrawText(text, rect, fontSpec, textColour, flags);
}

}  // namespace orvalo
