/*
 * Drives the week view through its rendering, selection, keyboard, mouse, wheel and scroll-bar
 * paths, using calendar records stored in the test database. The fixture clears the shared entry
 * cache on entry and exit and points the remembered week page date into the week of kMonday. Open
 * then sizes the view so its client area is exactly the requested size. RenderPage draws the
 * previous, current or next week as page 0, 1 or 2 onto a recording surface, and the tests read
 * boxes, texts, lines and frames from it. Layout geometry assumed throughout: a 52-pixel header,
 * 24-pixel rows, an hour column up to x 70 and day columns 100 wide.
 */
#include "gui/views/woche_ctrl.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <string>
#include <vector>

#include "core/calendar/termin_cache.h"
#include "core/util/cp1252.h"
#include "day_view_test_support.h"
#include "gui/platform/recording_surface.h"

namespace orvalo {
namespace {

using testutil::Timed;

// Every expectation is relative to this Monday; the fixture points the remembered page date two
// days later.
const CDate kMonday(14, 12, 2026);
// A client area with day columns 100 wide from x 70 and 20 whole rows.
constexpr int kWidth = 780;
// 70 + 7 * 100 = 770, leaving a 10-pixel right margin; 20 rows of 24 pixels under the 52-pixel
// header.
constexpr int kHeight = 52 + 24 * 20;

// An all-day record spanning first to last, with 0 for the time.
CTermin AllDay(const CDate& first, const CDate& last, const std::string& text) {
    return testutil::Entry(kTerminAllDay, first, last, 0, text);
}

class WocheCtrlTest : public testutil::DayViewTest {
protected:
    // The cache is cleared so records from another test are not reused, and the page date makes
    // the view open on kMonday's week.
    WocheCtrlTest() {
        CTerminCache::Get().Clear();
        GetPageState().weekPageDate = kMonday.PlusDays(2);
    }
    // Clearing again keeps this test's cached entries out of later tests.
    ~WocheCtrlTest() override { CTerminCache::Get().Clear(); }

