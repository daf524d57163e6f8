/*
 * Draws single rows of four kinds of list: markup, colour, big and picture. Each painter receives
 * a ListRowPaint holding cell boxes and texts and draws only through DrawSurface. A markup row
 * takes its kind from the first cell. It draws a heading or separator across the row, or draws
 * normal cells whose prefixes choose weight, colour, indent, repeated icons or a percentage bar.
 * Big rows alternate their background and show up to two lines per cell. Picture rows flow markup
 * inside each cell, clipped to it.
 */
#include "gui/toolkit/list_row_paint.h"

#include <algorithm>
#include <cstdlib>

#include "core/util/list_cell_markup.h"
#include "core/util/markup_text.h"
#include "gui/toolkit/cell_render.h"

namespace orvalo {
namespace {

constexpr int kOneLine = kTextSingleLine | kTextVCenter | kTextEndEllipsis | kTextNoPrefix;

// The shown text of a cell: escaped typed text as typed, a blank either side.
std::string Padded(std::string_view text) { return " " + UnescapeMarkup(text) + " "; }

void DrawRowImage(DrawSurface& surface, const ListRowPaint& row, int image, PxPoint at) {
    // Without an image strip, or with a negative image, nothing is drawn.
    if (row.images != nullptr && image >= 0) surface.DrawImage(*row.images, image, at);
}

void PaintHeadingRow(DrawSurface& surface, const ListRowPaint& row, std::string_view text, bool bold, Rgb back,
                     Rgb colour) {
    // A heading uses only the first cell; the texts of the other columns are ignored.
    const ListCellBox& first = row.cells.front();
    if (!first.icon.IsEmpty()) surface.FillRect(first.icon, back);
    DrawRowImage(surface, row, first.image, {first.icon.left, first.icon.top});
    surface.FillRect(row.bounds, back);
    FontSpec font = row.font;
    if (bold) font.weight = 700;
    // The heading text runs from the first label's left edge to the row's right edge, across
    // column borders.
    const PxRect box{first.label.left, row.bounds.top, row.bounds.right, row.bounds.bottom};
    surface.DrawText(Padded(text), box, font, colour, kOneLine);
}

void PaintBar(DrawSurface& surface, const PxRect& box, int percent) {
    // The width is |percent| of the box, at least 5 pixels and at most the box width minus 2. For
    // a 100-pixel box, 30 or −30 give 30, 2 gives 5 and 150 gives 98; the sign only picks the
    // colour.
    const int width = std::min(std::max(box.Width() * std::abs(percent) / 100, 5), box.Width() - 2);
    const PxRect bar{box.left, box.top + 2, box.left + width, box.bottom - 2};
    surface.FillRect(bar, percent >= 0 ? kBarPositive : kBarNegative);
}

void PaintNormalCell(DrawSurface& surface, const ListRowPaint& row, int column, Rgb back, Rgb text) {
    const ListCellBox& cell = row.cells[static_cast<std::size_t>(column)];
    // The prefixes give bold, colour, indent and icon mode, together with the text that remains.
    const CellPrefixes prefixes = ParseCellPrefixes(cell.text);
    FontSpec font = row.font;
    if (prefixes.bold) font.weight = 700;
    Rgb colour = text;
    if (prefixes.colour == CellColour::Green) colour = kCellGreen;
    if (prefixes.colour == CellColour::Red) colour = kCellRed;
    // "<icon>" needs the cell's image; without one the prefix is shown as text.
    const bool icons = prefixes.icons && cell.image >= 0 && row.images != nullptr;
    // For the text "abc", Padded gives " abc ", substr(1) gives "abc " and the draw below adds a
    // blank, showing " abc ". If icon mode cannot draw, " <icon>abc " is shown instead.
    const std::string shown = (prefixes.icons && !icons ? "<icon>" : "") + Padded(prefixes.text).substr(1);

    if (column == 0) {
        if (row.checkBoxes && row.checkImages != nullptr) {
            // An indented cell puts its check box in the icon place; otherwise the check box goes
            // at the row's top-left, 1 pixel in.
            const PxRect& corner = prefixes.indent ? cell.icon : row.bounds;
            surface.DrawImage(*row.checkImages, row.checkState, {corner.left + 1, corner.top + 1});
        }
        // Indenting moves the row image into the label area, and the text then starts 20 pixels
        // further right.
        const PxRect& imageArea = prefixes.indent ? cell.label : cell.icon;
        if (!imageArea.IsEmpty()) surface.FillRect(imageArea, back);
        DrawRowImage(surface, row, cell.image, {imageArea.left, imageArea.top});
    }
    PxRect area = cell.label;
    // std::min stops an indent wider than the cell from turning the area inside out; the area is
    // left empty instead.
    if (prefixes.indent) area.left = std::min(area.left + kIndentPixels, area.right);
    surface.FillRect(area, back);
    // Every column except column 0 gets 3 pixels of inset on each side.
    const PxRect box = column == 0 ? area : area.Deflated(3, 0, 3, 0);

    if (icons) {
        const int count = CellNumber(prefixes.text);
        // The number in the text says how many copies of the cell image to draw; for "3", they are
        // drawn at offsets 0, 16 and 32.
        for (int i = 0; i < count; ++i) surface.DrawImage(*row.images, cell.image, {box.left + i * kIconSpacing, box.top});
    } else if (prefixes.text.rfind("<proz>", 0) == 0) {
        PaintBar(surface, box, CellNumber(prefixes.text.substr(6)));
    } else {
        surface.DrawText(" " + shown, box, font, colour, cell.align | kOneLine);
    }
}

}  // namespace

void PaintMarkupListRow(DrawSurface& surface, const ListRowPaint& row, const MarkupRowColours& colours) {
    if (row.cells.empty()) return;
    const std::string& first = row.cells.front().text;
    // Only the first cell decides the row kind.
    const ListRowKind kind = RowKindOf(first);
    // Group and separator rows use the group colours; sub-group rows use the normal colours.
    const bool headingColours = kind == ListRowKind::Group || kind == ListRowKind::Separator;
    const Rgb back = row.selected ? colours.selectionBack : (headingColours ? colours.groupBack : colours.back);
    const Rgb text = row.selected ? colours.selectionText : (headingColours ? colours.groupText : colours.text);
    switch (kind) {
        case ListRowKind::Group:
            // The heading text is the first cell without its leading 7 characters (group) or 10
            // characters (sub-group); only groups are drawn bold.
            PaintHeadingRow(surface, row, std::string_view(first).substr(7), true, back, text);
            return;
        case ListRowKind::SubGroup:
            PaintHeadingRow(surface, row, std::string_view(first).substr(10), false, back, text);
            return;
        case ListRowKind::Separator: {
            // A separator fills no background. For a row with top 40 and height 17, the line is
            // drawn at y = 48.
            const int y = row.bounds.top + row.bounds.Height() / 2;
            const Rgb line = row.selected ? colours.selectionBack : colours.groupBack;
            surface.DrawLine({row.cells.front().icon.right + 1, y}, {row.bounds.right, y}, Pen{line});
            return;
        }
        case ListRowKind::Normal: break;
    }
    for (int column = 0; column < static_cast<int>(row.cells.size()); ++column)
        PaintNormalCell(surface, row, column, back, text);
}

void PaintColorListRow(DrawSurface& surface, const ListRowPaint& row, Rgb rowColour, Rgb selectionBack) {
    if (row.cells.empty()) return;
    // The row colour appears only in the swatch; the row background is white, or the selection
    // colour when selected.
    surface.FillRect(row.bounds, row.selected ? selectionBack : Rgb(255, 255, 255));
    const Rgb black{0, 0, 0};
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        const ListCellBox& cell = row.cells[column];
        // Only a cell whose whole text is "<line>" qualifies; its line spans from the first label
        // to the row's right edge.
        if (cell.text == "<line>") {
            const int y = row.bounds.top + row.bounds.Height() / 2;
            surface.DrawLine({row.cells.front().label.left, y}, {row.bounds.right, y},
                             Pen{Rgb(128, 128, 128), 1, PenStyle::Dotted});
            continue;
        }
        if (column == 0 && !cell.icon.IsEmpty()) {
            // The swatch is the icon place shrunk by 2 pixels on each side and framed in black.
            const PxRect swatch = cell.icon.Deflated(2, 2, 2, 2);
            surface.FillRect(swatch, rowColour);
            surface.FrameRect(swatch, Pen{black});
        }
        // The text stays black even when the row is selected.
        surface.DrawText(Padded(cell.text), cell.label, row.font, black, cell.align | kOneLine);
    }
}

