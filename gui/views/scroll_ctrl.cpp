#include "gui/views/scroll_ctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "gui/platform/painter_surface.h"

namespace orvalo {

CScrollCtrl::CScrollCtrl(QWidget* parent) : QWidget(parent) {
    // The strip covers every pixel, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    slideTimer_.setTimerType(Qt::PreciseTimer);
    slideTimer_.setInterval(kSlideIntervalMs);
    connect(&slideTimer_, &QTimer::timeout, this, &CScrollCtrl::SlideStep);
}

CScrollCtrl::~CScrollCtrl() { StopSlide(); }

void CScrollCtrl::SetVertical(bool vertical) {
    if (vertical_ == vertical) return;
    StopSlide();
    vertical_ = vertical;
    firstPaint_ = true;
    recreateStrip_ = true;
    update();
}

PxSize CScrollCtrl::ClientSize() const {
    const int bar = scrollBar_ != nullptr && scrollBar_->isVisibleTo(this) ? scrollBar_->width() : 0;
    return {std::max(0, width() - bar), height()};
}

void CScrollCtrl::SetNavigationRects(const PxRect& previous, const PxRect& next) {
    previousRect_ = previous;
    nextRect_ = next;
}

void CScrollCtrl::RequestRender() {
    renderPages_ = true;
    update();
}

int CScrollCtrl::TakePageShift() {
    const int shift = pageShift_;
    pageShift_ = 0;
    return shift;
}

QScrollBar* CScrollCtrl::AddVerticalScrollBar() {
    if (scrollBar_ == nullptr) {
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        scrollBar_->setCursor(Qt::ArrowCursor);
        PlaceScrollBar();
    }
    return scrollBar_;
}

void CScrollCtrl::PlaceScrollBar() {
    if (scrollBar_ == nullptr) return;
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
}

const Bitmap& CScrollCtrl::UpdateStrip() {
    const PxSize client = ClientSize();
    if (client.cx <= 0 || client.cy <= 0) return strip_;
    if (firstPaint_) {
        pageSize_ = client;
        offset_ = PageLength();
        firstPaint_ = false;
    }
    if (recreateStrip_) {
        // The strip keeps showing the same page at the new size.
        const int oldLength = PageLength();
        const int index = oldLength > 0 ? std::clamp(offset_ / oldLength, 0, 2) : 0;
        strip_ = vertical_ ? Bitmap(client.cx, 3 * client.cy, devicePixelRatioF())
                           : Bitmap(3 * client.cx, client.cy, devicePixelRatioF());
        strip_.SetName("strip");
        recreateStrip_ = false;
        renderPages_ = true;
        pageSize_ = client;
        offset_ = PageLength() * index;
        last_ = {};
    }
    if (renderPages_) {
        renderPages_ = false;
        PainterSurface surface(strip_);
        RenderPages(surface, pageSize_.cx, pageSize_.cy);
    }
    return strip_;
}

void CScrollCtrl::paintEvent(QPaintEvent*) {
    UpdateStrip();
    if (strip_.IsNull()) return;
    QPainter painter(this);
    const double ratio = strip_.DevicePixelRatio();
    const QPoint at = vertical_ ? QPoint(0, offset_) : QPoint(offset_, 0);
    const QRect source(at * ratio, QSize(pageSize_.cx, pageSize_.cy) * ratio);
    painter.drawImage(QRect(0, 0, pageSize_.cx, pageSize_.cy), strip_.Image(), source);
}

void CScrollCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    StopSlide();
    const PxPoint point{event->position().toPoint().x(), event->position().toPoint().y()};
    pressedInNavigation_ = (!previousRect_.IsEmpty() && previousRect_.Contains(point)) ||
                           (!nextRect_.IsEmpty() && nextRect_.Contains(point));
    dragging_ = true;
    last_ = point;
}

void CScrollCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint point = event->position().toPoint();
    const int now = Along(point.x(), point.y());
    const int before = Along(last_.x, last_.y);
    if (now == before) return;
    const int moved = offset_ + (before - now);
    // Beyond the outer pages the strip stays where it is, and so does the anchor.
    if (moved < 0 || moved > 2 * PageLength()) return;
    offset_ = moved;
    last_ = {point.x(), point.y()};
    repaint();
}

void CScrollCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    const PxPoint point{event->position().toPoint().x(), event->position().toPoint().y()};
    const int length = PageLength();
    const auto slideAlong = [this](int position) { vertical_ ? SlideTo(0, position) : SlideTo(position, 0); };
    if (pressedInNavigation_ && !previousRect_.IsEmpty() && previousRect_.Contains(point)) {
        if (offset_ > 0) slideAlong(0);
    } else if (pressedInNavigation_ && !nextRect_.IsEmpty() && nextRect_.Contains(point)) {
        if (offset_ < 2 * length) slideAlong(2 * length);
    } else {
        slideAlong(SnappedPage(offset_) * length);
    }
    pressedInNavigation_ = false;
}

void CScrollCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

int CScrollCtrl::SnappedPage(int position) const {
    const int length = PageLength();
    if (length <= 0) return 1;
    const int index = position / length + (position % length >= length / 2 ? 1 : 0);
    return std::clamp(index, 0, 2);
}

void CScrollCtrl::SlideTo(int x, int y) {
    const int length = PageLength();
    if (length <= 0) return;
    target_ = std::clamp(Along(x, y) / length, 0, 2) * length;
    if (!slideTimer_.isActive()) slideTimer_.start();
}

void CScrollCtrl::SlideStep() {
    if (offset_ < target_) offset_ = std::min(offset_ + kSlideStep, target_);
    else if (offset_ > target_) offset_ = std::max(offset_ - kSlideStep, target_);
    repaint();
    if (offset_ != target_) return;
    slideTimer_.stop();
    OnScrollDone();
}

void CScrollCtrl::StopSlide() { slideTimer_.stop(); }

void CScrollCtrl::OnScrollDone() {
    const int length = PageLength();
    if (length <= 0 || (offset_ != 0 && offset_ != 2 * length)) return;
    pageShift_ = offset_ == 0 ? -1 : 1;
    renderPages_ = true;
    offset_ = length;
    repaint();
}

void CScrollCtrl::hideEvent(QHideEvent* event) {
    // The program stays resident with its window hidden: the strip (three
    // pages of screen size) is made again when the view is next painted.
    StopSlide();
    strip_ = Bitmap();
    recreateStrip_ = true;
    QWidget::hideEvent(event);
}

void CScrollCtrl::resizeEvent(QResizeEvent* event) {
    StopSlide();
    PlaceScrollBar();
    recreateStrip_ = true;
    renderPages_ = true;
    QWidget::resizeEvent(event);
    update();
}

}  // namespace orvalo
