#pragma once
// CScrollCtrl: the base of the calendar views. It keeps an off-screen strip
// three pages wide (the previous, the current and the next period) and shows
// one page of it. Dragging with the left button moves the strip; on release
// it slides to the nearest page, and when it comes to rest on an outer page
// the view moves its period by one (PageShift) and draws the strip again
// around the new period. Pages are drawn once into the strip and only copied
// while the strip moves.
//
// At rest the view draws the current page straight onto the screen and holds
// no strip at all (the program stays resident, often with its window hidden).
// Each page of the strip is a bitmap of its own, drawn when a drag or a slide
// first brings it into sight; once the strip is at rest again it is given back.

#include <QTimer>
#include <QWidget>

#include <array>

#include "gui/platform/bitmap.h"
#include "gui/platform/draw_surface.h"

class QPainter;
class QScrollBar;

namespace orvalo {

class CScrollCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSlideStep = 15;        // pixels per step, unless a view sets its own
    static constexpr int kSlideIntervalMs = 10;  // at most one step per interval

    explicit CScrollCtrl(QWidget* parent = nullptr);
    ~CScrollCtrl() override;

    // Pages side by side (every view) or stacked; dragging follows.
    void SetVertical(bool vertical);
    bool IsVertical() const { return vertical_; }

    // Starts sliding to the page boundary nearest to the point.
    void SlideTo(int x, int y);
    bool IsSliding() const { return slideTimer_.isActive(); }
    // Stops a running slide where it is.
    void StopSlide();

    // Position of the visible window in the strip: one page length shows the current page.
    int StripOffset() const { return offset_; }
    PxSize PageSize() const { return pageSize_; }
    // The area the pages fill: the widget without its scroll bar.
    PxSize ClientSize() const;

    // Arrow buttons drawn by a view: a press and release inside them flips the period.
    void SetNavigationRects(const PxRect& previous, const PxRect& next);

    // The pages are drawn again before the next paint.
    void RequestRender();
    // Draws the pages still missing from the strip, as a drag or slide would.
    void CompleteStrip();
    // A page of the strip (0 previous, 1 current, 2 next); null unless a drag or slide needs it.
    const Bitmap& StripPage(int index) const;
    // Whether any page of the strip is in memory.
    bool HoldsStrip() const;

signals:
    void doubleClicked();

protected:
    // Called before pages are drawn after the strip was invalidated, once for
    // every page drawn from then on (a view loads its data or moves its period here).
    virtual void PreparePages() {}
    // Draws page index (0 previous, 1 current, 2 next) into a surface of its own,
    // pageWidth x pageHeight.
    virtual void RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) = 0;
    // The slide has come to rest; on an outer page PageShift is set and the strip re-centred.
    virtual void OnScrollDone();

    // Small views slide by fewer pixels per step, so the slide still takes a moment.
    void SetSlideStep(int pixels) { slideStep_ = pixels > 0 ? pixels : kSlideStep; }

    // Whole pages moved since the last render: -1, 0 or +1. Taking it resets it.
    int PageShift() const { return pageShift_; }
    int TakePageShift();

    // A vertical scroll bar at the right edge, outside the pages.
    QScrollBar* AddVerticalScrollBar();
    QScrollBar* VerticalScrollBar() const { return scrollBar_; }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int Along(int x, int y) const { return vertical_ ? y : x; }
    int PageLength() const { return vertical_ ? pageSize_.cy : pageSize_.cx; }
    int SnappedPage(int position) const;
    void SlideStep();
    void PlaceScrollBar();
    // Adjusts the page size to the client area and drops pages of the old size.
    void FitPages();
    void PreparePagesOnce();
    void EnsurePage(int index);
    void DropPages();
    void PaintShownPage(QPainter& painter);
    void PaintStrip(QPainter& painter);

    bool vertical_ = false;
    int offset_ = 0;
    int target_ = 0;
    int pageShift_ = 0;
    int slideStep_ = kSlideStep;
    PxSize pageSize_{};
    std::array<Bitmap, 3> pages_;
    std::array<bool, 3> drawn_{};
    bool firstPaint_ = true;
    bool recreateStrip_ = true;
    bool prepared_ = false;
    bool dragging_ = false;
    bool pressedInNavigation_ = false;
    PxPoint last_{};
    PxRect previousRect_{};
    PxRect nextRect_{};
    QTimer slideTimer_;
    QScrollBar* scrollBar_ = nullptr;
};

}  // namespace orvalo
