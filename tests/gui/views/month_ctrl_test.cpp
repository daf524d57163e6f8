/*
 * Tests the month view: which grid cell each day takes, how entries, birthdays and holidays are
 * drawn across month ends, the day list dialog opened from the more symbol, hit testing, keyboard
 * and mouse handling, and dragging to the next month. Drawing is checked through RenderPage on a
 * RecordingSurface, and layout facts come from view.Layout(). The fixture clears the shared
 * CTerminCache before and after each test, so occurrences cached in one test don't appear in
 * another. Open shows the control at 840 x 640, which makes its cells match CellRect.
 */
#include "gui/views/month_ctrl.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <string>
#include <vector>

#include "core/calendar/feiertage.h"
#include "core/calendar/termin_cache.h"
#include "day_view_test_support.h"
#include "gui/dialogs/termin_list_ctrl.h"
#include "gui/dialogs/termin_list_dlg.h"
#include "gui/platform/recording_surface.h"

namespace orvalo {
namespace {

using testutil::Entry;
using testutil::SendMouse;

// The same date as the fixture's fixed clock.
const CDate kDay(14, 12, 2026);
// A client area of 840 x 640 gives cells of 116 x 96 from (20, 58) on.
constexpr int kWidth = 840;
constexpr int kHeight = 640;
constexpr int kCellWidth = 116;
constexpr int kCellHeight = 96;

// The grid has 7 columns from x 20 and rows from y 58. For example, cell 35 is column 0, row 5:
// left 20, top 58 + 5 x 96 = 538; cell 8 is column 1, row 1: left 136, top 154.
PxRect CellRect(int cell) {
    const int left = 20 + cell % 7 * kCellWidth;
    const int top = 58 + cell / 7 * kCellHeight;
    return {left, top, left + kCellWidth, top + kCellHeight};
}

QPoint Centre(const PxRect& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

class MonthCtrlTest : public testutil::DayViewTest {
protected:
    MonthCtrlTest() { CTerminCache::Get().Clear(); }
    ~MonthCtrlTest() override { CTerminCache::Get().Clear(); }

    // The size takes effect before SetDate and the first paint, so the layout uses these cells.
    void Open(const CDate& date = kDay) {
        view.show();
        view.resize(kWidth, kHeight);
        SendPendingResizes(&view);
        view.SetDate(date);
        testutil::PaintView(view);
    }
    // Page 1 is the shown month; the tests read the following month from page 2.
    RecordingSurface Render(int page = 1) {
        RecordingSurface surface;
        view.RenderPage(surface, page, kWidth, kHeight);
        return surface;
    }
    // The texts drawn inside a cell of a page.
    static std::vector<std::string> TextsIn(const RecordingSurface& surface, const PxRect& cell) {
        std::vector<std::string> texts;
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::Text))
            if (op.rect.left >= cell.left && op.rect.right <= cell.right && op.rect.top >= cell.top &&
                op.rect.bottom <= cell.bottom)
                texts.push_back(op.text);
        return texts;
    }
    int CellOf(int page, int day) const { return view.Layout().CellOfDay(page, day); }
    // Searches only page 1's slots and returns the first match, or -1 when no slot has the title.
    int SlotWith(const std::string& title) const {
        for (int slot = 0; slot < MonthLayout::kSlots; ++slot)
            if (view.Layout().Slot(1, slot).title == title) return slot;
        return -1;
    }
    // The centre of the slot's hit box, used as a click or mouse position.
    QPoint SlotCentre(int slot) const {
        const CMonthItem& item = view.Layout().Slot(1, slot);
        return {(item.hitLeft + item.hitRight) / 2, (item.hitTop + item.hitBottom) / 2};
    }
    void Key(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view, &event);
    }
    // Takes the records by value because Insert needs them non-const. A failed ASSERT here ends
    // only this helper, not the calling test.
    static void Store(std::vector<CTermin> records) {
        for (CTermin& record : records) ASSERT_TRUE(record.Insert());
    }

