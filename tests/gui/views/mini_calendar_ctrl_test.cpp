/*
 * Tests the small calendar control by driving it with clicks and key events and checking the draw
 * operations that RenderPage records on a RecordingSurface, along with the state it reports:
 * picked day or month, last pick, mode, shown month and strip offset. The fixture builds on
 * DayViewTest, so the data folder, theme and fixed clock of 14 December 2026 are in place. It then
 * shows the control at 204 x 160 and sets it to that day. Places asked of the view, such as
 * DayRect, MonthRect and TitleRect, are read after a paint, so the helpers paint before they click
 * or render.
 */
#include "gui/views/mini_calendar_ctrl.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "day_view_test_support.h"
#include "gui/platform/recording_surface.h"

namespace orvalo {
namespace {

using testutil::Click;
using testutil::Iso;
using testutil::SendMouse;

// The same date as the fixture's fixed clock, so the today mark falls on it.
const CDate kDay(14, 12, 2026);  // today in these tests, a Monday
// Grey is for the frame and unpicked week numbers, red for the today mark and its legend, blue for
// the pick mark; all are compared as outline or text colours.
const Rgb kGrey(160, 160, 160);
const Rgb kTodayRed(192, 0, 0);
const Rgb kPickBlue(0, 102, 204);
// The page size is used both for resize and for RenderPage, so the widget's layout and the
// recorded page share one geometry.
constexpr int kWidth = 204;
constexpr int kHeight = 160;

// Counts the signals a calendar sends while it lives.
struct Signals {
    // The receiver is the context of both connections, so Qt drops them when this object dies and
    // the lambdas never touch a destroyed counter.
    explicit Signals(CKalenderCtrl& calendar) {
        QObject::connect(&calendar, &CKalenderCtrl::picked, &receiver, [this] { ++picked; });
        QObject::connect(&calendar, &CScrollCtrl::doubleClicked, &receiver, [this] { ++reported; });
    }
    QObject receiver;
    int picked = 0;
    int reported = 0;  // double clicks (and Enter)
};

// Integer midpoint, rounded down: DayRect(14) {29, 79, 47, 90} gives (38, 84).
PxPoint Centre(const PxRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

class MiniCalendarTest : public testutil::DayViewTest {
protected:
    // The pending resize is delivered before SetDate and the first paint, so the month is laid out
    // at 204 x 160.
    MiniCalendarTest() {
        view.show();
        view.resize(kWidth, kHeight);
        SendPendingResizes(&view);
        view.SetDate(kDay);
        testutil::PaintView(view);
    }
    // Paints the widget first so its hit rectangles are current, then records page 1 at the full
    // size onto a fresh surface.
    RecordingSurface Render() {
        testutil::PaintView(view);
        RecordingSurface surface;
        view.RenderPage(surface, 1, kWidth, kHeight);
        return surface;
    }
    void ClickAt(PxPoint at) { Click(&view, QPoint(at.x, at.y)); }
    // Clicks a day of the shown month (drawn first, so that its place is known).
    void ClickDay(int day) {
        testutil::PaintView(view);
        ClickAt(Centre(view.DayRect(day)));
    }
    // sendEvent delivers the key press directly, without focus; it is static so a test can also
    // drive a second, unshown control.
    static void Key(CKalenderCtrl& calendar, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&calendar, &event);
    }
    void Key(int key) { Key(view, key); }
    // The round rectangles drawn in a colour, as (left, top) pairs.
    static std::vector<PxRect> Marks(const RecordingSurface& surface, Rgb colour) {
        std::vector<PxRect> marks;
        // Only round rectangles with an outline of the colour count; outline-less shapes are
        // skipped.
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::RoundRect))
            if (op.outline && op.outline->colour == colour) marks.push_back(op.rect);
        return marks;
    }
    // Needs an exact match of text and rectangle; the returned pointer points into the surface and
    // lives only as long as it does.
    static const DrawOp* TextIn(const RecordingSurface& surface, const std::string& text, const PxRect& box) {
        for (const DrawOp& op : surface.Ops())
            if (op.kind == DrawOpKind::Text && op.text == text && op.rect == box) return &op;
        return nullptr;
    }

    CKalenderCtrl view;
};

