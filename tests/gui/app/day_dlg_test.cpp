/*
 * Tests the day page (CDayDlg) on its own and inside the main frame. New, copy, paste and delete
 * go through OnPageCommand, and StoredRecords reads the record file back to check what was
 * written. Command states, the toolbar and the menus are checked against the view's selection. The
 * print command is checked through the shared print document. DayDlgTest puts kDay into the shared
 * page state before any page exists. Open must run before View, SelectEntry or Enabled, because
 * they dereference page. Editors are not shown to a user: SetModalRunner decides their outcome,
 * and the tests put replies into answers and read the questions back from asked.
 */
#include "gui/app/day_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <vector>

#include "app_test_support.h"
#include "core/output/print_doc.h"
#include "core/calendar/termin_cache.h"
#include "gui/app/ie4_bar.h"
#include "gui/app/main_dlg_bar.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_pages.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/painter_surface.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/widget_helpers.h"
#include "gui/views/day_ctrl.h"
#include "support/busy_day.h"
#include "gui/views/day_view_test_support.h"

namespace orvalo {
namespace {

// Equals the date of DayStartTest's fixed clock, so in these tests "today" and kDay coincide.
const CDate kDay(14, 12, 2026);

// Command ids of the page, as passed to OnPageCommand, IsCommandEnabled and the frame.
enum : int {
    kNew = 32771,
    kDetails = 32852,
    kEdit = 32790,
    kDelete = 32791,
    kCopy = 32793,
    kPaste = 32795,
    kShowDay = 32873,
    kPrint = 32823,
    kToday = 32808,
};

// Every record of the file, in file order.
std::vector<CTermin> StoredRecords() {
    std::vector<CTermin> records;
    // One record object walks the file, and each push_back keeps a copy of its current state. An
    // empty file gives an empty vector.
    CTermin record;
    while (record.NextRecord()) records.push_back(record);
    return records;
}

class DayDlgTest : public testutil::DayViewTest {
protected:
    // Runs before any page is built, so Open shows kDay. Tests that need another day overwrite
    // dayPageDate before calling Open.
    DayDlgTest() { GetPageState().dayPageDate = kDay; }

    // Replaces any earlier page. The pending resizes give the page its final size, and the paint
    // builds the view's layout that SelectEntry and ItemOf read.
    CDayDlg& Open() {
        page = std::make_unique<CDayDlg>();
        page->Initialize();
        page->resize(900, 700);
        page->show();
        SendPendingResizes(page.get());
        testutil::PaintView(*page->View());
        return *page;
    }
    CDayCtrl& View() { return *page->View(); }
    // Selects the entry with the text on the shown day.
    void SelectEntry(const std::string& text) {
        // Painting first makes the layout match the current entries. An item reaches its entry
        // through listIndex, and Select takes the item's position i, not listIndex; hidden items
        // are skipped.
        testutil::PaintView(View());
        const DayLayout& layout = View().Layout(1);
        for (std::size_t i = 0; i < layout.items.size(); ++i)
            if (layout.items[i].IsShown() && View().Entries().GetAt(layout.items[i].listIndex).text.str() == text) {
                View().Select(static_cast<int>(i), -1);
                return;
            }
        // Non-fatal, so the test goes on with nothing selected and its later checks show the
        // effect.
        ADD_FAILURE() << text << " is not shown";
    }
    // An empty optional means the page leaves the command to the frame (see the "Zurück" check
    // below). value_or(true) counts such commands as enabled.
    bool Enabled(int command) const { return page->IsCommandEnabled(command).value_or(true); }
    // The editor opens and is confirmed with a text typed.
    void ConfirmEditor() {
        // Every editor opened afterwards gets "Neu" as its text and is accepted; the runner's
        // return value is what the dialog's exec would have returned.
        SetModalRunner([](CNewDialog& opened) {
            opened.SetText(CTerminEditDlg::kText, "Neu");
            opened.accept();
            return opened.result();
        });
    }