    CMonthCtrl view;
};

struct CellRow {
    const char* name;
    std::vector<CTermin> records;
    CDate shown;
    int page;
    int day;
    int cell;  // where the day lies in the grid
    std::string expected;  // a text drawn in the cell
};

// Which text each page draws in which cell: the grid of the month, entries
// over a month's end, and birthdays of the next year's January.
TEST_F(MonthCtrlTest, PagesDrawTheirDaysInTheirCells) {
    // November 2026 starts on a Sunday, in cell 6, so the 30th is in cell 35. February 2027 starts
    // on a Monday, so the 28th is in cell 27. On page 2, December's 2nd is in cell 2 and January
    // 2027's 5th in cell 8.
    const CellRow rows[] = {
        {"SundayStartEndsInTheSixthRow", {}, CDate(1, 11, 2026), 1, 30, 35, "30"},
        {"FebruaryFromMondayEndsInTheFourthRow", {}, CDate(1, 2, 2027), 1, 28, 27, "28"},
        {"AllDayEndsInTheShownMonth",
         {Entry(kTerminAllDay, CDate(30, 11, 2026), CDate(2, 12, 2026), 0, "Messe")}, CDate(1, 11, 2026), 1, 30, 35,
         "Messe"},
        {"AllDayGoesOnInTheNextPage",
         {Entry(kTerminAllDay, CDate(30, 11, 2026), CDate(2, 12, 2026), 0, "Messe")}, CDate(1, 11, 2026), 2, 2, 2,
         "Messe"},
        {"JanuaryBirthdayOnTheNextPage", {testutil::Birthday(CDate(5, 1, 1986), "Anna")}, kDay, 2, 5, 8,
         "41. Geb. Anna"},
    };
    Open();
    for (const CellRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Records from earlier rows stay stored; each row only adds its own.
        Store(row.records);
        // The cache is cleared so that the records just stored are read again rather than taken
        // from earlier cached occurrences.
        CTerminCache::Get().Clear();
        view.SetDate(row.shown);
        view.RefreshData();
        view.CompleteStrip();
        EXPECT_EQ(CellOf(row.page, row.day), row.cell);
        const std::vector<std::string> texts = TextsIn(Render(row.page), CellRect(row.cell));
        EXPECT_NE(std::find(texts.begin(), texts.end(), row.expected), texts.end());
    }
}

TEST_F(MonthCtrlTest, FebruaryFromMondayLeavesTheLastRowsEmpty) {
    Open(CDate(1, 2, 2027));
    const RecordingSurface surface = Render();
    // Twenty-eight days from a Monday fill cells 0 to 27 exactly, so cells 28 to 41 draw no text.
    for (int cell = 28; cell < 42; ++cell) EXPECT_TRUE(TextsIn(surface, CellRect(cell)).empty()) << cell;
}

TEST_F(MonthCtrlTest, TodayOnAHolidayShowsAWhiteNumberInARedBoxAndTheName) {
    // Christmas Day becomes today.
    clock.Clock().Set(LocalDateTime{2026, 12, 25, 10, 0, 0, 0});
    data.Setting("FeiertageS", 9);  // Nordrhein-Westfalen with its default list
    // The holiday list is reset after the setting changes so that the new setting is used.
    CFeiertage::Reset();
    Open();
    const RecordingSurface surface = Render();
    const PxRect cell = CellRect(CellOf(1, 25));
    // The number box spans 30 to 3 pixels left of the cell's right edge and runs from 2 pixels
    // below its top to a quarter of the cell height, 24 pixels.
    const PxRect box{cell.right - 30, cell.top + 2, cell.right - 3, cell.top + kCellHeight / 4};
    const DrawOp* number = surface.FindText("25");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->rect, box);
    EXPECT_EQ(number->colour, Rgb(255, 255, 255));
    bool redBox = false;
    for (const DrawOp& fill : surface.OpsOf(DrawOpKind::Fill)) redBox = redBox || (fill.rect == box && fill.colour == Rgb(192, 0, 0));
    EXPECT_TRUE(redBox);
    bool named = false;
    // The holiday's name is drawn in 7-point red on the box's top line.
    for (const DrawOp& text : surface.OpsOf(DrawOpKind::Text))
        if (text.font.points == 7 && text.colour == Rgb(192, 0, 0) && text.rect.top == box.top &&
            text.text.find("Weihnacht") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
    // Another holiday keeps a red number on its pink box.
    const DrawOp* second = surface.FindText("26");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->colour, Rgb(192, 0, 0));
}

