#pragma once
// CJahrKalCtrl: the year calendar. Twelve small month calendars of one year,
// each day in the colour of the group of an appointment on it and public
// holidays with red numbers; the previous and the next year lie beside it in
// the strip of CScrollCtrl, so a drag flips the year. The month names act as
// buttons. The days' groups come from the shared occurrence cache.

#include <array>

#include "core/calendar/year_layout.h"
#include "core/output/day_print.h"
#include "gui/views/scroll_ctrl.h"

class QKeyEvent;

namespace orvalo {

class CPrintDoc;

// Where the parts of a year page lie for a page of the given size; drawing
// and hit tests both read it. Months are 4 across and 3 down below the year.
struct YearGrid {
    static constexpr int kTitleHeight = 30;
    static constexpr int kMonthInset = 10;
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;
    static constexpr int kDayRows = 8;  // the month's name, the weekdays and six weeks

    int monthWidth = 0;
    int monthHeight = 0;
    int dayWidth = 0;
    int dayHeight = 0;

    YearGrid(int pageWidth, int pageHeight);
    // The box of month 0..11, relative to the page.
    PxRect Month(int month) const;
    // The cell of a day column 0..6 and row 0..7 (0 the name, 1 the weekdays) of a month box.
    PxRect Day(const PxRect& month, int column, int row) const;
    // The date of the year under a point of the page, or the empty date.
    CDate DateAt(int year, int x, int y) const;
};

class CJahrKalCtrl : public CScrollCtrl {
    Q_OBJECT

public:
    static constexpr int kNoMonth = 0;

    explicit CJahrKalCtrl(QWidget* parent = nullptr);

    // Shows the year (kept within the years a page can show) with its neighbours.
    void SetYear(int year);
    int ShownYear() const { return year_; }

    // The menu resource whose first popup a right click opens (0: none).
    void SetContextMenuId(int id) { contextMenuId_ = id; }
    int ContextMenuId() const { return contextMenuId_; }

    // Lays the years out again from the cache at the next paint.
    void RefreshData();

    // On the shown page, in client coordinates: the month whose name lies
    // under the point (1..12), or kNoMonth.
    int HitMonthHeader(int x, int y) const;
    // The day of the shown year under the point, or the empty date.
    CDate HitDate(int x, int y) const;

    const CDate& SelectedDate() const { return selectedDate_; }
    int SelectedMonth() const { return selectedMonth_; }
    // Changes the selection; only the shown year is drawn again.
    void Select(const CDate& date, int month);

    // Lays the shown year out into the document for printing.
    void PrintYear(CPrintDoc& document, const PrintMargins& margins);

    const YearLayout& Layout() const { return layout_; }
    // The font size the months were last drawn with.
    int MonthPoints() const { return monthPoints_; }

    void RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) override;

signals:
    void contextMenuRequested(int menuId, QPoint globalPosition);
    void selectionChanged();

protected:
    void PreparePages() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Sets the shown year without drawing; false when it is shown already.
    bool ChangeYear(int year);
    void ApplyPageShift();
    void LayoutFromCache(YearLayout& layout) const;
    void SelectAt(QPoint point);
    void MoveSelectedDate(int days);
    void MoveYear(int years);
    void DrawYear(DrawSurface& surface, const PxRect& page, int index);
    void DrawMonth(DrawSurface& surface, const YearGrid& grid, const PxRect& box, int index, int month);
    void DrawDays(DrawSurface& surface, const YearGrid& grid, const PxRect& box, int index, int month);

    int year_ = 0;
    YearLayout layout_;
    bool relayout_ = true;
    CDate selectedDate_;
    int selectedMonth_ = kNoMonth;
    std::array<PxRect, YearLayout::kMonths> monthNames_{};  // page 1, relative to the page
    int monthPoints_ = 10;
    int rightInset_ = 3;
    int contextMenuId_ = 0;
};

}  // namespace orvalo
