#pragma once
// CKalenderCtrl: the small calendar at the top of the navigation bar. In day
// mode it shows the days of a month with week numbers, each day in the colour
// of its appointments' group, today and the picked day framed; in month mode
// the twelve months of a year. Arrows slide to the neighbouring month (year),
// a click on the title switches to month mode, a click on a month opens it in
// day mode (drill-down) or picks it. The active page reads the pick when the
// calendar is double-clicked (or Enter is pressed on it).

#include <array>

#include "core/calendar/mini_calendar.h"
#include "gui/views/scroll_ctrl.h"

namespace orvalo {

class CKalenderCtrl : public CScrollCtrl {
    Q_OBJECT

public:
    static constexpr int kSlidePixels = 8;
    static constexpr int kArrowsBitmap = 159;

    enum Mode : int { kDayMode = 0, kMonthMode = 1 };
    enum PickKind : int { kNoPick = 0, kDayPicked = 2, kMonthPicked = 3 };

    explicit CKalenderCtrl(QWidget* parent = nullptr);

    // Day mode on the month of the date (an empty date keeps the shown month).
    void SetDate(const CDate& date);
    // Month mode on the year.
    void SetYearMode(int year);
    // In month mode, whether a click on a month opens it in day mode (true) or picks it.
    void SetDrillDown(bool drillDown) { drillDown_ = drillDown; }
    bool DrillDown() const { return drillDown_; }
    // Reads the appointments' colours again and draws everything anew (after
    // a change of the records or of the interface language).
    void RefreshData();

    Mode GetMode() const { return mode_; }
    // The shown month (in month mode only its year counts).
    const CDate& ShownMonth() const { return shown_; }
    const CDate& PickedDay() const { return pickedDay_; }
    // The 1st of the picked month, or empty.
    const CDate& PickedMonth() const { return pickedMonth_; }
    PickKind LastPick() const { return pickKind_; }
    // The colours the days were last drawn with (the shown month is page 1).
    const MiniCalendarColours& DayColours() const { return colours_; }

    // On the shown page: the date under the point (a day, or the 1st of a month in month mode), or empty.
    CDate HitTest(int x, int y) const;
    // The rectangle of the shown page's title, relative to the page.
    const PxRect& TitleRect() const { return titleRect_; }
    // The hit rectangle of a day 1..31 (day mode) or month 1..12 (month mode) on the shown page.
    PxRect DayRect(int day) const;
    PxRect MonthRect(int month) const;

    void RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) override;

signals:
    // A day or a month was picked by a click or a key.
    void picked();

protected:
    void PreparePages() override;
    void OnScrollDone() override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyPageShift();
    void LoadIfNeeded();
    void DrawDaysOfMonth(DrawSurface& surface, const PxRect& page, int index);
    void DrawMonthsOfYear(DrawSurface& surface, const PxRect& page, int index);
    void DrawFrameAndArrows(DrawSurface& surface, const PxRect& page);
    void DrawDay(DrawSurface& surface, const PxRect& cell, const CDate& day, std::uint32_t colour, bool holiday);
    void DrawFooter(DrawSurface& surface, const PxRect& page);
    void PickDay(const CDate& day);
    // Month mode: opens the month in day mode (true) or picks it.
    bool ChooseMonth(const CDate& month);
    void MovePickedDay(int days);
    void MovePickedMonth(int months);

    Mode mode_ = kDayMode;
    CDate shown_;
    CDate loaded_;
    CDate pickedDay_;
    CDate pickedMonth_;
    PickKind pickKind_ = kNoPick;
    bool drillDown_ = true;
    MiniCalendarColours colours_;
    std::array<PxRect, 31> dayRects_{};
    std::array<PxRect, 12> monthRects_{};
    PxRect titleRect_{};
};

}  // namespace orvalo
