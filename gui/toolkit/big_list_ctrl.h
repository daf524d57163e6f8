#pragma once
// CBigListCtrl: a table of 36-pixel rows with a 32-pixel picture at the left
// and up to two lines per cell, in the attribute markup of the cells
// (gui/toolkit/cell_render.h): "<b>", "<big>", "<red>", "<gray>",
// "<strikeout>" ... apply to the whole cell.

#include "gui/toolkit/new_list_ctrl.h"

namespace orvalo {

class CBigListCtrl : public CNewListCtrl3 {
    Q_OBJECT

public:
    explicit CBigListCtrl(QWidget* parent = nullptr);

    // The 32-pixel row pictures, from a bitmap resource; a row's picture is its column 0 image.
    void SetRowIcons(int bitmapId);
    int CellTextWidth(int row, int column) const override;

protected:
    std::string PlainText(std::string_view cell) const override;
    void PaintRow(DrawSurface& surface, const ListRowPaint& row) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    ImageStrip icons_;
};

// CNewJpgListCtrl: a table whose cells flow like labels (bold, links,
// colours, line breaks), two lines centred in the row.
class CNewJpgListCtrl : public CNewListCtrl3 {
    Q_OBJECT

public:
    explicit CNewJpgListCtrl(QWidget* parent = nullptr);
    int CellTextWidth(int row, int column) const override;

protected:
    std::string PlainText(std::string_view cell) const override;
    void PaintRow(DrawSurface& surface, const ListRowPaint& row) const override;
};

}  // namespace orvalo
