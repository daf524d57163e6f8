#pragma once
// The flowing layout shared by labels and the cells of the picture list:
// words run left to right in a cursor box one line tall and move to the next
// line when they do not fit but would fit a whole line. Painting replays the
// stored items; link hit tests read the stored link span.

#include <string>
#include <string_view>
#include <vector>

#include "gui/platform/draw_surface.h"
#include "gui/toolkit/inline_markup.h"

namespace orvalo {

enum class FlowItemKind { Text, Rule };

struct FlowItem {
    FlowItemKind kind = FlowItemKind::Text;
    PxRect box;          // text box
    PxPoint from, to;    // rule
    std::string text;
    FontSpec font;
    Rgb colour;
    int flags = 0;
    int width = 0;       // text width
    int line = 0;        // line number, from 0
};

// Where the (last) link runs: from its start point to its end x on the line
// whose bottom is endBottom. Only a link that was closed counts.
struct FlowLink {
    bool present = false;
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endBottom = 0;
};

struct FlowLayout {
    std::vector<FlowItem> items;
    int height = 0;  // from the top of the rectangle to the bottom of the last line
    int lineHeight = 0;
    FlowLink link;
};

enum class FlowAlign { Left, Center, Right };

// What a tag does; each dialect maps its codes onto these.
enum class InlineAction { Ignore, Bold, EndBold, Underline, EndUnderline, Link, EndLink, Big, EndBig, Break, Rule, Colour };

struct InlineEffect {
    InlineAction action = InlineAction::Ignore;
    Rgb colour;
};

struct FlowStyle {
    std::string face;
    int points = 8;
    int bigPoints = 10;
    int lineHeight = 0;
    int firstLineTop = 0;  // relative to the rectangle's top
    Rgb text{0, 0, 0};
    Rgb link{0, 0, 255};
    Rgb rule{0, 0, 0};
    FlowAlign align = FlowAlign::Left;
};

using InlineEffectFn = InlineEffect (*)(int code);

FlowLayout LayoutFlow(std::string_view text, const PxRect& rect, InlineTagTable table, InlineEffectFn effect,
                      const FlowStyle& style, DrawSurface& measure);
void PaintFlow(DrawSurface& surface, const FlowLayout& layout);

}  // namespace orvalo
