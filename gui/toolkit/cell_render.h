#pragma once
// Cell texts of the markup lists. The picture list flows its cells like labels
// (always 8 points "MS Sans Serif", two lines centred in the cell); the big list
// reads its tags as attributes of the whole cell and draws all words at once.

#include <string_view>

#include "gui/toolkit/flow_layout.h"

namespace orvalo {

struct FlowCellStyle {
    Rgb text{0, 0, 0};
    Rgb link{0, 0, 255};
    FlowAlign align = FlowAlign::Left;
};

constexpr Rgb kFlowCellRed{255, 0, 0};
constexpr Rgb kFlowCellGreen{0, 140, 0};
constexpr Rgb kFlowCellGray{192, 192, 192};

// Draws the cell and returns its layout (for the cell's link).
FlowLayout RenderFlowingCell(DrawSurface& surface, const PxRect& cell, std::string_view text,
                             const FlowCellStyle& style);

constexpr Rgb kAttributeRed{192, 0, 0};
constexpr Rgb kAttributeGreen{0, 144, 32};
constexpr Rgb kAttributeGray{128, 128, 128};

// Draws the cell's words as one text with the attributes its tags set, in the
// cell less 4 pixels each side (2 pixels lower at 8 points), with the caller's
// text flags plus no prefix processing.
void RenderAttributeCell(DrawSurface& surface, const PxRect& cell, std::string_view text, int flags);

}  // namespace orvalo
