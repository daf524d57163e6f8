/*
 * Shows the birthdays and anniversaries of a month as one of three pages in the CScrollCtrl strip,
 * with the month before and the month after on pages 0 and 2. PreparePages steps shown_ by any
 * finished drag and rebuilds months_ and items_ from the cache every time. RenderPage draws the
 * rows and entries through a BirthdayMonthGrid and records each entry's rectangle in its
 * ShownItem. The selection is kept as a record id and a date, not as an index, so it survives the
 * rebuild; the mouse and key handlers find entries through Items() and page 1's recorded
 * rectangles.
 */
#include "gui/views/jahr_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <string>

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/birthday_cache.h"
#include "core/output/birthday_month_print.h"
#include "gui/platform/accessibility.h"
#include "gui/platform/bitmap_resources.h"

namespace orvalo {
namespace {

// The font face for the month title, the day numbers and the entry titles.
constexpr const char* kFace = "Ms Shell Dlg 2";
// The bitmap resource id of the picture beside the month title, drawn kPictureSize pixels square.
constexpr int kBirthdayPicture = 164;
constexpr int kPictureSize = 32;
constexpr int kNewCommand = 32771;
constexpr int kEditCommand = 32790;
constexpr int kDeleteCommand = 32791;
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kRowLine{204, 204, 204};
constexpr Rgb kSelectedRow{222, 250, 255};
constexpr Rgb kDayNumber{160, 160, 160};
constexpr Rgb kSelectedFill{163, 209, 255};
constexpr Rgb kOutline{192, 192, 192};
constexpr Rgb kSelectedOutline{128, 128, 128};

// True only for a non-empty date in the same month and year as month.
bool InMonth(const CDate& date, const CDate& month) {
    return !date.IsEmpty() && date.GetMonth() == month.GetMonth() && date.GetYear() == month.GetYear();
}

}  // namespace

// ---- geometry

BirthdayMonthGrid::BirthdayMonthGrid(int pageWidth, int pageHeight) {
    // The body is the page below the header, split into kRows equal rows whatever the month's
    // length: a 660-pixel page gives a 620-pixel body and rows of 20.
    body = {0, kHeaderHeight, pageWidth, pageHeight};
    rowHeight = std::max(1, body.Height() / kRows);
}

PxRect BirthdayMonthGrid::SlotRect(int day, int slot, int slotCount) const {
    // The width right of the day numbers is shared evenly by the day's entries: a 424-pixel body
    // with two entries gives each 200, with the second starting at 24 + 200 = 224.
    const int width = (body.Width() - kItemsLeft) / std::max(1, slotCount);
    const int left = body.left + kItemsLeft + slot * width;
    return {left, body.top + (day - 1) * rowHeight, left + width, body.top + day * rowHeight};
}

int BirthdayMonthGrid::DayAt(int x, int y, int days) const {
    // Points left of, right of or above the body, or below the month's last row, give 0; with rows
    // of 20 from y 40, y 85 is (85-40)/20 + 1 = day 3.
    if (x < body.left || x >= body.right || y < body.top || y >= body.top + rowHeight * days) return 0;
    return (y - body.top) / rowHeight + 1;
}

// ---- state

CJahrCtrl::CJahrCtrl(QWidget* parent) : CScrollCtrl(parent) {
    // Screen readers hear of every new choice.
    connect(this, &CJahrCtrl::selectionChanged, this, [this] { AnnounceViewSelection(this); });
    // Starts on the first day of the current month.
    shown_ = MonthStepped(CDate::Today(), 0);
    setFocusPolicy(Qt::StrongFocus);
}

void CJahrCtrl::SetDate(const CDate& date) {
    // An empty date is ignored, and a date in the shown month changes nothing, not even the
    // selection.
    if (date.IsEmpty() || !ChangeMonth(MonthStepped(date, 0))) return;
    RequestRender();
    emit selectionChanged();
}

bool CJahrCtrl::ChangeMonth(const CDate& month) {
    // Stepping to the month already shown returns false, so callers skip the redraw and the
    // signal.
    if (month == shown_) return false;
    shown_ = month;
    // The selected entry belongs to the month that was shown.
    selectedRecord_ = 0;
    return true;
}

// PreparePages rebuilds items_ from the cache before every paint, so a redraw is enough.
void CJahrCtrl::RefreshData() { RequestRender(); }

int CJahrCtrl::SelectedItem() const {
    // Looks the selected record up by id among the shown month's entries, so the index follows the
    // entry after items_ is rebuilt; a record not in the month gives -1.
    if (selectedRecord_ == 0) return -1;
    const std::vector<ShownItem>& items = Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].item.recordId == selectedRecord_) return static_cast<int>(i);
    return -1;
}

