/*
 * Paints one day's entries as fixed-height rows and lets the user choose one with the mouse or the
 * keyboard. SetEntries replaces the list and resets the current row and the scroll position.
 * firstRow_ is the index of the top visible row; it follows the scroll bar's value through the
 * valueChanged connection, so SetCurrent and wheelEvent scroll by setting the bar. UpdateScrollBar
 * runs after new entries and on every resize; it shows the bar only when rows are hidden and
 * clamps firstRow_. A chosen row emits entryChosen with its record id.
 */
#include "gui/dialogs/termin_list_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "core/calendar/gruppen_liste.h"
#include "gui/platform/painter_surface.h"

namespace orvalo {
namespace {

constexpr std::uint32_t kSelectedFill = PackRgb(51, 153, 255);

Rgb Colour(std::uint32_t packed) { return Rgb::FromColorRef(packed); }

}  // namespace

CTerminListCtrl::CTerminListCtrl(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Draw fills the whole widget first, so Qt does not need to clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        firstRow_ = value;
        update();
    });
}

void CTerminListCtrl::SetEntries(std::vector<DayListEntry> entries) {
    entries_ = std::move(entries);
    current_ = -1;  // nothing chosen yet; the arrow keys start at the first entry
    firstRow_ = 0;
    UpdateScrollBar();
    update();
}

// At least one row, so a widget shorter than kItemHeight still pages and scrolls by one.
int CTerminListCtrl::VisibleRows() const { return std::max(1, height() / kItemHeight); }

// Width left for the rows. isVisibleTo gives the bar's own state even while the widget itself is
// not shown.
int CTerminListCtrl::ListWidth() const { return width() - (scrollBar_->isVisibleTo(this) ? scrollBar_->width() : 0); }

void CTerminListCtrl::UpdateScrollBar() {
    // For example, 10 entries at a height of 100 give 6 visible rows and a bar range of 0 to 4.
    const int hidden = std::max(0, static_cast<int>(entries_.size()) - VisibleRows());
    scrollBar_->setVisible(hidden > 0);
    scrollBar_->setRange(0, hidden);
    scrollBar_->setPageStep(VisibleRows());
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    // Keeps firstRow_ inside the new range after a resize or a shorter list.
    firstRow_ = std::min(firstRow_, hidden);
}

int CTerminListCtrl::RowAt(int y) const {
    if (y < 0) return -1;
    // For example, with firstRow_ at 2, y = 40 gives row 4; a point below the last entry gives -1.
    const int row = firstRow_ + y / kItemHeight;
    return row < static_cast<int>(entries_.size()) ? row : -1;
}

PxRect CTerminListCtrl::RowRect(int row) const {
    // Rows scrolled above the top get a negative top edge.
    const int top = (row - firstRow_) * kItemHeight;
    return {0, top, ListWidth(), top + kItemHeight};
}

void CTerminListCtrl::Draw(DrawSurface& surface) {
    surface.FillRect({0, 0, width(), height()}, Rgb(255, 255, 255));
    const CGruppenListe& groups = CGruppenListe::Get();
    // One row beyond the visible count is drawn, so a partly visible bottom row still appears.
    for (int row = firstRow_; row < static_cast<int>(entries_.size()) && row < firstRow_ + VisibleRows() + 1; ++row) {
        const DayListEntry& entry = entries_[static_cast<std::size_t>(row)];
        const PxRect box = RowRect(row).Inflated(-3, -1);
        // The current row takes the selection colour whatever its group is. The frame is a darker
        // shade of the fill, and the text a colour that contrasts with it.
        const std::uint32_t fill = row == current_ ? kSelectedFill : groups.GetColor(entry.group);
        surface.FillRect(box, Colour(fill));
        surface.FrameRect(box, Pen{Colour(DarkenColor(fill))});
        FontSpec font = FontSpec::Of("Ms Shell Dlg 2", 8);
        font.strikeout = entry.cancelled;
        surface.DrawText(entry.title, {box.left + 5, box.top, box.right, box.bottom}, font,
                         Colour(ContrastTextColor(fill)), kTextSingleLine | kTextVCenter | kTextNoPrefix);
        if (row == current_ && hasFocus()) surface.FrameRect(box.Inflated(-1, -1), Pen{Rgb(0, 0, 0), 1, PenStyle::Dotted});
    }
}

void CTerminListCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Draw(surface);
}

void CTerminListCtrl::SetCurrent(int row) {
    if (entries_.empty()) return;
    // Clamping keeps Down on the last row and Up on the first in place. The bar then scrolls just
    // enough to bring the row into view, at the top or at the bottom.
    current_ = std::clamp(row, 0, static_cast<int>(entries_.size()) - 1);
    if (current_ < firstRow_) scrollBar_->setValue(current_);
    else if (current_ >= firstRow_ + VisibleRows()) scrollBar_->setValue(current_ - VisibleRows() + 1);
    update();
}

void CTerminListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    // Clicks in the scroll bar's strip are ignored.
    if (point.x() >= ListWidth()) return;
    const int row = RowAt(point.y());
    if (row < 0) return;
    SetCurrent(row);
    emit entryChosen(entries_[static_cast<std::size_t>(row)].recordId);
}

void CTerminListCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // With no current row, Up and Down both land on row 0, since Down gives -1 + 1.
        case Qt::Key_Up: SetCurrent(current_ < 0 ? 0 : current_ - 1); break;
        case Qt::Key_Down: SetCurrent(current_ + 1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (current_ >= 0) emit entryChosen(entries_[static_cast<std::size_t>(current_)].recordId);
            break;
        // Unhandled keys go to the base class and return without the accept below.
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CTerminListCtrl::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Each wheel event moves one row, whatever the size of its delta; the bar keeps the value
    // inside its range.
    scrollBar_->setValue(scrollBar_->value() + (delta > 0 ? -1 : delta < 0 ? 1 : 0));
    event->accept();
}

void CTerminListCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateScrollBar();
}

}  // namespace orvalo
