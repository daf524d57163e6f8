/*
 * Tests CYearDlg, the year page drawn by CJahrKalCtrl. The tests cover new entries made from a
 * selected day or month, command states, the year remembered in the page state and printing.
 * Inside CMainFrame they cover opening the month or day page by double click or Enter, ShowDay,
 * the hidden navigation bar, the context menu and a busy year drawn in two languages. Click points
 * are worked out with YearGrid from the view's client size, so they hit the cells the view draws.
 * Layout().Day takes a page index, and with the shown year set to 2027, page 0 holds 2026 and page
 * 1 holds 2027.
 */
#include "gui/app/year_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>

#include <optional>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/app/global_daten.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/termin_cache.h"
#include "gui/app/day_dlg.h"
#include "gui/app/main_dlg_bar.h"
#include "gui/app/main_frame.h"
#include "gui/app/month_dlg.h"
#include "gui/app/program_pages.h"
#include "gui/dialogs/gebdat_edit_dlg.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/recording_surface.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/day_view_test_support.h"
#include "gui/views/month_ctrl.h"
#include "gui/views/year_calendar_ctrl.h"
#include "support/busy_day.h"

namespace orvalo {
namespace {

using testutil::Entry;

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
    kCancelOccurrence = 32799,
    kShowDay = 32873,
    kPrint = 32823,
    kToday = 32808,
};

// NextRecord walks the record file with one CTermin, and each pass copies the current record in
// file order.
std::vector<CTermin> StoredRecords() {
    std::vector<CTermin> records;
    CTermin record;
    while (record.NextRecord()) records.push_back(record);
    return records;
}

// The middle of a day's cell, or of a month's name, on the shown year.
QPoint DayPoint(const CJahrKalCtrl& view, const CDate& date) {
    const YearGrid grid(view.ClientSize().cx, view.ClientSize().cy);
    // Counts cells from the first day of the month. If the first falls on DayOfWeek 2, day 10 is
    // cell 11, which is column 4 (11 % 7) of grid row 3 (2 + 11 / 7).
    const int cell = CDate(1, date.GetMonth(), date.GetYear()).DayOfWeek() + date.GetDay() - 1;
    const PxRect day = grid.Day(grid.Month(date.GetMonth() - 1), cell % 7, 2 + cell / 7);
    return {(day.left + day.right) / 2, (day.top + day.bottom) / 2};
}
QPoint MonthNamePoint(const CJahrKalCtrl& view, int month) {
    const YearGrid grid(view.ClientSize().cx, view.ClientSize().cy);
    const PxRect box = grid.Month(month - 1);
    // Half a day height below the top of the month's box, across the middle of the box.
    return {(box.left + box.right) / 2, box.top + grid.dayHeight / 2};
}

// Sends press and release, then the double-click event and one more release, the order in which Qt
// delivers a real double click.
void DoubleClick(QWidget* widget, QPoint at) {
    testutil::Click(widget, at);
    testutil::SendMouse(widget, QEvent::MouseButtonDblClick, at);
    testutil::SendMouse(widget, QEvent::MouseButtonRelease, at);
}

class YearDlgTest : public testutil::DayViewTest {
protected:
    YearDlgTest() { CTerminCache::Get().Clear(); }
    ~YearDlgTest() override { CTerminCache::Get().Clear(); }

    CYearDlg& Open() {
        page = std::make_unique<CYearDlg>();
        page->Initialize();
        page->resize(1000, 700);
        page->show();
        SendPendingResizes(page.get());
        testutil::PaintView(View());
        return *page;
    }
    CJahrKalCtrl& View() { return *page->View(); }
    bool Enabled(int command) const { return page->IsCommandEnabled(command).value_or(true); }
    // Confirms the editor with a text; `prepared` receives the dates and the all-day box it opened with.
    void ConfirmEditor(std::vector<std::string>* prepared = nullptr) {
        SetModalRunner([prepared](CNewDialog& opened) {
            const bool birthday = dynamic_cast<CGebdatEditDlg*>(&opened) != nullptr;
            if (prepared != nullptr && !birthday)
                *prepared = {opened.GetText(CTerminEditDlg::kStartDate), opened.GetText(CTerminEditDlg::kEndDate),
                             std::to_string(opened.GetCheck(CTerminEditDlg::kAllDay))};
            opened.SetText(birthday ? CGebdatEditDlg::kName : CTerminEditDlg::kText, "Neu");
            opened.accept();
            return opened.result();
        });
    }

