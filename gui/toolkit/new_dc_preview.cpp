/*
 * Shows one page of a print document, drawn through a print device that wraps the paint surface.
 * The page's placement comes from PreviewPageArea, which is computed from the client size, zoom,
 * orientation and scroll position. When zoomed, a vertical scroll bar on the right edge sets that
 * position. Setters that change the geometry recompute the scroll range before repainting. Every
 * scroll change repaints through the bar's valueChanged.
 */
#include "gui/toolkit/new_dc_preview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/output/preview_geometry.h"
#include "core/output/print_doc.h"
#include "gui/platform/bitmap.h"
#include "gui/platform/painter_surface.h"
#include "gui/platform/print_device.h"
#include "gui/toolkit/theme.h"

namespace orvalo {

CNewDCPreview::CNewDCPreview(QWidget* parent)
    : QWidget(parent), background_(GetThemeColor(0)), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    scrollBar_->setSingleStep(kPreviewLineStep);
    scrollBar_->setPageStep(kPreviewPageStep);
    // Starts with an empty range and hidden, matching the unzoomed state.
    scrollBar_->setRange(0, 0);
    scrollBar_->hide();
    // Keys, wheel and the bar itself all change the bar's value, so this one connection repaints
    // for every scroll.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
}

void CNewDCPreview::SetPreviewDoc(CPrintDoc* document) {
    document_ = document;
    update();
}

void CNewDCPreview::SetPreviewPage(int index) {
    page_ = index;
    update();
}

void CNewDCPreview::SetZoom(bool zoomed) {
    zoomed_ = zoomed;
    // Zoom and orientation change the page's placement and so the scroll range.
    UpdateScrollRange();
    update();
}

void CNewDCPreview::SetLandscape(bool landscape) {
    landscape_ = landscape;
    UpdateScrollRange();
    update();
}

void CNewDCPreview::SetBackground(Rgb colour) {
    background_ = colour;
    update();
}

int CNewDCPreview::ScrollPos() const { return scrollBar_->value(); }

int CNewDCPreview::ScrollMax() const { return scrollBar_->maximum(); }

// The position goes through ClampPreviewScroll with the bar's current maximum before the bar
// receives it.
void CNewDCPreview::SetScrollPos(int position) { scrollBar_->setValue(ClampPreviewScroll(position, ScrollMax())); }

PxSize CNewDCPreview::ClientSize() const {
    // The bar is there only while zoomed, so that a fitted page keeps the whole width.
    const int bar = zoomed_ ? scrollBar_->sizeHint().width() : 0;
    return {std::max(0, width() - bar), height()};
}

void CNewDCPreview::UpdateScrollRange() {
    const PxSize client = ClientSize();
    // Scroll position 0 is passed because only the range is needed here, not where the page is
    // drawn now.
    const PrintRect area = PreviewPageArea(client.cx, client.cy, zoomed_, landscape_, 0);
    const int maximum = PreviewScrollMax(area, client.cy);
    // The bar keeps its position within the new range.
    scrollBar_->setRange(0, maximum);
    scrollBar_->setVisible(zoomed_);
    // The geometry is set on every call, even while the bar is hidden, so the bar appears in place
    // when zoom turns on.
    scrollBar_->setGeometry(width() - scrollBar_->sizeHint().width(), 0, scrollBar_->sizeHint().width(), height());
}

void CNewDCPreview::PaintPreview(DrawSurface& surface) {
    const PxSize client = ClientSize();
    surface.FillRect({0, 0, client.cx, client.cy}, background_);
    // Refreshed on every paint, so PageArea reports the placement that was last drawn.
    pageArea_ = PreviewPageArea(client.cx, client.cy, zoomed_, landscape_, ScrollPos());
    surface.FillRect({pageArea_.left, pageArea_.top, pageArea_.right, pageArea_.bottom}, background_);
    // Without a document only the background shows.
    if (document_ == nullptr) return;
    SurfacePrintDevice device(surface);
    document_->DrawPrintPage(device, pageArea_, page_);
}

void CNewDCPreview::paintEvent(QPaintEvent*) {
    // Drawn off screen first, so that a page with many commands never flickers.
    const PxSize client = ClientSize();
    // At least 1 by 1, so a zero-sized control still yields a bitmap. The bitmap uses the widget's
    // device pixel ratio.
    Bitmap image(std::max(1, client.cx), std::max(1, client.cy), devicePixelRatioF(), background_);
    {
        // The inner scope ends painting into the bitmap before the bitmap is copied to the screen.
        PainterSurface surface(image);
        PaintPreview(surface);
    }
    QPainter painter(this);
    PainterSurface screen(painter);
    screen.DrawBitmap(image, {0, 0});
}

void CNewDCPreview::resizeEvent(QResizeEvent*) { UpdateScrollRange(); }

void CNewDCPreview::wheelEvent(QWheelEvent* event) {
    // Unzoomed or in landscape the event is ignored, so it goes on to the parent.
    if (!zoomed_ || landscape_) {
        event->ignore();
        return;
    }
    // PreviewWheelStep turns the wheel's angle delta into a scroll offset, and SetScrollPos
    // applies it.
    SetScrollPos(ScrollPos() + PreviewWheelStep(event->angleDelta().y()));
    event->accept();
}

void CNewDCPreview::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up: SetScrollPos(ScrollPos() - kPreviewLineStep); break;
        case Qt::Key_Down: SetScrollPos(ScrollPos() + kPreviewLineStep); break;
        case Qt::Key_PageUp: SetScrollPos(ScrollPos() - kPreviewPageStep); break;
        case Qt::Key_PageDown: SetScrollPos(ScrollPos() + kPreviewPageStep); break;
        case Qt::Key_Home: SetScrollPos(0); break;
        case Qt::Key_End: SetScrollPos(ScrollMax()); break;
        // Left and Right do not scroll; the owner decides whether a previous or next page exists.
        case Qt::Key_Left: emit pageStepRequested(-1); break;
        case Qt::Key_Right: emit pageStepRequested(1); break;
        // Other keys go on to QWidget without being accepted here.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace orvalo
