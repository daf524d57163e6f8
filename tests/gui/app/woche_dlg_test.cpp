/*
 * Tests CWocheDlg, the week page. Its commands create, copy, paste, edit and delete entries, and
 * each command's enabled state follows the cell selected in its CWocheCtrl. The tests also cover
 * printing, the mini calendar and the page inside CMainFrame. The fixture empties CTerminCache on
 * both ends and points the page state at a day of kMonday's week, so each Open shows that week.
 * Each test compares the records in the file (StoredRecords) with the entries placed after a paint
 * (Layout(1)), which shows whether the cache follows the file at once.
 */
#include "gui/app/woche_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>

#include <optional>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/app/global_daten.h"
#include "core/calendar/termin_cache.h"
#include "gui/app/day_dlg.h"
#include "gui/app/main_dlg_bar.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_pages.h"
#include "gui/dialogs/gebdat_edit_dlg.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/platform/file_dialogs.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/day_view_test_support.h"
#include "gui/views/mini_calendar_ctrl.h"
#include "gui/views/woche_ctrl.h"
#include "support/busy_week.h"

namespace orvalo {
namespace {

// The Monday of the week every test shows. Weekday index 0 is this day, and PlusDays(n) is weekday
// n.
const CDate kMonday(14, 12, 2026);

// Command ids as the page and the frame receive them. The names follow from how the tests use
// them.
enum : int {
    kNew = 32771,
    kNewBirthday = 32867,
    kDetails = 32852,
    kEdit = 32790,
    kDelete = 32791,
    kCopy = 32793,
    kPaste = 32795,
    kShowDay = 32873,
    kPrint = 32823,
};

// NextRecord walks the record file with one CTermin and each pass copies the current record, so
// the result keeps file order. A pasted copy comes after its source.
std::vector<CTermin> StoredRecords() {
    std::vector<CTermin> records;
    CTermin record;
    while (record.NextRecord()) records.push_back(record);
    return records;
}

// The texts of the shown week's entries, in layout order.
std::vector<std::string> ShownTextsOf(CWocheCtrl& view) {
    // Layout is read after a paint so the placements match the current entries.
    testutil::PaintView(view);
    std::vector<std::string> texts;
    // listIndex leads from a placed entry to its row in Entries.
    for (const CWeekEntry& placed : view.Layout(1).entries) texts.push_back(view.Entries().GetAt(placed.listIndex).text.str());
    return texts;
}

class WocheDlgTest : public testutil::DayViewTest {
protected:
    WocheDlgTest() {
        CTerminCache::Get().Clear();
        // Two days after kMonday is a mid-week day, so the view's Monday works out to kMonday.
        GetPageState().weekPageDate = kMonday.PlusDays(2);
    }
    ~WocheDlgTest() override { CTerminCache::Get().Clear(); }

    CWocheDlg& Open() {
        page = std::make_unique<CWocheDlg>();
        // Initialize runs before show, and SendPendingResizes delivers the 900x600 size before the
        // first paint, so the layout has its real size.
        page->Initialize();
        page->resize(900, 600);
        page->show();
        SendPendingResizes(page.get());
        testutil::PaintView(*page->View());
        return *page;
    }
    CWocheCtrl& View() { return *page->View(); }
    // Selects the cell of the first entry with the text in the shown week.
    void SelectEntry(const std::string& text) {
        testutil::PaintView(View());
        // The cell is the placement's weekday and row. If no placement has the text, the failure
        // is recorded but the test goes on.
        for (const CWeekEntry& placed : View().Layout(1).entries)
            if (View().Entries().GetAt(placed.listIndex).text.str() == text) {
                View().SelectCell(placed.weekday, placed.row);
                return;
            }
        ADD_FAILURE() << text << " is not shown";
    }
    std::vector<std::string> ShownTexts() { return ShownTextsOf(View()); }
    // An empty optional means the page does not decide the command, and it counts as enabled here.
    // The "Heute" check tests has_value directly.
    bool Enabled(int command) const { return page->IsCommandEnabled(command).value_or(true); }
    // Fills the text into whichever editor opens, the birthday editor or the appointment editor,
    // then accepts it and returns its result.
    void ConfirmEditor(const std::string& text = "Neu") {
        SetModalRunner([text](CNewDialog& opened) {
            const bool birthday = dynamic_cast<CGebdatEditDlg*>(&opened) != nullptr;
            opened.SetText(birthday ? CGebdatEditDlg::kName : CTerminEditDlg::kText, text);
            // A new appointment of the week page has no times yet: the user types them.
            if (!birthday && opened.GetText(CTerminEditDlg::kStartTime).empty()) {
                opened.SetText(CTerminEditDlg::kStartTime, "10:00");
                opened.SetText(CTerminEditDlg::kEndTime, "11:00");
            }
            opened.accept();
            return opened.result();
        });
    }