const BirthdayMonthItem* CJahrCtrl::SelectedEntry() const {
    const int index = SelectedItem();
    // The pointer points into items_[1] and holds only until PreparePages rebuilds it.
    return index < 0 ? nullptr : &Items()[static_cast<std::size_t>(index)].item;
}

void CJahrCtrl::Select(std::uint32_t recordId, const CDate& date) {
    // selectionChanged goes out only when the record or the date differs.
    if (recordId == selectedRecord_ && date == selectedDate_) return;
    selectedRecord_ = recordId;
    selectedDate_ = date;
    RequestRender();
    emit selectionChanged();
}

void CJahrCtrl::SelectItem(int index) {
    // An index out of range keeps the selected date and clears only the entry; a valid index also
    // selects the entry's day in the shown month.
    if (index < 0 || index >= static_cast<int>(Items().size())) {
        Select(0, selectedDate_);
        return;
    }
    const BirthdayMonthItem& item = Items()[static_cast<std::size_t>(index)].item;
    Select(item.recordId, CDate(item.day, shown_.GetMonth(), shown_.GetYear()));
}

// ---- data

void CJahrCtrl::ApplyPageShift() {
    const int shift = TakePageShift();
    if (shift == 0) return;
    // One page of shift is one month here; the signal goes out only when the month changed,
    // because that cleared the selected entry.
    if (ChangeMonth(MonthStepped(shown_, shift))) emit selectionChanged();
}

std::vector<CJahrCtrl::ShownItem> CJahrCtrl::ArrangeMonth(const CDate& month) const {
    std::vector<ShownItem> shown;
    // Each hit rectangle starts empty until DrawItems draws its entry, and HitItem skips
    // rectangles with no width.
    for (BirthdayMonthItem& item : CachedBirthdayMonth(month, CGruppenListe::Get()))
        shown.push_back({std::move(item), {}});
    return shown;
}

void CJahrCtrl::PreparePages() {
    ApplyPageShift();
    // All three pages are rebuilt on every prepare, around shown_ after the shift: page 0 is the
    // month before and page 2 the month after.
    for (int page = 0; page < 3; ++page) {
        const auto index = static_cast<std::size_t>(page);
        months_[index] = MonthStepped(shown_, page - 1);
        items_[index] = ArrangeMonth(months_[index]);
    }
}

// ---- drawing

void CJahrCtrl::RenderPage(DrawSurface& surface, int index, int pageWidth, int pageHeight) {
    // The picture is loaded again whenever the surface's device pixel ratio differs from the one
    // it was loaded for, or when none is loaded.
    if (pictureRatio_ != surface.DevicePixelRatio() || picture_.IsNull()) {
        pictureRatio_ = surface.DevicePixelRatio();
        picture_ = LoadBitmapResource(kBirthdayPicture, pictureRatio_);
    }
    DrawMonth(surface, {0, 0, pageWidth, pageHeight}, index);
}

void CJahrCtrl::DrawMonth(DrawSurface& surface, const PxRect& page, int index) {
    const SurfaceStateGuard state(surface);
    surface.IntersectClip(page);
    const CDate& month = months_[static_cast<std::size_t>(index)];
    surface.FillRect(page, kBackground);
    if (!picture_.IsNull())
        surface.StretchBitmap(picture_, {page.left, page.top, page.left + kPictureSize, page.top + kPictureSize});
    // The title starts 40 pixels in, which leaves room for the picture whether or not it was
    // loaded.
    surface.DrawText(CDate::MonthName(month.GetMonth() - 1),
                     {page.left + 40, page.top, page.right, page.top + BirthdayMonthGrid::kHeaderHeight},
                     FontSpec::Of(kFace, 16), Rgb(0, 0, 0), kTextSingleLine | kTextVCenter | kTextNoPrefix);
    // The grid is built from the page size here, in the same way as HitDate builds it from the
    // client size.
    const BirthdayMonthGrid grid(page.Width(), page.Height());
    DrawRows(surface, grid, month);
    DrawItems(surface, grid, index);
}

