/*
 * Wraps a tree widget as a flat, multi-column list whose rows are addressed by index. Each cell
 * keeps its markup, a plain copy for display and an optional image index, and each row keeps a
 * 32-bit data value and a check flag in item roles of column 0. Per-column sort types, alignments,
 * widths and optional comparisons live in vectors sized by SetColumnCount, and the column setters
 * ignore columns outside that count. A header click sorts by that column. Widths come from sample
 * strings or measured cell text, then are fitted to the viewport. CNewListCtrl3 paints each row
 * itself from the ListRowPaint that RowPaintOf builds, with markup-aware plain text and width
 * rules.
 */
#include "gui/toolkit/new_list_ctrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

#include "core/util/list_cell_markup.h"
#include "core/util/list_order.h"
#include "core/util/string_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/font_faces.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

// Every row of a table has the same height, whatever its cells hold.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the control's row height, so a later SetRowHeight takes effect without
    // a new delegate.
    FixedRowDelegate(const int& height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    const int& height_;
};

// Any value other than centre or right gives left alignment, and every choice is centred
// vertically.
Qt::Alignment QtAlignOf(int align) {
    if (align == kTextCenter) return Qt::AlignHCenter | Qt::AlignVCenter;
    if (align == kTextRight) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

constexpr int kSmallImageSize = 16;

}  // namespace

CNewListCtrl2::CNewListCtrl2(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // rowHeight_ is passed by reference to the delegate, which the control parents.
    setItemDelegate(new FixedRowDelegate(rowHeight_, this));
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetColumnCount(1);
    // Each header click sorts again by the clicked column.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortRows(column); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CNewListCtrl2::OnSelectionChanged);
}

CNewListCtrl2::~CNewListCtrl2() = default;

void CNewListCtrl2::SetColumnCount(int count) {
    // A negative count is treated as 0. Sort types, widths and comparisons are reset, while
    // aligns_ keeps the values of columns that remain: going from 2 to 3 columns keeps two
    // alignments and adds a left one.
    count = std::max(count, 0);
    const int shown = std::max(count, 1);  // the view always has a column
    if (columnCount() != shown) setColumnCount(shown);
    types_.assign(static_cast<std::size_t>(count), 0);
    widths_.assign(static_cast<std::size_t>(count), 0);
    aligns_.resize(static_cast<std::size_t>(count), kTextLeft);
    comparisons_.assign(static_cast<std::size_t>(count), RowComparison());
}

void CNewListCtrl2::SetColumnComparison(int column, RowComparison compare) {
    if (column >= 0 && column < ColumnCount()) comparisons_[static_cast<std::size_t>(column)] = std::move(compare);
}

void CNewListCtrl2::SetColumnTitles(int firstStringId) {
    for (int column = 0; column < ColumnCount(); ++column) {
        std::string title;
        // A missing string leaves the old title, but alignment and text sorting are still reset.
        if (LoadText(firstStringId + column, title)) SetColumnTitle(column, title);
        SetColumnAlign(column, kTextLeft);
        types_[static_cast<std::size_t>(column)] = kSortText;
    }
}

void CNewListCtrl2::SetColumnTitle(int column, const std::string& title) {
    // Checks against the view's column count, which stays at least 1 even when SetColumnCount got
    // 0.
    if (column >= 0 && column < columnCount()) headerItem()->setText(column, ToQString(title));
}

void CNewListCtrl2::SetColumnType(int column, int sortType) {
    if (column >= 0 && column < ColumnCount()) types_[static_cast<std::size_t>(column)] = sortType;
}

int CNewListCtrl2::ColumnType(int column) const {
    return column >= 0 && column < ColumnCount() ? types_[static_cast<std::size_t>(column)] : 0;
}

void CNewListCtrl2::SetColumnAlign(int column, int align) {
    if (column < 0 || column >= ColumnCount()) return;
    aligns_[static_cast<std::size_t>(column)] = align;
    headerItem()->setTextAlignment(column, QtAlignOf(align));
    viewport()->update();
}

int CNewListCtrl2::ColumnAlign(int column) const {
    return column >= 0 && column < ColumnCount() ? aligns_[static_cast<std::size_t>(column)] : kTextLeft;
}

FontSpec CNewListCtrl2::ListFont() const { return FontSpec::Of("Ms Shell Dlg", 8); }

