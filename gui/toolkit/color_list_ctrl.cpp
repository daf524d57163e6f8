/*
 * Keeps each row's colour and value in side vectors indexed by a slot number stored as the row's
 * data. Sorting moves rows but not their data, so each row keeps pointing at its own slot. Every
 * getter and setter maps row to slot through RowData and checks both the row range and the slot.
 */
#include "gui/toolkit/color_list_ctrl.h"

#include "core/util/string_table.h"
#include "gui/toolkit/theme.h"

namespace orvalo {

CColorListCtrl::CColorListCtrl(QWidget* parent) : CNewListCtrl3(parent) {}

int CColorListCtrl::InsertColorRow(const std::string& text, Rgb colour) {
    const int row = InsertRow(text);
    // The new slot is the current vector size. Both vectors grow together, so slot n exists in
    // each.
    SetRowData(row, static_cast<std::uint32_t>(colours_.size()));
    colours_.push_back(colour);
    values_.push_back(0);
    return row;
}

int CColorListCtrl::InsertColorRow(int stringId, Rgb colour) { return InsertColorRow(LoadText(stringId), colour); }

void CColorListCtrl::DeleteAllRows() {
    // Clearing the vectors after the base rows lets the next inserted row take slot 0 again.
    CNewListCtrl3::DeleteAllRows();
    colours_.clear();
    values_.clear();
}

Rgb CColorListCtrl::GetRowColour(int row) const {
    const std::uint32_t slot = RowData(row);
    return row >= 0 && row < RowCount() && slot < colours_.size() ? colours_[slot] : Rgb();
}

bool CColorListCtrl::SetRowColour(int row, Rgb colour) {
    const std::uint32_t slot = RowData(row);
    if (row < 0 || row >= RowCount() || slot >= colours_.size()) return false;
    colours_[slot] = colour;
    // Repaints so the swatch shows the new colour. Values are not drawn, so SetRowValue does not
    // repaint.
    viewport()->update();
    return true;
}

std::uint32_t CColorListCtrl::GetRowValue(int row) const {
    const std::uint32_t slot = RowData(row);
    return row >= 0 && row < RowCount() && slot < values_.size() ? values_[slot] : 0;
}

bool CColorListCtrl::SetRowValue(int row, std::uint32_t value) {
    const std::uint32_t slot = RowData(row);
    if (row < 0 || row >= RowCount() || slot >= values_.size()) return false;
    values_[slot] = value;
    return true;
}

void CColorListCtrl::PaintRow(DrawSurface& surface, const ListRowPaint& row) const {
    PaintColorListRow(surface, row, GetRowColour(row.row), GetThemeColor(kThemeMenuHighlight));
}

}  // namespace orvalo