void CJahrCtrl::DrawRows(DrawSurface& surface, const BirthdayMonthGrid& grid, const CDate& month) {
    const PxRect& s = grid.body;
    const int rh = grid.rowHeight;
    const int days = month.DaysInMonth();
    // Draws days + 1 lines so the last row gets a bottom line; the loop breaks before drawing a
    // number for that extra line. A 30-day month leaves the last of the 31 rows unused.
    for (int i = 0; i <= days; ++i) {
        const int y = s.top + i * rh;
        surface.DrawLine({s.left + 4, y}, {s.right - 4, y}, Pen{kRowLine});
        if (i == days) break;
        // The selected day is shaded on whichever page shows its month.
        if (InMonth(selectedDate_, month) && selectedDate_.GetDay() == i + 1)
            surface.FillRect({s.left + 1, y + 1, s.right - 1, y + rh - 1}, kSelectedRow);
        surface.DrawText(std::to_string(i + 1), {s.left, y, s.left + 18, y + rh}, FontSpec::Of(kFace, 9), kDayNumber,
                         kTextRight | kTextVCenter | kTextSingleLine | kTextNoPrefix);
    }
}

void CJahrCtrl::DrawItems(DrawSurface& surface, const BirthdayMonthGrid& grid, int index) {
    for (ShownItem& shown : items_[static_cast<std::size_t>(index)]) {
        const BirthdayMonthItem& item = shown.item;
        // The slot box is shrunk by 5 pixels at the sides and 1 at the top and bottom, and its top
        // then moves down one more pixel.
        PxRect box = grid.SlotRect(item.day, item.slot, item.slotCount).Inflated(-5, -1);
        box.top += 1;
        // Pages are drawn at the page's origin, so the box is the page-relative hit rectangle.
        shown.hit = box;
        // Only page 1 marks the selected entry; its text colour is chosen for contrast against the
        // same fill values as kSelectedFill.
        const bool selected = index == 1 && item.recordId == selectedRecord_;
        const Rgb fill = selected ? kSelectedFill : Rgb::FromColorRef(item.fill);
        const Pen outline = selected ? Pen{kSelectedOutline, 1, PenStyle::Dotted} : Pen{kOutline};
        surface.RoundRect(box, {5, 5}, outline, fill);
        const Rgb text = selected ? Rgb::FromColorRef(ContrastTextColor(PackRgb(163, 209, 255)))
                                  : Rgb::FromColorRef(item.text);
        surface.DrawText(item.title, {box.left + 5, box.top, box.right, box.bottom}, FontSpec::Of(kFace, 8), text,
                         kTextSingleLine | kTextVCenter | kTextNoPrefix);
    }
}

// ---- hit tests

int CJahrCtrl::HitItem(int x, int y) const {
    const std::vector<ShownItem>& items = Items();
    // Tests entries in Items() order and returns the first match; entries not yet drawn have an
    // empty rectangle and are skipped.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].hit.Width() > 0 && items[i].hit.Contains({x, y})) return static_cast<int>(i);
    return -1;
}

CDate CJahrCtrl::HitDate(int x, int y) const {
    const PxSize client = ClientSize();
    // A point outside the shown month's rows gives the empty date.
    const int day = BirthdayMonthGrid(client.cx, client.cy).DayAt(x, y, shown_.DaysInMonth());
    return day == 0 ? CDate() : CDate(day, shown_.GetMonth(), shown_.GetYear());
}

// ---- mouse and keys

void CJahrCtrl::mousePressEvent(QMouseEvent* event) {
    // Other buttons are ignored entirely and do not reach the base class.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const QPoint point = event->position().toPoint();
    const int item = HitItem(point.x(), point.y());
    if (item >= 0) SelectItem(item);
    else Select(0, HitDate(point.x(), point.y()));
    // A right click opens the menu only when an id is set, and it never reaches the base class's
    // press handling.
    if (event->button() == Qt::RightButton) {
        if (contextMenuId_ != 0) emit contextMenuRequested(contextMenuId_, event->globalPosition().toPoint());
        return;
    }
    CScrollCtrl::mousePressEvent(event);
}

