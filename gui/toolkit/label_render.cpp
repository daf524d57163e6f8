/*
 * Renders labels by handing the generic flow layout the label tag table together with an effect
 * mapping and colours taken from a LabelStyle. RenderLabel always lays out the text and paints
 * only when asked to, so the same call serves both for measuring and for drawing. The link
 * position recorded in the layout is what HitLabelLink tests against later.
 */
#include "gui/toolkit/label_render.h"

#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

// The codes follow the order of the label tag table. Code 0 (a word) and any unknown code give the
// default effect.
InlineEffect LabelEffect(int code) {
    switch (code) {
    case 1: return {InlineAction::Bold, {}};
    case 2: return {InlineAction::EndBold, {}};
    case 3: return {InlineAction::Underline, {}};
    case 4: return {InlineAction::EndUnderline, {}};
    case 5: return {InlineAction::Link, {}};
    case 6: return {InlineAction::EndLink, {}};
    case 7: return {InlineAction::Big, {}};
    case 8: return {InlineAction::EndBig, {}};
    case 9: return {InlineAction::Break, {}};
    case 10: return {InlineAction::Rule, {}};
    default: return {};
    }
}

}  // namespace

LabelStyle DefaultLabelStyle() {
    LabelStyle style;
    style.link = GetThemeColor(kThemeLink);
    style.rule = GetThemeColor(kThemeRule);
    return style;
}

FlowLayout LayoutLabel(DrawSurface& surface, const PxRect& rect, std::string_view text, const LabelStyle& style) {
    FlowStyle flow;
    flow.face = StyleFaceName();
    // The line height is measured on every call from the surface, as the height of "Abq" at 10
    // points in the style face.
    flow.lineHeight = surface.TextExtent("Abq", FontSpec::Of(flow.face, 10)).cy;
    flow.text = style.text;
    // The grey link colour is used only when the label is disabled and the style level is at least
    // 3; otherwise a disabled label keeps its normal link colour.
    flow.link = !style.enabled && GetStyleLevel() >= 3 ? kDisabledLinkColour : style.link;
    flow.rule = style.rule;
    return LayoutFlow(text, rect, kLabelTags, LabelEffect, flow, surface);
}

int RenderLabel(DrawSurface& surface, const PxRect& rect, std::string_view text, bool measureOnly,
                const LabelStyle& style, FlowLayout* layout) {
    // A measuring call still does the full layout; only the painting is skipped.
    FlowLayout laidOut = LayoutLabel(surface, rect, text, style);
    if (!measureOnly) PaintFlow(surface, laidOut);
    // The height is read before laidOut is moved out into the caller's layout.
    const int height = laidOut.height;
    if (layout != nullptr) *layout = std::move(laidOut);
    return height;
}

bool HitLabelLink(const FlowLayout& layout, const PxRect& client, PxPoint p) {
    const FlowLink& link = layout.link;
    if (!link.present || link.endX == link.startX) return false;
    // When the link ends at or to the right of where it starts, one rectangle from its start to
    // its end is tested.
    if (link.endX >= link.startX) return PxRect{link.startX, link.startY, link.endX, link.endBottom}.Contains(p);
    const int lh = layout.lineHeight;
    // For example, with a line height of 16, startY 20 and endBottom 68, the three bands cover
    // 20–36, 36–52 and 52–68.
    const PxRect first{link.startX, link.startY, client.right, link.startY + lh};
    const PxRect middle{client.left, link.startY + lh, client.right, link.endBottom - lh};
    const PxRect last{client.left, link.endBottom - lh, link.endX, link.endBottom};
    return first.Contains(p) || middle.Contains(p) || last.Contains(p);
}

}  // namespace orvalo
