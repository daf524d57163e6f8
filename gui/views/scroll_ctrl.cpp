/*
 * Moves a window along a strip of three pages: offset_ counts pixels from the start of page 0, so
 * one page length shows the current page in place. Presses and moves change offset_ directly; a
 * release sets a target that the slide timer walks to in steps of slideStep_, and OnScrollDone
 * turns a rest on an outer page into a page shift and a strip prepared again. At rest the current
 * page is rendered straight onto the widget; otherwise EnsurePage renders each page once into its
 * bitmap and paints copy it. FitPages runs at each paint and re-derives sizes after a resize, a
 * hide or a change of direction.
 */
#include "gui/views/scroll_ctrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "gui/platform/painter_surface.h"

namespace orvalo {

CScrollCtrl::CScrollCtrl(QWidget* parent) : QWidget(parent) {
    // Every paint covers every pixel (the shown page, or the ends of two pages
    // while the strip moves), so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A precise timer keeps the steps close to kSlideIntervalMs.
    slideTimer_.setTimerType(Qt::PreciseTimer);
    slideTimer_.setInterval(kSlideIntervalMs);
    connect(&slideTimer_, &QTimer::timeout, this, &CScrollCtrl::SlideStep);
}

// A pending step would otherwise call back into the widget while it is torn down.
CScrollCtrl::~CScrollCtrl() { StopSlide(); }

void CScrollCtrl::SetVertical(bool vertical) {
    if (vertical_ == vertical) return;
    StopSlide();
    vertical_ = vertical;
    // The next paint takes the client size afresh and centres the window on the current page.
    firstPaint_ = true;
    recreateStrip_ = true;
    update();
}

PxSize CScrollCtrl::ClientSize() const {
    // The bar counts only while visible, so hiding it gives its width back to the pages.
    const int bar = scrollBar_ != nullptr && scrollBar_->isVisibleTo(this) ? scrollBar_->width() : 0;
    return {std::max(0, width() - bar), height()};
}

void CScrollCtrl::SetNavigationRects(const PxRect& previous, const PxRect& next) {
    previousRect_ = previous;
    nextRect_ = next;
}

void CScrollCtrl::RequestRender() {
    // Clearing prepared_ makes the next page drawn call PreparePages first.
    drawn_.fill(false);
    prepared_ = false;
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

void CScrollCtrl::FitPages() {
    const PxSize client = ClientSize();
    if (client.cx <= 0 || client.cy <= 0) return;
    if (firstPaint_) {
        pageSize_ = client;
        // The first fit centres the window on page 1.
        offset_ = PageLength();
        firstPaint_ = false;
    }
    if (!recreateStrip_) return;
    // The strip keeps showing the same page at the new size.
    const int oldLength = PageLength();
    // Keeps the page in sight: offset 1600 with length 800 is page 2, and with a new length of
    // 1000 the offset becomes 2000. A mid-drag offset falls back to the start of its page.
    const int index = oldLength > 0 ? std::clamp(offset_ / oldLength, 0, 2) : 0;
    DropPages();
    recreateStrip_ = false;
    pageSize_ = client;
    offset_ = PageLength() * index;
    // The drag anchor belonged to the old size.
    last_ = {};
}

void CScrollCtrl::DropPages() {
    for (Bitmap& page : pages_) page = Bitmap();
    drawn_.fill(false);
    prepared_ = false;
}

void CScrollCtrl::PreparePagesOnce() {
    if (prepared_) return;
    prepared_ = true;
    PreparePages();
}

void CScrollCtrl::EnsurePage(int index) {
    const auto at = static_cast<std::size_t>(index);
    // A page is rendered at most once until drawn_ is cleared; a zero page size renders nothing.
    if (drawn_[at] || pageSize_.cx <= 0 || pageSize_.cy <= 0) return;
    PreparePagesOnce();
    if (pages_[at].IsNull()) {
        // The bitmap is made at the widget's pixel ratio and reused until DropPages nulls it.
        pages_[at] = Bitmap(pageSize_.cx, pageSize_.cy, devicePixelRatioF());
        pages_[at].SetName("strip");
    }
    PainterSurface surface(pages_[at]);
    RenderPage(surface, index, pageSize_.cx, pageSize_.cy);
    drawn_[at] = true;
}

void CScrollCtrl::CompleteStrip() {
    FitPages();
    for (int index = 0; index < 3; ++index) EnsurePage(index);
}

const Bitmap& CScrollCtrl::StripPage(int index) const { return pages_[static_cast<std::size_t>(std::clamp(index, 0, 2))]; }

bool CScrollCtrl::HoldsStrip() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const Bitmap& page) { return !page.IsNull(); });
}

