/*
 * Tests the year view control, which lays out twelve months four across and three down on each
 * page and keeps neighbouring years beside the shown one: page 1 of RenderPage is the shown year,
 * 0 the previous year and 2 the next. Each test stores entries, opens the view at a fixed size and
 * year, and then does one of two things. Either it renders a page into a RecordingSurface and
 * finds the draw operations at a day's computed cell, or it sends mouse and key events and reads
 * back the selection and the shown year. DayRect and the pixel points rebuild the page geometry
 * from kWidth and kHeight, so changing either means changing them too.
 */
#include "gui/views/year_calendar_ctrl.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/feiertage.h"
#include "core/calendar/termin_cache.h"
#include "day_view_test_support.h"
#include "gui/platform/recording_surface.h"

namespace orvalo {
namespace {

using testutil::Entry;

// A page of 840 x 510 gives months of 210 x 160 below the 30-pixel title and
// days of 27 x 17 (10-point digits, 16 high, fit); numbers keep 7 pixels
// from the right (27 less the 12 of "00", halved).
constexpr int kWidth = 840;
constexpr int kHeight = 510;
constexpr int kDayWidth = 27;
constexpr int kDayHeight = 17;
constexpr int kInset = 7;
constexpr Rgb kDark(0, 0, 128);
constexpr Rgb kLight(255, 255, 200);
const CDate kToday(14, 12, 2026);  // the fixed clock of the fixture

// The cell of a day: months 4 across and 3 down, each box 10 pixels inside its
// cell, weeks from the box's third row, Monday first.
PxRect DayRect(const CDate& date) {
    // Worked for a December day: month 11 gives left 3 * 210 + 10 = 640 and top 30 + 2 * 160 + 10
    // = 360. A day in cell 25 then sits in column 4 and week row 3, so x = 640 + 4 * 27 = 748 and
    // y = 360 + (2 + 3) * 17 = 445.
    const int month = date.GetMonth() - 1;
    const int left = month % 4 * 210 + 10;
    const int top = 30 + month / 4 * 160 + 10;
    // The first day's weekday offsets every later day, so a month that starts mid-week leaves its
    // leading cells empty.
    const int cell = CDate(1, date.GetMonth(), date.GetYear()).DayOfWeek() + date.GetDay() - 1;
    const int x = left + cell % 7 * kDayWidth;
    const int y = top + (2 + cell / 7) * kDayHeight;
    return {x, y, x + kDayWidth, y + kDayHeight};
}

// Integer halves round down: a cell from (748, 445) to (775, 462) has its centre at (761, 453).
QPoint Centre(const PxRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Sends only a press, with the pressed button also given as the held buttons, and no release; the
// right-click test needs only the press.
void SendButton(QWidget* widget, Qt::MouseButton button, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

class YearCalendarCtrlTest : public testutil::DayViewTest {
protected:
    YearCalendarCtrlTest() {
        // The cache is a process-wide singleton, so it is cleared here and again in the destructor
        // to keep one test's entries out of the next.
        CTerminCache::Get().Clear();
        data.Setting("FeiertageS", 9);  // Nordrhein-Westfalen with its default list
        // The reset comes after the setting, so whatever it resets is rebuilt under the new value.
        CFeiertage::Reset();
        // The tests read these two colours back as day fills, and Store takes these group numbers.
        CGruppenListe::Get().SetColor(1, kDark.ToColorRef());
        CGruppenListe::Get().SetColor(2, kLight.ToColorRef());
    }
    ~YearCalendarCtrlTest() override { CTerminCache::Get().Clear(); }

    // Resizing and flushing pending resizes before SetYear lays the year out at the final size
    // that DayRect assumes; the paint leaves the pages drawn before a test looks at them.
    void Open(int year = 2026) {
        view.show();
        view.resize(kWidth, kHeight);
        SendPendingResizes(&view);
        view.SetYear(year);
        testutil::PaintView(view);
    }
    // A smaller height lets the font test shrink the page while the width stays fixed.
    RecordingSurface Render(int page = 1, int height = kHeight) {
        RecordingSurface surface;
        view.RenderPage(surface, page, kWidth, height);
        return surface;
    }
    // The record is a copy, so the group is set on it alone before Insert writes it.
    static void Store(CTermin record, int group) {
        record.group = group;
        ASSERT_TRUE(record.Insert());
    }
    // Matches on both the digits and the number's rect, which is the cell less kInset on the
    // right: a cell at (748, 445, 775, 462) puts its number in (748, 445, 768, 462). The same
    // digits in another month do not match.
    static std::optional<DrawOp> NumberIn(const RecordingSurface& surface, const CDate& date) {
        const PxRect d = DayRect(date);
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::Text))
            if (op.text == std::to_string(date.GetDay()) && op.rect == PxRect{d.left, d.top, d.right - kInset, d.bottom})
                return op;
        return std::nullopt;
    }
    // nullopt means the day has no fill at all, which the tables use for days without entries.
    static std::optional<Rgb> FillOf(const RecordingSurface& surface, const CDate& date) {
        const PxRect inner = DayRect(date).Inflated(-4, -3);
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::Fill))
            if (op.rect == inner) return op.colour;
        return std::nullopt;
    }
    // The frame marking today or the selection is an unfilled round rect; its pen tells which of
    // the two it is.
    static std::optional<Pen> MarkOf(const RecordingSurface& surface, const CDate& date) {
        const PxRect mark = DayRect(date).Inflated(-2, -1);
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::RoundRect))
            if (op.rect == mark && op.corner == PxSize{3, 3} && !op.fill) return op.outline;
        return std::nullopt;
    }
    void Key(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    // One view serves a whole test, so table-driven tests carry its selection and year from row to
    // row unless a row sets them again.
    CJahrKalCtrl view;
};

