/*
 * Draws one day of appointments as a page of the scrolling strip from CScrollCtrl, with the day
 * before on page 0 and the day after on page 2. Before each paint, PreparePages moves dates_ by
 * any finished drag and reloads list_ when the three days differ from loaded_. RenderPage then
 * lays each day out into layouts_ and draws it, and the drawing writes each item's hit rectangle
 * back into the layout. Mouse, key and wheel handlers read page 1's rectangles and firstHour_ to
 * change the selection or scroll the hours, while PrintDay lays the shown day out again on its
 * own.
 */
#include "gui/views/day_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

#include "core/calendar/birthdays.h"
#include "core/calendar/gruppen_liste.h"
#include "gui/platform/accessibility.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/deferred_errors.h"

namespace orvalo {
namespace {

// The font face for every title, hour label and entry text.
constexpr const char* kFace = "Ms Shell Dlg 2";
constexpr int kDeleteCommand = 32791;
constexpr int kDetailsCommand = 32852;
constexpr int kNewCommand = 32771;
constexpr int kTitleFontPoints = 16;
constexpr int kTitleLeft = 20;
// Hours a view of the smallest size shows, and the least width of the appointments' column.
constexpr int kLeastHours = 3;
constexpr int kLeastColumnWidth = 120;

// Turns a packed colour value, the form in which the day_colours constants are passed here, into
// the surface's colour type.
Rgb Colour(std::uint32_t packed) { return Rgb::FromColorRef(packed); }

Pen SolidPen(std::uint32_t packed) { return Pen{Colour(packed)}; }

// Builds the view's font at the given size, struck out when asked; DrawItems asks for that on
// entries whose occurrence is cancelled.
FontSpec DayFont(int points, bool struckOut = false) {
    FontSpec font = FontSpec::Of(kFace, points);
    font.strikeout = struckOut;
    return font;
}

}  // namespace

CDayCtrl::CDayCtrl(QWidget* parent) : CScrollCtrl(parent) {
    // Screen readers hear of every new choice.
    connect(this, &CDayCtrl::selectionChanged, this, [this] { AnnounceViewSelection(this); });
    // Starts on today, with yesterday and tomorrow on the pages beside it.
    const CDate today = CDate::Today();
    dates_ = {today.MinusDays(1), today, today.PlusDays(1)};
    setFocusPolicy(Qt::StrongFocus);
    QScrollBar* bar = AddVerticalScrollBar();
    // The bar's value is the first shown hour, so a step and a page of 1 each move the hours by
    // one.
    bar->setSingleStep(1);
    bar->setPageStep(1);
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { SetFirstVisibleHour(value); });
    // Sets the bar's range for the size the widget has now; resizeEvent does it again on every
    // resize.
    UpdateScrollRange();
}

// Measures the long form of the 22nd to the 28th of each of the twelve months in the title font,
// so every month name is measured with every weekday name.
int CDayCtrl::WidestTitle(DrawSurface& surface) {
    int widest = 0;
    // The 22nd to the 28th fall on all seven weekdays in every month.
    for (int month = 1; month <= 12; ++month)
        for (int day = 22; day <= 28; ++day)
            widest = std::max(widest, surface.TextExtent(CDate(day, month, 2026).FormatLong(), DayFont(kTitleFontPoints)).cx);
    return widest;
}

QSize CDayCtrl::MinimumViewSize() {
    // Measuring on a 1×1 scratch bitmap lets this static method work without a widget.
    Bitmap scratch(1, 1);
    PainterSurface surface(scratch);
    // Other days' numbers may be a little wider than 22 to 28.
    const int slack = surface.TextExtent("00", DayFont(kTitleFontPoints)).cx;
    // The page must hold both the title and the hour labels beside a column of kLeastColumnWidth;
    // the second term is 2·10 + 60 + 120 = 200 pixels.
    const int page = std::max(kTitleLeft + WidestTitle(surface) + slack, 2 * kMargin + kLabelWidth + kLeastColumnWidth);
    const int scrollBar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar's width is added to the page width, and the height is the hours' top plus
    // kLeastHours rows: 80 + 3·48 = 224.
    return {page + scrollBar, kHoursTop + kLeastHours * kHourHeight};
}

void CDayCtrl::SetDate(const CDate& date) {
    if (date == dates_[1]) return;
    // Any other date rebuilds all three pages around it; loading waits for the next paint, where
    // LoadIfNeeded sees that dates_ no longer match loaded_.
    dates_ = {date.MinusDays(1), date, date.PlusDays(1)};
    RequestRender();
}

