/*
 * Drives CDayCtrl through an offscreen widget. Open sizes the client area to the requested width,
 * sets the date and paints, and Render draws page 1, the shown day, into a RecordingSurface. The
 * tests cover shading of hours outside working time, the scroll range and wheel, items from the
 * stored busy day, selection by click and key, drags and navigation rectangles that slide to a
 * neighbouring day, the strip pages held only while moving, and when records are read and errors
 * shown.
 */
#include "gui/views/day_ctrl.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWheelEvent>

#include "day_view_test_support.h"
#include "gui/platform/recording_surface.h"
#include "gui/toolkit/message_error_sink.h"
#include "support/busy_day.h"

namespace orvalo {
namespace {

using testutil::SendMouse;

const CDate kDay(14, 12, 2026);
// Tall enough to show all 24 hours below the header, so the view cannot scroll (MaxFirstHour 0).
constexpr int kTallHeight = CDayCtrl::kHoursTop + 24 * CDayCtrl::kHourHeight;

class DayCtrlTest : public testutil::DayViewTest {
protected:
    // A view of the client size, shown offscreen, on the busy day.
    void Open(int width, int height) {
        view.show();
        // bar is the width the widget takes outside its client area; adding it makes
        // ClientSize().cx equal the requested width.
        const int bar = view.width() - view.ClientSize().cx;
        view.resize(width + bar, height);
        // Flushing the resize first lets the view know its final size before the date is set and
        // painted.
        SendPendingResizes(&view);
        view.SetDate(kDay);
        testutil::PaintView(view);
    }
    // The shown page drawn again into a recording.
    RecordingSurface Render() {
        RecordingSurface surface;
        // Page 1 is the day the view shows; while dragging, page 2 holds the next day.
        view.RenderPage(surface, 1, view.ClientSize().cx, view.ClientSize().cy);
        return surface;
    }
    static std::vector<DrawOp> OnShownPage(const RecordingSurface& surface, DrawOpKind kind) {
        return surface.OpsOf(kind);
    }
    void Press(QEvent::Type type, QPoint at) { SendMouse(&view, type, at); }
    void Key(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }

