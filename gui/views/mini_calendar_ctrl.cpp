/*
 * Shows a small calendar as sliding CScrollCtrl pages: page 1 is the shown month (day mode) or
 * year (month mode), and pages 0 and 2 are its neighbours. PreparePages first applies a finished
 * slide's page shift to shown_, then, in day mode, loads the day colours into colours_ once per
 * month. RenderPage draws each page, but only page 1 stores the title, day and month rectangles
 * that HitTest and the mouse handler read later, so hit tests answer for what was last drawn.
 * Clicks and arrow keys change pickedDay_ or pickedMonth_, record the kind in pickKind_ and emit
 * picked.
 */
#include "gui/views/mini_calendar_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"
#include "core/util/cp1252.h"
#include "core/util/string_table.h"
#include "gui/platform/accessibility.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/deferred_errors.h"

namespace orvalo {
namespace {

constexpr const char* kFace = "Ms Shell Dlg 2";
constexpr int kFontPoints = 9;
// String-table id that DrawFooter passes to FormatText together with today's formatted date.
constexpr int kTodayText = 1091;  // "Heute: %s"

// The page's geometry in pixels, relative to the page.
constexpr int kTitleTop = 10;
constexpr int kTitleBottom = 25;
// Day columns start here; the strip to the left holds the week numbers, drawn at 2..21.
constexpr int kGridLeft = 26;
constexpr int kHeaderTop = 32;
// Rows start here, one every kCellHeight pixels, so row 1 spans 62..77; the band from kHeaderTop
// down to this line holds the weekday initials.
constexpr int kGridTop = 47;
constexpr int kCellWidth = 24;
constexpr int kCellHeight = 15;
constexpr int kFooterTop = 138;
constexpr int kFooterBottom = 153;
// Width of one frame in the arrow strip; frame 0 is drawn at the left and frame 1 at the right.
constexpr int kArrowWidth = 6;

const Rgb kBlack(0, 0, 0);
const Rgb kBackground = Rgb::FromColorRef(MiniCalendarColours::kBackground);
const Rgb kFrame(160, 160, 160);
const Rgb kHeaderLine(245, 245, 245);
const Rgb kHolidayText(160, 0, 0);
// Frames today's day, the current month in month mode and the sample box in the footer.
const Rgb kTodayMark(192, 0, 0);
// Frames the picked day or month; in day mode it is drawn after the today frame, so it covers that
// frame when both fall on one day.
const Rgb kPickMark(0, 102, 204);

// The calendar moves between these months (its neighbours may lie beyond).
const CDate kFirstShown(1, 1, 1800);
const CDate kLastShown(31, 12, 2100);

FontSpec CalendarFont() { return FontSpec::Of(kFace, kFontPoints); }

// The 1st of the month `months` away from the date's month. Built by day
// numbers: beside December 2100 lies a month that CDate::Set refuses.
CDate MonthAway(const CDate& date, int months) {
    // Starting from the 1st, the day never has to fit the target month; AddMonths takes months
    // first and years second, as ApplyPageShift uses it.
    CDate first = CDate::FromDayNumber(CDate::DayNumberOf(1, date.GetMonth(), date.GetYear()));
    first.AddMonths(months, 0);
    return first;
}

bool SameMonth(const CDate& a, const CDate& b) {
    // Empty dates match nothing, so a cleared loaded_ or an unset pick never counts as the same
    // month.
    return !a.IsEmpty() && !b.IsEmpty() && a.GetMonth() == b.GetMonth() && a.GetYear() == b.GetYear();
}

// Both bounds are inclusive, and an empty date is never shown.
bool MayBeShown(const CDate& date) { return !date.IsEmpty() && date >= kFirstShown && date <= kLastShown; }

// Which days of the month are public holidays, by day 1..31.
std::array<bool, 32> HolidaysOf(const CDate& month) {
    // Indexed by the day number itself, so entry 0 stays false and day 31 needs 32 entries.
    std::array<bool, 32> holidays{};
    CFeiertage& catalogue = CFeiertage::Get();
    // The shared catalogue is recomputed for the month's year, then every entry is read and only
    // those in this month are kept.
    catalogue.ComputeYear(month.GetYear());
    for (int position = 0; position < catalogue.GetCount(); ++position) {
        const CDate day = catalogue.GetDate(position);
        if (SameMonth(day, month)) holidays[static_cast<std::size_t>(day.GetDay())] = true;
    }
    return holidays;
}

PxRect DayCell(const PxRect& page, MonthGridCell cell) {
    // Example: column 2, row 1 gives 74..98 across and 62..77 down, relative to the page's origin.
    const int left = page.left + kGridLeft + kCellWidth * cell.column;
    const int top = page.top + kGridTop + kCellHeight * cell.row;
    return {left, top, left + kCellWidth, top + kCellHeight};
}

}  // namespace

// The shown date starts as today, in day mode.
CKalenderCtrl::CKalenderCtrl(QWidget* parent) : CScrollCtrl(parent), shown_(CDate::Today()) {
    // Screen readers hear of every new choice.
    connect(this, &CKalenderCtrl::picked, this, [this] { AnnounceViewSelection(this); });
    SetSlideStep(kSlidePixels);
    setFocusPolicy(Qt::StrongFocus);
}

void CKalenderCtrl::SetDate(const CDate& date) {
    // An empty or out-of-range date keeps the shown month, but day mode is entered and a redraw
    // requested either way; the colours reload later through LoadIfNeeded.
    if (MayBeShown(date)) shown_ = date;
    mode_ = kDayMode;
    RequestRender();
}

void CKalenderCtrl::SetYearMode(int year) {
    const CDate first(1, 1, year);
    // Only the 1st of January of a year in range is taken; otherwise the shown date stays, yet
    // month mode is still entered.
    if (MayBeShown(first) && first.GetYear() == year) shown_ = first;
    mode_ = kMonthMode;
    RequestRender();
}

void CKalenderCtrl::RefreshData() {
    // An empty loaded_ never matches SameMonth, so the next PreparePages reloads the colours.
    loaded_.Clear();
    RequestRender();
}

PxRect CKalenderCtrl::DayRect(int day) const {
    // Outside 1..31 a default rectangle is returned; days past the month's end hold the default
    // that DrawDaysOfMonth set.
    return day >= 1 && day <= 31 ? dayRects_[static_cast<std::size_t>(day - 1)] : PxRect{};
}

PxRect CKalenderCtrl::MonthRect(int month) const {
    return month >= 1 && month <= 12 ? monthRects_[static_cast<std::size_t>(month - 1)] : PxRect{};
}

// ---- data

void CKalenderCtrl::ApplyPageShift() {
    // The shift counts pages: months in day mode, years in month mode. A move that would leave
    // kFirstShown..kLastShown is dropped, so shown_ stays in range; from the last shown month a
    // shift of +1 leaves shown_ as it is.
    const int shift = TakePageShift();
    if (shift == 0) return;
    CDate moved = shown_;
    if (mode_ == kMonthMode) moved.AddMonths(0, shift);
    else moved.AddMonths(shift, 0);
    if (MayBeShown(moved)) shown_ = moved;
}

void CKalenderCtrl::OnScrollDone() {
    // The base handles the end of the slide first, then shown_ takes the shift, as PreparePages
    // also does.
    CScrollCtrl::OnScrollDone();
    ApplyPageShift();
}

void CKalenderCtrl::LoadIfNeeded() {
    // Month mode draws no colours, and a month that is already loaded is not read again.
    if (mode_ != kDayMode || SameMonth(loaded_, shown_)) return;
    // Loading runs while a page is drawn: a file error is shown after the paint.
    const ScopedDeferredErrors deferred;
    // colours_ receives the colours by page and day, which DrawDaysOfMonth reads back through
    // At(index, day).
    LoadDayColours(shown_, CGruppenListe::Get(), colours_);
    loaded_ = shown_;
}

void CKalenderCtrl::PreparePages() {
    // The shift comes first so that the colours are loaded for the month the pages will show.
    ApplyPageShift();
    LoadIfNeeded();
}

// ---- drawing

void CKalenderCtrl::RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) {
    const PxRect page{0, 0, pageWidth, pageHeight};
    const SurfaceStateGuard state(surface);
    // Pages are drawn at the origin, and the clip keeps each page's drawing inside its own width
    // and height.
    surface.IntersectClip(page);
    if (mode_ == kMonthMode) DrawMonthsOfYear(surface, page, index);
    else DrawDaysOfMonth(surface, page, index);
}