void CDayCtrl::SetWorkingHours(int begin, int end) {
    workBegin_ = begin;
    workEnd_ = end;
    RequestRender();
}

void CDayCtrl::RefreshData() {
    // Emptying loaded_ makes every page count as not loaded, so the next paint reads the records
    // again.
    loaded_ = {};
    RequestRender();
}

void CDayCtrl::Select(int item, int slot) {
    // Returning early on an unchanged choice keeps selectionChanged, and the announcement tied to
    // it, from repeating.
    if (item == selectedItem_ && slot == selectedSlot_) return;
    selectedItem_ = item;
    selectedSlot_ = slot;
    RequestRender();
    emit selectionChanged();
}

// Reads the item from page 1's layout, the shown day, and gives -1 when the index is out of range,
// the item is hidden, or its entry has an empty start date.
std::int64_t CDayCtrl::GetSelectedTerminId() const {
    if (selectedItem_ < 0 || selectedItem_ >= DayLayout::kMaxItems) return -1;
    const CDayItem& item = layouts_[1].items[static_cast<std::size_t>(selectedItem_)];
    if (!item.IsShown()) return -1;
    const CTermin& entry = list_.GetAt(item.listIndex);
    if (entry.startDate.IsEmpty()) return -1;
    return entry.GetRecordId();
}

// ---- data and layout

void CDayCtrl::ApplyPageShift() {
    // One page of shift is one day here: a shift of -1 while the 10th is shown moves to the 9th,
    // with the 8th and the 10th beside it.
    const int shift = TakePageShift();
    if (shift == 0) return;
    const CDate shown = dates_[1].PlusDays(shift);
    dates_ = {shown.MinusDays(1), shown, shown.PlusDays(1)};
}

void CDayCtrl::OnScrollDone() {
    // The base class finishes the scroll first; the shift it leaves is then taken here.
    CScrollCtrl::OnScrollDone();
    // The page shows the new day at once, even before the strip is drawn again.
    ApplyPageShift();
}

void CDayCtrl::LoadIfNeeded() {
    for (std::size_t i = 0; i < 3; ++i) {
        // Any page whose date is empty or differs from the one last loaded triggers one load of
        // the whole range dates_[0] to dates_[2]; loaded_ then records dates_ and the loop stops,
        // since that single load covers all three days.
        if (loaded_[i].IsEmpty() || loaded_[i] != dates_[i]) {
            // Loading runs while a page is drawn: a file error is shown after the paint.
            const ScopedDeferredErrors deferred;
            LoadDays(list_, dates_[0], dates_[2]);
            loaded_ = dates_;
            return;
        }
    }
}

void CDayCtrl::PreparePages() {
    // The shift must come first so that the load reads the days that are about to be drawn.
    ApplyPageShift();
    LoadIfNeeded();
}

void CDayCtrl::RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) {
    const auto page = static_cast<std::size_t>(index);
    // The layout is rebuilt on every render, so the drawing and the hit tests after it see the
    // current records and groups; the page index picks both the date and the layout slot.
    LayoutDay(list_, dates_[page], CGruppenListe::Get(), layouts_[page]);
    DrawDay(surface, {0, 0, pageWidth, pageHeight}, index);
}

// ---- drawing

void CDayCtrl::DrawDay(DrawSurface& surface, const PxRect& page, int index) {
    const SurfaceStateGuard state(surface);
    surface.IntersectClip(page);
    const int left = page.left + kMargin;
    const int right = page.right - kMargin;
    surface.FillRect(page, Colour(day_colours::kBackground));

    const DayTitle title = MakeDayTitle(dates_[static_cast<std::size_t>(index)]);
    surface.DrawText(title.text, {page.left + kTitleLeft, 0, page.right, kStripTop}, DayFont(kTitleFontPoints),
                     Colour(title.holiday ? day_colours::kHolidayTitle : 0), kTextSingleLine | kTextNoPrefix);

    // Selection marks appear only on page 1; the neighbouring days show none.
    const bool shownPage = index == 1;
    std::uint32_t strip = title.holiday ? day_colours::kHolidayStrip : day_colours::kStrip;
    // A selected all-day strip is filled with the selection colour instead of the normal or
    // holiday strip colour.
    if (shownPage && selectedSlot_ == DayLayout::kAllDaySlot) strip = day_colours::kSelection;
    surface.FillRect({left, kStripTop, right, kHoursTop}, Colour(strip));

    // The frame ends under hour 23 or one pixel below the page, whichever comes first: with
    // firstHour_ 14 the hours end at 80 + 10·48 = 560, so on a 600-pixel page the frame stops at
    // 560.
    const int frameBottom = std::min(kHoursTop + (24 - firstHour_) * kHourHeight, page.Height() + 1);
    surface.FrameRect({left, kStripTop, right, frameBottom}, SolidPen(day_colours::kHourLine));
    DrawHourRows(surface, page, shownPage);
    surface.DrawLine({left + kLabelWidth, kHoursTop}, {left + kLabelWidth, frameBottom},
                     SolidPen(day_colours::kHalfHourLine));
    // All-day items are drawn first, then the clip is cut to below the hours' top line, so timed
    // items that scroll above the first visible hour cannot cover the strip.
    DrawItems(surface, page, index, true);
    surface.IntersectClip({left, kHoursTop + 1, right, page.Height()});
    DrawItems(surface, page, index, false);
}