    CDayCtrl view;
};

TEST_F(DayCtrlTest, HoursOutsideTheWorkingDayAreShaded) {
    // With the default working hours, hours 0 to 7 and 21 to 23 are filled in 245 grey. Each hour
    // row starts at 81 + 48 × hour and is filled 47 high, the last row 46; the fill starts at x 71
    // and is 600 - 85 = 515 wide.
    Open(600, kTallHeight);
    ASSERT_EQ(view.FirstVisibleHour(), 0);
    std::vector<std::pair<int, int>> shaded;  // top, height
    for (const DrawOp& fill : OnShownPage(Render(), DrawOpKind::Fill))
        if (fill.colour == Rgb(245, 245, 245)) {
            shaded.emplace_back(fill.rect.top, fill.rect.Height());
            EXPECT_EQ(fill.rect.left, 10 + 61);
            EXPECT_EQ(fill.rect.Width(), 600 - 85);
        }
    std::vector<std::pair<int, int>> expected;
    for (int hour : {0, 1, 2, 3, 4, 5, 6, 7, 21, 22, 23}) expected.emplace_back(81 + 48 * hour, hour == 23 ? 46 : 47);
    EXPECT_EQ(shaded, expected);
}

TEST_F(DayCtrlTest, WorkingHoursMoveTheShading) {
    Open(600, kTallHeight);
    view.SetWorkingHours(6, 22);
    int shadedRows = 0;
    // Only the count is checked: seven fills in the shading colour.
    for (const DrawOp& fill : OnShownPage(Render(), DrawOpKind::Fill)) shadedRows += fill.colour == Rgb(245, 245, 245);
    EXPECT_EQ(shadedRows, 7);  // 0..5 and 23
}

// A fresh view opens at hour 8 when the range allows it and at 0 when all hours fit.
struct ScrollRow {
    int height;
    int maxFirstHour;
    int firstHour;  // from 8
};

TEST_F(DayCtrlTest, ScrollRangeFollowsTheHeight) {
    // Shorter views may scroll further: 560 pixels allow a first hour of 14, and 300 allow 20.
    for (const ScrollRow row : {ScrollRow{kTallHeight, 0, 0}, ScrollRow{560, 14, 8}, ScrollRow{300, 20, 8}}) {
        CDayCtrl fresh;
        fresh.show();
        fresh.resize(640, row.height);
        SendPendingResizes(&fresh);
        EXPECT_EQ(fresh.MaxFirstHour(), row.maxFirstHour) << row.height;
        EXPECT_EQ(fresh.FirstVisibleHour(), row.firstHour) << row.height;
    }
}

TEST_F(DayCtrlTest, WheelScrollsByOneHourWithinTheRange) {
    Open(600, 560);
    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(100, 200), view.mapToGlobal(QPointF(100, 200)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    };
    // Each 120-unit step moves one hour, up for positive deltas, and the first hour stays between
    // 0 and MaxFirstHour: from 8, one step up gives 7, twenty down stop at 14 and twenty up stop
    // at 0.
    wheel(120);
    EXPECT_EQ(view.FirstVisibleHour(), 7);
    for (int i = 0; i < 20; ++i) wheel(-120);
    EXPECT_EQ(view.FirstVisibleHour(), 14);
    for (int i = 0; i < 20; ++i) wheel(120);
    EXPECT_EQ(view.FirstVisibleHour(), 0);
}

class DayCtrlItemsTest : public DayCtrlTest {
protected:
    DayCtrlItemsTest() {
        // The busy day is stored before Open, so the view's first load already sees its records
        // and every test starts painted.
        EXPECT_TRUE(testutil::StoreBusyDay());
        Open(800, kTallHeight);
    }
    // Returns the index into layout items of the shown item whose entry text matches, or -1; items
    // hold an index into Entries, not the text.
    int ItemWithText(const std::string& text) const {
        const DayLayout& layout = view.Layout(1);
        for (std::size_t i = 0; i < layout.items.size(); ++i)
            if (layout.items[i].IsShown() && view.Entries().GetAt(layout.items[i].listIndex).text.str() == text)
                return static_cast<int>(i);
        return -1;
    }
    // Centre of the item's hit rectangle, used as a click point inside it.
    PxPoint CentreOf(int item) const {
        const CDayItem& placed = view.Layout(1).items[static_cast<std::size_t>(item)];
        return {(placed.hitLeft + placed.hitRight) / 2, (placed.hitTop + placed.hitBottom) / 2};
    }
};

TEST_F(DayCtrlItemsTest, DoneAndCancelledEntriesAreGrey) {
    // At least one box has the grey fill and outline; the Sport text is struck through and the
    // lunch text is not, yet both are drawn in 128 grey.
    const RecordingSurface surface = Render();
    bool doneBox = false;
    for (const DrawOp& box : OnShownPage(surface, DrawOpKind::RoundRect))
        doneBox |= box.fill == Rgb(224, 224, 224) && box.outline->colour == Rgb(192, 192, 192);
    EXPECT_TRUE(doneBox);
    const std::vector<DrawOp> texts = OnShownPage(surface, DrawOpKind::Text);
    const auto sport = std::find_if(texts.begin(), texts.end(), [](const DrawOp& op) { return op.text == "Sport"; });
    ASSERT_NE(sport, texts.end());
    EXPECT_TRUE(sport->font.strikeout);
    EXPECT_EQ(sport->colour, Rgb(128, 128, 128));
    const auto lunch = std::find_if(texts.begin(), texts.end(), [](const DrawOp& op) { return op.text == "Mittagessen mit Petra"; });
    ASSERT_NE(lunch, texts.end());
    EXPECT_FALSE(lunch->font.strikeout);
    EXPECT_EQ(lunch->colour, Rgb(128, 128, 128));
}

TEST_F(DayCtrlItemsTest, BirthdayShowsTheAgeAndTheTitleTheDate) {
    const std::vector<DrawOp> texts = OnShownPage(Render(), DrawOpKind::Text);
    const auto has = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(), [&](const DrawOp& op) { return op.text == text; });
    };
    // A birthday item shows the name, a line feed and the ordinal age; the long form of the date
    // appears as text of its own.
    EXPECT_TRUE(has("Anna Beispiel\n40. Geburtstag"));
    EXPECT_TRUE(has(kDay.FormatLong()));
}