    std::unique_ptr<CDayDlg> page;
};

// slot is the place passed to Select(-1, slot). A slot n starts at n/2 hours, so 29 gives
// 14:30–15:00, while 48 lies past the day's last hour and gives the all-day strip. The -1 row
// selects no place and also ends in the all-day strip.
struct NewRow {
    const char* name;
    int slot;
    int kind;
    CTimeOfDay start;
    CTimeOfDay end;
};

class DayDlgNewTest : public DayDlgTest, public ::testing::WithParamInterface<NewRow> {};

TEST_P(DayDlgNewTest, NewAppointmentTakesTheSelectedPlace) {
    Open();
    // Selects a place only, not an entry.
    View().Select(-1, GetParam().slot);
    ConfirmEditor();
    EXPECT_TRUE(page->OnPageCommand(kNew));
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, GetParam().kind);
    EXPECT_EQ(records[0].startDate, kDay);
    EXPECT_EQ(records[0].startTime, GetParam().start);
    EXPECT_EQ(records[0].endTime, GetParam().end);
    testutil::PaintView(View());
    // The repaint reloads the entries, so a count of 1 shows the view picked the new record up.
    EXPECT_EQ(View().Entries().GetSize(), 1);  // the view shows it at once
}

// The lambda turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, DayDlgNewTest,
                         ::testing::Values(NewRow{"AllDayStrip", 48, kTerminAllDay, {}, {}},
                                           NewRow{"HalfPastTwo", 29, kTerminTimed, {14, 30}, {15, 0}},
                                           NewRow{"NothingSelected", -1, kTerminAllDay, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayDlgTest, CancelledEditorStoresNothing) {
    Open();
    // Every dialog is cancelled, so neither command may write a record.
    SetModalRunner([](CNewDialog&) { return kIdCancel; });
    page->OnPageCommand(kNew);
    page->OnPageCommand(32867);
    EXPECT_TRUE(StoredRecords().empty());
}

TEST_F(DayDlgTest, CommandStatesFollowTheSelection) {
    CTermin late = testutil::Timed(kDay, 22, 0, "Spät");
    late.endTime = CTimeOfDay(23, 30);
    ASSERT_TRUE(late.Insert());
    Open();
    // With nothing selected, the entry commands are off, and Paste is off because nothing has been
    // copied.
    for (int command : {kDetails, kEdit, kDelete, kCopy, kPaste}) EXPECT_FALSE(Enabled(command)) << command;
    for (int command : {kNew, kPrint, kToday}) EXPECT_TRUE(Enabled(command)) << command;
    EXPECT_FALSE(Enabled(kShowDay));
    EXPECT_FALSE(page->IsCommandEnabled(32779).has_value());  // "Zurück" is the frame's

    SelectEntry("Spät");
    for (int command : {kDetails, kEdit, kDelete, kCopy}) EXPECT_TRUE(Enabled(command)) << command;
    // Selecting a place clears the entry selection. Paste stays off because copiedTerminId was
    // never set.
    View().Select(-1, 46);
    EXPECT_FALSE(Enabled(kPaste));  // nothing copied yet
}

// 22:00–23:30 lasts 90 minutes. Pasted at slot 46 (23:00), it would end at 00:30 the next day, so
// the end is held at 23:59.
TEST_F(DayDlgTest, PasteKeepsTheLengthUpToMidnight) {
    CTermin late = testutil::Timed(kDay.MinusDays(3), 22, 0, "Spät");
    late.endTime = CTimeOfDay(23, 30);
    ASSERT_TRUE(late.Insert());
    // The page opens on the entry's own day, three days before kDay.
    GetPageState().dayPageDate = kDay.MinusDays(3);
    Open();
    SelectEntry("Spät");
    page->OnPageCommand(kCopy);
    // Copying stores only the record id in the shared page state, so the copy survives a change of
    // date.
    EXPECT_EQ(GetPageState().copiedTerminId, late.GetRecordId());
    View().SetDate(kDay);
    View().Select(-1, 46);
    EXPECT_TRUE(Enabled(kPaste));
    page->OnPageCommand(kPaste);
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 2u);
    // The pasted record is written after the original, so it is the second one in file order.
    EXPECT_EQ(records[1].startDate, kDay);
    EXPECT_EQ(records[1].startTime, CTimeOfDay(23, 0));
    EXPECT_EQ(records[1].endTime, CTimeOfDay(23, 59));
    EXPECT_EQ(records[1].text.str(), "Spät");
}

// answers are given in order to the questions the delete asks. questions is how many must be
// asked, and the two flags give the expected end state of the file.
struct DeleteRow {
    const char* name;
    std::vector<int> answers;
    bool cancelledThatDay;
    bool deleted;
    std::size_t questions;
};

class DayDlgDeleteTest : public DayDlgTest, public ::testing::WithParamInterface<DeleteRow> {};

TEST_P(DayDlgDeleteTest, SecondOccurrenceOfAWeeklySeries) {
    // The series starts a week before kDay, so kDay shows its second occurrence.
    CTermin weekly = testutil::Timed(kDay.MinusDays(7), 9, 0, "Sport", kRecurrenceWeekly);
    ASSERT_TRUE(weekly.Insert());
    Open();
    SelectEntry("Sport");
    answers = GetParam().answers;
    page->OnPageCommand(kDelete);
    EXPECT_EQ(asked.size(), GetParam().questions);
    const std::vector<CTermin> records = StoredRecords();
    EXPECT_EQ(records.empty(), GetParam().deleted);
    // FindCancelled gives an index of 0 or more when that day is cancelled out of the series.
    if (!records.empty()) EXPECT_EQ(records[0].FindCancelled(kDay) >= 0, GetParam().cancelledThatDay);
    // Once the occurrence is gone, no selection may point at it. When everything is kept, the
    // selection is not checked.
    if (GetParam().deleted || GetParam().cancelledThatDay) EXPECT_EQ(View().SelectedItem(), -1);
}

// Yes cancels only that day after one question; No then Ok removes the whole series after two;
// Cancel changes nothing after one.
INSTANTIATE_TEST_SUITE_P(Cases, DayDlgDeleteTest,
                         ::testing::Values(DeleteRow{"YesCancelsThatDay", {kIdYes}, true, false, 1},
                                           DeleteRow{"NoThenOkDeletesTheSeries", {kIdNo, kIdOk}, false, true, 2},
                                           DeleteRow{"CancelKeepsEverything", {kIdCancel}, false, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayDlgTest, DoubleClickOpensDetailsOrANewAppointment) {
    CTermin entry = testutil::Timed(kDay, 9, 0, "Termin");
    ASSERT_TRUE(entry.Insert());
    Open();
    std::vector<std::string> opened;
    SetModalRunner([&](CNewDialog& dialog) {
        opened.push_back(dialog.metaObject()->className());
        return kIdCancel;
    });
    // With nothing selected, a double click opens the editor for a new appointment. processEvents
    // lets any queued handling run before the selection changes.
    emit View().doubleClicked();
    QCoreApplication::processEvents();
    SelectEntry("Termin");
    // With the entry selected, the same signal opens its details dialog instead.
    emit View().doubleClicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string>{"orvalo::CTerminEditDlg", "orvalo::CTerminShowDlg"}));
}

TEST_F(DayDlgTest, TodayAndTheRememberedDay) {
    GetPageState().dayPageDate = kDay.PlusDays(10);
    Open();
    EXPECT_EQ(View().Date(1), kDay.PlusDays(10));
    page->OnPageCommand(kToday);
    EXPECT_EQ(View().Date(1), kDay);  // the clock's today
    View().SetDate(kDay.PlusDays(2));
    // Destroying the page writes its shown day back into dayPageDate.
    page.reset();
    EXPECT_EQ(GetPageState().dayPageDate, kDay.PlusDays(2));
}

// "Drucken" lays the day out for the preview page and asks nothing itself:
// the preview prints it or saves it as PDF.
TEST_F(DayDlgTest, PrintLaysTheDayOutWithoutAskingForAFile) {
    ASSERT_TRUE(testutil::StoreBusyDay());
    Open();
    // Left-over content that laying out the day must clear away.
    GetPrintDoc().AddPrintText("Alter Ausdruck", {0, 0, 100, 100}, 0);
    std::vector<SaveFileRequest> requests;
    SetSaveFileResponder([&](const SaveFileRequest& request) {
        requests.push_back(request);
        // Would answer with a file, but it must not be asked at all.
        return std::optional<std::string>(data.folder / "tag.pdf");
    });
    page->OnPageCommand(kPrint);
    // Removed before requests goes out of scope, since the lambda holds it by reference.
    SetSaveFileResponder({});
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(asked.empty());
    std::string texts;
    for (const CPrintCommand& command : GetPrintDoc().Commands()) texts += command.text + "\n";
    // A text stored by StoreBusyDay has to be among the laid-out commands.
    EXPECT_NE(texts.find("Messe Stuttgart"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("Alter Ausdruck"), std::string::npos);
}

TEST_F(DayDlgTest, ChangesEmptyTheSharedCache) {
    // The cache is filled once before and once after the insert, so it holds the entry before the
    // page changes anything.
    CTerminCache::Get().Fill(kDay, kDay, true);
    CTermin entry = testutil::Timed(kDay, 9, 0, "Termin");
    ASSERT_TRUE(entry.Insert());
    CTerminCache::Get().Fill(kDay, kDay, true);
    ASSERT_EQ(CTerminCache::Get().GetList().GetSize(), 1);
    Open();
    SelectEntry("Termin");
    // A single reply is enough, because a non-recurring entry is asked about once.
    answers = {kIdOk};
    page->OnPageCommand(kDelete);
    // Deleting through the page must empty both the cached range and the cached list, not only
    // remove one entry.
    EXPECT_TRUE(CTerminCache::Get().GetFrom().IsEmpty());
    EXPECT_EQ(CTerminCache::Get().GetList().GetSize(), 0);
}

TEST_F(DayDlgTest, ResizesAfterTheTemplatesControlIsGone) {
    Open();
    // Runs the pending deleteLater calls, so controls scheduled for deletion are gone before the
    // resize. The view must still fill the whole page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page->resize(1000, 760);
    SendPendingResizes(page.get());
    EXPECT_EQ(page->View()->geometry(), page->rect());
}

// The shown entry with the text on the day page's day, or -1.
int ItemOf(CDayCtrl& view, const std::string& text) {
    // Same search as SelectEntry, but it returns the item's position for callers that have no
    // DayDlgTest page, such as the frame tests.
    testutil::PaintView(view);
    const DayLayout& layout = view.Layout(1);
    for (std::size_t i = 0; i < layout.items.size(); ++i)
        if (layout.items[i].IsShown() && view.Entries().GetAt(layout.items[i].listIndex).text.str() == text)
            return static_cast<int>(i);
    return -1;
}

// Builds the main frame on a private user folder that holds only a minimal data.ini, with command
// images and pages registered. The destructor clears the page factories so that later tests start
// without them.
class DayStartTest : public ::testing::Test {
protected:
    DayStartTest() {
        SetBaseFolder(user.Root() / "base");
        user.Root().Write("base/daten/data.ini", "[GLOBAL]\r\n");
        RegisterCommandImages(0);
        RegisterProgramPages();
    }
    ~DayStartTest() override { ClearPageFactories(); }

    testutil::PrivateUser user;
    testutil::ProgramTheme theme;
    testutil::ScopedFixedClock clock{2026, 12, 14};
};

TEST_F(DayStartTest, TodayFromAnotherPageOpensTheDayPageOnToday) {
    // The month page is replaced by a TestPage, so showing it does not depend on the real month
    // page.
    RegisterPageFactory(kPageMonth, [](QWidget* parent) { return std::make_unique<testutil::TestPage>(155, 155, parent); });
    GetPageState().dayPageDate = CDate(1, 1, 2026);
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageMonth));
    frame.OnCommand(kToday);
    ASSERT_EQ(frame.CurrentPage(), kPageDay);
    EXPECT_EQ(dynamic_cast<CDayDlg*>(frame.Page())->View()->Date(1), kDay);
    // The fixture does not reset the shared page state, so this test resets it itself.
    GetPageState() = CalendarPageState{};
}