void CKalenderCtrl::DrawFrameAndArrows(DrawSurface& surface, const PxRect& page) {
    surface.FillRect(page, kBackground);
    // The arrows are drawn on every page at fixed offsets from its edges; SetNavigationRects gets
    // their click areas relative to the page, so a width W puts the right one at W-24..W-12.
    const ImageStrip arrows(LoadBitmapResource(kArrowsBitmap, surface.DevicePixelRatio()), kArrowWidth, std::nullopt);
    surface.DrawImage(arrows, 0, {page.left + 15, page.top + 13});
    surface.DrawImage(arrows, 1, {page.right - 21, page.top + 13});
    const int width = page.Width();
    SetNavigationRects({13, kTitleTop, 23, kTitleBottom}, {width - 24, kTitleTop, width - 12, kTitleBottom});
    surface.FrameRect(page.Deflated(2, 2, 2, 2), Pen{kFrame});
}

void CKalenderCtrl::DrawDaysOfMonth(DrawSurface& surface, const PxRect& page, int index) {
    // Only page 1 writes titleRect_ and dayRects_; page 0 shows the month before and page 2 the
    // month after, so a shown January puts the previous December on page 0.
    const bool shownPage = index == 1;
    const CDate month = MonthAway(shown_, index - 1);
    const FontSpec font = CalendarFont();
    DrawFrameAndArrows(surface, page);

    char year[16];
    // The year is padded to four digits; MonthName counts months from 0.
    std::snprintf(year, sizeof year, "%04d", month.GetYear());
    const std::string title = CDate::MonthName(month.GetMonth() - 1) + " " + year;
    surface.DrawText(title, {page.left, page.top + kTitleTop, page.right, page.top + kTitleBottom}, font, kBlack,
                     kTextCenter | kTextSingleLine | kTextNoPrefix);
    if (shownPage) {
        // The title's click area is its measured width centred on the page: 100 pixels of text on
        // a 220-pixel page gives 60..160.
        const int titleWidth = surface.TextExtent(title, font).cx;
        const int left = (page.Width() - titleWidth) / 2;
        titleRect_ = {left, kTitleTop, left + titleWidth, kTitleBottom};
    }

    for (int weekday = 0; weekday < 7; ++weekday) {
        const int left = page.left + kGridLeft + kCellWidth * weekday;
        // Each column header is the first two characters of a weekday name, with column 0 taking
        // weekday 0.
        surface.DrawText(FirstCharacters(CDate::WeekdayName(weekday), 2),
                         {left, page.top + kHeaderTop, left + kCellWidth, page.top + kGridTop}, font, kBlack,
                         kTextCenter | kTextSingleLine | kTextNoPrefix);
    }
    surface.DrawLine({page.left + 29, page.top + kGridTop}, {page.right - 7, page.top + kGridTop}, Pen{kHeaderLine});

    // The week number on the picked day's row is drawn black and the others grey; -1 matches no
    // row when the pick lies in another month.
    const int pickedRow = SameMonth(pickedDay_, month) ? MonthGridCellOf(pickedDay_).row : -1;
    for (int row = 0; row < kMonthGridRows; ++row) {
        const int top = page.top + kGridTop + kCellHeight * row;
        surface.DrawText(std::to_string(MonthGridWeekNumber(month.GetMonth(), month.GetYear(), row)),
                         {page.left + 2, top, page.left + 21, top + kCellHeight}, font,
                         row == pickedRow ? kBlack : kFrame, kTextRight | kTextVCenter | kTextSingleLine | kTextNoPrefix);
    }
    surface.DrawLine({page.left + 24, page.top + 51}, {page.left + 24, page.top + 133}, Pen{kFrame});

    // Cleared first, so the days a short month lacks report an empty rectangle instead of an older
    // month's.
    if (shownPage) dayRects_.fill(PxRect{});
    const std::array<bool, 32> holidays = HolidaysOf(month);
    const int days = CDate::DaysInMonth(month.GetMonth(), month.GetYear());
    for (int day = 1; day <= days; ++day) {
        // Built from day numbers like MonthAway, so a neighbour page beyond the range still draws
        // its days.
        const CDate date = CDate::FromDayNumber(month.DayNumber() + day - 1);
        const PxRect cell = DayCell(page, MonthGridCellOf(date));
        // The click area is the coloured inner box from DrawDay: a 24 x 15 cell gives 18 x 11.
        if (shownPage) dayRects_[static_cast<std::size_t>(day - 1)] = cell.Deflated(3, 2, 3, 2);
        // Each page reads its own entry in colours_ by its index.
        DrawDay(surface, cell, date, colours_.At(index, day), holidays[static_cast<std::size_t>(day)]);
    }
    DrawFooter(surface, page);
}

