/*
 * Turns block markup into a list of placed items and link rectangles, then paints that list.
 * LayoutMarkup turns line breaks into blanks and passes each token from NextMarkupToken to
 * MarkupLayouter::Take. Take moves a pen across the rectangle less its margins, wraps words and
 * records text, rules, bands, pictures, address links and button regions. Font, colour, line
 * height, indents and the link slot carry over from one token to the next, so token order decides
 * the result. PaintMarkup only replays the items, RenderMarkup lays out and optionally paints, and
 * HitMarkupLink reads the stored link rectangles.
 */
#include "gui/toolkit/markup_render.h"

#include <algorithm>
#include <cctype>

#include "core/util/markup_text.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/markup_tokens.h"
#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

// Coordinates stay far inside int however long the text, so no sum overflows.
constexpr long long kCoordinateLimit = 1LL << 28;

// Clamps the sum to plus or minus 2^28 before narrowing, so Add(2^28, 5) gives 2^28 instead of
// wrapping.
int Add(long long a, long long b) { return static_cast<int>(std::clamp(a + b, -kCoordinateLimit, kCoordinateLimit)); }

constexpr PxRect kMargins{3, 2, 3, 2};
// Every word is drawn on one line from its box's top left with no prefix processing; a right tab
// swaps kTextLeft for kTextRight on that one word.
constexpr int kWordFlags = kTextSingleLine | kTextTop | kTextNoPrefix | kTextLeft;

struct MarkupFonts {
    FontSpec normal;
    FontSpec bold;
    FontSpec link;
    FontSpec heading;
};

// Each style starts as a copy of the normal font: bold sets weight 700, link sets underline, and
// heading uses 12 points at style level 3 or above, 16 below.
MarkupFonts FontsFor(int points) {
    MarkupFonts fonts;
    fonts.normal = FontSpec::Of(StyleFaceName(), points);
    fonts.bold = fonts.normal;
    fonts.bold.weight = 700;
    fonts.link = fonts.normal;
    fonts.link.underline = true;
    fonts.heading = fonts.normal;
    fonts.heading.points = GetStyleLevel() >= 3 ? 12 : 16;
    return fonts;
}

