/*
 * Implements the week view. Three weekly layouts, for the previous, shown and next week, are built
 * from the shared occurrence cache and drawn as pages of the scrolling strip; page 1 is the week
 * on screen. The shown week follows the week page's remembered date, which SetDate, the page keys
 * and a finished page scroll move. LayOut refills the cache for all three weeks but lays them out
 * again only when the cache stamp or the shown Monday changed; RefreshData and printing clear the
 * stamp to force it. The selection is a cell of page 1 plus the entry found in it, recomputed
 * after each layout, and the rows scroll through firstRow_, kept between 0 and maxFirstRow_.
 */
#include "gui/views/woche_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "core/calendar/birthdays.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "gui/platform/accessibility.h"
#include "gui/toolkit/deferred_errors.h"

namespace orvalo {
namespace {

// Font face of all week text; the command ids are the ones the Enter and Delete keys request.
constexpr const char* kFace = "Ms Shell Dlg 2";
constexpr int kDeleteCommand = 32791;
constexpr int kDetailsCommand = 32852;
constexpr int kNewCommand = 32771;
constexpr int kTitlePoints = 16;
constexpr int kGridPoints = 12;
constexpr int kEntryPoints = 8;
constexpr int kMinutePoints = 8;

Rgb Colour(std::uint32_t packed) { return Rgb::FromColorRef(packed); }

Pen SolidPen(std::uint32_t packed) { return Pen{Colour(packed)}; }

FontSpec WeekFont(int points, bool struckOut = false) {
    FontSpec font = FontSpec::Of(kFace, points);
    font.strikeout = struckOut;
    return font;
}

// The remembered date of the week page: the view reads and moves it directly.
CDate& ShownDate() {
    // An empty remembered date is replaced by today on first use, so every caller gets a real
    // date.
    CDate& date = GetPageState().weekPageDate;
    if (date.IsEmpty()) date = CDate::Today();
    return date;
}

// The width of one day column on a page of that width, at least 1.
int ColumnWidth(int pageWidth) { return std::max(1, (pageWidth - 2 * CWocheCtrl::kMargin - CWocheCtrl::kHourColumn) / 7); }

}  // namespace

CWocheCtrl::CWocheCtrl(QWidget* parent) : CScrollCtrl(parent) {
    // Screen readers hear of every new choice.
    connect(this, &CWocheCtrl::selectionChanged, this, [this] { AnnounceViewSelection(this); });
    setFocusPolicy(Qt::StrongFocus);
    QScrollBar* bar = AddVerticalScrollBar();
    // A step by line or by page moves one row, down to the last one.
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // The bar's value is the first visible row.
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) { SetFirstVisibleRow(value); });
    // Sets the bar's range at once, before any layout has run.
    UpdateScrollRange();
}

void CWocheCtrl::SetDate(const CDate& date) {
    // A date inside the shown week only moves the remembered day, keeping the selection and the
    // drawn pages; an empty date changes nothing.
    if (date.IsEmpty() || MondayOf(date) == Monday(1)) {
        if (!date.IsEmpty()) ShownDate() = date;
        return;
    }
    ShownDate() = date;
    // A new week clears the selection, because cells of the old week mean nothing in it.
    ClearSelection();
    RequestRender();
}

// Page 0 is seven days before the shown Monday and page 2 seven days after.
CDate CWocheCtrl::Monday(int page) const { return MondayOf(ShownDate()).PlusDays(7 * (page - 1)); }

const CTerminList& CWocheCtrl::Entries() const { return CTerminCache::Get().GetList(); }

void CWocheCtrl::RefreshData() {
    // A default stamp, whose size is -1, matches no filled cache, so the next LayOut lays out
    // again.
    laidOutFrom_ = {};
    RequestRender();
}

// ---- selection

