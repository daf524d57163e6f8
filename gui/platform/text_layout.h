#pragma once
// Where the lines of a text drawn into a rectangle land, for every surface
// alike: the screen, off-screen images and the recording surface all place
// text through this one routine, so a layout measured on one is the layout
// drawn on another with the same metrics.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/platform/draw_types.h"

namespace orvalo {

struct TextLine {
    std::string text;    // as drawn: prefixes processed, ellipsis applied
    int x = 0;           // left end of the line
    int y = 0;           // top of the line
    int width = 0;
    int mnemonic = -1;   // byte offset of the character "&" underlines, -1 for none
};

struct TextLayout {
    std::vector<TextLine> lines;
    int height = 0;      // number of lines times the line height
    PxRect bounds;       // the rectangle a measuring call reports
};

using TextWidthFn = std::function<int(std::string_view)>;

// Lays the text out in the box with the kText... flags. Vertical alignment
// applies to single-line text only; a word wider than the box is never split
// (the surface clips it unless kTextNoClip is given).
TextLayout LayoutText(std::string_view text, const PxRect& box, int flags, int lineHeight,
                      const TextWidthFn& width);

// Number of code points of a UTF-8 text (malformed bytes count one each).
int CodePointCount(std::string_view text);

}  // namespace orvalo
