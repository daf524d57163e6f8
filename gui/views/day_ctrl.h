#pragma once
// CDayCtrl: the day view. One column of 48 half-hour rows under a strip for
// all-day entries, overlapping appointments side by side, the previous and
// the next day beside it in the strip of CScrollCtrl. The hours scroll with
// the scroll bar and the wheel; a click selects an entry or a half-hour.

#include <array>
#include <cstdint>

#include "core/calendar/day_layout.h"
#include "core/calendar/termin_list.h"
#include "core/output/day_print.h"
#include "gui/views/scroll_ctrl.h"

namespace orvalo {

class CDayCtrl : public CScrollCtrl {
    Q_OBJECT

public:
    // The page's geometry in pixels.
    static constexpr int kMargin = 10;
    static constexpr int kStripTop = 32;
    static constexpr int kHoursTop = 80;
    static constexpr int kHourHeight = 48;
    static constexpr int kSlotHeight = 24;
    static constexpr int kLabelWidth = 60;
    static constexpr int kNoSelection = -1;

    explicit CDayCtrl(QWidget* parent = nullptr);

    // The smallest view, scroll bar included, in which the longest title of
    // the interface language fits and a few hours show beside their labels.
    static QSize MinimumViewSize();
    // The widest title a day of any month and weekday gets (without a holiday name).
    static int WidestTitle(DrawSurface& surface);

    // Shows the day with its neighbours; nothing happens when it is shown already.
    void SetDate(const CDate& date);
    // The day of page 0, 1 (the shown day) or 2.
    const CDate& Date(int page) const { return dates_[static_cast<std::size_t>(page)]; }

    // Hours from begin up to the end of the end hour are the working day; the rest is shaded.
    void SetWorkingHours(int begin, int end);
    // The menu resource whose first popup a right click opens (0: none).
    void SetContextMenuId(int id) { contextMenuId_ = id; }
    int ContextMenuId() const { return contextMenuId_; }

    // On the shown page: the item under the point, or -1.
    int HitItem(int x, int y) const;
    // The half-hour slot under the point (48: the all-day strip), or -1.
    int HitSlot(int x, int y) const;

    int SelectedItem() const { return selectedItem_; }
    int SelectedSlot() const { return selectedSlot_; }
    // Changes the selection and redraws when it differs.
    void Select(int item, int slot);
    // The record behind the selected item, or -1.
    std::int64_t GetSelectedTerminId() const;

    // Reads the records again at the next paint.
    void RefreshData();
    // Lays the shown day out into the document for printing.
    void PrintDay(CPrintDoc& document, const PrintMargins& margins);

    int FirstVisibleHour() const { return firstHour_; }
    int MaxFirstHour() const { return maxFirstHour_; }
    void SetFirstVisibleHour(int hour);

    const CTerminList& Entries() const { return list_; }
    const DayLayout& Layout(int page) const { return layouts_[static_cast<std::size_t>(page)]; }

    void RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) override;

signals:
    // A right click asks for the context menu at the screen position.
    void contextMenuRequested(int menuId, QPoint globalPosition);
    // A key asks for a page command (Enter: details or new, Delete: delete).
    void commandRequested(int command);
    // The chosen entry or half-hour is another one.
    void selectionChanged();

protected:
    void PreparePages() override;
    void OnScrollDone() override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyPageShift();
    void LoadIfNeeded();
    void DrawDay(DrawSurface& surface, const PxRect& page, int index);
    void DrawHourRows(DrawSurface& surface, const PxRect& page, bool shownPage);
    void DrawItems(DrawSurface& surface, const PxRect& page, int index, bool allDay);
    PxRect ItemBox(const CDayItem& item, int columnsLeft, int columnWidth) const;
    void UpdateScrollRange();
    void MoveSlotSelection(int step);
    void SelectAt(QPoint point);

    std::array<CDate, 3> dates_;
    std::array<CDate, 3> loaded_;
    CTerminList list_;
    std::array<DayLayout, 3> layouts_;
    int firstHour_ = 8;
    int maxFirstHour_ = 0;
    int workBegin_ = 8;
    int workEnd_ = 20;
    int selectedItem_ = kNoSelection;
    int selectedSlot_ = kNoSelection;
    int contextMenuId_ = 0;
};

}  // namespace orvalo