TEST_F(MonthCtrlTest, MoreSymbolOpensTheDayListAndThePickTakesTheThirdLineSelected) {
    const CDate day(9, 12, 2026);
    std::vector<CTermin> records = {testutil::Timed(day, 8, 0, "Eins"), testutil::Timed(day, 9, 0, "Zwei"),
                                    testutil::Timed(day, 10, 0, "Drei"), testutil::Timed(day, 11, 0, "Vier")};
    for (CTermin& record : records) ASSERT_TRUE(record.Insert());
    Open();
    const PxRect cell = CellRect(CellOf(1, 9));
    std::vector<int> moreSymbols;
    for (const DrawOp& image : Render().OpsOf(DrawOpKind::Image))
        if (image.index == 0 && image.rect.left == cell.right - 19) moreSymbols.push_back(image.rect.top);
    // The cell holds three lines in its first three quarters. The more symbol, image 0, is drawn
    // 19 pixels left of the right edge in the fourth quarter: top + 72 + 2.
    EXPECT_EQ(moreSymbols, std::vector<int>{cell.top + 3 * (kCellHeight / 4) + 2});

    std::vector<std::string> listed;
    std::string heading;
    QRect place;
    // The modal runner stands in for the dialog's loop. It records the heading, the dialog's
    // geometry and the listed titles, then clicks row 3, the fourth entry, "Vier".
    SetModalRunner([&](CNewDialog& opened) {
        auto& dialog = dynamic_cast<CTerminListDlg&>(opened);
        heading = dialog.GetText(CTerminListDlg::kHeading);
        place = dialog.geometry();
        CTerminListCtrl* list = dialog.List();
        list->resize(200, 100);
        for (const DayListEntry& entry : list->Entries()) listed.push_back(entry.title);
        testutil::Click(list, Centre(list->RowRect(3)));
        return dialog.result();
    });
    // A click near the cell's bottom-right corner hits the more symbol.
    testutil::Click(&view, {cell.right - 5, cell.bottom - 5});
    EXPECT_EQ(heading, "<b>9");
    EXPECT_EQ(listed, (std::vector<std::string>{"Eins", "Zwei", "Drei", "Vier"}));
    EXPECT_EQ(place, view.DayListRect(day));
    testutil::PaintView(view);
    // Each cell owns three slots, numbered cell x 3 to cell x 3 + 2; the third holds the entry
    // picked from the list and is marked as more.
    const int third = CellOf(1, 9) * 3 + 2;
    EXPECT_EQ(view.Layout().Slot(1, third).title, "Vier");
    EXPECT_TRUE(view.Layout().Slot(1, third).more);
    EXPECT_EQ(view.SelectedItem(), third);
    EXPECT_EQ(view.GetSelectedTerminId(), records[3].GetRecordId());
    EXPECT_EQ(view.SelectedDate(), day);
}