int CNewListCtrl2::TextWidth(std::string_view text, const FontSpec& font) const {
    const QFontMetrics metrics(MakeQFont(font));
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void CNewListCtrl2::SetColumnWidths(int stretchColumn, const std::vector<std::string>* samples) {
    stretch_ = stretchColumn;
    if (samples == nullptr) {
        AutoSizeColumns(stretchColumn);
        return;
    }
    for (int column = 0; column < ColumnCount() && column < static_cast<int>(samples->size()); ++column) {
        // The sample's width plus padding of 30 pixels for column 0 and 14 for the others. A
        // 28-pixel sample in column 0 gives 58, or 78 with check boxes.
        int width = TextWidth((*samples)[static_cast<std::size_t>(column)], ListFont()) + (column == 0 ? 30 : 14);
        if (column == 0 && checkBoxes_) width += 20;
        widths_[static_cast<std::size_t>(column)] = width;
    }
    FitColumns();
}

void CNewListCtrl2::AutoSizeColumns(int stretchColumn) {
    stretch_ = stretchColumn;
    for (int column = 0; column < ColumnCount(); ++column) {
        // Starts from the header title width plus 20, then grows to the widest cell plus 20.
        int width = TextWidth(FromQString(headerItem()->text(column)), ListFont()) + 20;
        for (int row = 0; row < RowCount(); ++row) width = std::max(width, CellTextWidth(row, column) + 20);
        if (column == 0 && checkBoxes_) width += 20;
        // Column 0 also holds the place of the row's image.
        if (column == 0) width += IconAreaWidth();
        widths_[static_cast<std::size_t>(column)] = width;
    }
    FitColumns();
    viewport()->update();
}

void CNewListCtrl2::FitColumns() {
    // Calls the free FitColumns. When it returns no value, the sections keep their widths.
    if (const auto widths = orvalo::FitColumns(widths_, stretch_, viewport()->width())) ApplyWidths(*widths);
}

void CNewListCtrl2::ApplyWidths(const std::vector<int>& widths) {
    for (int column = 0; column < static_cast<int>(widths.size()) && column < columnCount(); ++column)
        header()->resizeSection(column, widths[static_cast<std::size_t>(column)]);
}

void CNewListCtrl2::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // An empty list keeps its column widths on resize.
    if (RowCount() > 0) FitColumns();
}

QTreeWidgetItem* CNewListCtrl2::Item(int row) const {
    return row >= 0 && row < RowCount() ? topLevelItem(row) : nullptr;
}

int CNewListCtrl2::InsertRow(const std::string& text, int image, int position) {
    auto* item = new QTreeWidgetItem();
    // A new row starts with data 0 and, when check boxes are on, unchecked.
    item->setData(0, kRowDataRole, 0U);
    if (checkBoxes_) item->setData(0, kRowCheckRole, 0);
    // A negative or too-large position appends: with 5 rows, position 9 gives row 5.
    const int row = position < 0 || position > RowCount() ? RowCount() : position;
    insertTopLevelItem(row, item);
    SetCellTextImage(row, 0, text, image);
    return row;
}

void CNewListCtrl2::SetCellText(int row, int column, const std::string& text) {
    SetCellTextImage(row, column, text, -1);
}

void CNewListCtrl2::SetCellTextImage(int row, int column, const std::string& text, int image) {
    QTreeWidgetItem* item = Item(row);
    if (item == nullptr || column < 0 || column >= columnCount()) return;
    // The markup goes in its own role and CellText returns it unchanged.
    item->setData(column, kCellMarkupRole, ToQString(text));
    // The shown text also serves the keyboard search and the accessibility tools.
    item->setData(column, Qt::DisplayRole, ToQString(PlainText(text)));
    item->setTextAlignment(column, QtAlignOf(ColumnAlign(column)));
    // A negative image leaves any earlier image in place, so SetCellText never clears an image.
    if (image >= 0) item->setData(column, kCellImageRole, image);
}

std::string CNewListCtrl2::CellText(int row, int column) const {
    const QTreeWidgetItem* item = Item(row);
    return item == nullptr ? std::string() : FromQString(item->data(column, kCellMarkupRole).toString());
}

int CNewListCtrl2::CellImage(int row, int column) const {
    const QTreeWidgetItem* item = Item(row);
    if (item == nullptr) return -1;
    const QVariant image = item->data(column, kCellImageRole);
    return image.isValid() ? image.toInt() : -1;
}

std::string CNewListCtrl2::GetCellText(int row, int column) const { return PlainText(CellText(row, column)); }

void CNewListCtrl2::SetRowData(int row, std::uint32_t data) {
    if (QTreeWidgetItem* item = Item(row)) item->setData(0, kRowDataRole, data);
}

