/*
 * Two list controls over CNewListCtrl3 that differ in cell markup dialect, row height and row
 * painting. Each strips its own dialect for plain text, measures fit widths through CellFitWidth
 * on a scratch surface, and leaves row drawing to shared painters. CBigListCtrl also holds its row
 * icon strip and carries the stripes on below the last row.
 */
#include "gui/toolkit/big_list_ctrl.h"

#include <QHeaderView>
#include <QPainter>

#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/inline_markup.h"
#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

// CellFitWidth measures in the surface's faces; a small bitmap lends it one.
int FitWidth(const CNewListCtrl3& list, std::string_view cell, CellDialect dialect, int column,
             const std::function<int(std::string_view)>& own) {
    (void)list;
    // CellFitWidth needs a drawing surface; a 1×1 bitmap provides one without drawing to the
    // screen, and own is passed on unchanged.
    Bitmap scratch(1, 1);
    PainterSurface surface(scratch);
    return CellFitWidth(surface, cell, dialect, column, own);
}

}  // namespace

CBigListCtrl::CBigListCtrl(QWidget* parent) : CNewListCtrl3(parent) { SetRowHeight(kBigRowHeight); }

void CBigListCtrl::SetRowIcons(int bitmapId) {
    // Cuts the resource into 32-pixel images at the widget's pixel ratio; the repaint shows the
    // new pictures at once.
    icons_ = ImageStrip(LoadBitmapResource(bitmapId, devicePixelRatioF()), 32);
    viewport()->update();
}

std::string CBigListCtrl::PlainText(std::string_view cell) const { return PlainCellText(cell, CellDialect::BigList); }

int CBigListCtrl::CellTextWidth(int row, int column) const {
    // The fallback ignores the text it is given and has the base class measure the same cell.
    return FitWidth(*this, CellText(row, column), CellDialect::BigList, column,
                    [&](std::string_view) { return CNewListCtrl3::CellTextWidth(row, column); });
}

void CBigListCtrl::PaintRow(DrawSurface& surface, const ListRowPaint& row) const {
    // A row's picture index is its column 0 image; an empty strip is passed as null.
    PaintBigListRow(surface, row, icons_.IsNull() ? nullptr : &icons_, CellImage(row.row, 0),
                    GetThemeColor(kThemeMenuHighlight));
}

void CBigListCtrl::paintEvent(QPaintEvent* event) {
    CNewListCtrl3::paintEvent(event);
    // Below the last row the stripes go on to the bottom of the list.
    const int rows = RowCount();
    // With no rows the stripes start at the viewport's top, otherwise just below the last row's
    // rectangle.
    int top = 0;
    if (rows > 0) {
        const QRect last = visualItemRect(topLevelItem(rows - 1));
        top = last.bottom() + 1;
    }
    // Nothing to paint when the rows already reach the viewport's bottom.
    if (top >= viewport()->height()) return;
    QPainter painter(viewport());
    PainterSurface surface(painter);
    PaintBigListStripes(surface, {0, top, viewport()->width(), viewport()->height()}, rows);
}

CNewJpgListCtrl::CNewJpgListCtrl(QWidget* parent) : CNewListCtrl3(parent) { SetRowHeight(34); }

std::string CNewJpgListCtrl::PlainText(std::string_view cell) const {
    return PlainCellText(cell, CellDialect::FlowList);
}

int CNewJpgListCtrl::CellTextWidth(int row, int column) const {
    return FitWidth(*this, CellText(row, column), CellDialect::FlowList, column,
                    [&](std::string_view) { return CNewListCtrl3::CellTextWidth(row, column); });
}

// Colours come from the row colours and the theme's link colour for links in the flowing cells.
void CNewJpgListCtrl::PaintRow(DrawSurface& surface, const ListRowPaint& row) const {
    PaintFlowListRow(surface, row, RowColours(), GetThemeColor(kThemeLink));
}

}  // namespace orvalo