    std::unique_ptr<CWocheDlg> page;
};

// weekday is the selected weekday, or -1 when no cell is selected.
struct NewRow {
    const char* name;
    int command;
    int weekday;  // selected, -1: none
    int kind;
    CDate date;
};

class WocheDlgNewTest : public WocheDlgTest, public ::testing::WithParamInterface<NewRow> {};

TEST_P(WocheDlgNewTest, NewEntryOnTheSelectedWeekday) {
    Open();
    // Row 4 is used when a weekday is chosen, and -1,-1 clears the selection.
    View().SelectCell(GetParam().weekday, GetParam().weekday < 0 ? -1 : 4);
    ConfirmEditor();
    // The command returns true once the page has handled it.
    EXPECT_TRUE(page->OnPageCommand(GetParam().command));
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, GetParam().kind);
    EXPECT_EQ(records[0].startDate, GetParam().date);
    // The view shows it at once, from the cache.
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Neu"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WocheDlgNewTest,
    ::testing::Values(NewRow{"NothingSelectedIsMonday", kNew, -1, kTerminTimed, kMonday},
                      NewRow{"Thursday", kNew, 3, kTerminTimed, kMonday.PlusDays(3)},
                      NewRow{"BirthdayOnSunday", kNewBirthday, 6, kTerminAnniversary, kMonday.PlusDays(6)}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry exists but nothing is selected, so only the commands that need no entry are on.
TEST_F(WocheDlgTest, CommandStatesFollowTheSelection) {
    ASSERT_TRUE(testutil::Timed(kMonday, 9, 0, "Termin").Insert());
    Open();
    for (int command : {kDetails, kEdit, kDelete, kCopy, kPaste}) EXPECT_FALSE(Enabled(command)) << command;
    for (int command : {kNew, kNewBirthday, kPrint, kShowDay}) EXPECT_TRUE(Enabled(command)) << command;
    // 32799 is kCancelOccurrence in the year page's list, and it is off here.
    EXPECT_FALSE(Enabled(32799));
    EXPECT_FALSE(page->IsCommandEnabled(32808).has_value());  // "Heute" is the frame's

    SelectEntry("Termin");
    for (int command : {kDetails, kEdit, kDelete, kCopy}) EXPECT_TRUE(Enabled(command)) << command;
    EXPECT_FALSE(Enabled(kPaste));  // nothing copied yet
    page->OnPageCommand(kCopy);
    EXPECT_TRUE(Enabled(kPaste));
    // Clearing the selection turns Paste off although something is copied.
    View().SelectCell(-1, -1);
    EXPECT_FALSE(Enabled(kPaste));  // copied, but no weekday selected
    // An empty cell on weekday 4 turns Paste back on, but Edit stays off because that cell holds
    // no entry.
    View().SelectCell(4, 7);
    EXPECT_TRUE(Enabled(kPaste));
    EXPECT_FALSE(Enabled(kEdit));
}

// source is stored and copied, and start and end are the dates the copy must get.
struct PasteRow {
    const char* name;
    CTermin source;
    CDate start;
    CDate end;
};

class WocheDlgPasteTest : public WocheDlgTest, public ::testing::WithParamInterface<PasteRow> {};

TEST_P(WocheDlgPasteTest, PasteOnTheSelectedWeekday) {
    CTermin source = GetParam().source;
    ASSERT_TRUE(source.Insert());
    Open();
    SelectEntry("Quelle");
    page->OnPageCommand(kCopy);
    // Weekday 4 is kMonday.PlusDays(4), the paste target.
    View().SelectCell(4, 9);
    page->OnPageCommand(kPaste);
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 2u);
    // The all-day source covers kMonday to kMonday+2. Pasted on kMonday+4, it keeps its two extra
    // days and ends on kMonday+6. The timed source stays on one day.
    EXPECT_EQ(records[1].startDate, GetParam().start);
    EXPECT_EQ(records[1].endDate, GetParam().end);
    EXPECT_EQ(records[1].startTime, source.startTime);
    EXPECT_EQ(records[1].endTime, source.endTime);
    EXPECT_EQ(records[1].kind, source.kind);
    int shown = 0;
    for (const std::string& text : ShownTexts()) shown += text == "Quelle";
    EXPECT_GE(shown, 2);  // the copy shows at once beside the source
}

// An all-day entry over three days, from kMonday to kMonday+2.
CTermin ThreeDays() { return testutil::Entry(kTerminAllDay, kMonday, kMonday.PlusDays(2), 0, "Quelle"); }

INSTANTIATE_TEST_SUITE_P(
    Cases, WocheDlgPasteTest,
    ::testing::Values(PasteRow{"AllDayKeepsItsLength", ThreeDays(), kMonday.PlusDays(4), kMonday.PlusDays(6)},
                      PasteRow{"TimedKeepsItsTimes", testutil::Timed(kMonday, 14, 30, "Quelle"), kMonday.PlusDays(4),
                               kMonday.PlusDays(4)}),
    [](const auto& info) { return std::string(info.param.name); });

// answers are given to the questions in order, and questions is the number of questions expected.
struct DeleteRow {
    const char* name;
    std::vector<int> answers;
    bool cancelledThatDay;
    bool deleted;
    std::size_t questions;
};

class WocheDlgDeleteTest : public WocheDlgTest, public ::testing::WithParamInterface<DeleteRow> {};

TEST_P(WocheDlgDeleteTest, ThirdOccurrenceOfAWeeklySeries) {
    const CDate wednesday = kMonday.PlusDays(2);
    // The weekly series starts 14 days before the Wednesday, so that Wednesday is its third
    // occurrence.
    ASSERT_TRUE(testutil::Timed(wednesday.MinusDays(14), 9, 0, "Sport", kRecurrenceWeekly).Insert());
    Open();
    SelectEntry("Sport");
    // The base fixture feeds these answers to the questions and records each question in asked.
    answers = GetParam().answers;
    page->OnPageCommand(kDelete);
    // Yes on the first question cancels only that Wednesday. No leads to a second question, where
    // Ok deletes the whole series. Cancel keeps everything.
    EXPECT_EQ(asked.size(), GetParam().questions);
    const std::vector<CTermin> records = StoredRecords();
    EXPECT_EQ(records.empty(), GetParam().deleted);
    if (!records.empty()) EXPECT_EQ(records[0].FindCancelled(wednesday) >= 0, GetParam().cancelledThatDay);
    // The cache follows the file: a gone record leaves the week empty, a
    // cancelled day is drawn struck out.
    testutil::PaintView(View());
    const auto& entries = View().Layout(1).entries;
    EXPECT_EQ(entries.empty(), GetParam().deleted);
    if (!entries.empty())
        EXPECT_EQ(View().Entries().GetAt(entries[0].listIndex).occurrenceCancelled, GetParam().cancelledThatDay);
    // A deleted entry leaves no weekday selected.
    if (GetParam().deleted) EXPECT_EQ(View().SelectedWeekday(), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WocheDlgDeleteTest,
                         ::testing::Values(DeleteRow{"YesCancelsThatDay", {kIdYes}, true, false, 1},
                                           DeleteRow{"NoThenOkDeletesTheSeries", {kIdNo, kIdOk}, false, true, 2},
                                           DeleteRow{"CancelKeepsEverything", {kIdCancel}, false, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WocheDlgTest, EditShowsTheChangedTextAtOnce) {
    ASSERT_TRUE(testutil::Timed(kMonday.PlusDays(1), 9, 0, "Alt").Insert());
    Open();
    SelectEntry("Alt");
    ConfirmEditor("Geändert");
    // The editor opened by Edit gets the new text through ConfirmEditor.
    page->OnPageCommand(kEdit);
    EXPECT_EQ(StoredRecords()[0].text.str(), "Geändert");
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Geändert"});
}

TEST_F(WocheDlgTest, DoubleClickOpensDetailsOrANewAppointment) {
    ASSERT_TRUE(testutil::Timed(kMonday, 9, 0, "Termin").Insert());
    Open();
    std::vector<std::string> opened;
    SetModalRunner([&](CNewDialog& dialog) {
        opened.push_back(dialog.metaObject()->className());
        return kIdCancel;
    });
    // With nothing selected, a double click opens a new appointment. On a selected entry it opens
    // the details.
    emit View().doubleClicked();
    // The double click is handled from the event loop.
    QCoreApplication::processEvents();
    SelectEntry("Termin");
    emit View().doubleClicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string>{"orvalo::CTerminEditDlg", "orvalo::CTerminShowDlg"}));
}

// The mini calendar hands the page a picked day: its week is read afresh.
TEST_F(WocheDlgTest, ShowWeekOfAPickedDay) {
    Open();
    // The entry is stored after Open, so it shows only if ShowWeekOf reads the week again.
    ASSERT_TRUE(testutil::Timed(CDate(6, 1, 2027), 9, 0, "Dreikönig").Insert());
    page->ShowWeekOf(CDate(8, 1, 2027));
    EXPECT_EQ(View().Monday(), CDate(4, 1, 2027));
    // The page state keeps the picked day, not the Monday of its week.
    EXPECT_EQ(GetPageState().weekPageDate, CDate(8, 1, 2027));
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Dreikönig"});
}

TEST_F(WocheDlgTest, PrintLaysTheWeekOutWithoutAskingForAFile) {
    ASSERT_TRUE(testutil::StoreBusyWeek());
    Open();
    std::vector<SaveFileRequest> requests;
    // The responder would answer with a path, but Print must lay the week out without asking, so
    // requests stays empty.
    SetSaveFileResponder([&](const SaveFileRequest& request) {
        requests.push_back(request);
        return std::optional<std::string>(data.folder / "woche.pdf");
    });
    page->OnPageCommand(kPrint);
    SetSaveFileResponder({});
    EXPECT_TRUE(requests.empty());
    bool titled = false;
    // The title line carries the week's range and its week number.
    for (const CPrintCommand& command : GetPrintDoc().Commands()) titled |= command.text == "14.12 - 20.12.2026   (51 KW)";
    EXPECT_TRUE(titled);
}

// The week page inside the main window, on the test data folder.
class WocheFrameTest : public WocheDlgTest {
protected:
    // Command images and page factories let CMainFrame create its pages, and the destructor
    // removes the factories again for later tests.
    WocheFrameTest() {
        RegisterCommandImages(0);
        RegisterProgramPages();
    }
    ~WocheFrameTest() override { ClearPageFactories(); }
};

TEST_F(WocheFrameTest, ShowDayOpensTheDayPageOnTheSelectedDay) {
    CMainFrame frame;
    // The frame does not store its last page, so these tests leave the stored start page alone.
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageWeek));
    auto* week = dynamic_cast<CWocheDlg*>(frame.Page());
    ASSERT_NE(week, nullptr);
    // Weekday 3 is kMonday+3, the day ShowDay must open.
    week->View()->SelectCell(3, 2);
    frame.OnCommand(kShowDay);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.CurrentPage(), kPageDay);
    EXPECT_EQ(dynamic_cast<CDayDlg*>(frame.Page())->View()->Date(1), kMonday.PlusDays(3));
}

