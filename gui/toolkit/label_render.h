#pragma once
// Labels in inline markup ("<htext>" captions and status texts such as
// "<b>Seite <link>%d</link> von %d"): 8-point text, "<big>" 10 points, lines
// as tall as a 10-point line, 4 pixels of inset left and right, each word 2
// pixels below its line's top unless big.

#include <string_view>

#include "gui/toolkit/flow_layout.h"

namespace orvalo {

struct LabelStyle {
    Rgb text{0, 0, 0};
    Rgb link;  // the theme's link colour unless set
    Rgb rule;  // the theme's rule colour unless set
    bool enabled = true;
};

// Text colour black, link and rule colours from the theme.
LabelStyle DefaultLabelStyle();

constexpr Rgb kDisabledLinkColour{192, 192, 192};

FlowLayout LayoutLabel(DrawSurface& surface, const PxRect& rect, std::string_view text, const LabelStyle& style);

// Lays out and, unless measureOnly, draws the label; returns the content height.
int RenderLabel(DrawSurface& surface, const PxRect& rect, std::string_view text, bool measureOnly,
                const LabelStyle& style, FlowLayout* layout = nullptr);

// Whether the point hits the label's link. A link that ends on a later line
// than it starts covers the rest of its first line, the whole width of the
// lines between and its last line up to its end (`client` gives the widths).
bool HitLabelLink(const FlowLayout& layout, const PxRect& client, PxPoint point);

}  // namespace orvalo
