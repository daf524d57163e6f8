/*
 * Draws the two kinds of markup-list cells. RenderFlowingCell runs the cell text through the
 * shared flow layout with this dialect's tag table and code mapping, paints the stored items and
 * returns the layout so the caller can hit-test the link. RenderAttributeCell instead folds all
 * tags into one font and one colour and draws the collected words in a single call.
 */
#include "gui/toolkit/cell_render.h"

#include <string>

#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

// Maps the codes that kFlowCellTags yields to flow actions. A code outside 1 to 11 becomes Ignore,
// so an unknown tag neither draws nor changes anything.
InlineEffect FlowCellEffect(int code) {
    switch (code) {
    case 1: return {InlineAction::Bold, {}};
    case 2: return {InlineAction::EndBold, {}};
    case 3: return {InlineAction::Underline, {}};
    case 4: return {InlineAction::EndUnderline, {}};
    case 5: return {InlineAction::Link, {}};
    case 6: return {InlineAction::EndLink, {}};
    case 7: return {InlineAction::Break, {}};
    case 8: return {InlineAction::Colour, kFlowCellRed};
    case 9: return {InlineAction::Colour, kFlowCellGreen};
    case 10: return {InlineAction::Colour, Rgb(0, 0, 0)};
    case 11: return {InlineAction::Colour, kFlowCellGray};
    default: return {};
    }
}

constexpr const char* kCellFace = "MS Sans Serif";

}  // namespace

FlowLayout RenderFlowingCell(DrawSurface& surface, const PxRect& cell, std::string_view text,
                             const FlowCellStyle& style) {
    FlowStyle flow;
    flow.face = kCellFace;
    flow.points = 8;
    flow.bigPoints = 8;
    flow.lineHeight = surface.TextExtent("Abq", FontSpec::Of(kCellFace, 8)).cy;
    // Centres a block of two lines: a 40-pixel cell with 13-pixel lines starts the first line at
    // (40 − 26) / 2 = 7.
    flow.firstLineTop = (cell.Height() - 2 * flow.lineHeight) / 2;
    flow.text = style.text;
    flow.link = style.link;
    flow.align = style.align;
    FlowLayout layout = LayoutFlow(text, cell, kFlowCellTags, FlowCellEffect, flow, surface);
    PaintFlow(surface, layout);
    return layout;
}

void RenderAttributeCell(DrawSurface& surface, const PxRect& cell, std::string_view text, int flags) {
    FontSpec font = FontSpec::Of(kCellFace, 8);
    Rgb colour{0, 0, 0};
    std::string joined;
    InlineToken token;
    // Tags act on the whole cell wherever they stand. A later colour tag overrides an earlier one,
    // and every word goes into one string that is drawn at the end.
    while (NextInlineToken(text, kAttributeCellTags, token)) {
        switch (token.code) {
        case 0: joined += token.text; break;
        case 1: font.weight = 700; break;
        case 2: font.underline = true; break;
        case 3:
            colour = GetThemeColor(kThemeLink);
            font.underline = true;
            break;
        case 4: font.points = 10; break;
        case 5: colour = kAttributeRed; break;
        case 6: colour = kAttributeGreen; break;
        case 7: colour = Rgb(0, 0, 0); break;
        case 8: colour = kAttributeGray; break;
        case 9: font.strikeout = true; break;
        default: break;
        }
    }
    PxRect box = cell.Deflated(4, 0, 4, 0);
    // Only a cell without a size tag still has 8 points, and only such a cell moves 2 pixels down.
    if (font.points == 8) box.top += 2;
    surface.DrawText(joined, box, font, colour, flags | kTextNoPrefix);
}

}  // namespace orvalo
