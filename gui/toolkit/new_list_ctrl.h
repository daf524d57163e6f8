#pragma once
// CNewListCtrl2: the program's table. Columns carry a sort type (see
// core/util/list_order.h) and a preferred width; the widths fit the client
// area, a click on a header sorts by that column, and each row carries a
// 32-bit value (its row data, unique in the table) that ties and lookups use.
// The keyboard works as in every list: arrows, Home/End, Page keys, Shift and
// Ctrl to extend the selection; Enter opens the row (as a double click does)
// and Delete asks the owner to delete the selection.
//
// CNewListCtrl3 draws its rows itself and reads the prefix markup of
// core/util/list_cell_markup.h in its cells: group, sub-group and separator
// rows, bold, indented, green or red cells, icons and percentage bars.

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/platform/bitmap.h"
#include "gui/toolkit/list_row_paint.h"

namespace orvalo {

class CNewListCtrl2 : public QTreeWidget {
    Q_OBJECT

public:
    // Negative when the row with data a comes first.
    using RowComparison = std::function<int(std::uint32_t a, std::uint32_t b)>;

    explicit CNewListCtrl2(QWidget* parent = nullptr);
    ~CNewListCtrl2() override;

    // Columns. SetColumnCount removes columns from the end or appends empty
    // ones; types and widths become 0. SetColumnTitles gives column i the text
    // of string firstId + i (a missing string keeps the title) and makes every
    // column left-aligned text (type 0): set the types after it.
    virtual void SetColumnCount(int count);
    int ColumnCount() const { return static_cast<int>(types_.size()); }
    void SetColumnTitles(int firstStringId);
    void SetColumnTitle(int column, const std::string& title);
    void SetColumnType(int column, int sortType);
    int ColumnType(int column) const;
    // kTextLeft, kTextCenter or kTextRight.
    void SetColumnAlign(int column, int align);
    int ColumnAlign(int column) const;
    // With sample texts the preferred widths are their widths plus 30 (column
    // 0) or 14 pixels; without, AutoSizeColumns. Then the widths fit.
    void SetColumnWidths(int stretchColumn, const std::vector<std::string>* samples = nullptr);
    // The preferred width of each column is the widest of its title and its cells, plus 20.
    void AutoSizeColumns(int stretchColumn);
    void FitColumns();
    const std::vector<int>& PreferredWidths() const { return widths_; }
    int StretchColumn() const { return stretch_; }

    // Rows. Positions are the rows as shown, from 0.
    int RowCount() const { return topLevelItemCount(); }
    // Appends (position -1) or inserts a row with column 0's text and image; its data is 0.
    int InsertRow(const std::string& text, int image = -1, int position = -1);
    void SetCellText(int row, int column, const std::string& text);
    // The image changes only when image >= 0.
    void SetCellTextImage(int row, int column, const std::string& text, int image);
    // The text as set, markup included.
    std::string CellText(int row, int column) const;
    int CellImage(int row, int column) const;
    // The text as the cell shows it, without markup.
    std::string GetCellText(int row, int column) const;
    void SetRowData(int row, std::uint32_t data);
    std::uint32_t RowData(int row) const;
    // The row with the data, or -1.
    int FindRow(std::uint32_t data) const;
    void DeleteRow(int row);
    virtual void DeleteAllRows();

    // Sorting: column -1 keeps the sort column; no comparison sorts by CompareRows.
    void SortRows(int column = -1, const RowComparison& compare = {});
    int SortColumn() const { return sortColumn_; }
    void SetStableTies(bool on) { stableTies_ = on; }
    // A comparison of the owner's for one column, used instead of the column
    // type (by header clicks too); an empty one returns to the type.
    void SetColumnComparison(int column, RowComparison compare);
    // The order of two rows (by their data) in the sort column.
    int CompareRows(std::uint32_t a, std::uint32_t b) const;

    // Selection.
    // The first selected row after *position (from the start when it is
    // negative), or -1; *position becomes that row.
    int GetNextSelected(int* position) const;
    std::vector<int> SelectedRows() const;
    void SelectOnly(int row);
    void EnsureVisible(int row, bool select);
    void ScrollToEnd();

    // The 16-pixel images of the cells, from a bitmap resource.
    void SetSmallImages(int bitmapId);
    const ImageStrip* SmallImages() const { return images_.IsNull() ? nullptr : &images_; }

    void SetGridLines();
    bool HasGridLines() const { return gridLines_; }
    // A right click selects the row under the cursor and shows the menu; its
    // commands come out as commandChosen. With the prepare flag the owner
    // shows it instead, as the main window prepares its menus (contextMenuRequested).
    void SetContextMenu(int menuId) { menuId_ = menuId; }
    int ContextMenu() const { return menuId_; }
    void SetPrepareMenu(bool on) { prepareMenu_ = on; }

    // Check boxes in column 0 (state 0 or 1 per row).
    void SetCheckBoxes(bool on);
    bool HasCheckBoxes() const { return checkBoxes_; }
    void SetRowChecked(int row, bool checked);
    bool IsRowChecked(int row) const;

    // The row height in pixels.
    void SetRowHeight(int height);
    int RowHeight() const { return rowHeight_; }

    // The width the column needs for the cell, for AutoSizeColumns.
    virtual int CellTextWidth(int row, int column) const;

signals:
    // A row became selected (its position) or lost the selection (-1).
    void rowSelectionChanged(int row);
    // Double click or Enter on a row.
    void rowOpened(int row);
    void deleteRequested();
    void commandChosen(int command);
    void contextMenuRequested(int menuId, QPoint globalPosition);

protected:
    // The cell text without its markup; the plain table has none.
    virtual std::string PlainText(std::string_view cell) const { return std::string(cell); }
    // The width of the place for images at the left of column 0.
    virtual int IconAreaWidth() const { return images_.IsNull() ? 0 : 16; }
    // The row as the painting functions see it, in viewport coordinates.
    ListRowPaint RowPaintOf(int row, const QRect& rowRect) const;
    int TextWidth(std::string_view text, const FontSpec& font) const;
    FontSpec ListFont() const;

    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeWidgetItem* Item(int row) const;
    void ApplyWidths(const std::vector<int>& widths);
    void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

    std::vector<int> types_;
    std::vector<int> widths_;
    std::vector<int> aligns_;
    std::vector<RowComparison> comparisons_;
    int stretch_ = -1;
    int sortColumn_ = 0;
    bool stableTies_ = true;
    bool gridLines_ = false;
    int menuId_ = 0;
    bool prepareMenu_ = false;
    bool checkBoxes_ = false;
    int rowHeight_ = 18;
    ImageStrip images_;
};

class CNewListCtrl3 : public CNewListCtrl2 {
    Q_OBJECT

public:
    explicit CNewListCtrl3(QWidget* parent = nullptr);

    int CellTextWidth(int row, int column) const override;
    // The colours a row is drawn with now (selection colours follow the style level).
    MarkupRowColours RowColours() const;

protected:
    std::string PlainText(std::string_view cell) const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    virtual void PaintRow(DrawSurface& surface, const ListRowPaint& row) const;

private:
    Rgb groupBack_;
    Rgb groupText_;
    ImageStrip checkImages_;
};

// The roles the table keeps in its items.
constexpr int kCellMarkupRole = Qt::UserRole + 20;
constexpr int kCellImageRole = Qt::UserRole + 21;
constexpr int kRowDataRole = Qt::UserRole + 22;
constexpr int kRowCheckRole = Qt::UserRole + 23;

}  // namespace orvalo