TEST_F(DayStartTest, APageThisVersionLacksStartsOnTheDayPage) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    // An empty factory leaves the print page unbuildable, so the start falls back to the day page.
    RegisterPageFactory(kPagePrint, {});
    frame.ShowStartPage(kPagePrint);
    EXPECT_EQ(frame.CurrentPage(), kPageDay);
    auto* page = dynamic_cast<CDayDlg*>(frame.Page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->focusProxy(), page->View());  // the keys reach the view
    EXPECT_TRUE(frame.IsCommandEnabled(kNew));
    EXPECT_FALSE(frame.IsCommandEnabled(kEdit));
}

// The window refuses sizes at which the day page would lose its title or its
// hours; at the smallest size every title of the year fits in one line.
TEST_F(DayStartTest, SmallestWindowKeepsTheDayPageWhole) {
    for (const int dateFormat : {0, 3}) {
        SCOPED_TRACE(dateFormat);
        const testutil::ScopedDateFormat format{dateFormat};
        CMainFrame frame;
        frame.SetStoreLastChild(false);
        ASSERT_TRUE(frame.ShowPage(kPageDay));
        frame.resize(1000, 700);
        frame.show();
        QCoreApplication::processEvents();
        // The frame must clamp each of these sizes to at least its minimum on both axes.
        for (const QSize tooSmall : {QSize(150, 100), QSize(300, 600), QSize(900, 120)}) {
            frame.resize(tooSmall);
            QCoreApplication::processEvents();
            EXPECT_GE(frame.width(), frame.minimumWidth());
            EXPECT_GE(frame.height(), frame.minimumHeight());
        }
        // A request for 0×0 is clamped to exactly the minimum size, and the snapshot shows that
        // size.
        frame.resize(0, 0);
        QCoreApplication::processEvents();
        ASSERT_EQ(frame.size(), frame.minimumSize());
        testutil::SaveSnapshot(Bitmap(frame.grab().toImage()),
                               "day_page_smallest_window_" + std::to_string(dateFormat));

        // Every function of the navigation list shows without scrolling.
        const QTreeWidget* list = frame.NavigationBar()->List();
        // The last child of the last group is the lowest row. Its bottom within the viewport and
        // the first group's top at 0 or below it mean nothing needs scrolling.
        const QTreeWidgetItem* lastGroup = list->topLevelItem(list->topLevelItemCount() - 1);
        const QTreeWidgetItem* last = lastGroup->child(lastGroup->childCount() - 1);
        EXPECT_LE(list->visualItemRect(last).bottom(), list->viewport()->height());
        EXPECT_GE(list->visualItemRect(list->topLevelItem(0)).top(), 0);

        CDayCtrl* view = dynamic_cast<CDayDlg*>(frame.Page())->View();
        ASSERT_TRUE(view->isVisible());
        const PxSize page = view->ClientSize();
        // At the minimum size, at least three hour rows fit below the hours' top.
        EXPECT_GE(page.cy, CDayCtrl::kHoursTop + 3 * CDayCtrl::kHourHeight);
        // The one-pixel bitmap serves only as a surface to measure text on.
        Bitmap scratch(1, 1);
        PainterSurface surface(scratch);
        const FontSpec titleFont = FontSpec::Of("Ms Shell Dlg 2", 16);
        // Every day of 2026 in its long form, plus 20 pixels of margin, must fit in the page's
        // width, in both date formats.
        for (CDate day(1, 1, 2026); day.GetYear() == 2026; day = day.PlusDays(1))
            ASSERT_LE(20 + surface.TextExtent(day.FormatLong(), titleFont).cx, page.cx) << day.FormatLong();
    }
}

