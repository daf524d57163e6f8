/*
 * A list widget counterpart of the colour combo box. colours_ holds one colour per row, the
 * delegate draws each row through DrawColorItem at a fixed height, and Fill and RemoveItem keep
 * the rows and the colours in the same order.
 */
#include "gui/dialogs/color_list.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "gui/dialogs/color_item.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/bitmap_lists.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kRowHeight = 16;

class ColorListDelegate : public QStyledItemDelegate {
public:
    explicit ColorListDelegate(CColorList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        PainterSurface surface(*painter);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        DrawColorItem(surface, FromQRect(option.rect), FromQString(index.data().toString()), list_->ItemColor(index.row()),
                      ColorItemLookOf(option.palette, selected), FontSpec{});
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Rows have a fixed 16-pixel height and are 24 pixels wider than the default to fit the
        // swatch before the text.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 24, kRowHeight};
    }

private:
    CColorList* list_;
};

}  // namespace

CColorList::CColorList(QWidget* parent) : QListWidget(parent) { setItemDelegate(new ColorListDelegate(this)); }

void CColorList::SetItemColor(int position, std::uint32_t colour) {
    SetColorAtPosition(colours_, position, colour);
    // A list widget paints its rows in its viewport, so the viewport is what has to repaint.
    viewport()->update();
}

std::uint32_t CColorList::ItemColor(int position) const { return ColorAtPosition(colours_, position); }

void CColorList::Fill(const std::vector<GroupItem>& items) {
    clear();
    colours_.clear();
    for (const GroupItem& item : items) {
        auto* row = new QListWidgetItem(ToQString(item.text), this);
        // The item's value is stored under kItemValueRole beside its text.
        row->setData(kItemValueRole, item.value);
        SetItemColor(count() - 1, item.color);
    }
}

void CColorList::RemoveItem(int position) {
    if (position < 0 || position >= count()) return;
    // takeItem hands the row over to the caller, and delete frees it.
    delete takeItem(position);
    // Erasing shifts the later colours down one place, matching the rows that moved up. A row
    // beyond the colour table has no colour to erase.
    if (position < static_cast<int>(colours_.size())) colours_.erase(colours_.begin() + position);
}

}  // namespace orvalo