TEST_F(MonthCtrlTest, TheDayListClosedWithoutAChoiceChangesNothing) {
    const CDate day(9, 12, 2026);
    for (const char* text : {"Eins", "Zwei", "Drei", "Vier"}) {
        CTermin record = testutil::Timed(day, 8, 0, text);
        ASSERT_TRUE(record.Insert());
    }
    Open();
    SetModalRunner([](CNewDialog& opened) {
        // Rejecting the dialog returns without a choice, so the third line keeps "Drei" and
        // nothing gets selected.
        opened.reject();
        return opened.result();
    });
    const PxRect cell = CellRect(CellOf(1, 9));
    testutil::Click(&view, {cell.right - 5, cell.bottom - 5});
    testutil::PaintView(view);
    EXPECT_EQ(view.Layout().Slot(1, CellOf(1, 9) * 3 + 2).title, "Drei");
    EXPECT_EQ(view.SelectedItem(), -1);
}

struct ListPlaceRow {
    const char* name;
    CDate shown;
    int day;
    int topCell;  // the upper of the two cells the list covers
};

TEST_F(MonthCtrlTest, TheDayListCoversTheDayAndTheCellBelowOrAbove) {
    // On 9 December, in the second row, the list begins at its own cell and reaches down. On 30
    // November, in the last row, it begins at cell 28, the cell above.
    const ListPlaceRow rows[] = {{"SecondRow", kDay, 9, 9}, {"LastRow", CDate(1, 11, 2026), 30, 28}};
    Open();
    for (const ListPlaceRow& row : rows) {
        SCOPED_TRACE(row.name);
        view.SetDate(row.shown);
        testutil::PaintView(view);
        const PxRect top = CellRect(row.topCell);
        // DayListRect is in global coordinates, so the expected cell corner is mapped with
        // mapToGlobal.
        EXPECT_EQ(view.DayListRect(CDate(row.day, row.shown.GetMonth(), row.shown.GetYear())),
                  QRect(view.mapToGlobal(QPoint(top.left, top.top)), QSize(kCellWidth, 2 * kCellHeight)));
    }
}

TEST_F(MonthCtrlTest, ASelectionChangeRedrawsWithoutLayingOutAgain) {
    Store({testutil::Timed(CDate(3, 12, 2026), 8, 0, "Alt"), testutil::Timed(CDate(4, 12, 2026), 8, 0, "Auch alt")});
    Open();
    // An entry the cache gains behind the view's back shows only after a new layout.
    CTermin added = testutil::Timed(CDate(5, 12, 2026), 8, 0, "Neu");
    ASSERT_TRUE(added.Insert());
    // The occurrence goes into the cache's current range without the view laying out again.
    CTerminCache::Get().AddOccurrences(added, CTerminCache::Get().GetFrom(), CTerminCache::Get().GetTo());
    const int alt = SlotWith("Alt");
    ASSERT_GE(alt, 0);
    // Selecting, selecting the same entry again and selecting another entry, each followed by a
    // paint, must all leave "Neu" unshown; only RefreshData lays the page out again and shows it.
    testutil::Click(&view, SlotCentre(alt));
    EXPECT_EQ(view.SelectedItem(), alt);
    testutil::PaintView(view);
    testutil::Click(&view, SlotCentre(alt));
    testutil::PaintView(view);
    testutil::Click(&view, SlotCentre(SlotWith("Auch alt")));
    testutil::PaintView(view);
    EXPECT_EQ(SlotWith("Neu"), -1);
    view.RefreshData();
    testutil::PaintView(view);
    EXPECT_GE(SlotWith("Neu"), 0);
}

