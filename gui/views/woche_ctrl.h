#pragma once
// CWocheCtrl: the week view. Seven day columns, Monday to Sunday, list the
// week's entries row by row, grouped by the hour in which they start; the
// previous and the next week lie beside it in the strip of CScrollCtrl. The
// rows scroll with the scroll bar, the wheel and the keys; a click selects a
// cell and the entry in it. The view shows the week of the week page's
// remembered date and moves that date when it moves to another week.

#include <array>
#include <cstdint>

#include "core/calendar/week_layout.h"
#include "core/output/week_print.h"
#include "gui/views/scroll_ctrl.h"

namespace orvalo {

class CWocheCtrl : public CScrollCtrl {
    Q_OBJECT

public:
    // The page's geometry in pixels.
    static constexpr int kMargin = 10;
    static constexpr int kTitleLeft = 20;
    static constexpr int kHeaderTop = 30;
    static constexpr int kBodyTop = 52;
    static constexpr int kRowHeight = 24;
    static constexpr int kHourColumn = 60;
    static constexpr int kNoSelection = -1;

    explicit CWocheCtrl(QWidget* parent = nullptr);

    // Shows the week of the date; nothing happens when it is shown already.
    void SetDate(const CDate& date);
    // The Monday of page 0 (the previous week), 1 (the shown week) or 2.
    CDate Monday(int page = 1) const;

    // The menu resource whose first popup a right click opens (0: none).
    void SetContextMenuId(int id) { contextMenuId_ = id; }
    int ContextMenuId() const { return contextMenuId_; }

    // The cell under a point of the shown page: x is the weekday, y the row;
    // (-1, -1) outside the day columns.
    PxPoint HitCell(int x, int y) const;

    int SelectedWeekday() const { return selectedWeekday_; }
    int SelectedRow() const { return selectedRow_; }
    // The selected entry of the shown week's layout, or -1.
    int SelectedEntry() const { return selectedEntry_; }
    // Selects the cell and the entry in it (-1, -1: nothing) and redraws when that changes.
    void SelectCell(int weekday, int row);
    // The Monday plus the selected weekday (the Monday when no weekday is selected).
    CDate SelectedDate() const;
    // The record behind the selected entry; 0 when none is selected.
    std::uint32_t GetSelectedTerminId() const;

    // Lays the weeks out from the shared occurrence cache again at the next paint.
    void RefreshData();
    // Lays the shown week out into the document for printing.
    void PrintWeek(CPrintDoc& document, const PrintMargins& margins);

    int FirstVisibleRow() const { return firstRow_; }
    int MaxFirstRow() const { return maxFirstRow_; }
    // Rows that show whole at the current height.
    int VisibleRows() const;
    void SetFirstVisibleRow(int row);

    const CTerminList& Entries() const;
    const WeekLayout& Layout(int page) const { return layouts_[static_cast<std::size_t>(page)]; }

    void RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) override;

signals:
    // A right click asks for the context menu at the screen position.
    void contextMenuRequested(int menuId, QPoint globalPosition);
    // A key asks for a page command (Enter: details or new, Delete: delete).
    void commandRequested(int command);
    // The selected cell or entry is another one.
    void selectionChanged();

protected:
    void PreparePages() override;
    void OnScrollDone() override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the layouts were made from; another cache content means laying out again.
    struct CacheStamp {
        CDate from;
        CDate to;
        int size = -1;
        friend bool operator==(const CacheStamp&, const CacheStamp&) = default;
    };

    void ApplyPageShift();
    // Makes the cache hold the three weeks and lays them out when the cache or the week changed.
    void LayOut();
    void DrawWeek(DrawSurface& surface, const PxRect& page, int index);
    void DrawGrid(DrawSurface& surface, const PxRect& page, const CDate& monday);
    void DrawEntries(DrawSurface& surface, const PxRect& page, int index);
    void DrawHourMark(DrawSurface& surface, const PxRect& page, int hour, int rowTop);
    void UpdateScrollRange();
    void MoveSelection(int weekdays, int rows);
    void ClearSelection();
    static CacheStamp StampOfCache();

    std::array<WeekLayout, 3> layouts_;
    CacheStamp laidOutFrom_;
    int firstRow_ = 0;
    int maxFirstRow_ = 0;
    int selectedWeekday_ = kNoSelection;
    int selectedRow_ = kNoSelection;
    int selectedEntry_ = kNoSelection;
    int contextMenuId_ = 0;
};

}  // namespace orvalo