struct ColourRow {
    const char* name;
    CDate day;
    std::optional<Rgb> fill;
    Rgb number;
};

// Christmas in a dark group shows a white number, Boxing Day in a light group
// a red one; holidays without entries are red, other days black.
TEST_F(YearCalendarCtrlTest, HolidayNumbersOnDarkAndLightGroups) {
    Store(Entry(kTerminAllDay, CDate(25, 12, 2026), CDate(25, 12, 2026)), 1);
    Store(Entry(kTerminAllDay, CDate(26, 12, 2026), CDate(26, 12, 2026)), 2);
    // 23 December is a dark-group day that is no holiday, so its white number can only come from
    // the dark fill.
    Store(Entry(kTerminAllDay, CDate(23, 12, 2026), CDate(23, 12, 2026)), 1);
    Open();
    const RecordingSurface surface = Render();
    const ColourRow rows[] = {
        {"HolidayInADarkGroup", CDate(25, 12, 2026), kDark, Rgb(255, 255, 255)},
        {"HolidayInALightGroup", CDate(26, 12, 2026), kLight, Rgb(192, 0, 0)},
        {"DarkGroup", CDate(23, 12, 2026), kDark, Rgb(255, 255, 255)},
        {"HolidayWithoutEntries", CDate(1, 1, 2026), std::nullopt, Rgb(192, 0, 0)},
        {"PlainDay", CDate(24, 12, 2026), std::nullopt, Rgb(0, 0, 0)},
    };
    for (const ColourRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto number = NumberIn(surface, row.day);
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(number->colour, row.number);
        EXPECT_EQ(number->font.points, 10);
        EXPECT_EQ(number->flags & kTextRight, kTextRight);
        EXPECT_EQ(FillOf(surface, row.day), row.fill);
    }
}