    std::unique_ptr<CYearDlg> page;
};

// selected is the chosen day (an empty CDate when none), and month is the chosen month name (0
// when none).
struct NewRow {
    const char* name;
    int command;
    CDate selected;
    int month;
    int kind;
    CDate start;
    CDate end;
};

class YearDlgNewTest : public YearDlgTest, public ::testing::WithParamInterface<NewRow> {};

// New entries start where the user pointed, and the year shows them at once.
TEST_P(YearDlgNewTest, NewEntryOnTheSelectedDayOrMonth) {
    const NewRow& row = GetParam();
    // With 2027 shown, entries of 2026 land on page 0.
    GetPageState().yearPageYear = 2027;
    Open();
    // Select takes a day and a month, and the rows set one of them or neither.
    View().Select(row.selected, row.month);
    std::vector<std::string> prepared;
    ConfirmEditor(&prepared);
    EXPECT_TRUE(page->OnPageCommand(row.command));
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, row.kind);
    EXPECT_EQ(testutil::Iso(records[0].startDate), testutil::Iso(row.start));
    // Only all-day entries carry an end date that is checked. A selected month gives its first to
    // its last day.
    if (row.kind == kTerminAllDay) {
        EXPECT_EQ(testutil::Iso(records[0].endDate), testutil::Iso(row.end));
        EXPECT_EQ(prepared, (std::vector<std::string>{row.start.Format(), row.end.Format(), "1"}));
    }
    // 2026 is the previous year's page; a birthday shows on every page.
    testutil::PaintView(View());
    // For example, a start in 2027 gives page 1 and a start in 2026 gives page 0.
    const int shownPage = row.start.GetYear() - 2026;
    EXPECT_EQ(View().Layout().Day(shownPage, row.start.GetMonth(), row.start.GetDay()).group, records[0].group);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearDlgNewTest,
    ::testing::Values(
        NewRow{"OverTheSelectedMonth", kNew, CDate(), 2, kTerminAllDay, CDate(1, 2, 2027), CDate(28, 2, 2027)},
        NewRow{"OnTheSelectedDay", kNew, CDate(9, 6, 2027), 0, kTerminAllDay, CDate(9, 6, 2027), CDate(9, 6, 2027)},
        NewRow{"TodayWithoutASelection", kNew, CDate(), 0, kTerminAllDay, CDate(14, 12, 2026), CDate(14, 12, 2026)},
        NewRow{"BirthdayOnTheSelectedDay", kNewBirthday, CDate(9, 6, 2027), 0, kTerminAnniversary, CDate(9, 6, 2027),
               CDate()},
        NewRow{"BirthdayIgnoresAMonthName", kNewBirthday, CDate(), 3, kTerminAnniversary, CDate(14, 12, 2026),
               CDate()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(YearDlgTest, ACancelledEditorStoresNothing) {
    Open();
    View().Select(CDate(), 5);
    // A cancelled editor must store nothing.
    SetModalRunner([](CNewDialog&) { return kIdCancel; });
    page->OnPageCommand(kNew);
    EXPECT_TRUE(StoredRecords().empty());
}

TEST_F(YearDlgTest, CommandStatesFollowTheSelection) {
    Open();
    for (int command : {kNew, kNewBirthday, kPrint}) EXPECT_TRUE(Enabled(command)) << command;
    for (int command : {kDetails, kEdit, kDelete, kCopy, kPaste, kCancelOccurrence, kShowDay})
        EXPECT_FALSE(Enabled(command)) << command;
    // The page does not answer for "Heute", so the frame decides it.
    EXPECT_FALSE(page->IsCommandEnabled(kToday).has_value());  // "Heute" is the frame's
    View().Select(CDate(), 4);
    // A selected month name does not enable ShowDay.
    EXPECT_FALSE(Enabled(kShowDay));
    View().Select(CDate(3, 4, 2026), 0);
    EXPECT_TRUE(Enabled(kShowDay));
    // A selected day enables ShowDay, but Edit stays off.
    EXPECT_FALSE(Enabled(kEdit));
}

TEST_F(YearDlgTest, TheRememberedYear) {
    struct Row {
        int remembered;
        int shown;
    };
    // A remembered 0 or 1899 falls back to 2026, while 2031 is kept.
    for (const Row& row : {Row{0, 2026}, Row{1899, 2026}, Row{2031, 2031}}) {
        SCOPED_TRACE(row.remembered);
        GetPageState().yearPageYear = row.remembered;
        Open();
        EXPECT_EQ(View().ShownYear(), row.shown);
        View().SetYear(row.shown + 1);
        // Destroying the page writes the shown year back into the page state, here the year after.
        page.reset();
        EXPECT_EQ(GetPageState().yearPageYear, row.shown + 1);
    }
}

TEST_F(YearDlgTest, PrintLaysTheYearOutWithoutAskingForAFile) {
    ASSERT_TRUE(Entry(kTerminAllDay, CDate(9, 12, 2026), CDate(9, 12, 2026), 0, "Termin").Insert());
    Open();
    int questions = 0;
    SetSaveFileResponder([&](const SaveFileRequest&) {
        ++questions;
        return std::optional<std::string>(data.folder / "jahr.pdf");
    });
    page->OnPageCommand(kPrint);
    SetSaveFileResponder({});
    EXPECT_EQ(questions, 0);
    bool year = false;
    for (const CPrintCommand& command : GetPrintDoc().Commands())
        year = year || (command.kind == PrintCommandKind::Text && command.text == "2026" && command.size == 16);
    EXPECT_TRUE(year);
    // Printing asked no question through the base fixture.
    EXPECT_TRUE(asked.empty());
}

// The year page inside the main window.
class YearFrameTest : public YearDlgTest {
protected:
    YearFrameTest() {
        RegisterCommandImages(0);
        RegisterProgramPages();
        frame.SetStoreLastChild(false);
    }
    ~YearFrameTest() override { ClearPageFactories(); }

    // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
    // returning void. Showing, processing events and painting make the view's size match the
    // YearGrid used for click points.
    CJahrKalCtrl& ShowYearPage() {
        EXPECT_TRUE(frame.ShowPage(kPageYear));
        frame.resize(1280, 800);
        frame.show();
        QCoreApplication::processEvents();
        auto* year = dynamic_cast<CYearDlg*>(frame.Page());
        EXPECT_NE(year, nullptr);
        testutil::PaintView(*year->View());
        return *year->View();
    }

    CMainFrame frame;
};

TEST_F(YearFrameTest, ADoubleClickOnDecembersNameOpensTheMonthPageOnDecember) {
    GetPageState().yearPageYear = 2027;
    // The frame moves to the month page each time, so each month calls ShowYearPage again.
    for (const int month : {12, 1}) {
        SCOPED_TRACE(month);
        CJahrKalCtrl& view = ShowYearPage();
        DoubleClick(&view, MonthNamePoint(view, month));
        QCoreApplication::processEvents();
        ASSERT_EQ(frame.CurrentPage(), kPageMonth);
        auto* monthPage = dynamic_cast<CTextDlg*>(frame.Page());
        ASSERT_NE(monthPage, nullptr);
        EXPECT_EQ(monthPage->View()->ShownMonth(), CDate(1, month, 2027));
    }
}

TEST_F(YearFrameTest, ADoubleClickOrEnterOnADayOpensTheDayPage) {
    GetPageState().yearPageYear = 2027;
    CJahrKalCtrl& view = ShowYearPage();
    // The last day of the year is double-clicked.
    DoubleClick(&view, DayPoint(view, CDate(31, 12, 2027)));
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.CurrentPage(), kPageDay);
    EXPECT_EQ(dynamic_cast<CDayDlg*>(frame.Page())->View()->Date(1), CDate(31, 12, 2027));

    CJahrKalCtrl& again = ShowYearPage();
    testutil::Click(&again, DayPoint(again, CDate(2, 2, 2027)));
    // A click selects the day, and Enter opens the day page the same way a double click does.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&again, &enter);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.CurrentPage(), kPageDay);
    EXPECT_EQ(dynamic_cast<CDayDlg*>(frame.Page())->View()->Date(1), CDate(2, 2, 2027));
}

TEST_F(YearFrameTest, ShowDayOpensTheSelectedDay) {
    CJahrKalCtrl& view = ShowYearPage();
    view.Select(CDate(22, 7, 2026), 0);
    frame.OnCommand(kShowDay);
    QCoreApplication::processEvents();
    ASSERT_EQ(frame.CurrentPage(), kPageDay);
    // ShowDay opens the day page through the page state's dayPageDate.
    EXPECT_EQ(GetPageState().dayPageDate, CDate(22, 7, 2026));
}

TEST_F(YearFrameTest, TheNavigationBarIsHiddenOnlyOnTheYearPage) {
    ASSERT_TRUE(frame.ShowPage(kPageMonth));
    EXPECT_FALSE(frame.NavigationBar()->isHidden());
    ShowYearPage();
    EXPECT_TRUE(frame.NavigationBar()->isHidden());
    ASSERT_TRUE(frame.ShowPage(kPageWeek));
    EXPECT_FALSE(frame.NavigationBar()->isHidden());
}

TEST_F(YearFrameTest, TheContextMenuOffersTheYearsCommands) {
    CJahrKalCtrl& view = ShowYearPage();
    const std::unique_ptr<QMenu> menu = frame.BuildContextMenu(CYearDlg::kContextMenuId);
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<int, bool>> items;
    for (QAction* action : menu->actions())
        if (const int command = CommandOfAction(action); command != 0) items.emplace_back(command, action->isEnabled());
    // With nothing selected, ShowDay is off.
    EXPECT_EQ(items, (std::vector<std::pair<int, bool>>{{kNew, true}, {kNewBirthday, true}, {kShowDay, false}}));
    view.Select(CDate(1, 3, 2026), 0);
    const std::unique_ptr<QMenu> selected = frame.BuildContextMenu(CYearDlg::kContextMenuId);
    // Selecting a day turns on the last action, ShowDay.
    EXPECT_TRUE(selected->actions().back()->isEnabled());
}

// A year of many groups: the busy Monday, a trip over the year's end,
// birthdays, a weekly series, holidays; drawn in German and English for
// people to look at (ORVALO_SNAPSHOT_DIR).
TEST_F(YearFrameTest, ABusyYearInGermanAndEnglish) {
    ASSERT_TRUE(testutil::StoreBusyDay());
    struct Stored {
        CTermin record;
        int group;
    };
    // The weekly choir series ends at its recurrenceEnd, so only part of the year shows it.
    CTermin choir = testutil::Timed(CDate(7, 1, 2026), 19, 0, "Chorprobe", kRecurrenceWeekly);
    choir.recurrenceEnd = CDate(1, 7, 2026);
    for (Stored stored : {Stored{Entry(kTerminAllDay, CDate(20, 12, 2026), CDate(9, 1, 2027), 0, "Skiurlaub"), 1},
                          Stored{Entry(kTerminAllDay, CDate(3, 8, 2026), CDate(21, 8, 2026), 0, "Sommerferien"), 4},
                          Stored{testutil::Birthday(CDate(24, 5, 1990), "Bernd Muster"), 3},
                          Stored{choir, 2}}) {
        // The group is set after the entry is built, overriding what Entry gave it.
        stored.record.group = stored.group;
        ASSERT_TRUE(stored.record.Insert());
    }
    // Changes the holiday setting, and CFeiertage::Reset makes the changed setting count.
    data.Setting("FeiertageS", 9);
    CFeiertage::Reset();
    const std::string table = std::string(ORVALO_DATA_DIR) + "/lang_termin.ini";
    struct Row {
        int language;
        const char* month;
        const char* weekday;
        const char* name;
    };
    for (const Row& row : {Row{0, "Dezember", "Mo", "year_page_de"}, Row{2, "December", "Mo", "year_page_en"}}) {
        SCOPED_TRACE(row.name);
        testutil::ScopedLanguage language(table, row.language);
        // Command images are registered again for the row's language.
        RegisterCommandImages(row.language);
        CJahrKalCtrl& view = ShowYearPage();
        // Selects month 5 before the page is rendered.
        view.Select(CDate(), 5);
        RecordingSurface surface;
        // Renders page 1, the shown year, into a surface that keeps every drawn text for FindText.
        view.RenderPage(surface, 1, view.ClientSize().cx, view.ClientSize().cy);
        for (const char* text : {"2026", row.month, row.weekday}) EXPECT_NE(surface.FindText(text), nullptr) << text;
        // The ski trip runs past the end of the year, so the last day of December shows its group
        // 1.
        EXPECT_EQ(view.Layout().Day(1, 12, 31).group, 1);
        testutil::SaveSnapshot(Bitmap(frame.grab().toImage()), row.name);
    }
}

}  // namespace
}  // namespace orvalo