void PaintBigListRow(DrawSurface& surface, const ListRowPaint& row, const ImageStrip* icons, int icon,
                     Rgb selectionBack) {
    // Even rows are white and odd rows light grey, so row 3 is grey unless it is selected.
    const Rgb back = row.selected ? selectionBack : (row.row % 2 == 0 ? Rgb(255, 255, 255) : kBigOddRow);
    // The fill reaches the client's right edge when the columns end before it.
    surface.FillRect({row.bounds.left, row.bounds.top, std::max(row.bounds.right, row.clientRight), row.bounds.bottom},
                     back);
    if (icons != nullptr && icon >= 0) surface.DrawImage(*icons, icon, {row.bounds.left + 2, row.bounds.top + 2});
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        const ListCellBox& cell = row.cells[column];
        PxRect box{column == 0 ? row.bounds.left : cell.label.left, cell.label.top, cell.label.right,
                   cell.label.bottom};
        // Column 0 starts at the row's left edge plus 40 pixels, past the 32-pixel icon drawn 2
        // pixels in.
        if (column == 0) box.left += 40;
        box = box.Deflated(0, 4, 0, 4);
        const std::size_t feed = cell.text.find('\n');
        // Without a line feed, the text wraps at word boundaries. With one, the first two lines
        // are drawn single-line, the second 14 pixels lower, and anything after a second line feed
        // is not shown.
        if (feed == std::string::npos) {
            RenderAttributeCell(surface, box, cell.text, cell.align | kTextWordBreak | kTextEndEllipsis);
            continue;
        }
        std::string_view second = std::string_view(cell.text).substr(feed + 1);
        second = second.substr(0, second.find('\n'));
        RenderAttributeCell(surface, box, std::string_view(cell.text).substr(0, feed),
                            cell.align | kTextSingleLine | kTextEndEllipsis);
        RenderAttributeCell(surface, box.Offset(0, kBigSecondLineOffset), second,
                            cell.align | kTextSingleLine | kTextEndEllipsis);
    }
    // The rule sits on the row's last pixel row and reaches the client's right edge.
    const int bottom = row.bounds.bottom - 1;
    surface.DrawLine({row.bounds.left, bottom}, {std::max(row.bounds.right, row.clientRight), bottom}, Pen{kBigRowRule});
}

