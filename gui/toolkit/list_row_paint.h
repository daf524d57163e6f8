#pragma once
// How the rows of the markup tables are drawn. A control hands over where a
// row's cells lie and what they hold; these functions draw through the
// drawing surface only, so tests can check a row with the recording surface.

#include <string>
#include <vector>

#include "gui/platform/draw_surface.h"

namespace orvalo {

struct ListCellBox {
    std::string text;      // the cell text with its markup
    int image = -1;        // the cell's small image, -1 none
    int align = kTextLeft;  // kTextLeft, kTextCenter or kTextRight
    PxRect icon;           // column 0: the place of the row's image (empty without images)
    PxRect label;          // where the text goes (column 0: right of the icon)
};

struct ListRowPaint {
    int row = 0;
    PxRect bounds;          // from column 0's left to the last column's right
    int clientRight = 0;    // the right edge of the visible client area
    bool selected = false;
    std::vector<ListCellBox> cells;
    FontSpec font = FontSpec::Of("Ms Shell Dlg", 8);
    const ImageStrip* images = nullptr;  // the 16-pixel images of the cells
    bool checkBoxes = false;
    int checkState = 0;
    const ImageStrip* checkImages = nullptr;
};

struct MarkupRowColours {
    Rgb back{255, 255, 255};
    Rgb text{0, 0, 0};
    Rgb groupBack;
    Rgb groupText;
    Rgb selectionBack;
    Rgb selectionText;
};

constexpr Rgb kCellGreen{0, 144, 32};
constexpr Rgb kCellRed{192, 0, 0};
constexpr Rgb kBarPositive{50, 224, 100};
constexpr Rgb kBarNegative{224, 80, 80};
constexpr int kIndentPixels = 20;
constexpr int kIconSpacing = 16;

// A row of the markup list: group, sub-group and separator rows, and normal
// rows with bold, indented, coloured, icon and bar cells.
void PaintMarkupListRow(DrawSurface& surface, const ListRowPaint& row, const MarkupRowColours& colours);

// A row of the colour list: a swatch of the row colour in column 0's icon
// place; "<line>" draws a dotted rule. Only the row kinds' texts are plain.
void PaintColorListRow(DrawSurface& surface, const ListRowPaint& row, Rgb rowColour, Rgb selectionBack);

constexpr int kBigRowHeight = 36;
constexpr Rgb kBigOddRow{245, 245, 245};
constexpr Rgb kBigRowRule{196, 196, 196};
constexpr Rgb kBigStripeRule{192, 192, 192};
constexpr int kBigSecondLineOffset = 14;

// A row of the big list: alternating background, a 32-pixel icon, cells with
// the attribute markup on up to two lines, a rule at the bottom.
void PaintBigListRow(DrawSurface& surface, const ListRowPaint& row, const ImageStrip* icons, int icon,
                     Rgb selectionBack);
// The empty area below the last row continues the stripes of the rows.
void PaintBigListStripes(DrawSurface& surface, const PxRect& area, int firstRow);

// A row of the picture list: cells flow like labels, two lines centred.
void PaintFlowListRow(DrawSurface& surface, const ListRowPaint& row, const MarkupRowColours& colours, Rgb link);

}  // namespace orvalo