TEST_F(DayStartTest, ShowingTheDayPageAgainKeepsTheShownDay) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    dynamic_cast<CDayDlg*>(frame.Page())->View()->SetDate(kDay.PlusDays(5));
    // Asking for the page already shown must keep the date that was set on it.
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    EXPECT_EQ(dynamic_cast<CDayDlg*>(frame.Page())->View()->Date(1), kDay.PlusDays(5));
    // Undoes the date this test left in the shared page state.
    GetPageState() = CalendarPageState{};
}

TEST_F(DayStartTest, HidingTheWindowFreesTheDayStrip) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    frame.show();
    CDayCtrl* view = dynamic_cast<CDayDlg*>(frame.Page())->View();
    // Makes the view hold its strip, so that hiding the frame has something to free.
    view->CompleteStrip();
    ASSERT_TRUE(view->HoldsStrip());
    frame.hide();
    EXPECT_FALSE(view->HoldsStrip());
}

TEST_F(DayStartTest, ContextMenuHasTheFramesLookAndThePagesStates) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    const std::unique_ptr<QMenu> menu = frame.BuildContextMenu(CDayDlg::kContextMenuId);
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<int, bool>> items;
    for (QAction* action : menu->actions())
        if (const int command = CommandOfAction(action); command != 0) {
            items.emplace_back(command, action->isEnabled());
            EXPECT_FALSE(action->statusTip().isEmpty()) << command;
        }
    // With nothing selected, only the first two commands are enabled. The order is the menu's
    // order.
    EXPECT_EQ(items, (std::vector<std::pair<int, bool>>{{kNew, true}, {32867, true}, {kDetails, false}, {kEdit, false},
                                                        {kDelete, false}, {kCopy, false}, {kPaste, false},
                                                        {kShowDay, false}}));
    EXPECT_FALSE(menu->actions().front()->icon().isNull());
    // An id with no menu gives null rather than an empty menu.
    EXPECT_EQ(frame.BuildContextMenu(99), nullptr);
}

