/*
 * Draws the year calendar. Each page of the scrolling strip shows one year as a grid of months,
 * and each month as rows of day cells filled with the colour of the group of that day's entries.
 * YearGrid turns a page size into month and day rectangles, and a point back into a date, so
 * drawing and hit tests share one geometry. The shown year and a relayout flag decide when
 * PreparePages lays the years out again from the shared occurrence cache. A selection is either a
 * day or a month, whose name on the shown page acts as a button; the button rectangles, the month
 * font size and the day number inset are set only while a page is drawn.
 */
#include "gui/views/year_calendar_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <string>

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/month_layout.h"
#include "core/calendar/termin_cache.h"
#include "core/output/year_print.h"
#include "gui/platform/accessibility.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/deferred_errors.h"

namespace orvalo {
namespace {

constexpr const char* kFace = "Ms Shell Dlg 2";
constexpr int kTitlePoints = 16;
// Month font sizes, tried from the largest to the smallest.
constexpr int kMonthFontPoints[] = {10, 9, 8, 7};
constexpr int kNamePadding = 5;
constexpr PxSize kMarkCorner{3, 3};
constexpr int kCentredLine = kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix;

Rgb Colour(std::uint32_t packed) { return Rgb::FromColorRef(packed); }

// Rounds toward minus infinity: FloorDiv(-3, 10) is -1 where -3 / 10 would be 0, so points just
// left of or above the grid do not fall into the first month. b must be positive.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The largest size whose digits fit a day's row; the smallest when none does.
int MonthFontPoints(DrawSurface& surface, int dayHeight) {
    // A digit's height must stay below the day row's height: with rows of 14 pixels, the first
    // size whose digit is at most 13 pixels high wins.
    for (const int points : kMonthFontPoints)
        if (surface.TextExtent("0", FontSpec::Of(kFace, points)).cy < dayHeight) return points;
    return kMonthFontPoints[std::size(kMonthFontPoints) - 1];
}

}  // namespace

// ---- geometry

YearGrid::YearGrid(int pageWidth, int pageHeight) {
    // Sizes never go negative; on a page too small for the grid they are 0, and DateAt then finds
    // no date.
    monthWidth = std::max(0, pageWidth / kColumns);
    monthHeight = std::max(0, (pageHeight - kTitleHeight) / kRows);
    dayWidth = std::max(0, (monthWidth - 2 * kMonthInset) / 7);
    dayHeight = std::max(0, (monthHeight - 2 * kMonthInset) / kDayRows);
}

PxRect YearGrid::Month(int month) const {
    // Months are numbered from 0 and run left to right, then down; the inset keeps a gap between
    // neighbours.
    const int left = month % kColumns * monthWidth;
    const int top = kTitleHeight + month / kColumns * monthHeight;
    return {left + kMonthInset, top + kMonthInset, left + monthWidth - kMonthInset, top + monthHeight - kMonthInset};
}

PxRect YearGrid::Day(const PxRect& month, int column, int row) const {
    const int left = month.left + column * dayWidth;
    const int top = month.top + row * dayHeight;
    return {left, top, left + dayWidth, top + dayHeight};
}

CDate YearGrid::DateAt(int year, int x, int y) const {
    if (monthWidth <= 0 || monthHeight <= 0 || dayWidth <= 0 || dayHeight <= 0) return {};
    // Floor division: a point left of or above the months is in none.
    const int column = FloorDiv(x - kMonthInset, monthWidth);
    const int row = FloorDiv(y - kTitleHeight - kMonthInset, monthHeight);
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return {};
    const int month = row * kColumns + column;
    const PxRect box = Month(month);
    const int dayColumn = FloorDiv(x - box.left, dayWidth);
    const int dayRow = FloorDiv(y - box.top, dayHeight);
    // Day rows 0 and 1 hold the month name and the weekday abbreviations, so dates start at row 2.
    if (dayColumn < 0 || dayColumn > 6 || dayRow < 2 || dayRow >= kDayRows) return {};
    // The outer pixel of each cell belongs to no day.
    if (!Day(box, dayColumn, dayRow).Inflated(-1, -1).Contains({x, y})) return {};
    // This reverses the cell placement in DrawDays. With the 1st on weekday 2, row 2 column 3
    // gives 0 * 7 + 3 - 2 + 1 = 2, while column 0 gives -1, a blank cell rejected below.
    const int day = (dayRow - 2) * 7 + dayColumn - CDate(1, month + 1, year).DayOfWeek() + 1;
    if (day < 1 || day > CDate::DaysInMonth(month + 1, year)) return {};
    return CDate(day, month + 1, year);
}

// ---- state

CJahrKalCtrl::CJahrKalCtrl(QWidget* parent) : CScrollCtrl(parent), year_(ClampShownYear(CDate::Today().GetYear())) {
    // Screen readers hear of every new choice.
    connect(this, &CJahrKalCtrl::selectionChanged, this, [this] { AnnounceViewSelection(this); });
    setFocusPolicy(Qt::StrongFocus);
    // Tracking lets mouseMoveEvent switch the cursor over month names without a button held.
    setMouseTracking(true);
}

bool CJahrKalCtrl::ChangeYear(int year) {
    // The year is clamped first; a clamped year equal to the shown one counts as no change.
    year = ClampShownYear(year);
    if (year == year_) return false;
    year_ = year;
    // Only marks the layout stale; PreparePages rebuilds it before the next pages are drawn.
    relayout_ = true;
    return true;
}

void CJahrKalCtrl::SetYear(int year) {
    if (!ChangeYear(year)) return;
    RequestRender();
    // A new year changes what screen readers describe, even though the selection itself is the
    // same.
    emit selectionChanged();
}

void CJahrKalCtrl::RefreshData() {
    relayout_ = true;
    RequestRender();
}

void CJahrKalCtrl::Select(const CDate& date, int month) {
    // month is 1-based or kNoMonth; an unchanged pair sends no signal.
    if (date == selectedDate_ && month == selectedMonth_) return;
    selectedDate_ = date;
    selectedMonth_ = month;
    // Only the marks move, and only the shown year shows them where they can be clicked.
    RequestRenderCurrent();
    emit selectionChanged();
}

// ---- data and layout

void CJahrKalCtrl::ApplyPageShift() {
    const int shift = TakePageShift();
    // Called while the pages are being prepared: they are drawn for the new year anyway.
    if (shift != 0 && ChangeYear(year_ + shift)) emit selectionChanged();
}

void CJahrKalCtrl::LayoutFromCache(YearLayout& layout) const {
    // Fills the cache for the range YearsAround gives for the shown year.
    const YearRange range = YearsAround(year_);
    // Reading runs while a page is drawn: a file error is shown after the paint.
    const ScopedDeferredErrors deferred;
    CTerminCache& cache = CTerminCache::Get();
    cache.Fill(range.from, range.to, false);
    // Writes into the given layout, so printing can use its own without touching the drawn one.
    LayoutYears(cache.GetList(), year_, layout);
}

void CJahrKalCtrl::PreparePages() {
    ApplyPageShift();
    // Lays out again when marked stale or when the layout is of another year.
    if (!relayout_ && layout_.shownYear == year_) return;
    LayoutFromCache(layout_);
    relayout_ = false;
}

void CJahrKalCtrl::RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) {
    DrawYear(surface, {0, 0, pageWidth, pageHeight}, index);
}