void CWocheCtrl::SelectCell(int weekday, int row) {
    // One negative coordinate clears both, so a half-valid cell is never kept.
    if (weekday < 0 || row < 0) weekday = row = kNoSelection;
    // The entry is looked up in the shown week's layout only.
    const int entry = weekday < 0 ? kNoSelection : EntryInCell(layouts_[1], weekday, row);
    // When cell and entry are unchanged, nothing is redrawn and no signal is sent.
    if (weekday == selectedWeekday_ && row == selectedRow_ && entry == selectedEntry_) return;
    selectedWeekday_ = weekday;
    selectedRow_ = row;
    selectedEntry_ = entry;
    RequestRender();
    emit selectionChanged();
}

void CWocheCtrl::ClearSelection() {
    selectedWeekday_ = selectedRow_ = selectedEntry_ = kNoSelection;
}

CDate CWocheCtrl::SelectedDate() const { return Monday(1).PlusDays(std::max(0, selectedWeekday_)); }

std::uint32_t CWocheCtrl::GetSelectedTerminId() const {
    const auto& entries = layouts_[1].entries;
    // Both the layout index and the list index are checked, because the cache may have shrunk
    // since the layout was made; a miss on either gives 0.
    if (selectedEntry_ < 0 || selectedEntry_ >= static_cast<int>(entries.size())) return 0;
    const int index = entries[static_cast<std::size_t>(selectedEntry_)].listIndex;
    if (index >= Entries().GetSize()) return 0;
    return Entries().GetAt(index).GetRecordId();
}

// ---- data and layout

void CWocheCtrl::ApplyPageShift() {
    const int shift = TakePageShift();
    if (shift == 0) return;
    // Each page of shift is one week: a shift of 2 moves the remembered date 14 days on.
    ShownDate() = ShownDate().PlusDays(7 * shift);
    ClearSelection();
}

void CWocheCtrl::OnScrollDone() {
    CScrollCtrl::OnScrollDone();
    // The page shows the new week at once, even before the strip is drawn again.
    ApplyPageShift();
}

CWocheCtrl::CacheStamp CWocheCtrl::StampOfCache() {
    const CTerminCache& cache = CTerminCache::Get();
    // The cached range and the list size stand for the cache's content.
    return {cache.GetFrom(), cache.GetTo(), cache.GetList().GetSize()};
}

void CWocheCtrl::LayOut() {
    const CDate monday = Monday(1);
    {
        // Loading runs while a page is drawn: a file error is shown after the paint.
        const ScopedDeferredErrors deferred;
        // Fills the cache from the previous Monday to the Sunday after the next week, the 21 days
        // of the three pages.
        CTerminCache::Get().Fill(monday.MinusDays(7), monday.PlusDays(13), false);
    }
    // Another page may have emptied or refilled the shared cache since the
    // last layout; a change of selection or scroll position needs none.
    if (StampOfCache() == laidOutFrom_ && layouts_[1].monday == monday) return;
    // Each page gets its own layout from the same list, indexed 0 to 2 like Monday(page).
    for (int page = 0; page < 3; ++page)
        LayoutWeek(Entries(), Monday(page), layouts_[static_cast<std::size_t>(page)]);
    laidOutFrom_ = StampOfCache();
    // The selected cell keeps its place; the entry in it may be another one now.
    if (selectedWeekday_ >= 0) selectedEntry_ = EntryInCell(layouts_[1], selectedWeekday_, selectedRow_);
    // A new layout may have another row count, so the scroll range follows it.
    UpdateScrollRange();
}

void CWocheCtrl::PreparePages() {
    ApplyPageShift();
    LayOut();
}

void CWocheCtrl::RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) {
    // Runs for every page, so a cache change between pages is picked up before drawing; without
    // one, the stamp check returns at once.
    LayOut();
    DrawWeek(surface, {0, 0, pageWidth, pageHeight}, index);
}

// ---- drawing