// The day page inside the main window, on the test data folder.
class DayFrameTest : public DayDlgTest {
protected:
    // Same registration as DayStartTest, but on the DayDlgTest data and page state, so the frame's
    // day page opens on kDay.
    DayFrameTest() {
        RegisterCommandImages(0);
        RegisterProgramPages();
    }
    ~DayFrameTest() override { ClearPageFactories(); }
};

TEST_F(DayFrameTest, ToolbarFollowsTheSelectionAtOnce) {
    CTermin entry = testutil::Timed(kDay, 9, 0, "Termin");
    ASSERT_TRUE(entry.Insert());
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    frame.ShowStartPage(kPageDay);
    frame.resize(1000, 700);
    frame.show();
    CDayCtrl& view = *dynamic_cast<CDayDlg*>(frame.Page())->View();
    CIE4Bar* toolbar = frame.PageToolbar();
    ASSERT_NE(toolbar, nullptr);
    // Reads the button state directly, without any update pass, so the checks show the toolbar
    // follows the selection at once.
    const auto enabled = [&](int command) { return toolbar->Button(command)->isEnabled(); };
    // A start has nothing to go back to.
    EXPECT_FALSE(enabled(CMainFrame::kCmdBack));
    EXPECT_FALSE(enabled(kEdit));
    EXPECT_FALSE(enabled(kDelete));

    view.Select(ItemOf(view, "Termin"), -1);
    EXPECT_TRUE(enabled(kEdit));
    EXPECT_TRUE(enabled(kDelete));
    // A place selection drops the entry selection, and with it Edit and Delete.
    view.Select(-1, 20);
    EXPECT_FALSE(enabled(kEdit));
    EXPECT_FALSE(enabled(kDelete));

    // Once there is a page to go back to, "Zurück" is available.
    RegisterPageFactory(kPageMonth,
                        [](QWidget* parent) { return std::make_unique<testutil::TestPage>(155, 155, parent); });
    ASSERT_TRUE(frame.ShowPage(kPageMonth));
    EXPECT_TRUE(frame.PageToolbar()->Button(CMainFrame::kCmdBack)->isEnabled());
}