TEST_F(WocheFrameTest, ContextMenuHasThePagesStates) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageWeek));
    const std::unique_ptr<QMenu> menu = frame.BuildContextMenu(CWocheDlg::kContextMenuId);
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<int, bool>> items;
    // Actions without a command are left out, and the rest are listed with their enabled state in
    // menu order.
    for (QAction* action : menu->actions())
        if (const int command = CommandOfAction(action); command != 0) items.emplace_back(command, action->isEnabled());
    // With nothing selected, only New, the new birthday and ShowDay are on.
    EXPECT_EQ(items, (std::vector<std::pair<int, bool>>{{kNew, true}, {kNewBirthday, true}, {kDetails, false},
                                                        {kEdit, false}, {kDelete, false}, {kCopy, false},
                                                        {kPaste, false}, {kShowDay, true}}));
}

// The mini calendar opens on the month of the shown week; a double click on a
// day shows that day's week, read afresh from the file.
TEST_F(WocheFrameTest, MiniCalendarDoubleClickShowsThePickedDaysWeek) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    frame.resize(1000, 700);
    frame.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame.ShowPage(kPageWeek));
    CKalenderCtrl& calendar = *frame.NavigationBar()->Calendar();
    EXPECT_EQ(calendar.GetMode(), CKalenderCtrl::kDayMode);
    // The mini calendar shows the month of the week page's date.
    EXPECT_EQ(calendar.ShownMonth(), kMonday.PlusDays(2));
    EXPECT_TRUE(calendar.DrillDown());
    CWocheCtrl& view = *dynamic_cast<CWocheDlg&>(*frame.Page()).View();
    testutil::PaintView(view);
    // The entry is stored after the week was painted, so it shows only if the double click reads
    // the week again.
    ASSERT_TRUE(testutil::Timed(CDate(24, 12, 2026), 18, 0, "Bescherung").Insert());
    testutil::PaintView(calendar);
    // The click goes to the centre of day 24's cell in the shown month.
    const PxRect day = calendar.DayRect(24);
    const QPoint centre((day.left + day.right) / 2, (day.top + day.bottom) / 2);
    testutil::Click(&calendar, centre);
    EXPECT_EQ(view.Monday(), kMonday);  // a click only picks
    testutil::SendMouse(&calendar, QEvent::MouseButtonDblClick, centre);
    QCoreApplication::processEvents();
    // The double click moves the week to the Monday of the picked day's week.
    EXPECT_EQ(view.Monday(), CDate(21, 12, 2026));
    EXPECT_EQ(ShownTextsOf(view), std::vector<std::string>{"Bescherung"});
}

// The program remembers that it was left on the week page and starts there.
TEST_F(WocheFrameTest, StartsOnTheWeekPageWhenLeftThere) {
    {
        // This frame does store its last page, and Shutdown writes kPageWeek.
        CMainFrame frame;
        frame.ShowStartPage(kPageDay);
        ASSERT_TRUE(frame.ShowPage(kPageWeek));
        frame.Shutdown();
    }
    EXPECT_EQ(CGlobalDaten().GetLastChild(), kPageWeek);
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    frame.ShowStartPage(CGlobalDaten().GetLastChild());
    EXPECT_EQ(frame.CurrentPage(), kPageWeek);
    auto* week = dynamic_cast<CWocheDlg*>(frame.Page());
    ASSERT_NE(week, nullptr);
    // The page hands focus to its view, so the keys reach the view.
    EXPECT_EQ(week->focusProxy(), week->View());  // the keys reach the view
    EXPECT_EQ(week->View()->Monday(), kMonday);
}

}  // namespace
}  // namespace orvalo