    // Insert must succeed for every record; a failure ends the helper at that record.
    void Store(std::vector<CTermin> records) {
        for (CTermin& record : records) ASSERT_TRUE(record.Insert());
    }
    // A view of the client size, shown offscreen.
    void Open(int width = kWidth, int height = kHeight) {
        view.show();
        // The difference between widget width and client width is the scroll bar, added back so
        // the client area comes out at exactly the requested width.
        const int bar = view.width() - view.ClientSize().cx;
        view.resize(width + bar, height);
        // The resize must be delivered before painting so the layout uses the new size.
        SendPendingResizes(&view);
        testutil::PaintView(view);
    }
    // Page 1 is the current week; the recording surface receives the client size explicitly.
    RecordingSurface Render(int page = 1) {
        RecordingSurface surface;
        view.RenderPage(surface, page, view.ClientSize().cx, view.ClientSize().cy);
        return surface;
    }
    // The entry boxes of a page: (box, text) in drawing order.
    std::vector<std::pair<PxRect, std::string>> Boxes(int page = 1) {
        const RecordingSurface surface = Render(page);
        std::vector<std::pair<PxRect, std::string>> boxes;
        const auto& ops = surface.Ops();
        // An entry is drawn as a rounded box immediately followed by its text, so only such
        // adjacent pairs count as boxes.
        for (std::size_t i = 0; i + 1 < ops.size(); ++i)
            if (ops[i].kind == DrawOpKind::RoundRect && ops[i + 1].kind == DrawOpKind::Text)
                boxes.emplace_back(ops[i].rect, ops[i + 1].text);
        return boxes;
    }
    // The box of an entry in a weekday column and a visible row.
    static PxRect Cell(int weekday, int row) {
        // The full cell rect shrunk by 5 horizontally and 3 vertically; for example, Cell(0, 0) is
        // (75, 55, 165, 73).
        return PxRect{70 + 100 * weekday, 52 + 24 * row, 170 + 100 * weekday, 76 + 24 * row}.Inflated(-5, -3);
    }
    void Key(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    CWocheCtrl view;
};

// The title spans from x 20 to the client width in the 52-pixel header, and the weekday labels sit
// in its lower 22 pixels above their columns.
TEST_F(WocheCtrlTest, TitleAndWeekdayHeaders) {
    Open();
    const RecordingSurface surface = Render();
    const DrawOp* title = surface.FindText("14.12 - 20.12.2026   (51 KW)");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect, (PxRect{20, 0, kWidth, 52}));
    EXPECT_EQ(title->font.points, 16);
    const DrawOp* monday = surface.FindText("Mo. 14.");
    ASSERT_NE(monday, nullptr);
    EXPECT_EQ(monday->rect, (PxRect{70, 30, 170, 52}));
    EXPECT_EQ(monday->colour, Rgb(144, 144, 144));
    ASSERT_NE(surface.FindText("So. 20."), nullptr);
    // Pages 0 and 2 are the weeks before and after, with their own week numbers.
    EXPECT_NE(Render(0).FindText("07.12 - 13.12.2026   (50 KW)"), nullptr);
    EXPECT_NE(Render(2).FindText("21.12 - 27.12.2026   (52 KW)"), nullptr);
}

// Rows 0 and 1 hold Monday's all-day items, row 2 stays empty and row 3 holds
// Tuesday's 9:15 appointment with the mark of hour 9.
TEST_F(WocheCtrlTest, AllDayItemsThenTheHourGroup) {
    // All-day items take the top rows in stored order, then an empty row separates them from the
    // first hour group.
    Store({AllDay(kMonday, kMonday, "Messe"), Timed(kMonday.PlusDays(1), 9, 15, "Zahnarzt"),
           AllDay(kMonday, kMonday, "Feier")});
    Open();
    using Box = std::pair<PxRect, std::string>;
    EXPECT_EQ(Boxes(), (std::vector<Box>{{Cell(0, 0), "Messe"}, {Cell(0, 1), "Feier"}, {Cell(1, 3), "Zahnarzt"}}));
    const RecordingSurface surface = Render();
    const DrawOp* hour = surface.FindText("9");
    ASSERT_NE(hour, nullptr);
    // 12-point digits are 20 high on the recording surface: 2 pixels above and below.
    EXPECT_EQ(hour->rect, (PxRect{10, 52 + 72 + 2, 38, 52 + 96}));
    EXPECT_TRUE(hour->flags & kTextRight);
    const DrawOp* minutes = surface.FindText("00");
    ASSERT_NE(minutes, nullptr);
    EXPECT_EQ(minutes->rect, (PxRect{40, 52 + 72 + 2, 68, 52 + 96}));
    bool markLine = false;
    for (const DrawOp& line : surface.OpsOf(DrawOpKind::Line))
        markLine |= line.from == PxPoint{10, 124} && line.to == PxPoint{70, 124};
    EXPECT_TRUE(markLine);
}

// One scenario: stored records and the hour texts expected in the hour column, top to bottom.
struct MarkRow {
    const char* name;
    std::vector<CTermin> records;
    std::vector<std::string> marks;  // the hour texts drawn, in order
};

class WocheMarksTest : public WocheCtrlTest, public ::testing::WithParamInterface<MarkRow> {};

TEST_P(WocheMarksTest, HourMarks) {
    Store(GetParam().records);
    Open();
    std::vector<std::string> marks;
    for (const DrawOp& text : Render().OpsOf(DrawOpKind::Text))
        if (text.font.points == 12 && text.rect.left == 10) marks.push_back(text.text);
    EXPECT_EQ(marks, GetParam().marks);
}

// A second entry in the same hour adds no mark, an entry in hour 0 gets none, and one hour group
// shared by two days gets one mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, WocheMarksTest,
    ::testing::Values(MarkRow{"SharedGroupThenNextHour",
                              {Timed(kMonday, 9, 0, "a"), Timed(kMonday, 9, 45, "b"), Timed(kMonday, 10, 0, "c")},
                              {"9", "10"}},
                      MarkRow{"HalfPastMidnightHasNone", {Timed(kMonday, 0, 30, "Nachtzug")}, {}},
                      MarkRow{"OnePerGroupAcrossDays",
                              {Timed(kMonday, 9, 0, "a"), Timed(kMonday.PlusDays(4), 9, 30, "b")},
                              {"9"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The trip runs from Saturday to the following Tuesday, so page 1 shows Saturday and Sunday and
// page 2 continues with Monday and Tuesday, each in row 0.
TEST_F(WocheCtrlTest, AllDayTripContinuesIntoTheNextWeek) {
    Store({AllDay(kMonday.PlusDays(5), kMonday.PlusDays(8), "Skiausflug")});
    Open();
    using Box = std::pair<PxRect, std::string>;
    EXPECT_EQ(Boxes(1), (std::vector<Box>{{Cell(5, 0), "Skiausflug"}, {Cell(6, 0), "Skiausflug"}}));
    EXPECT_EQ(Boxes(2), (std::vector<Box>{{Cell(0, 0), "Skiausflug"}, {Cell(1, 0), "Skiausflug"}}));
}

// The displayed week straddles the year end, so the age is computed from the year of the day
// shown: 46 for the late-December birthday, 47 for the January one.
TEST_F(WocheCtrlTest, BirthdaysShowTheAgeOfTheirOwnYear) {
    GetPageState().weekPageDate = CDate(28, 12, 2026);
    Store({testutil::Birthday(CDate(31, 12, 1980), "Silvia"), testutil::Birthday(CDate(2, 1, 1980), "Jan")});
    Open();
    using Box = std::pair<PxRect, std::string>;
    EXPECT_EQ(Boxes(), (std::vector<Box>{{Cell(3, 0), "46. Geb. Silvia"}, {Cell(5, 0), "47. Geb. Jan"}}));
}

// Three records: a done 8:00 entry, a weekly series started a week earlier with kMonday cancelled,
// and Tuesday's 12:00 entry.
TEST_F(WocheCtrlTest, DoneCancelledAndSelectedColours) {
    CTermin done = Timed(kMonday, 8, 0, "Erledigt");
    done.done = true;
    // The series began a week before kMonday, so its occurrence on kMonday is the one cancelled
    // here.
    CTermin weekly = Timed(kMonday.MinusDays(7), 10, 0, "Sport", kRecurrenceWeekly);
    weekly.cancelled.Add(kMonday);
    Store({done, weekly, Timed(kMonday.PlusDays(1), 12, 0, "Essen")});
    Open();
    const RecordingSurface surface = Render();
    // The box is the draw operation right before the matching text; a missing text fails the test
    // and returns empty operations.
    const auto boxOf = [&](const std::string& text) {
        const auto& ops = surface.Ops();
        for (std::size_t i = 1; i < ops.size(); ++i)
            if (ops[i].kind == DrawOpKind::Text && ops[i].text == text) return std::make_pair(ops[i - 1], ops[i]);
        ADD_FAILURE() << text;
        return std::make_pair(DrawOp{}, DrawOp{});
    };
    const auto [doneBox, doneText] = boxOf("Erledigt");
    EXPECT_EQ(doneBox.fill, Rgb(224, 224, 224));
    EXPECT_EQ(doneBox.corner, (PxSize{4, 4}));
    EXPECT_EQ(doneText.colour, Rgb(128, 128, 128));
    EXPECT_FALSE(doneText.font.strikeout);
    EXPECT_TRUE(boxOf("Sport").second.font.strikeout);
    EXPECT_EQ(boxOf("Sport").second.font.points, 8);

    view.SelectCell(1, 5);  // Tuesday's 12:00 entry: rows 0, 2 and 4 hold 8, 10 and 12 o'clock
    ASSERT_EQ(view.Layout(1).entries.size(), 3u);
    EXPECT_EQ(view.SelectedEntry(), -1);
    view.SelectCell(1, 4);
    // Row 5 is empty, but row 4 holds the week's third laid-out entry, index 2, which is then
    // filled with the selection colour.
    EXPECT_EQ(view.SelectedEntry(), 2);
    const auto boxes = Render().OpsOf(DrawOpKind::RoundRect);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].fill, Rgb(140, 180, 235));
    EXPECT_NE(boxes[0].fill, Rgb(140, 180, 235));
}

// A selected cell without an entry gets a frame over the whole cell rect, not the inset box:
// column 2 spans x 270 to 370 and row 3 spans y 124 to 148.
TEST_F(WocheCtrlTest, AnEmptySelectedCellIsOutlined) {
    Open();
    view.SelectCell(2, 3);
    bool outlined = false;
    for (const DrawOp& frame : Render().OpsOf(DrawOpKind::Frame))
        outlined |= frame.rect == PxRect{270, 52 + 72, 370, 52 + 96} && frame.pen.colour == Rgb(140, 180, 235);
    EXPECT_TRUE(outlined);
    EXPECT_EQ(view.SelectedDate(), kMonday.PlusDays(2));
    view.SelectCell(-1, -1);
    // With no weekday selected, SelectedDate falls back to the Monday.
    EXPECT_EQ(view.SelectedDate(), kMonday);  // no weekday: the Monday
}

struct HitRow {
    const char* name;
    QPoint at;
    PxPoint cell;
};

class WocheHitTest : public WocheCtrlTest, public ::testing::WithParamInterface<HitRow> {};

// A prior selection at (3, 3) makes clicks on non-cells visibly clear it to (-1, -1).
TEST_P(WocheHitTest, ClickSelectsTheCellUnderIt) {
    Store({Timed(kMonday, 9, 0, "Termin")});
    Open();
    view.SelectCell(3, 3);
    testutil::Click(&view, GetParam().at);
    EXPECT_EQ((PxPoint{view.SelectedWeekday(), view.SelectedRow()}), GetParam().cell);
    // Only cell (0, 0) holds the stored 9:00 entry, so only that hit yields entry 0 and a non-zero
    // id.
    const bool onEntry = GetParam().cell == PxPoint{0, 0};
    EXPECT_EQ(view.SelectedEntry(), onEntry ? 0 : -1);
    EXPECT_EQ(view.GetSelectedTerminId() != 0, onEntry);
}

// x 65 is in the hour column, y 40 is in the header, x 769 is the last pixel of Sunday's column
// and x 775 is past x 770.
INSTANTIATE_TEST_SUITE_P(Cases, WocheHitTest,
                         ::testing::Values(HitRow{"Entry", {80, 60}, {0, 0}},
                                           HitRow{"HourColumnSelectsNothing", {65, 100}, {-1, -1}},
                                           HitRow{"TitleSelectsNothing", {300, 40}, {-1, -1}},
                                           HitRow{"SundayRow5", {769, 52 + 24 * 5 + 1}, {6, 5}},
                                           HitRow{"RightMarginSelectsNothing", {775, 100}, {-1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A week with more rows than show: every step down by line, by page or by
// the wheel ends on the last row, whatever the number of rows.
TEST_F(WocheCtrlTest, ScrollingReachesTheLastRowOfABusyWeek) {
    // 600 entries in one hour on Thursday make the laid-out week far taller than the 20 visible
    // rows.
    std::vector<CTermin> busy;
    for (int i = 0; i < 600; ++i) busy.push_back(Timed(kMonday.PlusDays(3), 9, 0, "T" + std::to_string(i)));
    Store(busy);
    Open();
    EXPECT_EQ(view.Layout(1).rowCount, 602);
    // The first visible row can reach 602 - 20 = 582, and the scroll bar maximum must match it.
    EXPECT_EQ(view.MaxFirstRow(), 602 - 20);
    QScrollBar* bar = view.findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), view.MaxFirstRow());
    // Starting 3 rows short, five line steps or five page steps must stop exactly at the maximum
    // without overshooting.
    for (const auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd}) {
        view.SetFirstVisibleRow(view.MaxFirstRow() - 3);
        for (int i = 0; i < 5; ++i) bar->triggerAction(action);
        EXPECT_EQ(view.FirstVisibleRow(), view.MaxFirstRow());
    }
    view.SetFirstVisibleRow(view.MaxFirstRow() - 2);
    for (int i = 0; i < 5; ++i) {
        // A negative vertical angle scrolls down; five notches from 2 rows short must also stop at
        // the maximum.
        QWheelEvent event(QPointF(100, 200), view.mapToGlobal(QPointF(100, 200)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }
    EXPECT_EQ(view.FirstVisibleRow(), view.MaxFirstRow());
    const auto boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().second, "T599");
    // T599 sits in row 599, which is visible row 599 - 582 = 17.
    EXPECT_EQ(boxes.back().first, Cell(3, 599 - view.MaxFirstRow()));
}

// Umlauts are multi-byte in UTF-8, so a cut at a byte position could split one.
TEST_F(WocheCtrlTest, ALongTextIsCutWhereTheBoxEndsAtACharacter) {
    Store({Timed(kMonday, 9, 0, "Übergabe der Schlüssel für Büro äöü")});
    Open();
    const RecordingSurface surface = Render();
    const DrawOp* text = surface.FindText("Übergabe der Schlüssel für Büro äöü");
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->lines.size(), 1u);
    const std::string& shown = text->lines[0].text;
    EXPECT_TRUE(shown.starts_with("Übergabe")) << shown;
    EXPECT_TRUE(shown.ends_with("...")) << shown;
    EXPECT_LE(text->lines[0].width, text->rect.Width());
    // A cut inside a character would fail the CP1252 conversion and show up as '?'.
    EXPECT_EQ(Utf8ToCp1252(shown).find('?'), std::string::npos) << shown;
    // A text that fits is drawn whole.
    Store({Timed(kMonday, 10, 0, "Kurz")});
    // RefreshData is called before the cache is cleared, so the redraw lays the week out again and
    // includes "Kurz".
    view.RefreshData();
    CTerminCache::Get().Clear();
    const RecordingSurface again = Render();
    const DrawOp* fits = again.FindText("Kurz");
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->lines[0].text, "Kurz");
}

// Another page may empty the shared cache at any time: the view lays out again.
TEST_F(WocheCtrlTest, AnEmptiedCacheIsFilledAgainBeforeDrawing) {
    Store({Timed(kMonday, 9, 0, "Termin")});
    Open();
    // Clearing after Open leaves the view with a stale layout; Boxes must still find the entry.
    CTerminCache::Get().Clear();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, "Termin");
}

TEST_F(WocheCtrlTest, KeysMoveTheSelectionAndAskForCommands) {
    Store({Timed(kMonday, 9, 0, "Termin")});
    Open();
    std::vector<int> commands;
    QObject::connect(&view, &CWocheCtrl::commandRequested, [&](int command) { commands.push_back(command); });
    // With nothing selected, the first arrow key selects Monday's first visible row, which holds
    // the entry.
    Key(Qt::Key_Right);  // nothing selected yet: Monday's first visible row
    EXPECT_EQ((PxPoint{view.SelectedWeekday(), view.SelectedRow()}), (PxPoint{0, 0}));
    EXPECT_EQ(view.SelectedEntry(), 0);
    Key(Qt::Key_Return);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ((PxPoint{view.SelectedWeekday(), view.SelectedRow()}), (PxPoint{1, 1}));
    Key(Qt::Key_Return);
    Key(Qt::Key_Delete);  // an empty cell: nothing to delete
    // Return and Delete on the entry emit one command each, Return on the empty cell emits a
    // third, and Delete on the empty cell emits nothing.
    EXPECT_EQ(commands, (std::vector<int>{32852, 32791, 32771}));
    // Right stops at Sunday, column 6, and Up stops at row 0.
    for (int i = 0; i < 9; ++i) Key(Qt::Key_Right);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ((PxPoint{view.SelectedWeekday(), view.SelectedRow()}), (PxPoint{6, 0}));
    // Page keys flip whole weeks and clear the selection.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(view.Monday(), kMonday.PlusDays(7));
    EXPECT_EQ(view.SelectedWeekday(), -1);
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(view.Monday(), kMonday.MinusDays(7));
    // The flipped week is also written back to the shared page state.
    EXPECT_EQ(MondayOf(GetPageState().weekPageDate), kMonday.MinusDays(7));
}

// A 350-pixel leftward drag flips to the next week through a slide animation, which the test waits
// for.
TEST_F(WocheCtrlTest, DraggingFlipsTheWeekAndMovesTheRememberedDate) {
    Open(600, 400);
    view.SelectCell(1, 1);
    testutil::SendMouse(&view, QEvent::MouseButtonPress, {500, 300});
    for (int x = 500; x > 150; x -= 10) testutil::SendMouse(&view, QEvent::MouseMove, {x, 300});
    testutil::SendMouse(&view, QEvent::MouseButtonRelease, {150, 300});
    ASSERT_TRUE(testutil::WaitForSlide(view));
    EXPECT_EQ(view.Monday(), kMonday.PlusDays(7));
    // The remembered date moves a full week and keeps its weekday: from kMonday + 2 to kMonday +
    // 9.
    EXPECT_EQ(GetPageState().weekPageDate, kMonday.PlusDays(9));
    EXPECT_EQ(view.SelectedWeekday(), -1);
}

// A right press on the entry at (80, 60) selects it and emits the id set by SetContextMenuId.
TEST_F(WocheCtrlTest, RightClickSelectsAndAsksForTheContextMenu) {
    Store({Timed(kMonday, 9, 0, "Termin")});
    Open();
    view.SetContextMenuId(154);
    std::vector<int> menus;
    QObject::connect(&view, &CWocheCtrl::contextMenuRequested, [&](int id, QPoint) { menus.push_back(id); });
    // The event is built by hand because the right button has to be held during the press.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(80, 60), view.mapToGlobal(QPointF(80, 60)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(menus, std::vector<int>{154});
    EXPECT_EQ(view.SelectedEntry(), 0);
}

}  // namespace
}  // namespace orvalo
