#pragma once
// CColorListCtrl: a table whose rows each have a colour, shown as a swatch at
// the left of the first column, and a value of the owner's (record ids). Both
// belong to the row, not its position, so they stay with it when it is sorted.

#include <cstdint>
#include <string>
#include <vector>

#include "gui/toolkit/new_list_ctrl.h"

namespace orvalo {

class CColorListCtrl : public CNewListCtrl3 {
    Q_OBJECT

public:
    explicit CColorListCtrl(QWidget* parent = nullptr);

    // Appends a row with the colour; its value is 0.
    int InsertColorRow(const std::string& text, Rgb colour);
    int InsertColorRow(int stringId, Rgb colour);
    // Colours and values go with their rows; numbering starts again.
    void DeleteAllRows() override;

    // A row outside the table reads 0 and refuses writes.
    Rgb GetRowColour(int row) const;
    bool SetRowColour(int row, Rgb colour);
    std::uint32_t GetRowValue(int row) const;
    bool SetRowValue(int row, std::uint32_t value);

protected:
    int IconAreaWidth() const override { return 16; }
    void PaintRow(DrawSurface& surface, const ListRowPaint& row) const override;

private:
    // Indexed by the rows' data: the order in which they were added.
    std::vector<Rgb> colours_;
    std::vector<std::uint32_t> values_;
};

}  // namespace orvalo
