#pragma once
// CMonthCtrl: the month view. Six weeks by seven days with up to three entry
// lines a day, a season bar with its picture at the left, the public holidays
// named in their cells; the previous and the next month lie beside it in the
// strip of CScrollCtrl, so a drag flips the month. The entries come from the
// shared occurrence cache. A day with more entries than lines shows a more
// symbol that opens the day's list, from which the user picks the entry the
// third line shows.

#include <QRect>

#include <cstdint>

#include "core/calendar/month_layout.h"
#include "core/output/day_print.h"
#include "gui/views/scroll_ctrl.h"

class QKeyEvent;

namespace orvalo {

class CPrintDoc;

// Where the parts of a month page lie for a page of the given size; drawing,
// hit tests and the day list's place all read it.
struct MonthGrid {
    static constexpr int kLeft = 20;
    static constexpr int kTop = 40;
    static constexpr int kHeaderHeight = 18;
    static constexpr int kMoreSquare = 20;

    PxRect grid;  // the weekday header and the six rows
    int cellWidth = 0;
    int cellHeight = 0;

    MonthGrid(int pageWidth, int pageHeight);
    // Cell 0..41 (row * 7 + weekday), relative to the page.
    PxRect Cell(int cell) const;
    // The cell under a point of the page, or -1.
    int CellAt(int x, int y) const;
};

class CMonthCtrl : public CScrollCtrl {
    Q_OBJECT

public:
    static constexpr int kNoSelection = -1;

    explicit CMonthCtrl(QWidget* parent = nullptr);

    // Shows the date's month with its neighbours.
    void SetDate(const CDate& date);
    // The first day of the shown month.
    const CDate& ShownMonth() const { return shown_; }

    // The menu resource whose first popup a right click opens (0: none).
    void SetContextMenuId(int id) { contextMenuId_ = id; }
    int ContextMenuId() const { return contextMenuId_; }

    // Lays the pages out again from the cache at the next paint.
    void RefreshData();

    // On the shown page, in client coordinates: the slot under the point, or -1.
    int HitItem(int x, int y) const;
    // The day of the shown month under the point, or the empty date.
    CDate HitDate(int x, int y) const;
    // The day whose more symbol lies under the point, or the empty date.
    CDate HitMore(int x, int y) const;

    int SelectedItem() const { return selectedItem_; }
    const CDate& SelectedDate() const { return selectedDate_; }
    // Changes the selection and redraws (without laying out again) when it differs.
    void Select(int item, const CDate& date);
    // The record of the selected slot, or -1.
    std::int64_t GetSelectedTerminId() const;

    // The day's third line shows the record from now on, selected.
    void PickRecord(const CDate& day, std::uint32_t recordId);
    const PickedRecords& Picked() const { return picked_; }

    // Lays the shown month out into the document for printing.
    void PrintMonth(CPrintDoc& document, const PrintMargins& margins);

    const MonthLayout& Layout() const { return layout_; }
    // The screen rectangle the day list of a day opens in: the day's cell and
    // the one below it, on the last row the one above it and the day's cell.
    QRect DayListRect(const CDate& day) const;

    void RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) override;

signals:
    void contextMenuRequested(int menuId, QPoint globalPosition);
    // A key asks for a page command (Enter: details or new, Delete: delete).
    void commandRequested(int command);
    void selectionChanged();

protected:
    void PreparePages() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyPageShift();
    // Sets the shown month without drawing; false when it is shown already.
    bool ChangeMonth(const CDate& month);
    void ShowMonth(const CDate& month);
    void LayoutFromCache(MonthLayout& layout) const;
    void SelectAt(QPoint point);
    void OpenDayList(const CDate& day);
    void MoveSelectedDate(int days);
    void MoveMonth(int months);
    void LoadPictures(double ratio);
    void DrawMonth(DrawSurface& surface, const PxRect& page, int index);
    void DrawGrid(DrawSurface& surface, const MonthGrid& grid, Rgb season);
    void DrawDays(DrawSurface& surface, const MonthGrid& grid, int index);
    void DrawItems(DrawSurface& surface, const MonthGrid& grid, int index);

    CDate shown_;
    MonthLayout layout_;
    PickedRecords picked_{};
    int selectedItem_ = kNoSelection;
    CDate selectedDate_;
    std::int64_t pendingSelection_ = -1;
    bool skipLayout_ = false;
    int contextMenuId_ = 0;
    double picturesRatio_ = 0;
    ImageStrip seasons_;
    ImageStrip symbols_;
};

}  // namespace orvalo