TEST_F(DayCtrlItemsTest, ClickSelectsAnItemOrASlot) {
    Render();
    const int dentist = ItemWithText("Zahnarzt Dr. Müller");
    ASSERT_GE(dentist, 0);
    // 9:00-10:00 in the first of two columns: (800 - 80) / 2 wide, shrunk by 5 and 4.
    const CDayItem& placed = view.Layout(1).items[static_cast<std::size_t>(dentist)];
    // With first hour 0, half-hour slot n starts at y 80 + 24n, so 9:00 is slot 18 and 10:00 slot
    // 20; the box is pulled 4 pixels in at top and bottom, and horizontally runs from 75 to 425.
    EXPECT_EQ((PxRect{placed.hitLeft, placed.hitTop, placed.hitRight, placed.hitBottom}),
              (PxRect{75, 80 + 24 * 18 + 4, 70 + 360 - 5, 80 + 24 * 20 - 4}));
    const PxPoint centre = CentreOf(dentist);
    EXPECT_EQ(view.HitItem(centre.x, centre.y), dentist);
    testutil::Click(&view, QPoint(centre.x, centre.y));
    EXPECT_EQ(view.SelectedItem(), dentist);
    EXPECT_EQ(view.SelectedSlot(), -1);
    // The selected id is read from the entry behind the layout item, through its listIndex.
    EXPECT_EQ(view.GetSelectedTerminId(), view.Entries().GetAt(view.Layout(1).items[static_cast<std::size_t>(dentist)].listIndex).GetRecordId());
    // The selected item is drawn highlighted with a dotted outline.
    bool highlighted = false;
    for (const DrawOp& box : OnShownPage(Render(), DrawOpKind::RoundRect))
        highlighted |= box.fill == Rgb(163, 209, 255) && box.outline->style == PenStyle::Dotted;
    EXPECT_TRUE(highlighted);

    // A click on empty time selects half-hour slot 5 and clears the item; with no item there is no
    // record id, so -1.
    testutil::Click(&view, QPoint(200, CDayCtrl::kHoursTop + 24 * 5 + 3));
    EXPECT_EQ(view.SelectedItem(), -1);
    EXPECT_EQ(view.SelectedSlot(), 5);
    EXPECT_EQ(view.GetSelectedTerminId(), -1);
    // y 40 lies in the all-day row, y 20 above it gives no slot, and a negative x is outside.
    EXPECT_EQ(view.HitSlot(200, 40), DayLayout::kAllDaySlot);
    EXPECT_EQ(view.HitSlot(200, 20), -1);
    EXPECT_EQ(view.HitSlot(-1, 200), -1);
}

TEST_F(DayCtrlTest, DraggingMoreThanHalfAPageFlipsTheDay) {
    Open(600, 500);
    const int y = 300;
    struct Drag {
        int from, to;
        CDate expected;
    };
    // The drags run in sequence on one view: 350 pixels left, over half of 600, moves to the next
    // day; 350 right goes back to kDay; no movement, and 180 pixels, under half, leave the day.
    // After each slide the offset is one client width.
    for (const Drag drag : {Drag{500, 150, kDay.PlusDays(1)}, Drag{100, 450, kDay}, Drag{300, 300, kDay},
                            Drag{500, 320, kDay}}) {
        Press(QEvent::MouseButtonPress, {drag.from, y});
        // Moves in 10-pixel steps so the view sees a continuous drag before the final position.
        for (int x = drag.from; x != drag.to; x += drag.to > drag.from ? 10 : -10) Press(QEvent::MouseMove, {x, y});
        Press(QEvent::MouseMove, {drag.to, y});
        Press(QEvent::MouseButtonRelease, {drag.to, y});
        ASSERT_TRUE(testutil::WaitForSlide(view));
        EXPECT_EQ(view.Date(1), drag.expected) << drag.from << " -> " << drag.to;
        EXPECT_EQ(view.StripOffset(), view.ClientSize().cx);
    }
}

// Pixels of column x of the image that differ from column pageX of a strip page.
int DifferingPixels(const QImage& image, int x, const Bitmap& page, int pageX) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const Rgb expected = page.PixelAt(pageX, y);
        count += image.pixelColor(x, y) != QColor(expected.r, expected.g, expected.b);
    }
    return count;
}

TEST_F(DayCtrlTest, ADragDrawsThePagesItShowsAndRestGivesThemBack) {
    Open(600, 500);
    const QImage atRest = view.grab().toImage();
    // A 50-pixel move builds pages 1 and 2 and leaves page 0 empty.
    EXPECT_FALSE(view.HoldsStrip());  // at rest the day is drawn straight onto the screen

    Press(QEvent::MouseButtonPress, {300, 20});
    Press(QEvent::MouseMove, {250, 20});  // 50 pixels of the next day come into sight
    // The widget shows today from x 50 on and, in its last 50 pixels, the start of tomorrow.
    const QImage moved = view.grab().toImage();
    ASSERT_FALSE(view.StripPage(1).IsNull());
    ASSERT_FALSE(view.StripPage(2).IsNull());
    EXPECT_TRUE(view.StripPage(0).IsNull());
    // Screen column 70 at rest equals page 1's column 70; after the move, screen column 20 shows
    // page 1 column 70, and screen column 580 shows page 2 column 30, 580 - 550.
    EXPECT_EQ(DifferingPixels(atRest, 70, view.StripPage(1), 70), 0);  // the strip's today is the screen's
    EXPECT_EQ(DifferingPixels(moved, 20, view.StripPage(1), 70), 0);
    EXPECT_EQ(DifferingPixels(moved, 580, view.StripPage(2), 30), 0);
    EXPECT_GT(DifferingPixels(moved, 580, view.StripPage(1), 30), 0);  // the titles of the two days differ there

    // 50 pixels is under half a page, so the release slides back to the same day and drops the
    // strip.
    Press(QEvent::MouseButtonRelease, {250, 20});
    ASSERT_TRUE(testutil::WaitForSlide(view));
    EXPECT_EQ(view.Date(1), kDay);
    EXPECT_FALSE(view.HoldsStrip());
}