void CScrollCtrl::paintEvent(QPaintEvent*) {
    FitPages();
    if (PageLength() <= 0) return;
    QPainter painter(this);
    // An offset of exactly one page length means at rest on the current page, where no strip is
    // needed.
    if (offset_ == PageLength()) PaintShownPage(painter);
    else PaintStrip(painter);
}

void CScrollCtrl::PaintShownPage(QPainter& painter) {
    PreparePagesOnce();
    PainterSurface surface(painter);
    RenderPage(surface, 1, pageSize_.cx, pageSize_.cy);
}

void CScrollCtrl::PaintStrip(QPainter& painter) {
    // The window onto the strip covers the ends of two pages while it moves.
    const int length = PageLength();
    // Example with length 800 and offset 1000: first is 1 and into is 200, so page 1 starts at
    // -200 and page 2 at 600. At offset 0 page 1 would start at 800, so the loop breaks after page
    // 0.
    const int first = std::clamp(offset_ / length, 0, 2);
    const int into = offset_ - first * length;
    for (int index = first; index <= std::min(first + 1, 2); ++index) {
        const int shift = (index - first) * length - into;  // where the page starts in the widget
        if (shift >= length) break;
        EnsurePage(index);
        const QPoint origin = vertical_ ? QPoint(0, shift) : QPoint(shift, 0);
        painter.drawImage(QRectF(origin, QSizeF(pageSize_.cx, pageSize_.cy)),
                          pages_[static_cast<std::size_t>(index)].Image());
    }
}

void CScrollCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    StopSlide();
    const PxPoint point{event->position().toPoint().x(), event->position().toPoint().y()};
    // Held from the press so that a release on an arrow counts only after a press on one.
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
    // repaint rather than update, so the strip follows the pointer at once.
    repaint();
}

void CScrollCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    const PxPoint point{event->position().toPoint().x(), event->position().toPoint().y()};
    const int length = PageLength();
    // A slide uses only the coordinate along the strip.
    const auto slideAlong = [this](int position) { vertical_ ? SlideTo(0, position) : SlideTo(position, 0); };
    if (pressedInNavigation_ && !previousRect_.IsEmpty() && previousRect_.Contains(point)) {
        if (offset_ > 0) slideAlong(0);
    } else if (pressedInNavigation_ && !nextRect_.IsEmpty() && nextRect_.Contains(point)) {
        if (offset_ < 2 * length) slideAlong(2 * length);
    } else {
        // Even a click without a drag starts a slide, whose end in OnScrollDone frees the strip.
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
    // Rounds to the nearer page: length 800 and position 1250 give 1 + (450 >= 400) = 2.
    const int index = position / length + (position % length >= length / 2 ? 1 : 0);
    return std::clamp(index, 0, 2);
}

void CScrollCtrl::SlideTo(int x, int y) {
    const int length = PageLength();
    if (length <= 0) return;
    // The position is cut down to a whole page and clamped to the three pages.
    target_ = std::clamp(Along(x, y) / length, 0, 2) * length;
    if (!slideTimer_.isActive()) slideTimer_.start();
}

void CScrollCtrl::SlideStep() {
    if (offset_ < target_) offset_ = std::min(offset_ + slideStep_, target_);
    else if (offset_ > target_) offset_ = std::max(offset_ - slideStep_, target_);
    // Each step paints at once; the rest is handled only when the offset reaches the target.
    repaint();
    if (offset_ != target_) return;
    slideTimer_.stop();
    OnScrollDone();
}

void CScrollCtrl::StopSlide() { slideTimer_.stop(); }

void CScrollCtrl::OnScrollDone() {
    const int length = PageLength();
    if (length <= 0) return;
    if (offset_ == 0 || offset_ == 2 * length) {
        // Offset 0 means the previous page, two lengths the next one.
        pageShift_ = offset_ == 0 ? -1 : 1;
        // The page in sight becomes the current one, drawn for the new period.
        offset_ = length;
        // Clearing drawn_ and prepared_ makes PreparePages run before the re-centred page is
        // drawn.
        RequestRender();
        repaint();
    }
    // At rest the shown page is drawn straight onto the screen.
    if (offset_ == length) DropPages();
}

void CScrollCtrl::hideEvent(QHideEvent* event) {
    // The program stays resident with its window hidden: the strip (three
    // pages of screen size) is made again when the view is next painted.
    StopSlide();
    DropPages();
    recreateStrip_ = true;
    QWidget::hideEvent(event);
}

void CScrollCtrl::resizeEvent(QResizeEvent* event) {
    // A slide target in old page lengths would no longer fall on a page boundary.
    StopSlide();
    PlaceScrollBar();
    recreateStrip_ = true;
    QWidget::resizeEvent(event);
    update();
}

}  // namespace orvalo
