/*
 * Shows the board's slots as the note picture with its text, and turns mouse and key input either
 * into changes of the board or into signals for the page. Draw is public and takes any surface; it
 * draws the slots from the highest index down, so slot 0 ends on top. Presses go through SelectAt,
 * which raises a hit note to slot 0 before selecting it. Drags and arrow keys move the selected
 * note through the board's MoveNote, bounded by the widget's size, while edit, delete and menu
 * requests leave as signals.
 */
#include "gui/views/notiz_ctrl.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/platform/accessibility.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/painter_surface.h"

namespace orvalo {
namespace {

constexpr int kCmdEdit = 32848;
constexpr int kCmdDelete = 32849;
constexpr Rgb kTextColour{0, 0, 0};
constexpr Pen kFocusPen{Rgb(0, 0, 0), 1, PenStyle::Dotted};

}  // namespace

// The board's note size comes from the picture as loaded here, at the default scale.
CNotizCtrl::CNotizCtrl(QWidget* parent) : QWidget(parent), picture_(LoadBitmapResource(kNotePicture)) {
    // Screen readers hear of every new choice.
    connect(this, &CNotizCtrl::selectionChanged, this, [this] { AnnounceViewSelection(this); });
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    board_.SetNoteSize(picture_.Width(), picture_.Height());
}

FontSpec CNotizCtrl::NoteFont() { return FontSpec::Of("Segoe Script", 8); }

// The margins are taken inward from each edge: a note at (100, 50) of size W x H writes its text
// from (120, 105) to (100 + W - 28, 50 + H - 45).
PxRect CNotizCtrl::TextRect(int slot) const {
    const NotizSlot& note = board_.Slot(slot);
    return {note.x + kTextMargins.left, note.y + kTextMargins.top, note.x + board_.NoteWidth() - kTextMargins.right,
            note.y + board_.NoteHeight() - kTextMargins.bottom};
}

void CNotizCtrl::Draw(DrawSurface& surface) const {
    surface.FillRect({0, 0, width(), height()}, kBackground);
    // Drawn once for each screen scale the board meets.
    if (picture_.DevicePixelRatio() != surface.DevicePixelRatio())
        picture_ = LoadBitmapResource(kNotePicture, surface.DevicePixelRatio());
    const FontSpec font = NoteFont();
    // Highest slot first, so each later note covers the earlier ones and slot 0 lies on top.
    for (int slot = board_.SlotCount() - 1; slot >= 0; --slot) {
        const NotizSlot& note = board_.Slot(slot);
        if (note.IsEmpty()) continue;
        surface.DrawBitmap(picture_, {note.x, note.y});
        const PxRect text = TextRect(slot);
        // The text is the user's own: "&" is no mnemonic and nothing in it is markup.
        surface.DrawText(ShownNoteText(note.text), text, font, kTextColour, kTextWordBreak | kTextNoPrefix);
        // The dotted frame lies 2 pixels outside the selected slot's text rectangle.
        if (slot == board_.Selected()) surface.FrameRect(text.Inflated(2, 2), kFocusPen);
    }
}

void CNotizCtrl::BoardChanged() {
    update();
    // Both repaint and signal, so listeners follow even when only the board's contents changed.
    emit selectionChanged();
}

void CNotizCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterSurface surface(painter);
    Draw(surface);
}

void CNotizCtrl::SelectAt(QPoint point) {
    int slot = board_.HitTest(point.x(), point.y());
    if (slot >= 0 && slot != board_.Selected()) {
        // BringToFront moves the hit note to slot 0, so the index is replaced before selecting; a
        // miss reaches Select unchanged.
        board_.BringToFront(slot);
        slot = 0;
    }
    board_.Select(slot);
}

void CNotizCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        SelectAt(point);
        const int selected = board_.Selected();
        if (selected >= 0) {
            dragging_ = true;
            const NotizSlot& note = board_.Slot(selected);
            // The grab point's distance from the note's corner, so the note does not jump to the
            // pointer while it is dragged.
            dragOffset_ = point - QPoint(note.x, note.y);
        }
        BoardChanged();
    } else if (event->button() == Qt::RightButton) {
        SelectAt(point);
        BoardChanged();
        if (contextMenuId_ != 0) emit contextMenuRequested(contextMenuId_, event->globalPosition().toPoint());
    }
}

void CNotizCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || board_.Selected() < 0) return;
    const QPoint corner = event->position().toPoint() - dragOffset_;
    // The widget's size bounds the move; the board is repainted only when MoveNote reports a
    // change.
    if (board_.MoveNote(board_.Selected(), corner.x(), corner.y(), width(), height())) update();
}

void CNotizCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void CNotizCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Ends any drag begun by the double click's first press.
    dragging_ = false;
    emit commandRequested(kCmdEdit);
}

void CNotizCtrl::MoveSelectedBy(int dx, int dy) {
    const int selected = board_.Selected();
    if (selected < 0) return;
    const NotizSlot& note = board_.Slot(selected);
    if (board_.MoveNote(selected, note.x + dx, note.y + dy, width(), height())) update();
}

void CNotizCtrl::keyPressEvent(QKeyEvent* event) {
    const int step = NotizBoard::kArrowStep;
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Backtab, or Tab with Shift held, both step backwards.
            const bool backwards = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
            if (board_.SelectNext(backwards)) BoardChanged();
            return;
        }
        case Qt::Key_Left: MoveSelectedBy(-step, 0); return;
        case Qt::Key_Right: MoveSelectedBy(step, 0); return;
        case Qt::Key_Up: MoveSelectedBy(0, -step); return;
        case Qt::Key_Down: MoveSelectedBy(0, step); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (board_.Selected() >= 0) emit commandRequested(kCmdEdit);
            return;
        case Qt::Key_Delete:
            if (board_.Selected() >= 0) emit commandRequested(kCmdDelete);
            return;
        default: QWidget::keyPressEvent(event);
    }
}

void CNotizCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // Mouse clicks show their menu on the press; this is the keyboard's menu key.
    if (event->reason() != QContextMenuEvent::Keyboard || contextMenuId_ == 0) return;
    const int selected = board_.Selected();
    // The menu opens at the top-left of the selected note's text, or at the widget's corner when
    // nothing is selected.
    const QPoint at = selected >= 0 ? QPoint(TextRect(selected).left, TextRect(selected).top) : QPoint(0, 0);
    emit contextMenuRequested(contextMenuId_, mapToGlobal(at));
}

// Returning false keeps Tab and Shift+Tab from moving the focus, so they reach keyPressEvent.
bool CNotizCtrl::focusNextPrevChild(bool) { return false; }

}  // namespace orvalo
