#pragma once
// CBitmapCombo and CBitmapList: a combo box and a list box whose items carry
// an image of a 16-pixel strip and a value. An item text may start with
// "<b>" (bold) and "<tab>" (indented by 8 pixels); "<n>" is removed. The
// shown text is the text without these tags, so typing a letter selects the
// next item that begins with it.

#include <QComboBox>
#include <QListWidget>

#include <string>

namespace orvalo {

struct BitmapItemText {
    std::string text;  // without its tags
    bool bold = false;
    bool indented = false;
};
BitmapItemText ParseBitmapItemText(const std::string& text);

class CBitmapCombo : public QComboBox {
    Q_OBJECT

public:
    explicit CBitmapCombo(QWidget* parent = nullptr);
    // The strip the item images come from (theme metric 3 unless set).
    void SetImages(int bitmapId);
    int AddItem(const std::string& text, int image, int value);
    int ItemImage(int index) const;

private:
    int imagesId_;
};

class CBitmapList : public QListWidget {
    Q_OBJECT

public:
    explicit CBitmapList(QWidget* parent = nullptr);
    void SetImages(int bitmapId);
    int AddItem(const std::string& text, int image, int value);

private:
    int imagesId_;
};

// Roles of the items' image and value in both controls.
constexpr int kItemValueRole = Qt::UserRole;
constexpr int kItemImageRole = Qt::UserRole + 1;
constexpr int kItemIndentRole = Qt::UserRole + 2;

}  // namespace orvalo
