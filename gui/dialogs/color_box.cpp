/*
 * A combo box whose items each carry a colour, kept in colours_ by position beside Qt's own item
 * list. A delegate draws the rows of the open list and paintEvent draws the closed box, both
 * through DrawColorItem, so a swatch comes before the text in both places. Fill rebuilds the items
 * and the colours together so that their positions stay in step.
 */
#include "gui/dialogs/color_box.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "gui/dialogs/color_item.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

class ColorBoxDelegate : public QStyledItemDelegate {
public:
    explicit ColorBoxDelegate(CColorBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        PainterSurface surface(*painter);
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        DrawColorItem(surface, FromQRect(option.rect), FromQString(index.data().toString()), box_->ItemColor(index.row()),
                      ColorItemLookOf(option.palette, selected), FontSpec{});
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Rows are 16 pixels high and 24 pixels wider than the default, leaving room for the
        // swatch. In a 16-pixel row the swatch ends at left + (64 - 16) / 3 = left + 16.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 24, 16};
    }

private:
    CColorBox* box_;
};

}  // namespace

CColorBox::CColorBox(QWidget* parent) : QComboBox(parent) { setItemDelegate(new ColorBoxDelegate(this)); }

void CColorBox::SetItemColor(int position, std::uint32_t colour) {
    SetColorAtPosition(colours_, position, colour);
    update();
}

std::uint32_t CColorBox::ItemColor(int position) const { return ColorAtPosition(colours_, position); }

void CColorBox::Fill(const std::vector<GroupItem>& items) {
    clear();
    colours_.clear();
    for (const GroupItem& item : items) {
        addItem(ToQString(item.text), item.value);
        // count() - 1 is the position just added, so colour i belongs to item i.
        SetItemColor(count() - 1, item.color);
    }
}

void CColorBox::paintEvent(QPaintEvent* event) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The text and icon are cleared so that the style draws only the frame and the arrow; the item
    // itself is drawn over the edit field below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // With no current item (index -1), only the empty frame shows.
    if (currentIndex() >= 0) {
        PainterSurface surface(painter);
        // The closed box uses the highlight colours while it has focus.
        DrawColorItem(surface, FromQRect(field), FromQString(currentText()), ItemColor(currentIndex()),
                      ColorItemLookOf(palette(), hasFocus()), FontSpec{});
    }
    (void)event;
}

}  // namespace orvalo