TEST_F(MiniCalendarTest, DayModeDrawsTheMonthWithItsWeeksTodayAndFooter) {
    const RecordingSurface surface = Render();
    // 9 points are 12 pixels, every character 6 pixels wide on the recording surface.
    const DrawOp* title = TextIn(surface, "Dezember 2026", {0, 10, kWidth, 25});
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font.face, "Ms Shell Dlg 2");
    EXPECT_EQ(title->font.points, 9);
    // The title box is 13 characters x 6 = 78 pixels wide, centred: (204 - 78) / 2 = 63, so it
    // spans {63, 10, 141, 25}.
    EXPECT_EQ(view.TitleRect(), (PxRect{(kWidth - 78) / 2, 10, (kWidth - 78) / 2 + 78, 25}));
    const char* headers[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // Weekday headers sit in 24-pixel columns from x 26: "Mo" spans 26 to 50, "So" spans 170 to
    // 194.
    for (int j = 0; j < 7; ++j) EXPECT_NE(TextIn(surface, headers[j], {26 + 24 * j, 32, 50 + 24 * j, 47}), nullptr) << j;
    const char* weeks[] = {"49", "50", "51", "52", "53", "1"};
    // Week numbers stand in the column from x 2 to 21, one row per 15 pixels from y 47; the sixth
    // row of December 2026 is week 1 of 2027.
    for (int k = 0; k < 6; ++k) EXPECT_NE(TextIn(surface, weeks[k], {2, 47 + 15 * k, 21, 62 + 15 * k}), nullptr) << k;
    // The 14th: Monday of the third row; its number right-aligned 5 pixels inside its cell.
    EXPECT_EQ(view.DayRect(14), (PxRect{29, 79, 47, 90}));
    // The 1st is a Tuesday, so it sits one column right of the 14th's column and in the first row:
    // left 29 + 24 = 53, top 47 + 2 = 49.
    EXPECT_EQ(view.DayRect(1), (PxRect{53, 49, 71, 60}));
    EXPECT_NE(TextIn(surface, "14", {26, 77, 45, 92}), nullptr);
    // The today mark is DayRect inflated by 2 on each side: {29, 79, 47, 90} becomes {27, 77, 49,
    // 92}.
    EXPECT_EQ(Marks(surface, kTodayRed).front(), (PxRect{27, 77, 49, 92}));
    EXPECT_TRUE(Marks(surface, kPickBlue).empty());
    // The footer's text and the legend of the today mark, centred together.
    const std::string today = "Heute: 14.12.2026";
    // 176 is the width from x 26 to kWidth - 2; the 17 characters take 102 pixels, so (176 - 108 -
    // 24) / 2 = 22, which puts the text at x 77.
    const int offset = (176 - (6 * static_cast<int>(today.size()) + 6) - 24) / 2;
    EXPECT_NE(TextIn(surface, today, {26 + offset + 29, 138, kWidth - 2, 153}), nullptr);
    // The legend mark is the last red round rectangle, drawn after today's; it spans x 50 to 70.
    EXPECT_EQ(Marks(surface, kTodayRed).back(), (PxRect{26 + offset + 2, 139, 26 + offset + 22, 152}));
    // The frame 2 pixels inside the page, the arrows of picture 159.
    const std::vector<DrawOp> frames = surface.OpsOf(DrawOpKind::Frame);
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].rect, (PxRect{2, 2, kWidth - 2, kHeight - 2}));
    EXPECT_EQ(frames[0].pen.colour, kGrey);
    std::vector<std::pair<int, int>> arrows;
    for (const DrawOp& image : surface.OpsOf(DrawOpKind::Image)) {
        EXPECT_EQ(image.image, "bitmap 159");
        arrows.emplace_back(image.index, image.rect.left);
    }
    // Both arrows come from the same picture: index 0 is drawn at x 15 and index 1 at 204 - 21 =
    // 183.
    EXPECT_EQ(arrows, (std::vector<std::pair<int, int>>{{0, 15}, {1, kWidth - 21}}));
}

