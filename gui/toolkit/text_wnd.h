#pragma once
// CTextWnd: a value field that shows one line (or a word-wrapped text) with an
// optional 16-pixel image, on its own background, inset 3 x 1 pixels. The
// helpers format the numbers and byte counts such fields show.

#include <QWidget>

#include <string>

#include "gui/platform/draw_surface.h"

namespace orvalo {

class CTextWnd : public QWidget {
    Q_OBJECT

public:
    explicit CTextWnd(QWidget* parent = nullptr);

    void SetText(const std::string& text);
    const std::string& Text() const { return text_; }
    void SetColors(Rgb background, Rgb text);
    Rgb Background() const { return background_; }
    // Image of the 16-pixel strip `bitmapId` (-1: none).
    void SetImages(int bitmapId) { imagesId_ = bitmapId; update(); }
    void SetImage(int index) { image_ = index; update(); }
    void SetBold(bool on) { bold_ = on; update(); }
    bool IsBold() const { return bold_; }
    // kTextLeft, kTextCenter or kTextRight; word wrap draws from the top.
    void SetAlignment(int alignment) { alignment_ = alignment; update(); }
    void SetWordWrap(bool on) { wordWrap_ = on; update(); }
    void SetBorder(bool on) { border_ = on; update(); }
    bool HasBorder() const { return border_; }
    // The menu resource shown on a right click; its commands reach the parent as commandChosen.
    void SetContextMenu(int menuId) { contextMenu_ = menuId; }

    static std::string FormatNumber(int value);        // "%d"
    static std::string FormatAmount(double value);     // "%.2lf"
    static std::string FormatWhole(double value);      // "%.0lf"
    static std::string FormatBytes(double bytes);      // "12 Bytes", "3 KB", "1.50 MB", "2.00 GB"

    void Paint(DrawSurface& surface);

signals:
    void commandChosen(int command);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::string text_;
    Rgb background_{255, 255, 255};
    Rgb textColour_{0, 0, 0};
    int imagesId_ = 0;
    int image_ = -1;
    bool bold_ = false;
    int alignment_ = 0;
    bool wordWrap_ = false;
    bool border_ = false;
    int contextMenu_ = 0;
};

}  // namespace orvalo