void CKalenderCtrl::DrawDay(DrawSurface& surface, const PxRect& cell, const CDate& day, std::uint32_t colour,
                            bool holiday) {
    const PxRect inner = cell.Deflated(3, 2, 3, 2);
    Rgb text = kBlack;
    // The background colour stands for no appointment colour; any other colour fills the box and
    // gets a readable text colour through ContrastTextColor.
    if (colour != MiniCalendarColours::kBackground) {
        surface.FillRect(inner, Rgb::FromColorRef(colour));
        text = Rgb::FromColorRef(ContrastTextColor(colour));
    } else {
        surface.FillRect(inner, kBackground);
    }
    // Holiday red applies only where the text would be black, so a coloured day keeps its contrast
    // colour.
    if (holiday && text == kBlack) text = kHolidayText;
    // Marks are drawn 2 pixels outside the box, 22 x 15 for an 18 x 11 box; the pick frame comes
    // last and covers the today frame on the same day.
    const PxRect mark = inner.Inflated(2, 2);
    if (day == CDate::Today()) surface.RoundRect(mark, {4, 4}, Pen{kTodayMark}, std::nullopt);
    if (day == pickedDay_) surface.RoundRect(mark, {4, 4}, Pen{kPickMark}, std::nullopt);
    // The number is right-aligned 5 pixels inside the cell.
    surface.DrawText(std::to_string(day.GetDay()), cell.Deflated(0, 0, 5, 0), CalendarFont(), text,
                     kTextRight | kTextVCenter | kTextSingleLine | kTextNoPrefix);
}

