/*
 * Draws a strip of text tabs that stand on the control's bottom edge, and turns clicks and
 * Left/Right keys into selection changes. SetTabs splits the caption into names and marks the
 * layout stale. Layout measures each name in the bold tab font and builds the rectangles that
 * painting and HitTab share. TabRects lays out on demand on a one-pixel scratch bitmap when no
 * paint has done it since the last change, and a resize marks the layout stale again. Only user
 * choices go through Choose, which emits selectionChanged; SetCurSel changes the selection without
 * a signal.
 */
#include "gui/toolkit/my_tab_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/platform/accessibility.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

// Layout constants in pixels: the first tab's left edge, the width added to each name's text
// width, and the height added to its text height.
constexpr int kFirstTabLeft = 16;
constexpr int kTabPadding = 20;
constexpr int kTabExtraHeight = 8;

// The selected tab's name is drawn at weight 700 and the others at 400. Layout always measures the
// bold face, so tab widths do not change with the selection.
FontSpec TabFont(bool bold) { return FontSpec::Of("Ms Shell Dlg", 8, bold ? 700 : 400); }

}  // namespace

CMyTabCtrl::CMyTabCtrl(QWidget* parent) : QWidget(parent) {
    // Screen readers hear of every new choice.
    connect(this, &CMyTabCtrl::selectionChanged, this, [this] { AnnounceViewSelection(this); });
    // Mouse tracking delivers moves without a pressed button, which mouseMoveEvent needs to switch
    // the hand cursor.
    setMouseTracking(true);
    // Paint fills the whole client, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CMyTabCtrl::SetTabs(const std::string& names) {
    names_.clear();
    std::size_t start = 0;
    // Splitting stops after kMaxTabs names, and any text after the twentieth name is dropped. An
    // empty string gives one empty tab, and "a||b" gives an empty middle tab.
    while (static_cast<int>(names_.size()) < kMaxTabs) {
        const std::size_t bar = names.find('|', start);
        names_.push_back(names.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // A selection past the new last tab falls back to the first tab, and no selectionChanged is
    // emitted.
    if (selected_ >= static_cast<int>(names_.size())) selected_ = 0;
    // The rectangles are rebuilt by the next TabRects call or paint.
    laidOut_ = false;
    update();
}

void CMyTabCtrl::SetColors(Rgb background, Rgb selectedText) {
    background_ = background;
    selectedText_ = selectedText;
    update();
}

void CMyTabCtrl::SetCurSel(int index) {
    // Out-of-range indexes are ignored, and unlike Choose no signal is emitted.
    if (index < 0 || index >= static_cast<int>(names_.size())) return;
    selected_ = index;
    update();
}

void CMyTabCtrl::Layout(DrawSurface& surface) {
    rects_.clear();
    int left = kFirstTabLeft;
    for (const std::string& name : names_) {
        const PxSize extent = surface.TextExtent(name, TabFont(true));
        // A tab is never taller than the control. With 10-pixel text in a 30-pixel control the tab
        // is 18 high, and its top is at 12.
        const int tabHeight = std::min(height(), extent.cy + kTabExtraHeight);
        rects_.push_back({left, height() - tabHeight, left + extent.cx + kTabPadding, height()});
        // Tabs abut: with names 40 and 30 pixels wide, the first spans 16 to 76 and the second 76
        // to 126.
        left += extent.cx + kTabPadding;
    }
    laidOut_ = true;
}

const std::vector<PxRect>& CMyTabCtrl::TabRects() {
    if (!laidOut_) {
        // A one-pixel bitmap supplies a surface for measuring text when a hit test comes before
        // any paint.
        Bitmap scratch(1, 1);
        PainterSurface surface(scratch);
        Layout(surface);
    }
    return rects_;
}

int CMyTabCtrl::HitTab(PxPoint point) {
    const std::vector<PxRect>& rects = TabRects();
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].Contains(point)) return static_cast<int>(i);
    // Returns -1 when the point is outside every tab, and Choose ignores that value.
    return -1;
}

