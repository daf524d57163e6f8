/*
 * Combo box and list widgets whose items carry a 16-pixel image from a bitmap strip and a small
 * text markup: a leading "<b>" makes the item bold, a "<tab>" after it indents it, and every "<n>"
 * is removed. Both widgets parse item text the same way and store the image index and indent flag
 * in item data roles. A shared delegate reads the indent role at paint time. The strip is loaded
 * again for each added item, at the application's pixel ratio.
 */
#include "gui/toolkit/bitmap_lists.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/tagged_caption.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kImageSize = 16;
constexpr int kIndent = 8;

// Moves indented items to the right; everything else is the style's drawing.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted = option;
        // Only the copied rectangle moves, so the style draws icon and text 8 pixels further right
        // while the item's own geometry stays put.
        if (index.data(kItemIndentRole).toBool()) shifted.rect.adjust(kIndent, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
};

QIcon ImageIcon(int bitmapId, int image) {
    // A negative index, or one past the strip's last image, gives an empty icon.
    if (image < 0) return {};
    // Without an application object there is no screen to ask, so images load at ratio 1.
    const double ratio = qApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    const ImageStrip strip(LoadBitmapResource(bitmapId, ratio), kImageSize);
    if (image >= strip.Count()) return {};
    return QIcon(QPixmap::fromImage(strip.ImageAt(image)));
}

}  // namespace

BitmapItemText ParseBitmapItemText(const std::string& text) {
    BitmapItemText item;
    item.text = text;
    // Order matters: "<b><tab>Name" is bold and indented, but "<tab><b>Name" is only indented and
    // keeps "<b>" in its text.
    if (StartsWithTag(item.text, "<b>")) {
        item.bold = true;
        item.text.erase(0, 3);
    }
    if (StartsWithTag(item.text, "<tab>")) {
        item.indented = true;
        item.text.erase(0, 5);
    }
    // Removes every "<n>" anywhere in the text, searching from the start again after each removal.
    for (std::size_t at; (at = item.text.find("<n>")) != std::string::npos;) item.text.erase(at, 3);
    return item;
}

// Items use the theme's small-image strip until SetImages names another; only items added
// afterwards use the new one.
CBitmapCombo::CBitmapCombo(QWidget* parent) : QComboBox(parent), imagesId_(GetThemeMetric(kThemeSmallImages)) {
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(kImageSize, kImageSize));
}

void CBitmapCombo::SetImages(int bitmapId) { imagesId_ = bitmapId; }

int CBitmapCombo::AddItem(const std::string& text, int image, int value) {
    const BitmapItemText item = ParseBitmapItemText(text);
    // value becomes the item's user data; the image index gets its own role so ItemImage can
    // return it.
    addItem(ImageIcon(imagesId_, image), ToQString(item.text), value);
    const int index = count() - 1;
    setItemData(index, image, kItemImageRole);
    setItemData(index, item.indented, kItemIndentRole);
    if (item.bold) {
        // Bold starts from the combo's current font and is stored per item in the font role.
        QFont bold = font();
        bold.setBold(true);
        setItemData(index, bold, Qt::FontRole);
    }
    return index;
}

int CBitmapCombo::ItemImage(int index) const {
    const QVariant value = itemData(index, kItemImageRole);
    // An index with no stored image, such as one out of range, gives -1.
    return value.isValid() ? value.toInt() : -1;
}

CBitmapList::CBitmapList(QWidget* parent) : QListWidget(parent), imagesId_(GetThemeMetric(kThemeSmallImages)) {
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(kImageSize, kImageSize));
}

void CBitmapList::SetImages(int bitmapId) { imagesId_ = bitmapId; }

int CBitmapList::AddItem(const std::string& text, int image, int value) {
    const BitmapItemText parsed = ParseBitmapItemText(text);
    // With the list as parent the item is appended, so count() - 1 is its row.
    auto* item = new QListWidgetItem(ImageIcon(imagesId_, image), ToQString(parsed.text), this);
    item->setData(kItemValueRole, value);
    item->setData(kItemImageRole, image);
    item->setData(kItemIndentRole, parsed.indented);
    if (parsed.bold) {
        QFont bold = font();
        bold.setBold(true);
        item->setFont(bold);
    }
    return count() - 1;
}

}  // namespace orvalo