std::uint32_t CNewListCtrl2::RowData(int row) const {
    const QTreeWidgetItem* item = Item(row);
    return item == nullptr ? 0 : item->data(0, kRowDataRole).toUInt();
}

// Linear scan; when several rows share a value, the first one wins.
int CNewListCtrl2::FindRow(std::uint32_t data) const {
    for (int row = 0; row < RowCount(); ++row)
        if (RowData(row) == data) return row;
    return -1;
}

// Deleting the item removes its row from the tree; an invalid row gives a null pointer, which
// delete ignores.
void CNewListCtrl2::DeleteRow(int row) { delete Item(row); }

void CNewListCtrl2::DeleteAllRows() { clear(); }

// Rows are found by their data value, so rows that share a value both read the text of the first
// such row.
int CNewListCtrl2::CompareRows(std::uint32_t a, std::uint32_t b) const {
    const int rowA = FindRow(a);
    const int rowB = FindRow(b);
    const std::string textA = GetCellText(rowA, sortColumn_);
    const std::string textB = GetCellText(rowB, sortColumn_);
    const int type = ColumnCount() == 0 ? kSortText : ColumnType(sortColumn_);
    return orvalo::CompareRows(type, {textA, a}, {textB, b}, stableTies_);
}

void CNewListCtrl2::SortRows(int column, const RowComparison& given) {
    // A negative column keeps the previous sort column.
    if (column >= 0) sortColumn_ = column;
    const bool own = sortColumn_ >= 0 && sortColumn_ < ColumnCount() && comparisons_[static_cast<std::size_t>(sortColumn_)];
    // A given comparison wins. Without one, the column's own comparison is used when it is set;
    // otherwise compare stays empty and the sort falls back to the column type.
    const RowComparison& compare = given || !own ? given : comparisons_[static_cast<std::size_t>(sortColumn_)];
    QTreeWidgetItem* current = currentItem();
    std::vector<QTreeWidgetItem*> selected;
    for (QTreeWidgetItem* item : selectedItems()) selected.push_back(item);
    // The rows with their keys, read once: the comparison reads from these.
    struct Keyed {
        QTreeWidgetItem* item;
        std::uint32_t data;
        std::string text;
    };
    std::vector<Keyed> rows;
    // Each key is read once here rather than on every comparison; stable_sort keeps equal rows in
    // their old order.
    for (int row = 0; row < RowCount(); ++row) rows.push_back({topLevelItem(row), RowData(row), GetCellText(row, sortColumn_)});
    const int type = ColumnCount() == 0 ? kSortText : ColumnType(sortColumn_);
    std::stable_sort(rows.begin(), rows.end(), [&](const Keyed& a, const Keyed& b) {
        if (compare) return compare(a.data, b.data) < 0;
        return orvalo::CompareRows(type, {a.text, a.data}, {b.text, b.data}, stableTies_) < 0;
    });
    // Selection signals stay quiet while every item is taken out and put back, so listeners never
    // see the passing deselection.
    const QSignalBlocker quiet(selectionModel());
    while (topLevelItemCount() > 0) takeTopLevelItem(0);
    for (const Keyed& row : rows) addTopLevelItem(row.item);
    // The selection and current item were saved as item pointers, so they follow the rows to their
    // new places.
    for (QTreeWidgetItem* item : selected) item->setSelected(true);
    if (current != nullptr) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    viewport()->update();
}

int CNewListCtrl2::GetNextSelected(int* position) const {
    // A null or negative position starts at row 0, any other starts after it. At the end the
    // position becomes -1, which ends the SelectedRows loop.
    int start = position == nullptr || *position < 0 ? 0 : *position + 1;
    for (int row = start; row < RowCount(); ++row) {
        if (!topLevelItem(row)->isSelected()) continue;
        if (position != nullptr) *position = row;
        return row;
    }
    if (position != nullptr) *position = -1;
    return -1;
}

std::vector<int> CNewListCtrl2::SelectedRows() const {
    std::vector<int> rows;
    for (int position = -1; GetNextSelected(&position) >= 0;) rows.push_back(position);
    return rows;
}