void CWocheCtrl::DrawWeek(DrawSurface& surface, const PxRect& page, int index) {
    // The guard restores the clip and other surface state when drawing returns, so one page's clip
    // does not limit the next.
    const SurfaceStateGuard state(surface);
    surface.IntersectClip(page);
    surface.FillRect(page, Colour(week_colours::kBackground));
    const CDate monday = Monday(index);
    surface.DrawText(WeekTitle(monday), {page.left + kTitleLeft, 0, page.right, kBodyTop}, WeekFont(kTitlePoints),
                     Rgb(0, 0, 0), kTextSingleLine | kTextNoPrefix);
    DrawGrid(surface, page, monday);
    DrawEntries(surface, page, index);
}

void CWocheCtrl::DrawGrid(DrawSurface& surface, const PxRect& page, const CDate& monday) {
    const int columns = page.left + kMargin + kHourColumn;
    const int columnWidth = ColumnWidth(page.Width());
    // Only whole rows are ruled: a body of 300 pixels gives 300 / 24 = 12 rows, and a grid that
    // ends 288 pixels below kBodyTop.
    const int rows = (page.Height() - kBodyTop) / kRowHeight;
    const int gridBottom = kBodyTop + kRowHeight * rows;
    const Pen line = SolidPen(week_colours::kGridLine);
    const Rgb grey = Colour(week_colours::kGreyText);
    for (int weekday = 0; weekday < 7; ++weekday) {
        const int left = columns + weekday * columnWidth;
        surface.DrawText(WeekdayHeader(monday.PlusDays(weekday)), {left, kHeaderTop, left + columnWidth, kBodyTop},
                         WeekFont(kGridPoints), grey, kTextCenter | kTextSingleLine | kTextNoPrefix);
        surface.DrawLine({left, kBodyTop}, {left, gridBottom}, line);
    }
    const int right = page.right - kMargin;
    // rows + 1 horizontal lines bound the full rows, from the hour column to the right margin.
    for (int j = 0; j <= rows; ++j) surface.DrawLine({columns, kBodyTop + kRowHeight * j}, {right, kBodyTop + kRowHeight * j}, line);
}

void CWocheCtrl::DrawEntries(DrawSurface& surface, const PxRect& page, int index) {
    const WeekLayout& layout = layouts_[static_cast<std::size_t>(index)];
    const CTerminList& list = Entries();
    const int columns = page.left + kMargin + kHourColumn;
    const int columnWidth = ColumnWidth(page.Width());
    const int rows = (page.Height() - kBodyTop) / kRowHeight;
    HourMarks marks;
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const CWeekEntry& placed = layout.entries[i];
        // Rows are shifted by firstRow_. A visible row equal to rows, the part row below the last
        // whole one, is still drawn, and the page clip cuts whatever lies past the page.
        const int visibleRow = placed.row - firstRow_;
        if (visibleRow < 0 || visibleRow > rows || placed.listIndex >= list.GetSize()) continue;
        const CTermin& entry = list.GetAt(placed.listIndex);
        const int rowTop = kBodyTop + kRowHeight * visibleRow;
        const int left = columns + placed.weekday * columnWidth;
        // The box keeps 5 pixels from the column sides and 3 from the row lines: with a 98 pixel
        // column it is 88 by 18.
        const PxRect box = PxRect{left, rowTop, left + columnWidth, rowTop + kRowHeight}.Inflated(-5, -3);
        // Done entries get their own fill and text colour. Otherwise the group's colour fills the
        // box and the text takes a colour that contrasts with it. The selection fill applies only
        // on the shown page.
        std::uint32_t fill = entry.done ? week_colours::kDoneFill : CGruppenListe::Get().GetColor(entry.group);
        if (index == 1 && static_cast<int>(i) == selectedEntry_) fill = week_colours::kSelection;
        const std::uint32_t text = entry.done ? week_colours::kDoneText : ContrastTextColor(fill);
        surface.RoundRect(box, {4, 4}, SolidPen(DarkenColor(fill)), Colour(fill));
        const CDate day = layout.monday.PlusDays(placed.weekday);
        // Cut only where the box ends, and never inside a character.
        surface.DrawText(TitleWithAge(entry, day.GetYear()), box.Inflated(-5, 0),
                         WeekFont(kEntryPoints, entry.occurrenceCancelled),
                         Colour(text),
                         kTextSingleLine | kTextVCenter | kTextNoPrefix | kTextEndEllipsis);
        // marks decides from each entry whether an hour label is due at its row; a positive hour
        // draws one in the hour column.
        if (const int hour = marks.Next(entry); hour > 0) DrawHourMark(surface, page, hour, rowTop);
    }
    // When the selected cell holds no entry, the empty cell gets a frame instead. This happens
    // only on the shown page, and only when the row lies wholly in view.
    if (index != 1 || selectedEntry_ >= 0 || selectedWeekday_ < 0) return;
    const int visibleRow = selectedRow_ - firstRow_;
    if (visibleRow < 0 || visibleRow >= rows) return;
    const int left = columns + selectedWeekday_ * columnWidth;
    const int top = kBodyTop + kRowHeight * visibleRow;
    surface.FrameRect({left, top, left + columnWidth, top + kRowHeight}, SolidPen(week_colours::kSelection));
}