void PaintBigListStripes(DrawSurface& surface, const PxRect& area, int firstRow) {
    // Counting rows on from firstRow keeps the alternation of the painted rows; for example,
    // firstRow 5 starts with a grey stripe. The last stripe may reach past area.bottom.
    for (int top = area.top, row = firstRow; top < area.bottom; top += kBigRowHeight, ++row) {
        const PxRect stripe{area.left, top, area.right, top + kBigRowHeight};
        surface.FillRect(stripe, row % 2 == 0 ? Rgb(255, 255, 255) : kBigOddRow);
        surface.DrawLine({area.left, stripe.bottom - 1}, {area.right, stripe.bottom - 1}, Pen{kBigStripeRule});
    }
}

void PaintFlowListRow(DrawSurface& surface, const ListRowPaint& row, const MarkupRowColours& colours, Rgb link) {
    const Rgb back = row.selected ? colours.selectionBack : colours.back;
    surface.FillRect(row.bounds, back);
    FlowCellStyle style;
    style.text = row.selected ? colours.selectionText : colours.text;
    style.link = link;
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
        const ListCellBox& cell = row.cells[column];
        if (column == 0) DrawRowImage(surface, row, cell.image, {cell.icon.left, cell.icon.top});
        // Any alignment other than centre or right is drawn left-aligned.
        style.align = cell.align == kTextCenter ? FlowAlign::Center
                      : cell.align == kTextRight ? FlowAlign::Right
                                                 : FlowAlign::Left;
        // The guard is created before the clip and lives for one iteration, so the clip covers
        // only this cell's text.
        SurfaceStateGuard guard(surface);
        surface.IntersectClip(cell.label);
        RenderFlowingCell(surface, cell.label, cell.text, style);
    }
}

}  // namespace orvalo
