#pragma once
// Laying out and painting block markup. The layout says where every word,
// rule, band, picture, link and button region lands; painting only replays it,
// and hit tests read the stored link rectangles, so all three agree.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gui/platform/draw_surface.h"

namespace orvalo {

enum class MarkupItemKind { Text, Rule, Band, Image, Bitmap, AssignedBitmap };

struct MarkupItem {
    MarkupItemKind kind = MarkupItemKind::Text;
    PxRect box;             // text box, band, or picture at (x, y); pictures' boxes are only their top left
    PxPoint from, to;       // rule
    std::string text;       // drawn text
    FontSpec font;
    Rgb colour;
    int flags = 0;
    int number = -1;        // image index, bitmap resource id
};

enum class MarkupLinkKind { Free = 0, Web = 1, Mail = 2, Button = 3 };

struct MarkupLink {
    PxRect rect;
    MarkupLinkKind kind = MarkupLinkKind::Free;
    std::string text;  // the address (blanks after it removed)
};

constexpr int kMarkupLinkSlots = 20;
constexpr int kMarkupAddressSlots = 10;  // addresses and clickable regions live in the first ten

struct MarkupLayout {
    PxRect rect;  // the whole rectangle, margins included
    std::vector<MarkupItem> items;
    std::array<MarkupLink, kMarkupLinkSlots> links{};
    int bottom = 0;          // the bottom of the last line
    int baseLineHeight = 0;  // line height of the normal font
};

// Colours and fonts the markup uses.
constexpr Rgb kMarkupRed{224, 0, 0};
constexpr Rgb kMarkupLinkBlue{0, 0, 255};
constexpr Rgb kMarkupYellow{255, 255, 192};

// Lays out the text in the rectangle with fonts of `points` (8 on screen).
// `imageWidth` is the width of the image tag's pictures, 0 when the control
// has no image list (the tag then neither draws nor advances).
MarkupLayout LayoutMarkup(DrawSurface& surface, const PxRect& rect, std::string_view text, int points,
                          int imageWidth = 0);

struct MarkupPaintContext {
    Rgb background{255, 255, 255};
    const ImageStrip* images = nullptr;      // the image tag's pictures
    const Bitmap* assignedBitmap = nullptr;  // what "<hbmp>" draws
};

// Fills the layout's rectangle with the background and draws the items in order.
void PaintMarkup(DrawSurface& surface, const MarkupLayout& layout, const MarkupPaintContext& context);

// Lays out and, unless measureOnly, paints. Returns the bottom of the last line.
int RenderMarkup(DrawSurface& surface, const PxRect& rect, std::string_view text, bool measureOnly, int points,
                 const MarkupPaintContext& context = {});

// The slot among the first ten whose rectangle holds the point (the search
// stops at the first free slot), or -1.
int HitMarkupLink(const MarkupLayout& layout, PxPoint point);

}  // namespace orvalo