MarkupItem NewItem(MarkupItemKind kind) {
    MarkupItem item;
    item.kind = kind;
    return item;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string_view WithoutTrailingBlanks(std::string_view word) {
    const std::size_t end = word.find_last_not_of(' ');
    // A word that is empty or made only of blanks gives an empty view.
    return end == std::string_view::npos ? std::string_view{} : word.substr(0, end + 1);
}

// The kind of address a word is; a mail address drops its "mailto:".
MarkupLinkKind AddressKind(std::string_view word, std::string_view& shown) {
    const std::string_view bare = WithoutTrailingBlanks(word);
    if ((bare.size() > 6 && StartsWithIgnoreCase(bare, "http://")) ||
        (bare.size() > 7 && StartsWithIgnoreCase(bare, "https://")) ||
        (bare.size() > 4 && StartsWithIgnoreCase(bare, "www.")))
        return MarkupLinkKind::Web;
    if (bare.size() > 7 && StartsWithIgnoreCase(bare, "mailto:")) {
        // The shown text drops the first seven characters of the word but keeps its trailing
        // blanks, so the drawn word and its measured width leave out "mailto:".
        shown = word.substr(7);
        return MarkupLinkKind::Mail;
    }
    return MarkupLinkKind::Free;
}

// Holds the pen and the current style while tokens arrive; Take is called once per token in order,
// then Finish once, because Finish moves the layout out.
class MarkupLayouter {
public:
    MarkupLayouter(DrawSurface& surface, const PxRect& rect, int points, int imageWidth)
        : surface_(surface), fonts_(FontsFor(points)), imageWidth_(imageWidth) {
        layout_.rect = rect;
        area_ = rect.Deflated(kMargins.left, kMargins.top, kMargins.right, kMargins.bottom);
        x_ = area_.left;
        y_ = area_.top;
        font_ = fonts_.normal;
        // "Abq" measures both ascender and descender height; the base line height adds a quarter,
        // so a height of 16 gives 20.
        const int h = surface_.TextExtent("Abq", fonts_.normal).cy;
        base_ = h + h / 4;
        lineHeight_ = base_;
        layout_.baseLineHeight = base_;
    }

    // Plain text and a lone "<" are unescaped and laid out as words, as is "[Syntax Error]"
    // because it does not start with "<"; unknown tags change nothing.
    void Take(const std::string& token) {
        if (token.empty()) return;
        if (token.front() != '<' || token == "<") {
            Word(UnescapeMarkup(token));
            return;
        }
        const MarkupTagInfo info = ClassifyMarkupTag(token);
        switch (info.tag) {
        case MarkupTag::Br: Break(); break;
        case MarkupTag::Newline:
            // The line height is set to N just before the break, so the pen moves down exactly N
            // pixels; NewLine then restores the base height.
            lineHeight_ = info.number;
            Break();
            break;
        // Bold only raises the current line's height, using the same quarter extra as the base;
        // the raise lasts until the next line starts.
        case MarkupTag::Strong: {
            font_ = fonts_.bold;
            const int h = surface_.TextExtent("Abq", fonts_.bold).cy;
            lineHeight_ = std::max(lineHeight_, h + h / 4);
            break;
        }
        case MarkupTag::H1:
            font_ = fonts_.heading;
            // The heading raises the line to the bare text height, without the quarter extra.
            lineHeight_ = std::max(lineHeight_, surface_.TextExtent("Abq", fonts_.heading).cy);
            break;
        case MarkupTag::EndStrong:
        // Ending bold or heading restores the normal font but not the line height already raised.
        case MarkupTag::EndH1: font_ = fonts_.normal; break;
        case MarkupTag::Red: colour_ = kMarkupRed; break;
        // Ending red returns to black, not to whatever colour came before.
        case MarkupTag::EndRed: colour_ = Rgb(0, 0, 0); break;
        // A full rule sits half a base line below the pen and moves it down one base line; the
        // small rule sits 2 pixels down and moves 5.
        case MarkupTag::Hr: Rule(base_ / 2, base_); break;
        case MarkupTag::SmallHr: Rule(2, 5); break;
        case MarkupTag::YellowLine: {
            MarkupItem band = NewItem(MarkupItemKind::Band);
            // The band covers the whole width of the area over the current line height, grown by
            // one pixel on each side. Painting follows item order, so words after the tag lie on
            // top of it.
            band.box = PxRect{area_.left, y_, area_.right, Add(y_, lineHeight_)}.Inflated(1, 1);
            band.colour = kMarkupYellow;
            layout_.items.push_back(band);
            break;
        }
        case MarkupTag::Tab:
            // The pen only moves right, so "<tab40>" at left+10 jumps to left+40 but at left+60
            // stays put; the indent also places wrapped continuation lines.
            x_ = std::max(x_, area_.left + info.number);
            wrapIndent_ = info.number;
            break;
        // A right tab applies only to the next word, which clears it.
        case MarkupTag::RTab: rightTab_ = info.number; break;
        case MarkupTag::Img: Image(info.number); break;
        case MarkupTag::Bmp:
            if (info.number >= 0) Picture(MarkupItemKind::Bitmap, info.number);
            break;
        case MarkupTag::Hbmp: Picture(MarkupItemKind::AssignedBitmap, -1); break;
        // A region starts at the pen, but its first word may move the start; maxX_ restarts so the
        // region ends at the farthest point its words reach.
        case MarkupTag::Button:
            regionStart_ = {x_, y_};
            regionAwaitsWord_ = true;
            maxX_ = 0;
            break;
        case MarkupTag::EndButton:
            // A region reaches from its start to the rightmost pen and down to the bottom of the
            // current line. It takes the next slot, which it shares with addresses, and it is
            // dropped once all 20 slots are used.
            if (slot_ < kMarkupLinkSlots) {
                layout_.links[static_cast<std::size_t>(slot_++)] = MarkupLink{
                    {regionStart_.x, regionStart_.y, maxX_, Add(y_, lineHeight_)}, MarkupLinkKind::Button, {}};
            }
            break;
        case MarkupTag::Unknown: break;
        }
    }

    MarkupLayout Finish() {
        layout_.bottom = Add(y_, lineHeight_);
        return std::move(layout_);
    }

private:
    // Moves down by the tallest item on the finished line and resets the height; wrap indent and
    // right tab survive, unlike in Break.
    void NewLine() {
        x_ = area_.left;
        y_ = Add(y_, lineHeight_);
        lineHeight_ = base_;
    }

    void Break() {
        NewLine();
        wrapIndent_ = 0;
        rightTab_ = 0;
    }

    // A rule always starts on a fresh line, but only a line that already had content is ended; the
    // wrap indent is cleared there while a pending right tab is kept.
    void Rule(int offset, int advance) {
        if (x_ > area_.left) {
            NewLine();
            wrapIndent_ = 0;
        }
        MarkupItem rule = NewItem(MarkupItemKind::Rule);
        rule.from = {x_, Add(y_, offset)};
        rule.to = {area_.right, Add(y_, offset)};
        rule.colour = Rgb(0, 0, 0);
        layout_.items.push_back(rule);
        y_ = Add(y_, advance);
    }

    void Image(int index) {
        // Without an image width no image tag draws or moves the pen, so a control without an
        // image list ignores image tags.
        if (index < 0 || imageWidth_ <= 0) return;
        // The wrap moves down by the current line height but, unlike NewLine, keeps that height
        // for the new line.
        if (static_cast<long long>(x_) + imageWidth_ > area_.right) {
            x_ = area_.left;
            y_ = Add(y_, lineHeight_);
        }
        Picture(MarkupItemKind::Image, index);
        // Each picture moves the pen by its width plus a 4-pixel gap.
        x_ = Add(x_, imageWidth_ + 4);
    }

    // The box is an empty point at the pen and the pen does not move here, so bitmaps placed
    // directly take no width.
    void Picture(MarkupItemKind kind, int number) {
        MarkupItem picture = NewItem(kind);
        picture.box = {x_, y_, x_, y_};
        picture.number = number;
        layout_.items.push_back(picture);
    }

    void Word(const std::string& word) {
        std::string_view shown = word;
        // Addresses are recognised only while slot_ is below the first ten slots; after that every
        // word is plain text.
        const MarkupLinkKind kind = slot_ < kMarkupAddressSlots ? AddressKind(word, shown) : MarkupLinkKind::Free;
        const PxSize extent = surface_.TextExtent(shown, font_);
        const int w = extent.cx;
        // A word wraps only when the line already holds something, so a word wider than the area
        // stays on its own line and runs past the right edge.
        if (x_ > area_.left && static_cast<long long>(x_) + w > area_.right) {
            NewLine();
            if (wrapIndent_ > 0) x_ = area_.left + wrapIndent_;
        }
        lineHeight_ = std::max(lineHeight_, extent.cy);
        // The wrap check comes first, so the region starts where its first word really lands.
        if (regionAwaitsWord_) {
            // A region whose first word moved to the next line starts there too,
            // or it would have no width at all.
            regionStart_ = {x_, y_};
            regionAwaitsWord_ = false;
        }

        const bool link = kind != MarkupLinkKind::Free;
        MarkupItem item = NewItem(MarkupItemKind::Text);
        item.text = std::string(shown);
        item.font = link ? fonts_.link : font_;
        item.colour = link ? kMarkupLinkBlue : colour_;
        item.flags = kWordFlags;
        // The box reaches the right of the area and the bottom of the line as tall as it is so
        // far; earlier words keep their shorter boxes.
        item.box = {x_, y_, area_.right, Add(y_, lineHeight_)};
        // The word is right aligned to left+N, and the pen goes to where its text begins. Example:
        // left 3, N 200, width 50 puts the pen at 153, then at 203 after the word.
        if (rightTab_ > 0) {
            item.box.right = area_.left + rightTab_;
            item.flags = (item.flags & ~kTextLeft) | kTextRight;
            rightTab_ = 0;
            x_ = Add(item.box.right, -w);
        }
        layout_.items.push_back(std::move(item));
        if (link) {
            // The link rectangle uses the word's own height rather than the line height, and its
            // text leaves out trailing blanks.
            layout_.links[static_cast<std::size_t>(slot_++)] = MarkupLink{
                {x_, y_, Add(x_, w), Add(y_, extent.cy)}, kind, std::string(WithoutTrailingBlanks(shown))};
        }
        x_ = Add(x_, w);
        maxX_ = std::max(maxX_, x_);
    }

    DrawSurface& surface_;
    MarkupFonts fonts_;
    int imageWidth_;
    MarkupLayout layout_;
    PxRect area_;
    int x_ = 0;
    int y_ = 0;
    // Line height of the normal font, which every new line starts from.
    int base_ = 0;
    int lineHeight_ = 0;
    int wrapIndent_ = 0;
    int rightTab_ = 0;
    int maxX_ = 0;
    // Next free slot in layout_.links, shared by address links and button regions and filled in
    // order.
    int slot_ = 0;
    PxPoint regionStart_;
    bool regionAwaitsWord_ = false;
    FontSpec font_;
    Rgb colour_{0, 0, 0};
};

}  // namespace