void CMyTabCtrl::Paint(DrawSurface& surface) {
    const PxRect client{0, 0, width(), height()};
    surface.FillRect(client, background_);
    // Each paint lays out again on the real surface, so the cached rectangles follow the current
    // size.
    Layout(surface);
    const Pen frame{GetThemeColor(54)};
    const Pen separator{GetThemeColor(55)};
    // The frame runs one pixel above the client's bottom edge.
    const int bottom = client.bottom - 1;

    for (std::size_t i = 0; i < rects_.size(); ++i) {
        const PxRect& tab = rects_[i];
        const bool selected = static_cast<int>(i) == selected_;
        if (!selected) {
            // Unselected tabs are filled from two pixels below their top and get a separator at
            // their right edge. The selected tab keeps the background, so it looks taller and open
            // at the bottom.
            surface.FillRect({tab.left, tab.top + 2, tab.right, bottom}, GetThemeColor(56));
            surface.DrawLine({tab.right - 1, tab.top + 4}, {tab.right - 1, bottom - 1}, separator);
        }
        const FontSpec font = TabFont(selected);
        // Unselected captions are lowered by the same two pixels as their fill.
        surface.DrawText(names_[i], selected ? tab : PxRect{tab.left, tab.top + 2, tab.right, tab.bottom}, font,
                         selected ? selectedText_ : GetThemeColor(57), kTextSingleLine | kTextCenter | kTextVCenter | kTextNoPrefix);
    }

    // The frame line runs along the bottom and up around the selected tab.
    if (selected_ >= 0 && selected_ < static_cast<int>(rects_.size())) {
        const PxRect& tab = rects_[static_cast<std::size_t>(selected_)];
        surface.DrawLine({client.left, bottom}, {tab.left, bottom}, frame);
        surface.DrawLine({tab.left, bottom}, {tab.left, tab.top}, frame);
        surface.DrawLine({tab.left, tab.top}, {tab.right - 1, tab.top}, frame);
        surface.DrawLine({tab.right - 1, tab.top}, {tab.right - 1, bottom}, frame);
        surface.DrawLine({tab.right - 1, bottom}, {client.right, bottom}, frame);
    } else {
        // Taken only when no tab exists: selected_ is set only to valid indexes or reset to 0.
        surface.DrawLine({client.left, bottom}, {client.right, bottom}, frame);
    }
    // The focus cue is a dotted frame in the selected-text colour, drawn just inside the selected
    // tab.
    if (hasFocus() && selected_ >= 0 && selected_ < static_cast<int>(rects_.size()))
        surface.FrameRect(rects_[static_cast<std::size_t>(selected_)].Deflated(3, 3, 4, 3),
                          Pen{selectedText_, 1, PenStyle::Dotted});
}

void CMyTabCtrl::Choose(int index) {
    // Ignores -1 from HitTab, steps past either end from the arrow keys, and clicks on the
    // selected tab, so the signal fires only on a real change.
    if (index < 0 || index >= static_cast<int>(names_.size()) || index == selected_) return;
    selected_ = index;
    update();
    // The constructor's connection makes screen readers announce this, and CNewDialog passes it on
    // as a SelChange notification.
    emit selectionChanged(index);
}

void CMyTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Paint(surface);
}

void CMyTabCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Choose(HitTab({p.x(), p.y()}));
}

void CMyTabCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const int tab = HitTab({p.x(), p.y()});
    // The hand cursor appears only over tabs that a click would switch to.
    if (tab >= 0 && tab != selected_) setCursor(LoadCursorResource(GetThemeMetric(kThemeHandCursor)));
    else unsetCursor();
}

void CMyTabCtrl::keyPressEvent(QKeyEvent* event) {
    // Left on the first tab or Right on the last gives Choose an out-of-range index, which it
    // ignores. Other keys go on to QWidget.
    if (event->key() == Qt::Key_Left) Choose(selected_ - 1);
    else if (event->key() == Qt::Key_Right) Choose(selected_ + 1);
    else QWidget::keyPressEvent(event);
}

void CMyTabCtrl::resizeEvent(QResizeEvent* event) {
    // Tab tops depend on height(), so a resize invalidates the cached rectangles.
    laidOut_ = false;
    QWidget::resizeEvent(event);
}

}  // namespace orvalo
