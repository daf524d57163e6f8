/*
 * Shows a month of appointments as sliding CScrollCtrl pages: layout_.months holds the shown month
 * at index 1 and its neighbours at 0 and 2, and shown_ is set to the 1st of a month by the
 * constructor and SetDate. PreparePages applies a finished slide, lays the three months out from
 * CTerminCache unless only the selection moved, and turns a pending record into a selected slot.
 * Drawing fills in each item's hit rectangle, which HitItem later reads for page 1, while HitDate
 * and HitMore rebuild MonthGrid from the client size. Clicks and keys change selectedItem_ and
 * selectedDate_ and emit selectionChanged, commandRequested or contextMenuRequested; PrintMonth
 * prints from a layout of its own.
 */
#include "gui/views/month_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <string>

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "core/output/month_print.h"
#include "gui/dialogs/termin_list_dlg.h"
#include "gui/platform/accessibility.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/deferred_errors.h"

namespace orvalo {
namespace {

constexpr const char* kFace = "Ms Shell Dlg 2";
// Ids sent through commandRequested: delete and details for a selected entry, new when none is
// selected.
constexpr int kDeleteCommand = 32791;
constexpr int kDetailsCommand = 32852;
constexpr int kNewCommand = 32771;
// Frame indexes in the symbols_ strip.
constexpr int kMoreSymbol = 0;
constexpr int kDoneSymbol = 2;
constexpr int kDoneSpace = 15;  // the text gives way to the done symbol

Rgb Colour(std::uint32_t packed) { return Rgb::FromColorRef(packed); }

FontSpec MonthFont(int points, bool struckOut = false) {
    FontSpec font = FontSpec::Of(kFace, points);
    font.strikeout = struckOut;
    return font;
}

// Rounds down rather than toward zero for b > 0: FloorDiv(-1, 30) = -((1 + 29) / 30) = -1, where
// -1 / 30 gives 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// ---- geometry

MonthGrid::MonthGrid(int pageWidth, int pageHeight) {
    // The grid spans from kLeft, kTop to 5 pixels inside the page, and the cell sizes clamp at 0
    // for tiny pages.
    grid = {kLeft, kTop, pageWidth - 5, pageHeight - 5};
    cellHeight = std::max(0, (grid.Height() - kHeaderHeight) / MonthLayout::kRows);
    cellWidth = std::max(0, grid.Width() / MonthLayout::kColumns);
    // Right and bottom are pulled in to a whole number of cells; a 703-pixel width over seven
    // columns gives cells of 100 and a right edge 700 past the left, and the leftover pixels stay
    // blank.
    grid.right = grid.left + MonthLayout::kColumns * cellWidth;
    grid.bottom = grid.top + MonthLayout::kRows * cellHeight + kHeaderHeight;
}

PxRect MonthGrid::Cell(int cell) const {
    // Cells are numbered row by row below the header band, and CellAt is the inverse.
    const int left = grid.left + cell % MonthLayout::kColumns * cellWidth;
    const int top = grid.top + kHeaderHeight + cell / MonthLayout::kColumns * cellHeight;
    return {left, top, left + cellWidth, top + cellHeight};
}

int MonthGrid::CellAt(int x, int y) const {
    // Zero-sized cells, as on a tiny page, match no point.
    if (cellWidth <= 0 || cellHeight <= 0) return -1;
    // Floor division: a point left of or above the grid is in no cell.
    const int column = FloorDiv(x - grid.left, cellWidth);
    const int row = FloorDiv(y - grid.top - kHeaderHeight, cellHeight);
    if (column < 0 || column >= MonthLayout::kColumns || row < 0 || row >= MonthLayout::kRows) return -1;
    return row * MonthLayout::kColumns + column;
}

// ---- state

CMonthCtrl::CMonthCtrl(QWidget* parent) : CScrollCtrl(parent) {
    // Screen readers hear of every new choice.
    connect(this, &CMonthCtrl::selectionChanged, this, [this] { AnnounceViewSelection(this); });
    const CDate today = CDate::Today();
    // The control starts on the 1st of the current month.
    shown_ = CDate(1, today.GetMonth(), today.GetYear());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void CMonthCtrl::SetDate(const CDate& date) {
    // An empty date is ignored; any other date shows its month from the 1st.
    if (date.IsEmpty()) return;
    ShowMonth(CDate(1, date.GetMonth(), date.GetYear()));
}

bool CMonthCtrl::ChangeMonth(const CDate& month) {
    // Returns false and changes nothing for the month already shown; callers emit selectionChanged
    // themselves when it returns true.
    if (month == shown_) return false;
    shown_ = month;
    // The picks and the selected slot belong to the month that was shown.
    picked_.fill(0);
    selectedItem_ = kNoSelection;
    // selectedDate_ is kept here, and the next PreparePages must lay out the new month.
    skipLayout_ = false;
    return true;
}

void CMonthCtrl::ShowMonth(const CDate& month) {
    if (!ChangeMonth(month)) return;
    RequestRender();
    emit selectionChanged();
}

void CMonthCtrl::RefreshData() {
    // Clearing skipLayout_ makes the next PreparePages read the cache again.
    skipLayout_ = false;
    RequestRender();
}

void CMonthCtrl::Select(int item, const CDate& date) {
    // Selecting the same slot and date again neither redraws nor signals.
    if (item == selectedItem_ && date == selectedDate_) return;
    selectedItem_ = item;
    selectedDate_ = date;
    // Only the marks move: the pages are drawn again from the same arrangement.
    skipLayout_ = true;
    RequestRender();
    emit selectionChanged();
}

std::int64_t CMonthCtrl::GetSelectedTerminId() const {
    // -1 for no slot; otherwise the record id of that slot on page 1, the shown month.
    if (selectedItem_ < 0 || selectedItem_ >= MonthLayout::kSlots) return -1;
    return layout_.Slot(1, selectedItem_).recordId;
}

void CMonthCtrl::PickRecord(const CDate& day, std::uint32_t recordId) {
    // Only days of the shown month are taken; picked_ holds one record id per day, 0 for none, and
    // is passed to LayoutMonths.
    if (day.IsEmpty() || day.GetMonth() != shown_.GetMonth() || day.GetYear() != shown_.GetYear()) return;
    picked_[static_cast<std::size_t>(day.GetDay() - 1)] = recordId;
    // The picked record becomes the selected slot once the next layout shows where it landed.
    pendingSelection_ = recordId;
    RefreshData();
}

// ---- data and layout

void CMonthCtrl::ApplyPageShift() {
    const int shift = TakePageShift();
    if (shift == 0) return;
    CDate month = shown_;
    // The shift counts months, and a changed month drops its picks and selection through
    // ChangeMonth.
    month.AddMonths(shift, 0);
    // Called while the pages are being prepared: they are drawn for the new month anyway.
    if (ChangeMonth(month)) emit selectionChanged();
}

void CMonthCtrl::LayoutFromCache(MonthLayout& layout) const {
    // The cache is filled for the range around shown_ before the three months are laid out with
    // the picks and the group list.
    const MonthRange range = MonthsAround(shown_);
    // Reading runs while a page is drawn: a file error is shown after the paint.
    const ScopedDeferredErrors deferred;
    CTerminCache& cache = CTerminCache::Get();
    cache.Fill(range.from, range.to, false);
    LayoutMonths(cache.GetList(), shown_, picked_, CGruppenListe::Get(), layout);
}

void CMonthCtrl::PreparePages() {
    ApplyPageShift();
    // A selection change keeps the arrangement, unless there is none for the shown month yet.
    if (!skipLayout_ || layout_.months[1] != shown_) LayoutFromCache(layout_);
    // Reset on every pass, so only a Select right before this pass skips the layout.
    skipLayout_ = false;
    // The pending record is looked up among page 1's slots and the first match becomes the
    // selection; the request is dropped even when the record is not found.
    if (pendingSelection_ >= 0) {
        for (int slot = 0; slot < MonthLayout::kSlots; ++slot)
            if (layout_.Slot(1, slot).recordId == pendingSelection_) {
                selectedItem_ = slot;
                emit selectionChanged();
                break;
            }
        pendingSelection_ = -1;
    }
}

void CMonthCtrl::RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) {
    // The pictures follow the surface's device pixel ratio, so a change of ratio reloads them.
    LoadPictures(surface.DevicePixelRatio());
    DrawMonth(surface, {0, 0, pageWidth, pageHeight}, index);
}

void CMonthCtrl::LoadPictures(double ratio) {
    // Loaded once per ratio; the season strip has 48-pixel frames and the symbol strip 16-pixel
    // ones.
    if (picturesRatio_ == ratio && !seasons_.IsNull()) return;
    picturesRatio_ = ratio;
    seasons_ = ImageStrip(LoadBitmapResource(kSeasonPicturesBitmap, ratio), 48);
    symbols_ = ImageStrip(LoadBitmapResource(kMonthSymbolsBitmap, ratio), 16);
}

// ---- drawing

void CMonthCtrl::DrawMonth(DrawSurface& surface, const PxRect& page, int index) {
    const SurfaceStateGuard state(surface);
    surface.IntersectClip(page);
    // Each page draws the month the layout holds for its index, not shown_ directly.
    const CDate& month = layout_.months[static_cast<std::size_t>(index)];
    surface.FillRect(page, Colour(month_colours::kBackground));
    const int season = SeasonOf(month.GetMonth());
    const Rgb seasonColour = Colour(SeasonColour(season));
    // A 10-pixel band in the season's colour runs down the left edge under the season picture; the
    // title starts 60 pixels in.
    surface.FillRect({page.left + 5, page.top + 10, page.left + 15, page.bottom - 5}, seasonColour);
    surface.DrawImage(seasons_, season, {page.left, page.top + 5});
    surface.DrawText(MonthTitle(month), {page.left + 60, page.top + 5, page.right, page.bottom}, MonthFont(16),
                     Colour(0), kTextSingleLine | kTextNoPrefix);
    // Built from the page size; hit tests build it from ClientSize, so they line up with page 1
    // when a page is the size of the client.
    const MonthGrid grid(page.Width(), page.Height());
    DrawGrid(surface, grid, seasonColour);
    DrawDays(surface, grid, index);
    DrawItems(surface, grid, index);
}

void CMonthCtrl::DrawGrid(DrawSurface& surface, const MonthGrid& grid, Rgb season) {
    const PxRect& g = grid.grid;
    // The weekday band starts 29 pixels right of the grid's left edge, and the first column's line
    // starts 16 pixels lower.
    surface.FillRect({g.left + 29, g.top - 3, g.right + 1, g.top + 17}, Colour(month_colours::kHeaderBand));
    const Pen pen{season};
    for (int k = 0; k < MonthLayout::kColumns; ++k) {
        const int x = g.left + k * grid.cellWidth;
        surface.DrawText(WeekdayAbbreviation(k), {x, g.top, x + grid.cellWidth, g.top + MonthGrid::kHeaderHeight},
                         MonthFont(10), Colour(0), kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix);
        surface.DrawLine({x, k == 0 ? g.top + 16 : g.top}, {x, g.bottom}, pen);
    }
    surface.DrawLine({g.right, g.top}, {g.right, g.bottom}, pen);
    // kRows + 1 lines, so the bottom of the last row is closed.
    for (int row = 0; row <= MonthLayout::kRows; ++row) {
        const int y = g.top + MonthGrid::kHeaderHeight + row * grid.cellHeight;
        surface.DrawLine({g.left, y}, {g.right, y}, pen);
    }
}

void CMonthCtrl::DrawDays(DrawSurface& surface, const MonthGrid& grid, int index) {
    const CDate& month = layout_.months[static_cast<std::size_t>(index)];
    // Names are indexed by day number; an empty name means no holiday.
    const auto holidays = HolidayNamesOfMonth(month.GetMonth(), month.GetYear());
    const CDate today = CDate::Today();
    const int ch = grid.cellHeight;
    for (int day = 1; day <= month.DaysInMonth(); ++day) {
        const CDate date(day, month.GetMonth(), month.GetYear());
        const PxRect cell = grid.Cell(layout_.CellOfDay(index, day));
        const int x = cell.right;
        const int y = cell.top;
        // The number box sits in the cell's top-right corner, 27 pixels wide and reaching down to
        // a quarter of the cell height: a 100-pixel cell gives y+2..y+25.
        const PxRect box{x - 30, y + 2, x - 3, y + ch / 4};
        const std::string& holiday = holidays[static_cast<std::size_t>(day)];
        Rgb number = Colour(0);
        // A holiday fills the box, writes its name in the space to the left of it, cut with an
        // ellipsis, and colours the number.
        if (!holiday.empty()) {
            surface.FillRect(box, Colour(month_colours::kHolidayBox));
            surface.DrawText(holiday, {x - grid.cellWidth + 5, y + 2, x - 32, y + ch / 4}, MonthFont(7),
                             Colour(month_colours::kHolidayText),
                             kTextSingleLine | kTextVCenter | kTextEndEllipsis | kTextNoPrefix);
            number = Colour(month_colours::kHolidayText);
        }
        // Today overrides the holiday box with its own fill and a white number.
        if (date == today) {
            surface.FillRect(box, Colour(month_colours::kToday));
            number = Rgb(255, 255, 255);
        }
        // The selected date is framed over the whole cell, 2 pixels thick, on any page that draws
        // that date.
        if (date == selectedDate_)
            surface.FrameRect({x - grid.cellWidth, y, x + 1, y + ch + 1}, Pen{Colour(month_colours::kSelectedDate), 2});
        surface.DrawText(std::to_string(day), box, MonthFont(10), number,
                         kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix);
    }
}

void CMonthCtrl::DrawItems(DrawSurface& surface, const MonthGrid& grid, int index) {
    const int itemHeight = grid.cellHeight / 4;
    for (int slot = 0; slot < MonthLayout::kSlots; ++slot) {
        CMonthItem& item = layout_.items[static_cast<std::size_t>(index)][static_cast<std::size_t>(slot)];
        if (item.IsEmpty()) continue;
        // Slots are numbered kLines per cell, so slot / kLines is the cell and slot % kLines the
        // line.
        const PxRect cell = grid.Cell(slot / MonthLayout::kLines);
        const int line = slot % MonthLayout::kLines;
        PxRect outer{cell.left, cell.top + itemHeight * (line + 1), cell.right, cell.top + itemHeight * (line + 2)};
        // A slot flagged more leaves kMoreSquare pixels free for the more symbol.
        if (item.more) outer.right -= MonthGrid::kMoreSquare;
        const PxRect box = outer.Inflated(-3, -2);
        // Pages are drawn at the page's origin, so the box is the page-relative hit rectangle.
        item.hitLeft = box.left;
        item.hitTop = box.top;
        item.hitRight = box.right;
        item.hitBottom = box.bottom;
        // Only page 1 shows the selection; the neighbour pages draw each item in its own fill.
        const bool selected = index == 1 && slot == selectedItem_;
        Rgb text = Colour(item.text);
        if (selected) {
            surface.FillRect(box, Colour(month_colours::kSelectedItem));
            surface.FrameRect(box, Pen{Colour(0), 1, PenStyle::Dotted});
            text = Colour(0);
        } else {
            surface.FillRect(box, Colour(item.fill));
        }
        // A done item's text ends kDoneSpace pixels early to make room for the done symbol.
        const PxRect textBox{box.left + 5, box.top, box.right - (item.done ? kDoneSpace : 0), box.bottom};
        // Each line names its own font: a struck-out line leaves the next ones as they are.
        surface.DrawText(item.title, textBox, MonthFont(8, item.cancelled), text,
                         kTextSingleLine | kTextVCenter | kTextNoPrefix);
        if (item.done)
            surface.DrawImage(symbols_, kDoneSymbol, {box.right - kDoneSpace - 2, box.top + (box.Height() - 18) / 2});
        // The more symbol is drawn against the cell's right edge, in the space kept free above.
        if (item.more) surface.DrawImage(symbols_, kMoreSymbol, {cell.right - 19, outer.top + 2});
    }
}

// ---- hit tests

int CMonthCtrl::HitItem(int x, int y) const {
    // Reads the hit rectangles stored by the last draw of page 1; the first non-empty slot
    // containing the point wins, else -1.
    for (int slot = 0; slot < MonthLayout::kSlots; ++slot) {
        const CMonthItem& item = layout_.Slot(1, slot);
        if (!item.IsEmpty() && item.HitContains(x, y)) return slot;
    }
    return -1;
}

CDate CMonthCtrl::HitDate(int x, int y) const {
    const PxSize client = ClientSize();
    const int cell = MonthGrid(client.cx, client.cy).CellAt(x, y);
    if (cell < 0) return {};
    // Cells before the 1st belong to no day: with firstWeekday 3, cell 3 is day 1 and cell 2 gives
    // day 0, so an empty date.
    const int day = cell - layout_.firstWeekday[1] + 1;
    if (day < 1 || day > shown_.DaysInMonth()) return {};
    return CDate(day, shown_.GetMonth(), shown_.GetYear());
}

CDate CMonthCtrl::HitMore(int x, int y) const {
    const CDate day = HitDate(x, y);
    if (day.IsEmpty()) return {};
    const int cell = layout_.CellOfDay(1, day.GetDay());
    // Only the last line of a day's cell carries the more flag checked here, and the click must
    // then fall in the kMoreSquare corner at the cell's bottom right.
    if (!layout_.Slot(1, cell * MonthLayout::kLines + MonthLayout::kLines - 1).more) return {};
    const PxSize client = ClientSize();
    const PxRect cellRect = MonthGrid(client.cx, client.cy).Cell(cell);
    const PxRect square{cellRect.right - MonthGrid::kMoreSquare, cellRect.bottom - MonthGrid::kMoreSquare,
                        cellRect.right, cellRect.bottom};
    return square.Contains({x, y}) ? day : CDate{};
}

QRect CMonthCtrl::DayListRect(const CDate& day) const {
    const PxSize client = ClientSize();
    const MonthGrid grid(client.cx, client.cy);
    int cell = layout_.CellOfDay(1, day.GetDay());
    // The list covers two cells down from the day's cell; a day in the last row starts one row
    // higher, so the list stays on the grid.
    if (cell / MonthLayout::kColumns == MonthLayout::kRows - 1) cell -= MonthLayout::kColumns;
    const PxRect top = grid.Cell(cell);
    // Mapped to screen coordinates for the list that ChooseFromDayList shows.
    const QPoint origin = mapToGlobal(QPoint(top.left, top.top));
    return {origin, QSize(top.Width(), 2 * top.Height())};
}

// ---- mouse and keys

void CMonthCtrl::SelectAt(QPoint point) { Select(HitItem(point.x(), point.y()), HitDate(point.x(), point.y())); }

void CMonthCtrl::OpenDayList(const CDate& day) {
    const std::int64_t chosen = ChooseFromDayList(day, DayListRect(day), this);
    // Only a positive id picks a record; PickRecord then stores it for the day and asks for its
    // selection.
    if (chosen > 0) PickRecord(day, static_cast<std::uint32_t>(chosen));
}

void CMonthCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Only the left and right buttons act; other presses are dropped without reaching the base.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    // The selection moves first, so a context menu or day list acts on what was clicked.
    SelectAt(point);
    if (event->button() == Qt::RightButton) {
        // A right press ends here, with a menu only when contextMenuId_ is set.
        if (contextMenuId_ != 0) emit contextMenuRequested(contextMenuId_, event->globalPosition().toPoint());
        return;
    }
    const CDate more = HitMore(point.x(), point.y());
    // A left press on the more square opens the day's list in place of a slide; SelectAt has just
    // set selectedDate_ to that day.
    if (!more.IsEmpty() && !selectedDate_.IsEmpty()) {
        OpenDayList(selectedDate_);
        return;
    }
    CScrollCtrl::mousePressEvent(event);
}

void CMonthCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // The hand cursor shows over an item only while no button is held.
    if (event->buttons() == Qt::NoButton && HitItem(point.x(), point.y()) >= 0) setCursor(LoadCursorResource(kHandCursor));
    else unsetCursor();
    CScrollCtrl::mouseMoveEvent(event);
}