// Carriage returns and line feeds become blanks, so lines end only through tags and wrapping.
MarkupLayout LayoutMarkup(DrawSurface& surface, const PxRect& rect, std::string_view text, int points,
                          int imageWidth) {
    std::string flat(text);
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::replace(flat.begin(), flat.end(), '\r', ' ');
    MarkupLayouter layouter(surface, rect, points, imageWidth);
    std::string_view rest = flat;
    std::string token;
    while (NextMarkupToken(rest, token)) layouter.Take(token);
    return layouter.Finish();
}

void PaintMarkup(DrawSurface& surface, const MarkupLayout& layout, const MarkupPaintContext& context) {
    // The fill covers the whole rectangle including margins, since layout.rect is the one that was
    // not deflated.
    surface.FillRect(layout.rect, context.background);
    for (const MarkupItem& item : layout.items) {
        const PxPoint at{item.box.left, item.box.top};
        switch (item.kind) {
        case MarkupItemKind::Text: surface.DrawText(item.text, item.box, item.font, item.colour, item.flags); break;
        case MarkupItemKind::Rule: surface.DrawLine(item.from, item.to, Pen{item.colour}); break;
        case MarkupItemKind::Band: surface.FillRect(item.box, item.colour); break;
        case MarkupItemKind::Image:
            if (context.images != nullptr) surface.DrawImage(*context.images, item.number, at);
            break;
        case MarkupItemKind::Bitmap: {
            // The bitmap resource is loaded again on each paint at the surface's pixel ratio, and
            // a resource that fails to load is skipped.
            const Bitmap bitmap = LoadBitmapResource(item.number, surface.DevicePixelRatio());
            if (!bitmap.IsNull()) surface.DrawBitmap(bitmap, at);
            break;
        }
        case MarkupItemKind::AssignedBitmap:
            if (context.assignedBitmap != nullptr && !context.assignedBitmap->IsNull())
                surface.DrawBitmap(*context.assignedBitmap, at);
            break;
        }
    }
}

int RenderMarkup(DrawSurface& surface, const PxRect& rect, std::string_view text, bool measureOnly, int points,
                 const MarkupPaintContext& context) {
    SurfaceStateGuard state(surface);
    // Without an image strip the width is 0, so the layout ignores image tags.
    const int imageWidth = context.images != nullptr ? context.images->ImageWidth() : 0;
    const MarkupLayout layout = LayoutMarkup(surface, rect, text, points, imageWidth);
    if (!measureOnly) PaintMarkup(surface, layout, context);
    // The same bottom is returned whether or not the layout was painted, so measuring and painting
    // agree.
    return layout.bottom;
}

// Slots are filled in order, so the first free slot ends the search; among overlapping rectangles
// the lowest slot wins.
int HitMarkupLink(const MarkupLayout& layout, PxPoint point) {
    for (int i = 0; i < kMarkupAddressSlots; ++i) {
        const MarkupLink& link = layout.links[static_cast<std::size_t>(i)];
        if (link.kind == MarkupLinkKind::Free) break;
        if (link.rect.Contains(point)) return i;
    }
    return -1;
}

}  // namespace orvalo