TEST_F(DayFrameTest, CopyAndPasteKeysReachThePage) {
    CTermin entry = testutil::Timed(kDay, 9, 0, "Termin");
    ASSERT_TRUE(entry.Insert());
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    frame.resize(1000, 700);
    frame.show();
    CDayCtrl& view = *dynamic_cast<CDayDlg*>(frame.Page())->View();
    // Emits activated on the frame's shortcut with that key sequence. If none matches, the test
    // fails and goes on.
    const auto press = [&](const char* keys) {
        for (QShortcut* shortcut : frame.findChildren<QShortcut*>())
            if (shortcut->key() == QKeySequence(QString::fromLatin1(keys))) {
                emit shortcut->activated();
                return;
            }
        ADD_FAILURE() << keys << " has no shortcut";
    };
    view.Select(ItemOf(view, "Termin"), -1);
    press("Ctrl+C");
    EXPECT_EQ(GetPageState().copiedTerminId, entry.GetRecordId());
    view.Select(-1, 30);  // 15:00
    press("Ctrl+V");
    CTermin record;
    int count = 0;
    while (record.NextRecord()) {
        ++count;
        // The second record in file order is the pasted copy.
        if (count == 2) EXPECT_EQ(record.startTime, CTimeOfDay(15, 0));
    }
    EXPECT_EQ(count, 2);
}