void CNewListCtrl2::SelectOnly(int row) {
    QTreeWidgetItem* item = Item(row);
    if (item == nullptr) return;
    // Replaces the whole selection with this row and makes it current.
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CNewListCtrl2::EnsureVisible(int row, bool select) {
    QTreeWidgetItem* item = Item(row);
    if (item == nullptr) return;
    scrollToItem(item, QAbstractItemView::EnsureVisible);
    if (select) SelectOnly(row);
}

// On an empty list this asks for row -1, which Item rejects.
void CNewListCtrl2::ScrollToEnd() { EnsureVisible(RowCount() - 1, false); }

void CNewListCtrl2::SetSmallImages(int bitmapId) {
    // Cut into 16-pixel images at the pixel ratio of this moment.
    images_ = ImageStrip(LoadBitmapResource(bitmapId, devicePixelRatioF()), kSmallImageSize);
    viewport()->update();
}

// Only turns grid lines on; there is no way to turn them off here.
void CNewListCtrl2::SetGridLines() { gridLines_ = true; }

void CNewListCtrl2::SetCheckBoxes(bool on) {
    checkBoxes_ = on;
    viewport()->update();
}

void CNewListCtrl2::SetRowChecked(int row, bool checked) {
    if (QTreeWidgetItem* item = Item(row)) item->setData(0, kRowCheckRole, checked ? 1 : 0);
}

bool CNewListCtrl2::IsRowChecked(int row) const {
    const QTreeWidgetItem* item = Item(row);
    return item != nullptr && item->data(0, kRowCheckRole).toInt() != 0;
}

void CNewListCtrl2::SetRowHeight(int height) {
    rowHeight_ = height;
    // The view caches the uniform height: make it ask again.
    scheduleDelayedItemsLayout();
}

// The base width is the plain text in the list font, without padding.
int CNewListCtrl2::CellTextWidth(int row, int column) const { return TextWidth(GetCellText(row, column), ListFont()); }

ListRowPaint CNewListCtrl2::RowPaintOf(int row, const QRect& rowRect) const {
    ListRowPaint paint;
    paint.row = row;
    paint.font = ListFont();
    paint.images = SmallImages();
    paint.clientRight = viewport()->width();
    paint.selected = Item(row) != nullptr && Item(row)->isSelected();
    paint.checkBoxes = checkBoxes_;
    paint.checkState = IsRowChecked(row) ? 1 : 0;
    const int top = rowRect.top();
    // QRect's bottom is inclusive, so 1 is added for an exclusive edge: top 40 with height 20
    // gives bottom 59, stored as 60.
    const int bottom = rowRect.bottom() + 1;
    const int columns = columnCount();
    const int iconWidth = IconAreaWidth();
    for (int column = 0; column < columns; ++column) {
        const int left = header()->sectionViewportPosition(column);
        const int right = left + header()->sectionSize(column);
        ListCellBox cell;
        cell.text = CellText(row, column);
        cell.image = CellImage(row, column);
        cell.align = ColumnAlign(column);
        cell.label = {left, top, right, bottom};
        if (column == 0) {
            const int iconRight = std::min(left + iconWidth, right);
            // Centres the 16-pixel image: a 20-pixel row at top 40 gives iconTop 42 and a box from
            // 42 to 58. A row shorter than 16 pins the image to the top and cuts it at the bottom.
            const int iconTop = top + std::max(0, (bottom - top - kSmallImageSize) / 2);
            cell.icon = {left, iconTop, iconRight, std::min(bottom, iconTop + kSmallImageSize)};
            // With no icon area the icon box is empty and the label starts at the column's left
            // edge.
            if (iconWidth == 0) cell.icon = {left, top, left, bottom};
            cell.label.left = iconRight;
        }
        paint.cells.push_back(std::move(cell));
    }
    const int first = header()->sectionViewportPosition(0);
    // The row bounds run from column 0's left edge to the last column's right edge, in viewport
    // coordinates.
    const int last = header()->sectionViewportPosition(columns - 1) + header()->sectionSize(columns - 1);
    paint.bounds = {first, top, last, bottom};
    return paint;
}

void CNewListCtrl2::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    for (const QModelIndex& index : deselected.indexes())
        if (index.column() == 0) emit rowSelectionChanged(-1);
    for (const QModelIndex& index : selected.indexes())
        if (index.column() == 0) emit rowSelectionChanged(index.row());
}

void CNewListCtrl2::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored, so keypad Enter counts as a plain Enter.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const int row = currentIndex().isValid() ? currentIndex().row() : -1;
        if (row >= 0) emit rowOpened(row);
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Delete) {
        // Delete only asks; removing the rows is left to the receiver.
        if (!selectedItems().isEmpty()) emit deleteRequested();
        event->accept();
        return;
    }
    if (plain && event->key() == Qt::Key_Space && checkBoxes_ && currentItem() != nullptr) {
        const int row = currentIndex().row();
        // Space flips the current row's check mark, with no signal.
        SetRowChecked(row, !IsRowChecked(row));
        viewport()->update();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CNewListCtrl2::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Runs after the default handling. A double click on empty space opens nothing.
    if (index.isValid()) emit rowOpened(index.row());
}

