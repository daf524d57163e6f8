#pragma once
// CTerminListCtrl: the list of one day's entries in the month view's day
// list. Each entry is a box in its group's colour, 16 pixels high, the chosen
// one in the selection colour; a cancelled occurrence is struck through. A
// click (or Enter on the current entry) chooses the entry.

#include <QWidget>

#include <vector>

#include "core/calendar/month_layout.h"
#include "gui/platform/draw_surface.h"

class QScrollBar;

namespace orvalo {

class CTerminListCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 16;

    explicit CTerminListCtrl(QWidget* parent = nullptr);

    void SetEntries(std::vector<DayListEntry> entries);
    const std::vector<DayListEntry>& Entries() const { return entries_; }
    int CurrentRow() const { return current_; }
    // The row under a point of the widget, or -1.
    int RowAt(int y) const;
    // The box of a row in the widget (it may lie outside while scrolled away).
    PxRect RowRect(int row) const;

    // Draws the visible rows, as a paint does.
    void Draw(DrawSurface& surface);

signals:
    void entryChosen(std::uint32_t recordId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int VisibleRows() const;
    int ListWidth() const;
    void UpdateScrollBar();
    void SetCurrent(int row);

    std::vector<DayListEntry> entries_;
    int current_ = -1;
    int firstRow_ = 0;
    QScrollBar* scrollBar_ = nullptr;
};

}  // namespace orvalo