void CWocheCtrl::DrawHourMark(DrawSurface& surface, const PxRect& page, int hour, int rowTop) {
    const int left = page.left + kMargin;
    surface.DrawLine({left, rowTop}, {left + kHourColumn, rowTop}, SolidPen(week_colours::kGridLine));
    // Centres the digits in the row: a digit 16 pixels high gives (24 - 16) / 2 = 4.
    const int offset = std::max(0, (kRowHeight - surface.TextExtent("0", WeekFont(kGridPoints)).cy) / 2);
    const Rgb grey = Colour(week_colours::kGreyText);
    // The hour is right-aligned in a 28 pixel slot, and the minutes follow 2 pixels later in their
    // own slot.
    surface.DrawText(std::to_string(hour), {left, rowTop + offset, left + 28, rowTop + kRowHeight}, WeekFont(kGridPoints),
                     grey, kTextRight | kTextSingleLine | kTextNoPrefix);
    surface.DrawText("00", {left + 30, rowTop + offset, left + 58, rowTop + kRowHeight}, WeekFont(kMinutePoints), grey,
                     kTextSingleLine | kTextNoPrefix);
}

// ---- hit test, mouse, keys and scrolling

PxPoint CWocheCtrl::HitCell(int x, int y) const {
    const PxSize client = ClientSize();
    const PxRect body{kMargin, kBodyTop, client.cx - kMargin, client.cy};
    // Points in the hour column, in the margins or above the body hit no cell.
    if (!body.Contains({x, y}) || x < kMargin + kHourColumn) return {kNoSelection, kNoSelection};
    // The pixels right of the last whole column still belong to Sunday.
    const int weekday = std::min((x - kMargin - kHourColumn) / ColumnWidth(client.cx), 6);
    // The row counts from the top of the whole week, not of the view: y = 100 with firstRow_ 5
    // gives (100 - 52) / 24 + 5 = 7.
    return {weekday, (y - kBodyTop) / kRowHeight + firstRow_};
}

void CWocheCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Both buttons select first, so the context menu acts on the clicked cell.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        const PxPoint cell = HitCell(point.x(), point.y());
        SelectCell(cell.x, cell.y);
    }
    if (event->button() == Qt::RightButton) {
        // A right click never reaches the base class; a left click does, after selecting.
        if (contextMenuId_ != 0) emit contextMenuRequested(contextMenuId_, event->globalPosition().toPoint());
        return;
    }
    CScrollCtrl::mousePressEvent(event);
}

// A 400 pixel high view shows (400 - 52) / 24 = 14 whole rows.
int CWocheCtrl::VisibleRows() const { return std::max(0, (ClientSize().cy - kBodyTop) / kRowHeight); }