// ---- drawing

void CJahrKalCtrl::DrawYear(DrawSurface& surface, const PxRect& page, int index) {
    const SurfaceStateGuard state(surface);
    surface.IntersectClip(page);
    // Everything below is drawn in page coordinates, with 0, 0 at the page's corner.
    surface.Translate(page.left, page.top);
    surface.FillRect({0, 0, page.Width(), page.Height()}, Colour(year_colours::kBackground));
    surface.DrawText(std::to_string(layout_.YearOfPage(index)), {0, 0, page.Width(), YearGrid::kTitleHeight},
                     FontSpec::Of(kFace, kTitlePoints), Colour(0), kCentredLine);
    surface.FrameRect({3, YearGrid::kTitleHeight, page.Width() - 3, page.Height()},
                      Pen{Colour(year_colours::kFrame)});
    const YearGrid grid(page.Width(), page.Height());
    // monthPoints_ and rightInset_ are kept for DrawMonth and DrawDays, which therefore draw with
    // the values of the page being drawn.
    monthPoints_ = MonthFontPoints(surface, grid.dayHeight);
    const int spare = grid.dayWidth - surface.TextExtent("00", FontSpec::Of(kFace, monthPoints_)).cx;
    // The inset is half the space left beside a two-digit number, or 3 when that half is 2 or
    // less: a 30 pixel cell with a 14 pixel "00" gives 8.
    rightInset_ = spare / 2 > 2 ? spare / 2 : 3;
    for (int month = 0; month < YearLayout::kMonths; ++month) DrawMonth(surface, grid, grid.Month(month), index, month);
}