TEST_F(MiniCalendarTest, ThePickedDaysWeekNumberIsBlack) {
    struct Case {
        CDate picked;
        const char* blackWeek;  // nullptr: every week grey
    };
    const Case cases[] = {
        {CDate(1, 12, 2026), "49"}, {CDate(20, 12, 2026), "51"}, {CDate(31, 12, 2026), "53"},
        {CDate(1, 1, 2027), nullptr},  // picked in another month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Iso(c.picked));
        view.SetDate(c.picked);
        ClickDay(c.picked.GetDay());
        EXPECT_EQ(view.PickedDay(), c.picked);
        EXPECT_EQ(view.LastPick(), CKalenderCtrl::kDayPicked);
        // The view returns to December before rendering, so only December's week column is
        // checked. 1 January 2027 lies in week 53 like the 31st, yet it blackens no number because
        // it is not in the shown month.
        view.SetDate(kDay);
        const RecordingSurface surface = Render();
        std::vector<std::string> black;
        // Text at left 2 is the week column; every entry in it must be either black or grey.
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::Text))
            if (op.rect.left == 2 && op.colour == Rgb(0, 0, 0)) black.push_back(op.text);
            else if (op.rect.left == 2) EXPECT_EQ(op.colour, kGrey) << op.text;
        EXPECT_EQ(black, c.blackWeek == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.blackWeek});
    }
}

TEST_F(MiniCalendarTest, PickedDayIsFramedBlueBesideTodaysRed) {
    Signals sent(view);
    // A click on a day emits picked once.
    ClickDay(16);
    EXPECT_EQ(sent.picked, 1);
    const RecordingSurface surface = Render();
    // The pick gets exactly one blue round rectangle, DayRect(16) inflated by 2, while today's red
    // mark stays on the 14th.
    EXPECT_EQ(Marks(surface, kPickBlue), (std::vector<PxRect>{view.DayRect(16).Inflated(2, 2)}));
    EXPECT_EQ(Marks(surface, kTodayRed).front(), view.DayRect(14).Inflated(2, 2));
}

TEST_F(MiniCalendarTest, DaysTakeTheirGroupsColourAndHolidaysRedNumbers) {
    CGruppenListe::Get().SetColor(1, PackRgb(0, 0, 160));
    CGruppenListe::Get().SetColor(2, PackRgb(255, 255, 160));
    // A weekly series from Tuesday 8 December in the dark group, with its occurrence on the 22nd
    // cancelled.
    CTermin dark = testutil::Timed(CDate(8, 12, 2026), 9, 0, "Sport", kRecurrenceWeekly);
    dark.group = 1;
    dark.CancelOccurrence(CDate(22, 12, 2026));
    ASSERT_TRUE(dark.Insert());
    CTermin light = testutil::Entry(kTerminAllDay, CDate(25, 12, 2026), CDate(25, 12, 2026));
    light.group = 2;
    ASSERT_TRUE(light.Insert());
    // The records are inserted after the control was built, so it has to read them again before
    // the colours can show.
    view.RefreshData();
    const RecordingSurface surface = Render();
    // Both lookups return Rgb(1, 2, 3) when nothing matches, so a missing fill or number fails the
    // comparison instead of passing by chance.
    const auto fillOf = [&](int day) {
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::Fill))
            if (op.rect == view.DayRect(day)) return op.colour;
        return Rgb(1, 2, 3);
    };
    const auto numberColour = [&](int day) {
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::Text))
            if (op.text == std::to_string(day) && op.rect.right == view.DayRect(day).right - 2) return op.colour;
        return Rgb(1, 2, 3);
    };
    struct Case {
        int day;
        Rgb fill;
        Rgb number;
    };
    const Case cases[] = {
        {8, Rgb(0, 0, 160), Rgb(255, 255, 255)},    // dark group: white number
        {15, Rgb(0, 0, 160), Rgb(255, 255, 255)},
        {22, Rgb(255, 255, 255), Rgb(0, 0, 0)},     // cancelled
        {1, Rgb(255, 255, 255), Rgb(0, 0, 0)},      // before the series
        {25, Rgb(255, 255, 160), Rgb(160, 0, 0)},   // a black number on a holiday turns red
        {26, Rgb(255, 255, 255), Rgb(160, 0, 0)},   // on a day without appointments too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fillOf(c.day), c.fill) << c.day;
        EXPECT_EQ(numberColour(c.day), c.number) << c.day;
    }
    EXPECT_EQ(view.DayColours().At(2, 5), PackRgb(0, 0, 160));  // the series goes on in January
}