void CMonthCtrl::MoveSelectedDate(int days) {
    // With no selected date, the first key starts at today, or at the 1st of the shown month when
    // today lies elsewhere, without moving.
    CDate date = selectedDate_.IsEmpty() ? CDate::Today() : selectedDate_.PlusDays(days);
    if (selectedDate_.IsEmpty() && (date.GetMonth() != shown_.GetMonth() || date.GetYear() != shown_.GetYear()))
        date = shown_;
    // SetDate comes first because a month change clears the slot; Select then sets the date with
    // no slot.
    SetDate(date);
    Select(kNoSelection, date);
}

void CMonthCtrl::MoveMonth(int months) {
    CDate month = shown_;
    // The selected date moves by the same number of months, and ShowMonth runs before Select, so
    // ChangeMonth's reset comes before the new selection.
    month.AddMonths(months, 0);
    CDate date = selectedDate_;
    if (!date.IsEmpty()) {
        date.AddMonths(months, 0);
        date = CDate(date.GetDay(), date.GetMonth(), date.GetYear());
    }
    ShowMonth(month);
    Select(kNoSelection, date);
}

void CMonthCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: MoveSelectedDate(-1); break;
        case Qt::Key_Right: MoveSelectedDate(1); break;
        case Qt::Key_Up: MoveSelectedDate(-7); break;
        case Qt::Key_Down: MoveSelectedDate(7); break;
        case Qt::Key_PageUp: MoveMonth(-1); break;
        case Qt::Key_PageDown: MoveMonth(1); break;
        case Qt::Key_Return:
        // Enter asks for the selected entry's details, or for a new entry when no slot holding a
        // record is selected.
        case Qt::Key_Enter: emit commandRequested(GetSelectedTerminId() >= 0 ? kDetailsCommand : kNewCommand); break;
        case Qt::Key_Delete:
            // Delete is requested only for a selected entry.
            if (GetSelectedTerminId() >= 0) emit commandRequested(kDeleteCommand);
            break;
        // Other keys go to the base and are not accepted here.
        default: CScrollCtrl::keyPressEvent(event); return;
    }
    event->accept();
}

// ---- printing

void CMonthCtrl::PrintMonth(CPrintDoc& document, const PrintMargins& margins) {
    // Laid out afresh so that printing before the first paint, or right
    // after a change, prints the entries as the cache holds them.
    ApplyPageShift();
    // A separate layout leaves layout_ and its hit rectangles untouched, and the shift applied
    // above makes the printed month the one shown after a slide.
    MonthLayout printed;
    LayoutFromCache(printed);
    // Qualified to reach the printing function in orvalo rather than this member.
    orvalo::PrintMonth(document, printed, margins);
}

}  // namespace orvalo