void CDayCtrl::DrawHourRows(DrawSurface& surface, const PxRect& page, bool shownPage) {
    const int width = page.Width();
    const int left = page.left + kMargin;
    const int right = page.right - kMargin;
    // Rows counts the whole hours that fit; the loop runs once more, so a partly visible hour is
    // drawn too, but never past 23. On a 560-pixel page this gives (560-80)/48 = 10, and from hour
    // 14 it is cut to 9, drawing hours 14 through 23.
    int rows = (page.Height() - kHoursTop) / kHourHeight;
    if (firstHour_ + rows > 23) rows = 23 - firstHour_;
    for (int j = 0; j <= rows; ++j) {
        const int hour = firstHour_ + j;
        const int y = kHoursTop + kHourHeight * j;
        // The last hour's fills end one pixel higher, level with the frame's bottom line that
        // DrawDay draws.
        const int lastRowCut = hour == 23 ? 1 : 0;
        if (IsOutsideWorkingDay(hour, workBegin_, workEnd_)) {
            const int shadeLeft = left + kLabelWidth + 1;
            surface.FillRect({shadeLeft, y + 1, shadeLeft + width - 20 - 65, y + 1 + 47 - lastRowCut},
                             Colour(day_colours::kOutsideWork));
        }
        // Slot s covers hour s/2, and s%2 picks its first or second half: slot 19 is the second
        // half of hour 9, filled from y + 1 + 24. The kSlots test keeps the all-day slot out of
        // the hour rows.
        if (shownPage && selectedSlot_ / 2 == hour && selectedSlot_ < DayLayout::kSlots) {
            const int top = y + 1 + (selectedSlot_ % 2) * kSlotHeight;
            surface.FillRect({left + 3, top, left + 3 + width - 20 - 6, top + 23 - lastRowCut},
                             Colour(day_colours::kSelection));
        }
        const Pen hourPen = SolidPen(day_colours::kHourLine);
        // Only the first visible hour's line runs the full width; the later lines are inset by 5
        // pixels.
        if (j == 0) surface.DrawLine({left, y}, {right, y}, hourPen);
        else surface.DrawLine({left + 5, y}, {right - 5, y}, hourPen);
        surface.DrawLine({left + 15, y + kSlotHeight}, {right - 5, y + kSlotHeight},
                         SolidPen(day_colours::kHalfHourLine));
        const Rgb grey = Colour(day_colours::kHourText);
        // The hour number is right-aligned in the first 30 pixels, and a smaller "00" follows it
        // up to the edge of the label column.
        surface.DrawText(std::to_string(hour), {left, y + 3, left + 30, y + kSlotHeight}, DayFont(12), grey,
                         kTextRight | kTextSingleLine | kTextNoPrefix);
        surface.DrawText("00", {left + 33, y + 3, left + kLabelWidth, y + kSlotHeight}, DayFont(8), grey,
                         kTextSingleLine | kTextNoPrefix);
    }
}

PxRect CDayCtrl::ItemBox(const CDayItem& item, int columnsLeft, int columnWidth) const {
    // Places an item by its column and span across the page's columns.
    const int left = columnsLeft + columnWidth * item.column;
    const int right = columnsLeft + columnWidth * (item.column + item.span);
    // Items of kind 1 lie in the all-day strip; they are measured in slot heights from kStripTop
    // and do not scroll.
    if (item.kind == 1)
        return PxRect{left, kStripTop + kSlotHeight * item.first, right, kStripTop + kSlotHeight * (item.first + item.last)}
            .Inflated(-4, -3);
    // Timed items move up by the slots above firstHour_: with firstHour_ 8, an item from slot 18
    // to 19 runs from 80 + 24·2 = 128 to 80 + 24·4 = 176, shrunk to 132..172.
    const int firstSlot = 2 * firstHour_;
    return PxRect{left, kHoursTop + kSlotHeight * (item.first - firstSlot), right,
                  kHoursTop + kSlotHeight * (item.last - firstSlot + 1)}
        .Inflated(-5, item.first == item.last ? -3 : -4);
}