TEST_F(DayStartTest, MenusShowTheKeysThatWork) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageDay));
    // Searches every top-level menu of the menu bar. "(missing)" makes the ends_with checks fail
    // with a readable message.
    const auto text = [&](int command) {
        for (QAction* top : frame.menuBar()->actions())
            if (top->menu() != nullptr)
                if (QAction* action = FindCommandAction(*top->menu(), command)) return FromQString(action->text());
        return std::string("(missing)");
    };
    const std::pair<int, const char*> shown[] = {
        {kNew, "\tCtrl+N"},   {kPrint, "\tCtrl+P"}, {57665, "\tCtrl+Q"},     {kCopy, "\tCtrl+C"},
        {kPaste, "\tCtrl+V"}, {40004, "\tF1"},      {32779, "\tAlt+Left"},
    };
    // A command's keys follow a tab at the end of its text.
    for (const auto& [command, keys] : shown) EXPECT_TRUE(text(command).ends_with(keys)) << text(command);
    EXPECT_EQ(text(kEdit).find('\t'), std::string::npos);  // no key of its own
    // Context menus show them too, once.
    const std::unique_ptr<QMenu> menu = frame.BuildContextMenu(CDayDlg::kContextMenuId);
    ASSERT_NE(menu, nullptr);
    // The context menu's text equals the menu bar's, so the keys appear once, not twice.
    EXPECT_EQ(FromQString(FindCommandAction(*menu, kCopy)->text()), text(kCopy));
    QCoreApplication::processEvents();
    frame.resize(900, 600);
    frame.show();
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu() != nullptr && FindCommandAction(*top->menu(), kCopy) != nullptr) {
            // Opens the menu that holds Copy only long enough to grab a snapshot of it, then hides
            // it.
            top->menu()->popup(frame.mapToGlobal(QPoint(0, 0)));
            QCoreApplication::processEvents();
            testutil::SaveSnapshot(Bitmap(top->menu()->grab().toImage()), "day_page_menu_keys");
            top->menu()->hide();
        }
}

}  // namespace
}  // namespace orvalo