TEST_F(DayCtrlTest, NavigationRectanglesFlipWithoutDragging) {
    Open(600, 500);
    // A rectangle flips the day only when both press and release fall in it: the right one moves a
    // day on, the left one back, and a press or release outside does nothing.
    view.SetNavigationRects({10, 0, 40, 30}, {560, 0, 590, 30});
    struct Click {
        QPoint press, release;
        CDate expected;
    };
    for (const Click click : {Click{{575, 15}, {575, 15}, kDay.PlusDays(1)}, Click{{20, 15}, {20, 15}, kDay},
                              Click{{575, 15}, {300, 15}, kDay}, Click{{300, 15}, {20, 15}, kDay}}) {
        Press(QEvent::MouseButtonPress, click.press);
        Press(QEvent::MouseButtonRelease, click.release);
        ASSERT_TRUE(testutil::WaitForSlide(view));
        EXPECT_EQ(view.Date(1), click.expected) << click.press.x() << " -> " << click.release.x();
    }
}

TEST_F(DayCtrlTest, AHiddenViewGivesItsStripBackAndKeepsItsDay) {
    Open(600, 500);
    view.SetDate(kDay.PlusDays(3));
    // Hiding releases the strip; showing again repaints with page 1 at offset 600 and keeps the
    // date set before.
    view.CompleteStrip();
    ASSERT_TRUE(view.HoldsStrip());
    view.hide();
    EXPECT_FALSE(view.HoldsStrip());
    view.show();
    testutil::PaintView(view);
    EXPECT_EQ(view.StripOffset(), 600);
    EXPECT_EQ(view.Date(1), kDay.PlusDays(3));
}

TEST_F(DayCtrlTest, KeysMoveTheSelectionAndAskForCommands) {
    Open(600, 560);
    std::vector<int> commands;
    QObject::connect(&view, &CDayCtrl::commandRequested, [&](int command) { commands.push_back(command); });
    // With nothing selected, Down picks the first visible half-hour, slot 16 at hour 8. Up from
    // slot 0 goes to the all-day slot, and Down from there returns to slot 16, not slot 1. Down at
    // slot 47 stays and scrolls to the end. PageDown and PageUp move one day, and only Return
    // emits a command.
    Key(Qt::Key_Down);
    EXPECT_EQ(view.SelectedSlot(), 16);  // the first visible half-hour, 8:00
    Key(Qt::Key_Down);
    EXPECT_EQ(view.SelectedSlot(), 17);
    view.Select(-1, 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(view.SelectedSlot(), DayLayout::kAllDaySlot);
    Key(Qt::Key_Down);
    EXPECT_EQ(view.SelectedSlot(), 16);
    view.Select(-1, 47);
    Key(Qt::Key_Down);
    EXPECT_EQ(view.SelectedSlot(), 47);
    EXPECT_EQ(view.FirstVisibleHour(), view.MaxFirstHour());  // scrolled to keep 23:30 in sight
    Key(Qt::Key_PageDown);
    EXPECT_EQ(view.Date(1), kDay.PlusDays(1));
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(view.Date(1), kDay.MinusDays(1));
    Key(Qt::Key_Return);
    Key(Qt::Key_Delete);  // nothing selected: nothing to delete
    EXPECT_EQ(commands, std::vector<int>{32771});
}

TEST_F(DayCtrlTest, AFileErrorIsShownAfterThePaint) {
    const ScopedMessageBoxErrorSink sink;
    data.folder.Write("daten/termine.vdt/x", "");  // a folder where the record file belongs
    Open(600, 560);
    EXPECT_TRUE(asked.empty());  // nothing while the strip was drawn
    EXPECT_EQ(view.Entries().GetSize(), 0);
    // The error is shown only once queued events run, after painting has finished; the entries
    // stay empty.
    QApplication::processEvents();
    EXPECT_FALSE(asked.empty());
}

TEST_F(DayCtrlTest, RefreshReadsTheRecordsAgain) {
    Open(600, 560);
    EXPECT_EQ(view.Entries().GetSize(), 0);
    CTermin added = testutil::Timed(kDay, 9, 0, "Neu");
    ASSERT_TRUE(added.Insert());
    testutil::PaintView(view);
    EXPECT_EQ(view.Entries().GetSize(), 0);  // loaded once for the three days
    // RefreshData forces the reload, and the next paint lists the new record.
    view.RefreshData();
    testutil::PaintView(view);
    EXPECT_EQ(view.Entries().GetSize(), 1);
}

}  // namespace
}  // namespace orvalo
