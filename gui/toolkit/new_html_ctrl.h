#pragma once
// The markup view: shows block markup, scrolls it vertically, opens web and
// mail links and reports clicks. The text is laid out once per change of text,
// width or background; painting replays the layout through an off-screen
// image of the visible part, and pointer handling reads the stored links.

#include <QAbstractScrollArea>

#include <optional>
#include <string>

#include "gui/platform/bitmap.h"
#include "gui/toolkit/markup_render.h"

namespace orvalo {

class CNewHtmlCtrl : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CNewHtmlCtrl(QWidget* parent = nullptr);

    // The markup (UTF-8); line feeds count as blanks.
    void SetText(std::string markup);
    const std::string& Text() const { return text_; }

    void SetMarkupBackColor(Rgb colour);
    Rgb MarkupBackColor() const { return background_; }
    // The pictures of the image tag: bitmap resource `bitmapId` cut into images
    // `imageWidth` pixels wide, RGB(128, 0, 128) transparent.
    void SetMarkupImages(int bitmapId, int imageWidth = 16);
    // What "<hbmp>" draws; the caller keeps the bitmap alive.
    void SetMarkupBitmap(const Bitmap* bitmap);

    // The height the current text needs at the current client width.
    int MeasureMarkupHeight();

    // The slot of the button region the last click hit, -1 when none.
    int ClickedIndex() const { return clickedIndex_; }

    // The layout of the current text and width (laid out now if it is stale).
    const MarkupLayout& Layout();
    // Height of the laid-out content: at least the client height.
    int ContentHeight();
    int ScrollPosition() const;
    int MaxScrollPosition();

    // Paints the visible part as the screen shows it (tests and snapshots).
    Bitmap RenderVisible();

signals:
    // A click that opened no link: anywhere outside links, or on a button region.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static constexpr int kScreenPoints = 8;

    void Invalidate();
    void EnsureLayout();
    void UpdateScrollBar();
    const ImageStrip* Images();
    PxPoint ContentPoint(const QPoint& viewportPoint) const;
    void HandleClick(PxPoint contentPoint);

    std::string text_;
    std::optional<MarkupLayout> layout_;
    int layoutWidth_ = -1;
    int layoutHeight_ = -1;
    int contentHeight_ = 0;
    Rgb background_{255, 255, 255};
    int imagesId_ = 0;
    int imageWidth_ = 16;
    ImageStrip images_;
    double imagesRatio_ = 0;
    const Bitmap* assignedBitmap_ = nullptr;
    Bitmap visible_;
    int visibleScroll_ = -1;
    int clickedIndex_ = -1;
    bool pressed_ = false;
};

}  // namespace orvalo