void CJahrKalCtrl::DrawMonth(DrawSurface& surface, const YearGrid& grid, const PxRect& box, int index, int month) {
    const FontSpec font = FontSpec::Of(kFace, monthPoints_);
    const std::string name = CDate::MonthName(month);
    // Row 0 of the month holds its name, one day row high.
    const int nameBottom = box.top + grid.dayHeight;
    surface.DrawText(name, {box.left, box.top, box.right, nameBottom}, font, Colour(0), kCentredLine);
    // Only the shown page records buttons, because hit tests take the client area as that page;
    // until it is first drawn the rectangles are empty and HitMonthHeader finds none.
    if (index == 1) {
        // The name is the month's button: its text with a little room around it.
        const int width = surface.TextExtent(name, font).cx;
        const int left = box.left + (box.Width() - width) / 2;
        PxRect& button = monthNames_[static_cast<std::size_t>(month)];
        button = {left - kNamePadding, box.top, left + width + kNamePadding, nameBottom};
        // selectedMonth_ counts from 1, while the loop's month counts from 0.
        if (selectedMonth_ == month + 1)
            surface.RoundRect(button, kMarkCorner, Pen{Colour(year_colours::kSelection)}, std::nullopt);
    }
    for (int weekday = 0; weekday < 7; ++weekday)
        surface.DrawText(WeekdayAbbreviation(weekday), grid.Day(box, weekday, 1), font, Colour(0), kCentredLine);
    // The line sits on the last pixel of the weekday row, above the first row of days.
    const int y = box.top + 2 * grid.dayHeight - 1;
    surface.DrawLine({box.left, y}, {box.right, y}, Pen{Colour(year_colours::kWeekdayLine)});
    DrawDays(surface, grid, box, index, month + 1);
}

void CJahrKalCtrl::DrawDays(DrawSurface& surface, const YearGrid& grid, const PxRect& box, int index, int month) {
    const FontSpec font = FontSpec::Of(kFace, monthPoints_);
    const int year = layout_.YearOfPage(index);
    const int firstWeekday = CDate(1, month, year).DayOfWeek();
    const CDate today = CDate::Today();
    const CGruppenListe& groups = CGruppenListe::Get();
    for (int day = 1; day <= CDate::DaysInMonth(month, year); ++day) {
        // Cells count from the month's first weekday: column cell % 7 and row 2 + cell / 7, the
        // numbering DateAt reverses.
        const int cell = firstWeekday + day - 1;
        const PxRect d = grid.Day(box, cell % 7, 2 + cell / 7);
        const YearDay& entry = layout_.Day(index, month, day);
        const std::uint32_t fill = entry.group >= 0 ? groups.GetColor(entry.group) : year_colours::kBackground;
        // Only days with a group get a fill, inset from the cell; the others show the page
        // background.
        if (entry.group >= 0) surface.FillRect(d.Inflated(-4, -3), Colour(fill));
        const CDate date(day, month, year);
        const PxRect mark = d.Inflated(-2, -1);
        // Today's mark wins over the selection mark, so a selected today shows only the today
        // mark.
        if (date == today) surface.RoundRect(mark, kMarkCorner, Pen{Colour(year_colours::kToday)}, std::nullopt);
        else if (date == selectedDate_)
            surface.RoundRect(mark, kMarkCorner, Pen{Colour(year_colours::kSelection)}, std::nullopt);
        // The number is right-aligned, kept rightInset_ from the cell's right edge, and coloured
        // from the day's entry and fill.
        surface.DrawText(std::to_string(day), {d.left, d.top, d.right - rightInset_, d.bottom}, font,
                         Colour(YearDayNumberColour(entry, fill)),
                         kTextRight | kTextVCenter | kTextSingleLine | kTextNoPrefix);
    }
}