void CKalenderCtrl::DrawFooter(DrawSurface& surface, const PxRect& page) {
    const FontSpec font = CalendarFont();
    const PxRect footer{page.left + kGridLeft, page.top + kFooterTop, page.right - 2, page.top + kFooterBottom};
    const std::string text = FormatText(kTodayText, CDate::Today().Format());
    // One '0' is added as slack to the text width, and 24 pixels are kept for the sample box.
    // Example: footer 190, text 120 and '0' 6 give an offset of (190-126-24)/2 = 20; a text that
    // is too wide clamps the offset to 0.
    const int needed = surface.TextExtent(text, font).cx + surface.TextExtent("0", font).cx;
    const int offset = std::max(0, (footer.Width() - needed - 24) / 2);
    const int left = footer.left + offset;
    // The sample box in today's colour sits at left+2..left+22, and the text starts at left+29.
    surface.RoundRect({left + 2, footer.top + 1, left + 22, footer.bottom - 1}, {4, 4}, Pen{kTodayMark}, std::nullopt);
    surface.DrawText(text, {left + 29, footer.top, footer.right, footer.bottom}, font, kBlack,
                     kTextVCenter | kTextSingleLine | kTextNoPrefix);
}

void CKalenderCtrl::DrawMonthsOfYear(DrawSurface& surface, const PxRect& page, int index) {
    const bool shownPage = index == 1;
    // Page 0 is the year before the shown one, and page 2 the year after.
    const int year = shown_.GetYear() + index - 1;
    const FontSpec font = CalendarFont();
    DrawFrameAndArrows(surface, page);

    char title[16];
    std::snprintf(title, sizeof title, "%04d", year);
    surface.DrawText(title, {page.left, page.top + kTitleTop, page.right, page.top + kTitleBottom}, font, kBlack,
                     kTextCenter | kTextSingleLine | kTextNoPrefix);
    // In month mode the title's click area is fixed at 48 pixels in from each side instead of
    // measured.
    if (shownPage) titleRect_ = {48, kTitleTop, page.Width() - 48, kTitleBottom};

    // Twelve months in 3 columns and 4 rows; the edges use width*column/3, so cells tile without
    // gaps, and a width of 196 gives 0, 65, 130, 196.
    const PxRect grid{page.left + 12, page.top + kHeaderTop, page.right - 12, page.bottom - 35};
    const CDate today = CDate::Today();
    for (int month = 0; month < 12; ++month) {
        const int column = month % 3;
        const int row = month / 3;
        const PxRect cell{grid.left + grid.Width() * column / 3, grid.top + grid.Height() * row / 4,
                          grid.left + grid.Width() * (column + 1) / 3, grid.top + grid.Height() * (row + 1) / 4};
        const PxRect hit = cell.Deflated(4, 2, 4, 2);
        // Click areas, deflated by 4 and 2, are kept from page 1 only.
        if (shownPage) monthRects_[static_cast<std::size_t>(month)] = hit;
        surface.DrawText(FirstCharacters(CDate::MonthName(month), 3), cell, font, kBlack,
                         kTextCenter | kTextVCenter | kTextSingleLine | kTextNoPrefix);
        const bool picked = !pickedMonth_.IsEmpty() && pickedMonth_.GetYear() == year && pickedMonth_.GetMonth() == month + 1;
        const bool current = today.GetYear() == year && today.GetMonth() == month + 1;
        // A picked month is framed in the pick colour, and the current month's frame is then left
        // out.
        if (picked) surface.RoundRect(hit, {5, 5}, Pen{kPickMark}, std::nullopt);
        else if (current) surface.RoundRect(hit, {5, 5}, Pen{kTodayMark}, std::nullopt);
    }
    DrawFooter(surface, page);
}