// A three-week trip from 20 December to 9 January colours its days on the
// shown year's page and goes on into the next year's page.
TEST_F(YearCalendarCtrlTest, AThreeWeekTripAcrossTheYearEndGoesOnIntoTheNextPage) {
    Store(Entry(kTerminAllDay, CDate(20, 12, 2026), CDate(9, 1, 2027), 0, "Reise"), 1);
    Open();
    // In the click test, pages 0 and 2 count as drawn after this call.
    view.CompleteStrip();
    const RecordingSurface shown = Render(1);
    const RecordingSurface next = Render(2);
    EXPECT_NE(next.FindText("2027"), nullptr);
    EXPECT_EQ(FillOf(shown, CDate(19, 12, 2026)), std::nullopt);
    for (int day = 20; day <= 31; ++day) EXPECT_EQ(FillOf(shown, CDate(day, 12, 2026)), kDark) << day;
    for (int day = 1; day <= 9; ++day) EXPECT_EQ(FillOf(next, CDate(day, 1, 2027)), kDark) << day;
    EXPECT_EQ(FillOf(next, CDate(10, 1, 2027)), std::nullopt);
    // The previous year's page shows the same holidays, without the trip.
    const RecordingSurface previous = Render(0);
    EXPECT_EQ(FillOf(previous, CDate(20, 12, 2025)), std::nullopt);
    const auto christmas = NumberIn(previous, CDate(25, 12, 2025));
    ASSERT_TRUE(christmas.has_value());
    EXPECT_EQ(christmas->colour, Rgb(192, 0, 0));
}

struct FontRow {
    int height;
    int points;
};

// Day rows of 17 pixels fit 10-point digits (16 high), 16 fit 9 points (15),
// 14 fit 8 points (13); below that the months take 7 points.
TEST_F(YearCalendarCtrlTest, SmallWindowsFallBackToNineEightAndSevenPoints) {
    Open();
    // The heights follow the fixture's layout, with eight rows per box (name, weekdays, six
    // weeks). At 480, (480 - 30) / 3 = 150 leaves boxes of 130 and rows of 16, so 9 points. 426
    // gives rows of 14 and 402 gives rows of 13, while 200 stays at 7 points.
    for (const FontRow& row : {FontRow{510, 10}, FontRow{480, 9}, FontRow{426, 8}, FontRow{402, 7}, FontRow{200, 7}}) {
        SCOPED_TRACE(row.height);
        const RecordingSurface surface = Render(1, row.height);
        for (const char* text : {"Januar", "Mo", "31"}) {
            const DrawOp* drawn = surface.FindText(text);
            ASSERT_NE(drawn, nullptr) << text;
            EXPECT_EQ(drawn->font.points, row.points) << text;
        }
        const DrawOp* year = surface.FindText("2026");
        ASSERT_NE(year, nullptr);
        // The year title keeps 16 points at every height.
        EXPECT_EQ(year->font.points, 16);
    }
}

TEST_F(YearCalendarCtrlTest, AClickOnADayRedrawsOnlyTheShownYear) {
    Open();
    view.CompleteStrip();
    const CDate day(25, 12, 2026);
    // The press alone selects the day and marks only page 1, the shown year, to be drawn again.
    testutil::SendMouse(&view, QEvent::MouseButtonPress, Centre(DayRect(day)));
    EXPECT_EQ(view.SelectedDate(), day);
    EXPECT_TRUE(view.IsPageDrawn(0));
    EXPECT_FALSE(view.IsPageDrawn(1));
    EXPECT_TRUE(view.IsPageDrawn(2));
    testutil::SendMouse(&view, QEvent::MouseButtonRelease, Centre(DayRect(day)));
    view.CompleteStrip();
    // After the release and CompleteStrip the page is drawn again, and the selected day carries
    // the selection frame.
    EXPECT_EQ(MarkOf(Render(), day), (Pen{Rgb(0, 102, 204)}));
    // A click on the day that is selected already draws nothing again.
    testutil::SendMouse(&view, QEvent::MouseButtonPress, Centre(DayRect(day)));
    for (int page = 0; page < 3; ++page) EXPECT_TRUE(view.IsPageDrawn(page)) << page;
    testutil::SendMouse(&view, QEvent::MouseButtonRelease, Centre(DayRect(day)));
}