TEST_F(MonthCtrlTest, LinesAfterAStruckOutOneKeepTheirFont) {
    const CDate day(9, 12, 2026);
    CTermin series = testutil::Timed(day.MinusDays(7), 7, 0, "Serie", kRecurrenceWeekly);
    // The series' occurrence on the 9th is cancelled, so it is drawn struck out.
    series.cancelled.Add(day);
    Store({series, testutil::Timed(day, 9, 0, "Danach"), testutil::Timed(day, 10, 0, "Zuletzt")});
    Open();
    const RecordingSurface surface = Render();
    std::vector<std::pair<std::string, bool>> fonts;
    const PxRect cell = CellRect(CellOf(1, 9));
    // Each text is searched only inside the 9th's cell. The check requires 8-point type for all
    // three lines and the strikeout on the first one only.
    for (const std::string text : {"Serie", "Danach", "Zuletzt"}) {
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::Text))
            if (op.text == text && op.rect.left >= cell.left && op.rect.right <= cell.right && op.rect.top >= cell.top &&
                op.rect.bottom <= cell.bottom) {
                EXPECT_EQ(op.font.points, 8) << text;
                fonts.emplace_back(text, op.font.strikeout);
            }
    }
    EXPECT_EQ(fonts, (std::vector<std::pair<std::string, bool>>{{"Serie", true}, {"Danach", false}, {"Zuletzt", false}}));
}

TEST_F(MonthCtrlTest, DoneEntriesShowTheDoneSymbolAndGiveWay) {
    CTermin done = testutil::Timed(CDate(9, 12, 2026), 8, 0, "Fertig");
    done.done = true;
    Store({done});
    Open();
    const RecordingSurface surface = Render();
    const CMonthItem& item = view.Layout().Slot(1, SlotWith("Fertig"));
    const DrawOp* text = surface.FindText("Fertig");
    ASSERT_NE(text, nullptr);
    // A done entry's text is narrowed by 15 pixels on the right to make room for symbol 2, drawn
    // 17 pixels left of the hit box's right edge.
    EXPECT_EQ(text->rect, (PxRect{item.hitLeft + 5, item.hitTop, item.hitRight - 15, item.hitBottom}));
    bool symbol = false;
    for (const DrawOp& image : surface.OpsOf(DrawOpKind::Image))
        symbol = symbol || (image.index == 2 && image.rect.left == item.hitRight - 17);
    EXPECT_TRUE(symbol);
}

struct HitRow {
    const char* name;
    QPoint at;
    CDate expected;
};

TEST_F(MonthCtrlTest, HitDateFindsTheDayOfTheShownMonthOnly) {
    Open();
    // December 2026 begins on a Tuesday: cell 1.
    const HitRow rows[] = {
        {"FirstDay", Centre(CellRect(1)), CDate(1, 12, 2026)},
        {"LastDay", Centre(CellRect(31)), CDate(31, 12, 2026)},
        {"BeforeTheFirst", Centre(CellRect(0)), CDate()},
        {"AfterTheLast", Centre(CellRect(32)), CDate()},
        {"LeftOfTheGrid", {10, 58 + kCellHeight + 10}, CDate()},
        {"InTheHeader", {150, 50}, CDate()},
        {"BelowTheGrid", {150, 58 + 6 * kCellHeight + 2}, CDate()},
    };
    for (const HitRow& row : rows) EXPECT_EQ(view.HitDate(row.at.x(), row.at.y()), row.expected) << row.name;
}

struct KeyRow {
    const char* name;
    CDate start;  // the selected date before the keys
    std::vector<int> keys;
    CDate selected;
    CDate shown;
};