void CWocheCtrl::SetFirstVisibleRow(int row) {
    row = std::clamp(row, 0, maxFirstRow_);
    if (row == firstRow_) return;
    firstRow_ = row;
    if (QScrollBar* bar = VerticalScrollBar()) {
        // Blocks valueChanged, so that setting the bar does not call this method again.
        const QSignalBlocker blocker(bar);
        bar->setValue(row);
    }
    RequestRender();
}

void CWocheCtrl::UpdateScrollRange() {
    // Follows the rows of the shown week as well as the height, so that the
    // last row can always be reached.
    maxFirstRow_ = std::max(0, layouts_[1].rowCount - VisibleRows());
    // A smaller range pulls an out-of-range first row back in, without a render.
    firstRow_ = std::min(firstRow_, maxFirstRow_);
    if (QScrollBar* bar = VerticalScrollBar()) {
        const QSignalBlocker blocker(bar);
        bar->setRange(0, maxFirstRow_);
        bar->setValue(firstRow_);
    }
}

void CWocheCtrl::resizeEvent(QResizeEvent* event) {
    CScrollCtrl::resizeEvent(event);
    // A new height changes VisibleRows, and with it the scroll range.
    UpdateScrollRange();
}

void CWocheCtrl::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // Each wheel event moves one row, whatever the size of its delta.
    if (delta > 0) SetFirstVisibleRow(firstRow_ - 1);
    else if (delta < 0) SetFirstVisibleRow(firstRow_ + 1);
    event->accept();
}

void CWocheCtrl::MoveSelection(int weekdays, int rows) {
    int weekday = selectedWeekday_;
    int row = selectedRow_;
    // With nothing selected, any arrow key selects Monday in the first visible row, whatever its
    // direction.
    if (weekday < 0) {
        weekday = 0;
        row = firstRow_;
    } else {
        weekday = std::clamp(weekday + weekdays, 0, 6);
        // Weekdays stop at Monday and Sunday; rows stop at the week's last row, or at 0 for an
        // empty week.
        row = std::clamp(row + rows, 0, std::max(0, layouts_[1].rowCount - 1));
    }
    // Keep the chosen cell in sight.
    const int visible = std::max(1, VisibleRows());
    // With 14 rows in view from row 0, moving to row 14 scrolls the first row to 14 - 14 + 1 = 1.
    if (row < firstRow_) SetFirstVisibleRow(row);
    else if (row >= firstRow_ + visible) SetFirstVisibleRow(row - visible + 1);
    SelectCell(weekday, row);
}

void CWocheCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: MoveSelection(-1, 0); break;
        case Qt::Key_Right: MoveSelection(1, 0); break;
        case Qt::Key_Up: MoveSelection(0, -1); break;
        case Qt::Key_Down: MoveSelection(0, 1); break;
        // The page keys go through SetDate, so they clear the selection like any change of week.
        case Qt::Key_PageUp: SetDate(Monday(1).MinusDays(7)); break;
        case Qt::Key_PageDown: SetDate(Monday(1).PlusDays(7)); break;
        case Qt::Key_Return:
        // Enter opens the selected record's details, or asks for a new one when no record is
        // selected.
        case Qt::Key_Enter: emit commandRequested(GetSelectedTerminId() != 0 ? kDetailsCommand : kNewCommand); break;
        case Qt::Key_Delete:
            if (GetSelectedTerminId() != 0) emit commandRequested(kDeleteCommand);
            break;
        // Other keys go to the base class and are not accepted here.
        default: CScrollCtrl::keyPressEvent(event); return;
    }
    event->accept();
}

// ---- printing

void CWocheCtrl::PrintWeek(CPrintDoc& document, const PrintMargins& margins) {
    // Laid out afresh so that printing before the first paint, or right after
    // a change, prints the records as they are.
    ApplyPageShift();
    // Clearing the stamp makes LayOut lay out even when the cache looks unchanged.
    laidOutFrom_ = {};
    LayOut();
    // Only the shown week's layout is printed, together with the entry list it indexes.
    orvalo::PrintWeek(document, WeekPrintInput{Entries(), layouts_[1]}, margins);
}

}  // namespace orvalo