TEST_F(YearCalendarCtrlTest, TodayIsFramedRedEvenWhenSelected) {
    Open();
    // Selecting the fixture's clock day must not replace its red frame with the selection pen.
    view.Select(kToday, CJahrKalCtrl::kNoMonth);
    const RecordingSurface surface = Render();
    EXPECT_EQ(MarkOf(surface, kToday), (Pen{Rgb(192, 0, 0)}));
    // Only the shown year's days are framed on their own page.
    EXPECT_EQ(MarkOf(Render(0), CDate(14, 12, 2025)), std::nullopt);
}

struct HitRow {
    const char* name;
    QPoint at;
    CDate date;
    int month;
};

TEST_F(YearCalendarCtrlTest, HitTestsFindDaysAndMonthNames) {
    Open();
    // The names' buttons as the fixed metrics of the recording surface measure them.
    Render();
    const PxRect christmas = DayRect(CDate(25, 12, 2026));
    // December's box is (640, 360, 830, 500); its name "Dezember" (8 characters
    // of 6 pixels) is centred in the first row, with 5 pixels on each side.
    const HitRow rows[] = {
        {"DayCentre", Centre(christmas), CDate(25, 12, 2026), 0},
        {"DayInsideItsEdge", {christmas.left + 1, christmas.top + 1}, CDate(25, 12, 2026), 0},
        {"DayEdge", {christmas.left, christmas.top + 5}, CDate(), 0},
        {"FirstOfJanuary", Centre(DayRect(CDate(1, 1, 2026))), CDate(1, 1, 2026), 0},
        {"LastOfFebruary", Centre(DayRect(CDate(28, 2, 2026))), CDate(28, 2, 2026), 0},
        {"BeforeTheFirst", Centre(DayRect(CDate(1, 12, 2026)).Offset(-kDayWidth, 0)), CDate(), 0},
        {"AfterTheLast", Centre(DayRect(CDate(31, 12, 2026)).Offset(kDayWidth, 0)), CDate(), 0},
        {"WeekdayRow", {700, 360 + kDayHeight + 8}, CDate(), 0},
        {"Title", {420, 15}, CDate(), 0},
        {"LeftOfTheMonths", {4, 100}, CDate(), 0},
        {"DecemberName", {735, 368}, CDate(), 12},
        {"DecemberNamePadding", {735 - 24 - 4, 368}, CDate(), 12},
        {"BesideDecembersName", {735 - 24 - 6, 368}, CDate(), 0},
        {"JanuaryName", {105, 48}, CDate(), 1},
    };
    // Rows run in order on one view, so a miss must also clear what the row before selected:
    // DayEdge follows a selected Christmas and expects no date. A cell's left edge column is no
    // hit, but one pixel in is. December's name spans 711 to 759 and its padding 706 to 764, so
    // 707 hits and 705 misses.
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Where a row names a month, HitDate must give no date.
        EXPECT_EQ(testutil::Iso(view.HitDate(row.at.x(), row.at.y())), testutil::Iso(row.month ? CDate() : row.date));
        EXPECT_EQ(view.HitMonthHeader(row.at.x(), row.at.y()), row.month);
        // Each point is then clicked, and the selection must become the row's day, its month name
        // or, on a miss, neither.
        testutil::SendMouse(&view, QEvent::MouseButtonPress, row.at);
        testutil::SendMouse(&view, QEvent::MouseButtonRelease, row.at);
        EXPECT_EQ(testutil::Iso(view.SelectedDate()), testutil::Iso(row.date));
        EXPECT_EQ(view.SelectedMonth(), row.month);
    }
}

TEST_F(YearCalendarCtrlTest, TheSelectedMonthNameIsFramed) {
    Open();
    // An empty date with month 12 selects December's name alone.
    view.Select(CDate(), 12);
    bool framed = false;
    for (const DrawOp& op : Render().OpsOf(DrawOpKind::RoundRect))
        framed = framed || (op.rect == PxRect{706, 360, 764, 377} && op.outline == Pen{Rgb(0, 102, 204)});
    EXPECT_TRUE(framed);
}