TEST_F(MiniCalendarTest, TitleClickShowsTheYearAndAMonthOpensOrIsPicked) {
    // Each pass starts again from December and gets a fresh Signals object, so counts from the
    // first pass don't leak into the second.
    for (const bool drillDown : {true, false}) {
        SCOPED_TRACE(drillDown);
        view.SetDate(kDay);
        view.SetDrillDown(drillDown);
        Signals sent(view);
        // A render before the click makes TitleRect current.
        Render();
        ClickAt(Centre(view.TitleRect()));
        ASSERT_EQ(view.GetMode(), CKalenderCtrl::kMonthMode);
        EXPECT_EQ(view.ShownMonth().GetYear(), 2026);
        EXPECT_FALSE(view.IsSliding());  // the title click starts no drag
        RecordingSurface surface = Render();
        EXPECT_NE(TextIn(surface, "2026", {0, 10, kWidth, 25}), nullptr);
        const std::vector<std::string> texts = surface.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Mär"), texts.end());
        // In month mode the today mark is the month rectangle itself, without the 2-pixel
        // inflation used for days.
        EXPECT_EQ(Marks(surface, kTodayRed).front(), view.MonthRect(12));  // the current month
        // A hit on a month yields the first day of that month.
        EXPECT_EQ(view.HitTest(Centre(view.MonthRect(3)).x, Centre(view.MonthRect(3)).y), CDate(1, 3, 2026));

        ClickAt(Centre(view.MonthRect(3)));
        EXPECT_EQ(view.PickedMonth(), CDate(1, 3, 2026));
        // With drill-down, picking a month opens it in day mode and emits no picked signal.
        // Without it, the view stays in month mode, emits picked once and marks the month blue.
        if (drillDown) {
            EXPECT_EQ(view.GetMode(), CKalenderCtrl::kDayMode);
            EXPECT_EQ(view.ShownMonth(), CDate(1, 3, 2026));
            EXPECT_NE(TextIn(Render(), "März 2026", {0, 10, kWidth, 25}), nullptr);
            EXPECT_EQ(sent.picked, 0);
        } else {
            EXPECT_EQ(view.GetMode(), CKalenderCtrl::kMonthMode);
            EXPECT_EQ(view.LastPick(), CKalenderCtrl::kMonthPicked);
            EXPECT_EQ(sent.picked, 1);
            surface = Render();
            EXPECT_EQ(Marks(surface, kPickBlue), (std::vector<PxRect>{view.MonthRect(3)}));
        }
    }
}

TEST_F(MiniCalendarTest, MonthGridFillsTheArea) {
    view.SetYearMode(2026);
    Render();
    // (12, 32) to (W - 12, H - 35) in three columns of 60 and four rows of 23 or 24.
    EXPECT_EQ(view.MonthRect(1), (PxRect{16, 34, 68, 53}));
    // The fourth row is 24 high, from 101 to 125, so December's box runs from 103 to 123.
    EXPECT_EQ(view.MonthRect(12), (PxRect{136, 103, 188, 123}));
    EXPECT_EQ(view.TitleRect(), (PxRect{48, 10, kWidth - 48, 25}));
    testutil::SaveSnapshot(Bitmap(view.grab().toImage()), "mini_calendar_year_2026");
}

TEST_F(MiniCalendarTest, ArrowsSlideByEightPixelsAStep) {
    struct Case {
        bool monthMode;
        bool next;
        CDate shown;  // afterwards
    };
    // In day mode an arrow moves one month and keeps the day (14 December to 14 January); in month
    // mode it moves one year to the 1st of January.
    const Case cases[] = {
        {false, true, CDate(14, 1, 2027)},
        {false, false, CDate(14, 11, 2026)},
        {true, true, CDate(1, 1, 2027)},
        {true, false, CDate(1, 1, 2025)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.monthMode) + std::to_string(c.next));
        if (c.monthMode) view.SetYearMode(2026);
        else view.SetDate(kDay);
        Render();
        // The clicked points lie inside the arrow pictures drawn at x 15 and x 183.
        const QPoint arrow = c.next ? QPoint(kWidth - 18, 17) : QPoint(18, 17);
        Click(&view, arrow);
        std::set<int> offsets;
        // StripOffset is sampled on every pass of the event loop while the slide runs. Every value
        // must lie a multiple of 8 away from the resting offset kWidth, and more than three
        // distinct values show a stepped slide rather than a jump.
        while (view.IsSliding()) {
            offsets.insert(view.StripOffset());
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        ASSERT_FALSE(offsets.empty());
        for (const int offset : offsets) EXPECT_EQ((offset - kWidth) % 8, 0) << offset;
        EXPECT_GT(offsets.size(), 3U);
        Render();
        EXPECT_EQ(view.ShownMonth(), c.shown);
        EXPECT_EQ(view.StripOffset(), kWidth);
    }
}