// ---- hit tests, mouse and keys

CDate CKalenderCtrl::HitTest(int x, int y) const {
    // Reads the rectangles of the last drawn page 1; month mode returns the 1st of a month in
    // shown_'s year, day mode a day of shown_'s month.
    const PxPoint point{x, y};
    if (mode_ == kMonthMode) {
        for (int month = 1; month <= 12; ++month)
            if (MonthRect(month).Contains(point)) return CDate(1, month, shown_.GetYear());
        return {};
    }
    const int days = CDate::DaysInMonth(shown_.GetMonth(), shown_.GetYear());
    for (int day = 1; day <= days; ++day)
        if (DayRect(day).Contains(point)) return CDate(day, shown_.GetMonth(), shown_.GetYear());
    return {};
}

void CKalenderCtrl::PickDay(const CDate& day) {
    // The kind is set on each call, but the redraw happens only for a new day; picked is emitted
    // even when the same day is clicked again.
    pickKind_ = kDayPicked;
    if (day != pickedDay_) {
        pickedDay_ = day;
        RequestRender();
    }
    emit picked();
}

bool CKalenderCtrl::ChooseMonth(const CDate& month) {
    pickedMonth_ = month;
    // With drill-down, shown_'s stored day is kept with the chosen month and year and day mode
    // returns; true tells the caller to skip the base press, and no picked signal is sent.
    if (drillDown_) {
        shown_ = CDate(shown_.GetStoredDay(), month.GetMonth(), month.GetYear());
        mode_ = kDayMode;
        RequestRender();
        return true;
    }
    pickKind_ = kMonthPicked;
    RequestRender();
    emit picked();
    return false;
}

void CKalenderCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // A title click in day mode switches to the shown year and ends the press; in month mode
        // it goes on to the base.
        if (mode_ == kDayMode && titleRect_.Contains({at.x(), at.y()})) {
            SetYearMode(shown_.GetYear());
            return;
        }
        // A press beside the days or months (on an arrow) keeps the pick.
        const CDate hit = HitTest(at.x(), at.y());
        // A picked day still passes the press to the base; only a month opened by drill-down ends
        // it here.
        if (!hit.IsEmpty()) {
            if (mode_ == kDayMode) PickDay(hit);
            else if (ChooseMonth(hit)) return;
        }
    }
    CScrollCtrl::mousePressEvent(event);
}

void CKalenderCtrl::MovePickedDay(int days) {
    // The first key picks a day of the shown month without moving.
    CDate day = pickedDay_;
    // The first key, with no pick in the shown month, picks shown_'s own day without moving.
    // Example: a pick on the 28th with +7 gives the 4th or 5th of the next month; shown_ becomes
    // that day and the page is redrawn.
    if (SameMonth(day, shown_)) day = day.PlusDays(days);
    else day = CDate(shown_.GetDay(), shown_.GetMonth(), shown_.GetYear());
    // Moves outside the range are ignored and keep the old pick.
    if (!MayBeShown(day)) return;
    if (!SameMonth(day, shown_)) {
        shown_ = day;
        RequestRender();
    }
    PickDay(day);
}

void CKalenderCtrl::MovePickedMonth(int months) {
    CDate month = pickedMonth_;
    // Steps of 3 move one row of the three-column grid; a pick outside the shown year restarts at
    // shown_'s month.
    if (!month.IsEmpty() && month.GetYear() == shown_.GetYear()) month.AddMonths(months, 0);
    else month = CDate(1, shown_.GetMonth(), shown_.GetYear());
    if (!MayBeShown(month)) return;
    // Crossing into another year makes that month the shown date, so the year page follows the
    // pick.
    if (month.GetYear() != shown_.GetYear()) shown_ = month;
    pickedMonth_ = month;
    // With drill-down a month is opened (Enter) rather than picked.
    if (!drillDown_) pickKind_ = kMonthPicked;
    RequestRender();
    if (!drillDown_) emit picked();
}

void CKalenderCtrl::keyPressEvent(QKeyEvent* event) {
    const bool days = mode_ == kDayMode;
    switch (event->key()) {
        // Day mode moves by a day or a week, month mode by a month or by a grid row of three.
        case Qt::Key_Left: days ? MovePickedDay(-1) : MovePickedMonth(-1); break;
        case Qt::Key_Right: days ? MovePickedDay(1) : MovePickedMonth(1); break;
        case Qt::Key_Up: days ? MovePickedDay(-7) : MovePickedMonth(-3); break;
        case Qt::Key_Down: days ? MovePickedDay(7) : MovePickedMonth(3); break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter does what a double click does; on a month to be opened it opens it.
            if (!days && drillDown_ && !pickedMonth_.IsEmpty()) ChooseMonth(pickedMonth_);
            else emit doubleClicked();
            break;
        // Other keys go to the base and are not accepted here.
        default: CScrollCtrl::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace orvalo