// ---- hit tests

int CJahrKalCtrl::HitMonthHeader(int x, int y) const {
    for (int month = 0; month < YearLayout::kMonths; ++month) {
        const PxRect& button = monthNames_[static_cast<std::size_t>(month)];
        // Returns a 1-based month, using the rectangles from the last drawing of the shown page.
        if (!button.IsEmpty() && button.Contains({x, y})) return month + 1;
    }
    return kNoMonth;
}

CDate CJahrKalCtrl::HitDate(int x, int y) const {
    const PxSize client = ClientSize();
    // Builds the grid from the client size, taking the shown page as filling the client area, and
    // dates the hit in the shown year.
    return YearGrid(client.cx, client.cy).DateAt(year_, x, y);
}

// ---- mouse and keys

void CJahrKalCtrl::SelectAt(QPoint point) {
    const int month = HitMonthHeader(point.x(), point.y());
    // A month button wins over a day; a click on neither clears both the date and the month.
    Select(month == kNoMonth ? HitDate(point.x(), point.y()) : CDate{}, month);
}

void CJahrKalCtrl::mousePressEvent(QMouseEvent* event) {
    // Other buttons neither select nor reach the base class.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    SelectAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        if (contextMenuId_ != 0) emit contextMenuRequested(contextMenuId_, event->globalPosition().toPoint());
        return;
    }
    CScrollCtrl::mousePressEvent(event);
}

void CJahrKalCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // The hand shows only while no button is held over a month name.
    if (event->buttons() == Qt::NoButton && HitMonthHeader(point.x(), point.y()) != kNoMonth)
        setCursor(LoadCursorResource(kHandCursor));
    else unsetCursor();
    CScrollCtrl::mouseMoveEvent(event);
}

void CJahrKalCtrl::MoveSelectedDate(int days) {
    // The first key selects a day to start from: the 1st of a selected month, else today in its year.
    CDate date;
    if (!selectedDate_.IsEmpty()) date = selectedDate_.PlusDays(days);
    else if (selectedMonth_ != kNoMonth) date = CDate(1, selectedMonth_, year_);
    else date = CDate::Today().GetYear() == year_ ? CDate::Today() : CDate(1, 1, year_);
    // A date whose year falls outside the allowed range is ignored, so the keys stop at the
    // range's edges.
    if (date.IsEmpty() || ClampShownYear(date.GetYear()) != date.GetYear()) return;
    // Crossing a year end first switches the year, then selects: December 31 plus 1 shows the next
    // year with January 1 chosen.
    SetYear(date.GetYear());
    Select(date, kNoMonth);
}

void CJahrKalCtrl::MoveYear(int years) {
    const int year = ClampShownYear(year_ + years);
    if (year == year_) return;
    CDate date = selectedDate_;
    // The selected day and month are kept, and only the year moves with the page.
    if (!date.IsEmpty()) date = CDate(date.GetDay(), date.GetMonth(), date.GetYear() + year - year_);
    SetYear(year);
    // The month selection is kept as it is.
    Select(date, selectedMonth_);
}

void CJahrKalCtrl::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: MoveSelectedDate(-1); break;
        case Qt::Key_Right: MoveSelectedDate(1); break;
        case Qt::Key_Up: MoveSelectedDate(-7); break;
        case Qt::Key_Down: MoveSelectedDate(7); break;
        case Qt::Key_PageUp: MoveYear(-1); break;
        case Qt::Key_PageDown: MoveYear(1); break;
        // Enter opens the selection as a double click does.
        case Qt::Key_Return:
        case Qt::Key_Enter: emit doubleClicked(); break;
        // Other keys go to the base class and are not accepted here.
        default: CScrollCtrl::keyPressEvent(event); return;
    }
    event->accept();
}

// ---- printing

void CJahrKalCtrl::PrintYear(CPrintDoc& document, const PrintMargins& margins) {
    // Laid out afresh so that printing before the first paint, or right
    // after a change, prints the days as the cache holds them.
    ApplyPageShift();
    // A separate layout leaves the drawn one, and its relayout flag, as they are.
    YearLayout printed;
    LayoutFromCache(printed);
    orvalo::PrintYear(document, printed, margins);
}

}  // namespace orvalo