void CDayCtrl::DrawItems(DrawSurface& surface, const PxRect& page, int index, bool allDay) {
    DayLayout& layout = layouts_[static_cast<std::size_t>(index)];
    const int columnsLeft = page.left + kMargin + kLabelWidth;
    // Splits the width right of the labels evenly among the layout's columns for the kind being
    // drawn, all-day or timed.
    const int columnWidth = (page.Width() - 20 - kLabelWidth) / (allDay ? layout.allDayColumns : layout.timedColumns);
    const CDate& date = dates_[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        CDayItem& item = layout.items[i];
        if (!item.IsShown() || (item.kind == 1) != allDay) continue;
        const PxRect box = ItemBox(item, columnsLeft, columnWidth);
        // Hit rectangles are kept relative to the page.
        item.hitLeft = box.left - page.left;
        // Top and bottom need no shift, because every page is drawn from y 0.
        item.hitTop = box.top;
        item.hitRight = box.right - page.left;
        item.hitBottom = box.bottom;
        // Single-slot and all-day boxes get smaller rounded corners than longer timed ones.
        const PxSize corner = allDay || item.first == item.last ? PxSize{10, 10} : PxSize{15, 15};
        // The selected item on the shown day gets a dotted outline and the selection fill; every
        // other item is outlined in a darker shade of its own fill.
        if (index == 1 && static_cast<int>(i) == selectedItem_)
            surface.RoundRect(box, corner, Pen{Colour(day_colours::kSelectedItemPen), 1, PenStyle::Dotted},
                              Colour(day_colours::kSelectedItem));
        else
            surface.RoundRect(box, corner, SolidPen(DarkenColor(item.fill)), Colour(item.fill));
        const CTermin& entry = list_.GetAt(item.listIndex);
        // The text may carry an age counted against the shown day's year, and it is struck out for
        // a cancelled occurrence.
        surface.DrawText(TextWithAge(entry, date.GetYear()), box.Inflated(-8, -1),
                         DayFont(10, entry.occurrenceCancelled), Colour(item.text), kTextWordBreak | kTextNoPrefix);
    }
}

// ---- hit tests, mouse, keys and scrolling

int CDayCtrl::HitItem(int x, int y) const {
    // Points on or above the hours' top line are tested only against all-day items, the rest only
    // against timed ones, using the rectangles from the last paint of page 1.
    const bool allDay = y <= kHoursTop;
    const auto& items = layouts_[1].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CDayItem& item = items[i];
        if (item.IsShown() && (item.kind == 1) == allDay && item.HitContains(x, y)) return static_cast<int>(i);
    }
    return -1;
}

int CDayCtrl::HitSlot(int x, int y) const {
    const PxSize client = ClientSize();
    if (y < kStripTop || x < 0 || y < 0 || x >= client.cx || y >= client.cy) return -1;
    if (y < kHoursTop) return DayLayout::kAllDaySlot;
    // Slots count from 2·firstHour_ at the hours' top: with firstHour_ 8, y 130 gives (130-80)/24
    // + 16 = 18, the first half of hour 9.
    const int slot = (y - kHoursTop) / kSlotHeight + 2 * firstHour_;
    return slot >= 0 && slot < DayLayout::kSlots ? slot : -1;
}

void CDayCtrl::SelectAt(QPoint point) {
    const int item = HitItem(point.x(), point.y());
    // An item under the point clears the slot selection; otherwise the half-hour or the all-day
    // strip under the point is chosen.
    Select(item, item < 0 ? HitSlot(point.x(), point.y()) : -1);
}

void CDayCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Left and right clicks select first, so a context menu acts on what was clicked.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) SelectAt(point);
    if (event->button() == Qt::RightButton) {
        if (contextMenuId_ != 0) emit contextMenuRequested(contextMenuId_, event->globalPosition().toPoint());
        // A right click returns here and never reaches the base class's press handling.
        return;
    }
    CScrollCtrl::mousePressEvent(event);
}