void CNewListCtrl2::contextMenuEvent(QContextMenuEvent* event) {
    if (menuId_ == 0) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    // The row under the cursor becomes the selection mark, as with a left click.
    const QModelIndex index = indexAt(event->pos());
    // A right click on an unselected row selects it alone. On a row that is already selected it
    // only moves the current index, so a multiple selection survives.
    if (index.isValid() && !selectionModel()->isSelected(index)) SelectOnly(index.row());
    else if (index.isValid()) selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    const QPoint at = event->globalPos();
    event->accept();
    if (prepareMenu_) {
        // With prepareMenu_ set, the receiver builds and shows the menu itself.
        emit contextMenuRequested(menuId_, at);
        return;
    }
    const MenuResource* resource = FindMenuResource(menuId_);
    if (resource == nullptr || resource->items.empty()) return;
    // The popup uses the items under the resource's first top-level entry; command 0 is not
    // reported.
    const std::unique_ptr<QMenu> menu = BuildPopupMenu(resource->items.front().items, this);
    if (const QAction* chosen = menu->exec(at))
        if (const int command = CommandOfAction(chosen); command != 0) emit commandChosen(command);
}

// ---------------------------------------------------------------------------

CNewListCtrl3::CNewListCtrl3(QWidget* parent)
    : CNewListCtrl2(parent), groupBack_(GetThemeColor(kThemeListHeaderFill)), groupText_(GetThemeColor(kThemeListHeaderText)) {}

// Strips the cell markup with the list's own markup rules.
std::string CNewListCtrl3::PlainText(std::string_view cell) const { return MarkupCellPlainText(cell); }

int CNewListCtrl3::CellTextWidth(int row, int column) const {
    // Rows whose column 0 marks a kind other than Normal count as 1 pixel wide, so they never
    // widen a column.
    if (RowKindOf(CellText(row, 0)) != ListRowKind::Normal) return 1;
    const std::string cell = CellText(row, column);
    FontSpec font = ListFont();
    // A cell that starts with "<b>" is measured in bold (weight 700).
    if (cell.rfind("<b>", 0) == 0) font.weight = 700;
    return TextWidth(GetCellText(row, column), font) + 1;
}

MarkupRowColours CNewListCtrl3::RowColours() const {
    MarkupRowColours colours;
    colours.groupBack = groupBack_;
    colours.groupText = groupText_;
    // At style level 2 and above the selection takes theme colours; below that it takes the
    // palette's active highlight colours.
    if (GetStyleLevel() >= 2) {
        colours.selectionBack = GetThemeColor(kThemeFocusRing);
        colours.selectionText = GetThemeColor(52);
    } else {
        const QColor back = palette().color(QPalette::Active, QPalette::Highlight);
        const QColor text = palette().color(QPalette::Active, QPalette::HighlightedText);
        colours.selectionBack = Rgb(back.red(), back.green(), back.blue());
        colours.selectionText = Rgb(text.red(), text.green(), text.blue());
    }
    return colours;
}

void CNewListCtrl3::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) return;
    PainterSurface surface(*painter);
    ListRowPaint row = RowPaintOf(index.row(), option.rect);
    if (row.checkBoxes) {
        // The check images are loaded once, on the first painted row that needs them; const_cast
        // is needed because drawRow is const.
        if (checkImages_.IsNull())
            const_cast<CNewListCtrl3*>(this)->checkImages_ =
                ImageStrip(LoadBitmapResource(GetThemeMetric(kThemeCheckBoxImages), devicePixelRatioF()), 13);
        row.checkImages = &checkImages_;
    }
    PaintRow(surface, row);
    // The dotted frame marks the current row only while the list has focus.
    if (hasFocus() && currentIndex().row() == index.row() && index.row() >= 0) {
        // Where the keyboard is: a dotted frame round the current row.
        surface.FrameRect(row.bounds, Pen{Rgb(128, 128, 128), 1, PenStyle::Dotted});
    }
}

void CNewListCtrl3::PaintRow(DrawSurface& surface, const ListRowPaint& row) const {
    // Colours are read for each row, so a palette change shows on the next paint.
    PaintMarkupListRow(surface, row, RowColours());
}

}  // namespace orvalo