TEST_F(YearCalendarCtrlTest, ARightClickSelectsAndAsksForTheYearMenu) {
    Open();
    view.SetContextMenuId(164);
    std::vector<int> menus;
    QObject::connect(&view, &CJahrKalCtrl::contextMenuRequested, [&](int menuId, QPoint) { menus.push_back(menuId); });
    SendButton(&view, Qt::RightButton, Centre(DayRect(CDate(3, 3, 2026))));
    EXPECT_EQ(view.SelectedDate(), CDate(3, 3, 2026));
    EXPECT_EQ(menus, std::vector<int>{164});
}

struct KeyRow {
    const char* name;
    CDate selected;
    int month;
    std::vector<int> keys;
    CDate expected;
    int year;
};

TEST_F(YearCalendarCtrlTest, KeysMoveTheSelectedDayAndTheYear) {
    // Up from 3 January 2026 steps back 7 days to 27 December 2025 and shows 2025. Down then Left
    // from 3 March gives 10 March, then 9 March. PageDown keeps the day and month, so 29 February
    // 2028 falls back to 28 February 2029. PageUp with no selection moves only the year. In 2099,
    // neither Right nor PageDown moves any further.
    const KeyRow rows[] = {
        {"FirstArrowSelectsToday", CDate(), 0, {Qt::Key_Right}, CDate(14, 12, 2026), 2026},
        {"RightIntoTheNextYear", CDate(31, 12, 2026), 0, {Qt::Key_Right}, CDate(1, 1, 2027), 2027},
        {"UpIntoThePreviousYear", CDate(3, 1, 2026), 0, {Qt::Key_Up}, CDate(27, 12, 2025), 2025},
        {"DownAWeek", CDate(3, 3, 2026), 0, {Qt::Key_Down, Qt::Key_Left}, CDate(9, 3, 2026), 2026},
        {"FromAMonthName", CDate(), 5, {Qt::Key_Down}, CDate(1, 5, 2026), 2026},
        {"PageDownKeepsTheDay", CDate(29, 2, 2028), 0, {Qt::Key_PageDown}, CDate(28, 2, 2029), 2029},
        {"PageUp", CDate(), 0, {Qt::Key_PageUp, Qt::Key_PageUp}, CDate(), 2024},
        {"NoYearAfterTheLast", CDate(31, 12, 2099), 0, {Qt::Key_Right, Qt::Key_PageDown}, CDate(31, 12, 2099), 2099},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row reopens the view at its own year and sets its own selection, since the view is
        // shared.
        Open(row.selected.IsEmpty() ? 2026 : row.selected.GetYear());
        view.Select(row.selected, row.month);
        for (const int key : row.keys) Key(key);
        EXPECT_EQ(testutil::Iso(view.SelectedDate()), testutil::Iso(row.expected));
        EXPECT_EQ(view.ShownYear(), row.year);
    }
}

TEST_F(YearCalendarCtrlTest, EnterActsAsTheDoubleClick) {
    Open();
    int opened = 0;
    // The signal belongs to the CScrollCtrl base; Return and Enter each emit it once.
    QObject::connect(&view, &CScrollCtrl::doubleClicked, [&] { ++opened; });
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter);
    EXPECT_EQ(opened, 2);
}

TEST_F(YearCalendarCtrlTest, ADragToTheNextPageShowsTheNextYear) {
    Store(Entry(kTerminAllDay, CDate(5, 5, 2027), CDate(5, 5, 2027)), 2);
    Open();
    // 2 * kWidth scrolls to page 2, the next year; once the slide ends, the view shows 2027 as its
    // page 1.
    view.SlideTo(2 * kWidth, 0);
    ASSERT_TRUE(testutil::WaitForSlide(view));
    testutil::PaintView(view);
    EXPECT_EQ(view.ShownYear(), 2027);
    EXPECT_EQ(view.Layout().Day(1, 5, 5).group, 2);
    EXPECT_NE(Render().FindText("2027"), nullptr);
}

}  // namespace
}  // namespace orvalo
