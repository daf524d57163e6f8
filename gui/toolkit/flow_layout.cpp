/*
 * Lays out inline-marked text as a list of positioned items without drawing anything. LayoutFlow
 * tokenizes the text and sends words to Word and tag codes, mapped by the caller's effect
 * function, to Apply; Finish then aligns the lines and returns the layout. Font, colour, link and
 * cursor are state shared across these calls, so a tag affects every later word until its end tag.
 * PaintFlow replays the items on any surface.
 */
#include "gui/toolkit/flow_layout.h"

#include <algorithm>

namespace orvalo {
namespace {

constexpr int kSideInset = 4;
constexpr long long kCoordinateLimit = 1LL << 28;

// Clamps sums to ±2^28 before narrowing, so a huge offset cannot overflow int.
int Add(long long a, long long b) { return static_cast<int>(std::clamp(a + b, -kCoordinateLimit, kCoordinateLimit)); }

class FlowLayouter {
public:
    FlowLayouter(const PxRect& rect, const FlowStyle& style, DrawSurface& measure)
        : style_(style), measure_(measure), top_(rect.top) {
        left_ = rect.left + kSideInset;
        right_ = rect.right - kSideInset;
        const int first = Add(rect.top, style.firstLineTop);
        cursor_ = {left_, first, right_, Add(first, style.lineHeight)};
        font_ = FontSpec::Of(style.face, style.points);
        colour_ = style.text;
        layout_.lineHeight = style.lineHeight;
    }

    void Word(const std::string& word) {
        const int w = measure_.TextExtent(word, font_).cx;
        // A word moves down only if it overflows the rest of the line yet fits a full line. With
        // 100 pixels per line and 30 left, a 40-pixel word wraps, but a 120-pixel word stays and
        // runs past the right edge.
        if (w > cursor_.right - cursor_.left && w < right_ - left_) NewLine();
        FlowItem item;
        item.text = word;
        item.font = font_;
        item.colour = colour_;
        item.flags = kTextSingleLine | kTextNoPrefix;
        // Normal-size words sit 2 pixels below the cursor top; big words start at the top.
        item.box = cursor_.Offset(0, big_ ? 0 : 2);
        item.width = w;
        item.line = line_;
        layout_.items.push_back(std::move(item));
        cursor_.left = Add(cursor_.left, w);
    }

    void Apply(const InlineEffect& effect) {
        switch (effect.action) {
        case InlineAction::Bold: font_.weight = 700; break;
        case InlineAction::EndBold: font_.weight = 400; break;
        case InlineAction::Underline: font_.underline = true; break;
        case InlineAction::EndUnderline: font_.underline = false; break;
        case InlineAction::Link:
            font_.underline = true;
            linkOpen_ = true;
            // Opening a link resets the span. Only the last link opened is kept, and only once
            // EndLink closes it.
            link_ = {false, cursor_.left, cursor_.top, 0, 0};
            linkStartLine_ = line_;
            colour_ = style_.link;
            break;
        case InlineAction::EndLink:
            font_.underline = false;
            colour_ = style_.text;
            if (linkOpen_) {
                link_.present = true;
                link_.endX = cursor_.left;
                link_.endBottom = cursor_.bottom;
                linkEndLine_ = line_;
                linkOpen_ = false;
            }
            break;
        case InlineAction::Big:
            font_.points = style_.bigPoints;
            big_ = true;
            break;
        case InlineAction::EndBig:
            font_.points = style_.points;
            big_ = false;
            break;
        case InlineAction::Break: NewLine(); break;
        case InlineAction::Rule: {
            // The rule ignores the side inset and spans the rectangle's full width in a 4-pixel
            // band below the current line, drawn 2 pixels into that band.
            cursor_ = {left_ - kSideInset, cursor_.bottom, right_ + kSideInset, Add(cursor_.bottom, 4)};
            FlowItem rule;
            rule.kind = FlowItemKind::Rule;
            rule.from = {cursor_.left, cursor_.top + 2};
            rule.to = {cursor_.right, cursor_.top + 2};
            rule.colour = style_.rule;
            rule.line = line_;
            layout_.items.push_back(rule);
            break;
        }
        case InlineAction::Colour: colour_ = effect.colour; break;
        case InlineAction::Ignore: break;
        }
    }

    FlowLayout Finish() {
        if (style_.align != FlowAlign::Left) AlignLines();
        layout_.link = link_;
        // Finish moves layout_ out, so it must be called only once.
        layout_.height = cursor_.bottom - top_;
        return std::move(layout_);
    }

private:
    void NewLine() {
        cursor_ = {left_, cursor_.bottom, right_, Add(cursor_.bottom, style_.lineHeight)};
        ++line_;
    }

    // Centred and right-aligned cells place each line's words as one piece.
    void AlignLines() {
        // For each line, finds the extent of its words and shifts them all by one amount. Example:
        // for a line from 4 to 104 with words from 4 to 64, free is 40, so centring shifts by 20
        // and right alignment by 40.
        for (int line = 0; line <= line_; ++line) {
            int start = right_;
            int end = left_;
            for (const FlowItem& item : layout_.items) {
                if (item.kind != FlowItemKind::Text || item.line != line) continue;
                start = std::min(start, item.box.left);
                end = std::max(end, item.box.left + item.width);
            }
            // Skips lines that hold no text, such as the line of a rule.
            if (start >= end) continue;
            const int free = (right_ - left_) - (end - start);
            const int shift = left_ - start + std::max(0, style_.align == FlowAlign::Center ? free / 2 : free);
            for (FlowItem& item : layout_.items) {
                if (item.kind != FlowItemKind::Text || item.line != line) continue;
                item.box.left += shift;
                item.box.right = std::max(item.box.right, item.box.left + item.width);
            }
            // The link ends move with their lines so that hit tests match the painted text.
            if (linkStartLine_ == line) link_.startX += shift;
            if (linkEndLine_ == line) link_.endX += shift;
        }
    }

    const FlowStyle& style_;
    DrawSurface& measure_;
    int top_;
    int left_ = 0;
    int right_ = 0;
    PxRect cursor_;
    FontSpec font_;
    Rgb colour_;
    bool big_ = false;
    int line_ = 0;
    bool linkOpen_ = false;
    FlowLink link_;
    int linkStartLine_ = -1;
    int linkEndLine_ = -1;
    FlowLayout layout_;
};

}  // namespace

FlowLayout LayoutFlow(std::string_view text, const PxRect& rect, InlineTagTable table, InlineEffectFn effect,
                      const FlowStyle& style, DrawSurface& measure) {
    FlowLayouter layouter(rect, style, measure);
    InlineToken token;
    while (NextInlineToken(text, table, token)) {
        if (token.code == 0) layouter.Word(token.text);
        else layouter.Apply(effect(token.code));
    }
    return layouter.Finish();
}

void PaintFlow(DrawSurface& surface, const FlowLayout& layout) {
    for (const FlowItem& item : layout.items) {
        if (item.kind == FlowItemKind::Rule) surface.DrawLine(item.from, item.to, Pen{item.colour});
        else surface.DrawText(item.text, item.box, item.font, item.colour, item.flags);
    }
}

}  // namespace orvalo
