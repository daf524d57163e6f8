/*
 * Shows markup text in a vertically scrolling view, keeps the laid-out text and an off-screen
 * image of the visible part, and turns clicks on links into a web open, a mail send or a clicked
 * signal. EnsureLayout lays the text out again only when there is no layout or the viewport's
 * width or height changed, then sets the scroll range from the content height. Invalidate drops
 * both the layout and the cached image. RenderVisible reuses the image while the scroll position
 * and viewport size stay the same, and paintEvent only copies that image to the screen. Pointer
 * handlers add the scroll position to viewport points before testing them against the stored
 * links.
 */
#include "gui/toolkit/new_html_ctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/shell_open.h"
#include "gui/toolkit/theme.h"

namespace orvalo {

CNewHtmlCtrl::CNewHtmlCtrl(QWidget* parent) : QAbstractScrollArea(parent) {
    // The bar is there whenever the text is taller than the view; like the
    // platform's scroll bars with an empty range, it vanishes otherwise.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Layout always wraps to the viewport width, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // The cached image covers every pixel of the viewport, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    verticalScrollBar()->setSingleStep(1);
    // An empty range until the first layout sets the real maximum.
    verticalScrollBar()->setRange(0, 0);
}

void CNewHtmlCtrl::SetText(std::string markup) {
    // The same text keeps the layout and the cached image.
    if (markup == text_) return;
    text_ = std::move(markup);
    Invalidate();
}

void CNewHtmlCtrl::SetMarkupBackColor(Rgb colour) {
    background_ = colour;
    Invalidate();
}

void CNewHtmlCtrl::SetMarkupImages(int bitmapId, int imageWidth) {
    imagesId_ = bitmapId;
    // A zero or negative width falls back to 16 pixels.
    imageWidth_ = imageWidth > 0 ? imageWidth : 16;
    images_ = {};
    // A ratio of 0 matches no real device ratio, so the next Images() call reloads the strip.
    imagesRatio_ = 0;
    Invalidate();
}

void CNewHtmlCtrl::SetMarkupBitmap(const Bitmap* bitmap) {
    assignedBitmap_ = bitmap;
    // The bitmap only affects painting, so the layout is kept and only the cached image is
    // dropped.
    visibleScroll_ = -1;
    viewport()->update();
}

void CNewHtmlCtrl::Invalidate() {
    layout_.reset();
    visibleScroll_ = -1;
    viewport()->update();
}

const ImageStrip* CNewHtmlCtrl::Images() {
    if (imagesId_ == 0) return nullptr;
    const double ratio = devicePixelRatioF();
    // Reloads when the pixel ratio changes, for example when the window moves to a screen with
    // ratio 2.
    if (imagesRatio_ != ratio) {
        images_ = ImageStrip(LoadBitmapResource(imagesId_, ratio), imageWidth_, Rgb(128, 0, 128));
        imagesRatio_ = ratio;
    }
    return images_.IsNull() ? nullptr : &images_;
}

void CNewHtmlCtrl::EnsureLayout() {
    const int width = viewport()->width();
    const int height = viewport()->height();
    if (layout_ && layoutWidth_ == width && layoutHeight_ == height) return;
    // The 1x1 bitmap only gives a surface for measuring text at the current pixel ratio.
    Bitmap scratch(1, 1, devicePixelRatioF());
    PainterSurface measure(scratch);
    const ImageStrip* images = Images();
    layout_ = LayoutMarkup(measure, {0, 0, width, height}, text_, kScreenPoints, images ? images->ImageWidth() : 0);
    layoutWidth_ = width;
    layoutHeight_ = height;
    // The content is never shorter than the view. With a layout bottom of 300 and a height of 200
    // this gives 300 and a scroll maximum of 100; with a bottom of 150 it gives 200 and a maximum
    // of 0.
    contentHeight_ = std::max(layout_->bottom, height);
    layout_->rect.bottom = contentHeight_;
    visibleScroll_ = -1;
    UpdateScrollBar();
}

void CNewHtmlCtrl::UpdateScrollBar() {
    const int maximum = std::max(0, contentHeight_ - viewport()->height());
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, maximum);
    // Paging moves one base line, and at least 1 pixel.
    bar->setPageStep(std::max(1, layout_ ? layout_->baseLineHeight : 1));
}