// Steps through the entries in order, starting at the first or the last when nothing is selected;
// a step past either end does nothing.
void CJahrCtrl::MoveSelectedItem(int step) {
    const int count = static_cast<int>(Items().size());
    if (count == 0) return;
    const int current = SelectedItem();
    int next = current < 0 ? (step > 0 ? 0 : count - 1) : current + step;
    if (current < 0 && InMonth(selectedDate_, shown_)) {
        // From a selected day the step starts at that day's entries.
        const auto first = std::find_if(Items().begin(), Items().end(),
                                        [&](const ShownItem& s) { return s.item.day >= selectedDate_.GetDay(); });
        // With entries on days 3, 3 and 10 and only day 5 selected, the first entry on or after
        // day 5 is index 2, so Right picks 2 and Left picks 1. When no entry lies on or after the
        // day, the index equals count, so Right does nothing and Left picks the last entry.
        const int firstIndex = static_cast<int>(first - Items().begin());
        next = step > 0 ? firstIndex : firstIndex - 1;
    }
    if (next >= 0 && next < count) SelectItem(next);
}

void CJahrCtrl::MoveSelectedDay(int days) {
    // With no selected day in the shown month, Down starts at the 1st and Up at the last day;
    // otherwise the selected day moves by days, and SetDate follows it into the neighbouring
    // month.
    const CDate from = InMonth(selectedDate_, shown_) ? selectedDate_ : CDate();
    const CDate date = from.IsEmpty() ? (days > 0 ? shown_ : CDate(shown_.DaysInMonth(), shown_.GetMonth(),
                                                                     shown_.GetYear()))
                                      : from.PlusDays(days);
    SetDate(date);
    // The day's first entry takes the selection, or the day itself when it has none.
    for (const ShownItem& shown : ArrangeMonth(shown_))
        if (shown.item.day == date.GetDay()) {
            Select(shown.item.recordId, date);
            return;
        }
    Select(0, date);
}

void CJahrCtrl::MoveMonth(int months) {
    CDate date = selectedDate_;
    // The selected date moves by the same number of months, while the entry selection is cleared.
    if (!date.IsEmpty()) date.AddMonths(months, 0);
    SetDate(MonthStepped(shown_, months));
    Select(0, date);
}

void CJahrCtrl::keyPressEvent(QKeyEvent* event) {
    // Left and Right step through entries, Up and Down through days, Page Up and Page Down through
    // months. Enter asks to edit the selected entry or to make a new one; Delete asks only when an
    // entry is selected. Unhandled keys go to the base class without being accepted here.
    switch (event->key()) {
        case Qt::Key_Left: MoveSelectedItem(-1); break;
        case Qt::Key_Right: MoveSelectedItem(1); break;
        case Qt::Key_Up: MoveSelectedDay(-1); break;
        case Qt::Key_Down: MoveSelectedDay(1); break;
        case Qt::Key_PageUp: MoveMonth(-1); break;
        case Qt::Key_PageDown: MoveMonth(1); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: emit commandRequested(SelectedItem() >= 0 ? kEditCommand : kNewCommand); break;
        case Qt::Key_Delete:
            if (SelectedItem() >= 0) emit commandRequested(kDeleteCommand);
            break;
        default: CScrollCtrl::keyPressEvent(event); return;
    }
    event->accept();
}

// ---- printing

void CJahrCtrl::PrintBirthdayMonth(CPrintDoc& document, const PrintMargins& margins) {
    // Taking any pending shift first prints the month the strip shows, and the entries are
    // arranged afresh from the cache rather than taken from items_.
    ApplyPageShift();
    std::vector<BirthdayMonthItem> items;
    for (ShownItem& shown : ArrangeMonth(shown_)) items.push_back(std::move(shown.item));
    orvalo::PrintBirthdayMonth(document, shown_, items, margins);
}

}  // namespace orvalo