TEST_F(MiniCalendarTest, AClickOnAnArrowKeepsThePick) {
    // A day pick in December and then a month pick in May are made before the arrow is clicked.
    ClickDay(16);
    view.SetYearMode(2026);
    view.SetDrillDown(false);
    Render();
    ClickAt(Centre(view.MonthRect(5)));
    Click(&view, QPoint(kWidth - 18, 17));
    ASSERT_TRUE(testutil::WaitForSlide(view));
    // Both picks survive the slide, and LastPick still names the month.
    EXPECT_EQ(view.PickedDay(), CDate(16, 12, 2026));
    EXPECT_EQ(view.PickedMonth(), CDate(1, 5, 2026));
    EXPECT_EQ(view.LastPick(), CKalenderCtrl::kMonthPicked);
}

TEST_F(MiniCalendarTest, ArrowKeysMoveThePickAndEnterReportsIt) {
    Signals sent(view);
    struct Step {
        int key;
        CDate picked;
        CDate shown;
    };
    // The first key only picks the shown day. Down moves 7 days, and a pick leaving the shown
    // month brings its month into view; moves inside the month leave it in place.
    const Step steps[] = {
        {Qt::Key_Right, kDay, kDay},  // the first key picks the shown day
        {Qt::Key_Right, CDate(15, 12, 2026), kDay},
        {Qt::Key_Down, CDate(22, 12, 2026), kDay},
        {Qt::Key_Down, CDate(29, 12, 2026), kDay},
        {Qt::Key_Down, CDate(5, 1, 2027), CDate(5, 1, 2027)},  // into the next month
        {Qt::Key_Up, CDate(29, 12, 2026), CDate(29, 12, 2026)},
        {Qt::Key_Left, CDate(28, 12, 2026), CDate(29, 12, 2026)},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(Iso(view.PickedDay()), Iso(step.picked));
        // Only month and year are compared, since the shown date's day need not follow the pick.
        EXPECT_TRUE(view.ShownMonth().GetMonth() == step.shown.GetMonth() &&
                    view.ShownMonth().GetYear() == step.shown.GetYear())
            << Iso(view.ShownMonth());
    }
    EXPECT_EQ(sent.reported, 0);
    // Return reports the pick through doubleClicked, counted as reported.
    Key(Qt::Key_Return);
    EXPECT_EQ(sent.reported, 1);
    EXPECT_EQ(view.LastPick(), CKalenderCtrl::kDayPicked);
}

TEST_F(MiniCalendarTest, ArrowKeysInMonthModeMoveByMonthsAndRows) {
    for (const bool drillDown : {false, true}) {
        SCOPED_TRACE(drillDown);
        CKalenderCtrl calendar;
        Signals sent(calendar);
        calendar.SetYearMode(2026);
        calendar.SetDrillDown(drillDown);
        // Months lie in rows of three: January, then Down gives April and Right gives May.
        Key(calendar, Qt::Key_Left);  // the first key picks the month of the shown date
        EXPECT_EQ(calendar.PickedMonth(), CDate(1, 1, 2026));
        Key(calendar, Qt::Key_Down);
        Key(calendar, Qt::Key_Right);
        EXPECT_EQ(calendar.PickedMonth(), CDate(1, 5, 2026));
        Key(calendar, Qt::Key_Return);
        // With drill-down, Enter opens the month and clears the pick without reporting; without
        // it, Enter reports the month pick once.
        if (drillDown) {
            EXPECT_EQ(calendar.GetMode(), CKalenderCtrl::kDayMode);  // Enter opens the month
            EXPECT_EQ(calendar.ShownMonth().GetMonth(), 5);
            EXPECT_EQ(calendar.LastPick(), CKalenderCtrl::kNoPick);
            EXPECT_EQ(sent.reported, 0);
        } else {
            EXPECT_EQ(calendar.LastPick(), CKalenderCtrl::kMonthPicked);
            EXPECT_EQ(sent.reported, 1);
        }
    }
    view.SetYearMode(2026);
    view.SetDrillDown(false);
    // The first Left picks January 2026; Up then moves three months back to October 2025 and
    // switches the shown year.
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    EXPECT_EQ(view.PickedMonth(), CDate(1, 10, 2025));  // into the year before
    EXPECT_EQ(view.ShownMonth().GetYear(), 2025);
}

}  // namespace
}  // namespace orvalo
