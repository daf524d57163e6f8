#pragma once
// CNotizCtrl: the notes board. Every note is the note picture with its text
// written on it in the handwriting face, stacked as the board's slots say
// (slot 0 on top) on a white ground. A click brings a note to the top and
// selects it; dragging moves it, kept inside the board. Keys: Tab and
// Shift+Tab bring the next note up and select it, the arrow keys move the
// selected note by 10 pixels, Enter asks to edit it and Delete to delete it.

#include <QWidget>

#include "core/calendar/notiz_board.h"
#include "gui/platform/bitmap.h"
#include "gui/platform/draw_surface.h"

namespace orvalo {

class CNotizCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNotePicture = 180;
    // The text's place on the note picture: left, top, right and bottom margins.
    static constexpr PxRect kTextMargins{20, 55, 28, 45};
    static constexpr Rgb kBackground{255, 255, 255};

    explicit CNotizCtrl(QWidget* parent = nullptr);

    NotizBoard& Board() { return board_; }
    const NotizBoard& Board() const { return board_; }
    // The menu shown for a right click (0: none).
    void SetContextMenuId(int menuId) { contextMenuId_ = menuId; }

    // The rectangle the slot's text is written into.
    PxRect TextRect(int slot) const;
    // The handwriting face the notes are written in.
    static FontSpec NoteFont();
    // The whole board as it looks, bottom note first.
    void Draw(DrawSurface& surface) const;

    // The board changed outside the control (a note added, edited, removed).
    void BoardChanged();

signals:
    void selectionChanged();
    // A command the board asks the page to run (edit and delete from the keyboard, edit on a double click).
    void commandRequested(int command);
    void contextMenuRequested(int menuId, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Tab belongs to the board: it steps through the notes instead of leaving.
    bool focusNextPrevChild(bool next) override;

private:
    // Hit test and selection for a button press; the hit note comes to the top.
    void SelectAt(QPoint point);
    void MoveSelectedBy(int dx, int dy);

    NotizBoard board_;
    mutable Bitmap picture_;  // at the scale of the last drawing
    int contextMenuId_ = 0;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace orvalo