const MarkupLayout& CNewHtmlCtrl::Layout() {
    EnsureLayout();
    return *layout_;
}

int CNewHtmlCtrl::ContentHeight() {
    EnsureLayout();
    return contentHeight_;
}

int CNewHtmlCtrl::ScrollPosition() const { return verticalScrollBar()->value(); }

int CNewHtmlCtrl::MaxScrollPosition() {
    EnsureLayout();
    return verticalScrollBar()->maximum();
}

int CNewHtmlCtrl::MeasureMarkupHeight() {
    Bitmap scratch(1, 1, devicePixelRatioF());
    PainterSurface measure(scratch);
    // Measures through RenderMarkup's measure-only mode, apart from the cached layout.
    return RenderMarkup(measure, {0, 0, viewport()->width(), viewport()->height()}, text_, true, kScreenPoints);
}

Bitmap CNewHtmlCtrl::RenderVisible() {
    EnsureLayout();
    const int scroll = ScrollPosition();
    if (visibleScroll_ == scroll && visible_.Size() == PxSize{viewport()->width(), viewport()->height()})
        return visible_;
    visible_ = Bitmap(viewport()->width(), viewport()->height(), devicePixelRatioF(), background_);
    visible_.SetName("offscreen");
    {
        PainterSurface surface(visible_);
        // Shifts the content so that content y equals scroll lands at the top of the image, then
        // clips to that visible band.
        surface.Translate(0, -scroll);
        surface.IntersectClip({0, scroll, viewport()->width(), scroll + viewport()->height()});
        PaintMarkup(surface, *layout_, MarkupPaintContext{background_, Images(), assignedBitmap_});
    }
    visibleScroll_ = scroll;
    return visible_;
}

void CNewHtmlCtrl::paintEvent(QPaintEvent*) {
    const Bitmap image = RenderVisible();
    QPainter painter(viewport());
    PainterSurface surface(painter);
    surface.DrawBitmap(image, {0, 0});
}

void CNewHtmlCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Invalidate();
    // Lays out at once so the scroll range fits the new size before the next paint.
    EnsureLayout();
}

// Ignores the deltas: RenderVisible reads the scroll bar's value and redraws from it.
void CNewHtmlCtrl::scrollContentsBy(int, int) { viewport()->update(); }

PxPoint CNewHtmlCtrl::ContentPoint(const QPoint& viewportPoint) const {
    return {viewportPoint.x(), viewportPoint.y() + ScrollPosition()};
}

void CNewHtmlCtrl::mouseMoveEvent(QMouseEvent* event) {
    EnsureLayout();
    const bool overLink = HitMarkupLink(*layout_, ContentPoint(event->position().toPoint())) >= 0;
    // The hand cursor shows only while the pointer is over a link.
    if (overLink) viewport()->setCursor(LoadCursorResource(GetThemeMetric(kThemeHandCursor)));
    else viewport()->unsetCursor();
}

void CNewHtmlCtrl::mousePressEvent(QMouseEvent* event) {
    // A release counts only after a left press in this view.
    pressed_ = event->button() == Qt::LeftButton;
}

void CNewHtmlCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    // Letting go outside the viewport cancels the click.
    if (!viewport()->rect().contains(event->position().toPoint())) return;
    HandleClick(ContentPoint(event->position().toPoint()));
}

void CNewHtmlCtrl::HandleClick(PxPoint contentPoint) {
    EnsureLayout();
    // Reset first so ClickedIndex describes only this click.
    clickedIndex_ = -1;
    const int slot = HitMarkupLink(*layout_, contentPoint);
    if (slot < 0) {
        emit clicked();
        return;
    }
    const MarkupLink& link = layout_->links[static_cast<std::size_t>(slot)];
    switch (link.kind) {
    case MarkupLinkKind::Web:
        viewport()->setCursor(LoadCursorResource(GetThemeMetric(kThemeHandCursor)));
        OpenWebLink(link.text);
        break;
    case MarkupLinkKind::Mail: SendMailTo(link.text, "", "", "", true); break;
    case MarkupLinkKind::Button:
        // Keeps the slot for ClickedIndex before the signal, so receivers can read it.
        clickedIndex_ = slot;
        emit clicked();
        break;
    case MarkupLinkKind::Free: break;
    }
}

}  // namespace orvalo