void CDayCtrl::SetFirstVisibleHour(int hour) {
    // The scroll bar's signals are blocked while its value is set, so its valueChanged connection
    // does not call back into this method.
    hour = std::clamp(hour, 0, maxFirstHour_);
    if (hour == firstHour_) return;
    firstHour_ = hour;
    if (QScrollBar* bar = VerticalScrollBar()) {
        const QSignalBlocker blocker(bar);
        bar->setValue(hour);
    }
    RequestRender();
}

void CDayCtrl::UpdateScrollRange() {
    const int visibleHours = (ClientSize().cy - kHoursTop) / kHourHeight;
    // With a 560-pixel client, (560-80)/48 = 10 hours fit, so the first shown hour can be at most
    // 14 and hours 14 to 23 fill the view.
    maxFirstHour_ = std::max(0, 24 - visibleHours);
    firstHour_ = std::min(firstHour_, maxFirstHour_);
    if (QScrollBar* bar = VerticalScrollBar()) {
        const QSignalBlocker blocker(bar);
        bar->setRange(0, maxFirstHour_);
        bar->setValue(firstHour_);
    }
}

void CDayCtrl::resizeEvent(QResizeEvent* event) {
    CScrollCtrl::resizeEvent(event);
    UpdateScrollRange();
}

void CDayCtrl::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Each wheel event scrolls one hour in the direction of its vertical delta, whatever the size
    // of the delta.
    if (delta > 0) SetFirstVisibleHour(firstHour_ - 1);
    else if (delta < 0) SetFirstVisibleHour(firstHour_ + 1);
    event->accept();
}

void CDayCtrl::MoveSlotSelection(int step) {
    // With no selection the move starts at the first visible half-hour. From the all-day strip,
    // Down goes there and Up stays; Up from slot 0 goes to the strip; any other step is capped at
    // the last slot.
    int slot = selectedSlot_;
    if (slot < 0) slot = 2 * firstHour_;
    else if (slot == DayLayout::kAllDaySlot) slot = step > 0 ? 2 * firstHour_ : slot;
    else if (slot + step < 0) slot = DayLayout::kAllDaySlot;
    else slot = std::min(slot + step, DayLayout::kSlots - 1);
    // Only half-hour slots scroll the view: with firstHour_ 8, 10 visible hours and slot 38 (hour
    // 19), 19 ≥ 18, so the view starts at hour 10.
    if (slot < DayLayout::kSlots) {
        // Keep the chosen half-hour in sight.
        const int visibleHours = std::max(1, (ClientSize().cy - kHoursTop) / kHourHeight);
        if (slot / 2 < firstHour_) SetFirstVisibleHour(slot / 2);
        else if (slot / 2 >= firstHour_ + visibleHours) SetFirstVisibleHour(slot / 2 - visibleHours + 1);
    }
    // Choosing a slot by key always clears the item selection.
    Select(-1, slot);
}

void CDayCtrl::keyPressEvent(QKeyEvent* event) {
    // Enter asks for details when a record is selected and for a new one otherwise; Delete asks
    // only when a record is selected. Unhandled keys go to the base class without being accepted
    // here.
    switch (event->key()) {
        case Qt::Key_Up: MoveSlotSelection(-1); break;
        case Qt::Key_Down: MoveSlotSelection(1); break;
        case Qt::Key_PageUp: SetDate(dates_[1].MinusDays(1)); break;
        case Qt::Key_PageDown: SetDate(dates_[1].PlusDays(1)); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: emit commandRequested(GetSelectedTerminId() >= 0 ? kDetailsCommand : kNewCommand); break;
        case Qt::Key_Delete:
            if (GetSelectedTerminId() >= 0) emit commandRequested(kDeleteCommand);
            break;
        default: CScrollCtrl::keyPressEvent(event); return;
    }
    event->accept();
}

// ---- printing

void CDayCtrl::PrintDay(CPrintDoc& document, const PrintMargins& margins) {
    // Laid out afresh (the arrangement is the screen's) so that printing
    // before the first paint, or right after a change, prints the records as they are.
    ApplyPageShift();
    LoadIfNeeded();
    // A local layout keeps the hit rectangles in layouts_ exactly as the screen drew them.
    DayLayout printed;
    LayoutDay(list_, dates_[1], CGruppenListe::Get(), printed);
    orvalo::PrintDay(document, DayPrintInput{list_, printed, dates_[1], workBegin_, workEnd_}, margins);
}

}  // namespace orvalo