TEST_F(MonthCtrlTest, KeysMoveTheSelectedDateAndTheMonth) {
    // Select(-1, start) sets the date without selecting an item; an empty start makes the first
    // arrow select today. PageUp from 31 December lands on 30 November because November has only
    // 30 days.
    const KeyRow rows[] = {
        {"FirstArrowTakesToday", CDate(), {Qt::Key_Right}, kDay, CDate(1, 12, 2026)},
        {"RightAndDown", kDay, {Qt::Key_Right, Qt::Key_Down}, CDate(22, 12, 2026), CDate(1, 12, 2026)},
        {"UpAndLeft", kDay, {Qt::Key_Up, Qt::Key_Left}, CDate(6, 12, 2026), CDate(1, 12, 2026)},
        {"IntoTheNextMonth", CDate(28, 12, 2026), {Qt::Key_Down}, CDate(4, 1, 2027), CDate(1, 1, 2027)},
        {"BackIntoTheLastMonth", CDate(1, 12, 2026), {Qt::Key_Left}, CDate(30, 11, 2026), CDate(1, 11, 2026)},
        {"PageDown", kDay, {Qt::Key_PageDown}, CDate(14, 1, 2027), CDate(1, 1, 2027)},
        {"PageUpClampsTheDay", CDate(31, 12, 2026), {Qt::Key_PageUp}, CDate(30, 11, 2026), CDate(1, 11, 2026)},
    };
    Open();
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from December, so shown months don't carry over between rows.
        view.SetDate(kDay);
        view.Select(-1, row.start);
        for (const int key : row.keys) Key(key);
        EXPECT_EQ(view.SelectedDate(), row.selected);
        EXPECT_EQ(view.ShownMonth(), row.shown);
    }
}

TEST_F(MonthCtrlTest, EnterAndDeleteAskForTheirCommands) {
    Store({testutil::Timed(CDate(3, 12, 2026), 8, 0, "Eins")});
    Open();
    std::vector<int> asked;
    // Return without a selection still asks for a command, but Delete asks nothing. With an entry
    // selected, Enter and Delete each ask for one, and the three values all differ.
    QObject::connect(&view, &CMonthCtrl::commandRequested, [&](int command) { asked.push_back(command); });
    Key(Qt::Key_Return);
    Key(Qt::Key_Delete);  // nothing selected: nothing to delete
    testutil::Click(&view, SlotCentre(SlotWith("Eins")));
    Key(Qt::Key_Enter);
    Key(Qt::Key_Delete);
    EXPECT_EQ(asked, (std::vector<int>{32771, 32852, 32791}));
}

TEST_F(MonthCtrlTest, TheHandShowsOverEntries) {
    Store({testutil::Timed(CDate(3, 12, 2026), 8, 0, "Eins")});
    Open();
    testutil::MoveMouse(&view, SlotCentre(SlotWith("Eins")));
    EXPECT_EQ(view.cursor().shape(), Qt::BitmapCursor);
    // Cell 20 holds 20 December, which has no entry, so the arrow cursor returns.
    testutil::MoveMouse(&view, Centre(CellRect(20)));
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MonthCtrlTest, ARightClickSelectsAndAsksForTheContextMenu) {
    Store({testutil::Timed(CDate(3, 12, 2026), 8, 0, "Eins")});
    Open();
    view.SetContextMenuId(154);
    std::vector<int> menus;
    QObject::connect(&view, &CMonthCtrl::contextMenuRequested, [&](int menuId, QPoint) { menus.push_back(menuId); });
    const QPoint at = SlotCentre(SlotWith("Eins"));
    // A right press on an entry selects it and its date, then asks for the menu id set just
    // before.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    EXPECT_EQ(menus, std::vector<int>{154});
    EXPECT_EQ(view.SelectedItem(), SlotWith("Eins"));
    EXPECT_EQ(view.SelectedDate(), CDate(3, 12, 2026));
}

TEST_F(MonthCtrlTest, DraggingToTheNextPageShowsTheNextMonth) {
    Open();
    // A drag of 600 pixels to the left turns to the next page.
    SendMouse(&view, QEvent::MouseButtonPress, {700, 300});
    SendMouse(&view, QEvent::MouseMove, {100, 300});
    SendMouse(&view, QEvent::MouseButtonRelease, {100, 300});
    ASSERT_TRUE(testutil::WaitForSlide(view));
    testutil::PaintView(view);
    EXPECT_EQ(view.ShownMonth(), CDate(1, 1, 2027));
    // After the slide the layout's months also hold January.
    EXPECT_EQ(view.Layout().months[1], CDate(1, 1, 2027));
}

}  // namespace
}  // namespace orvalo
