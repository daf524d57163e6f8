/*
 * Tests the month page, CTextDlg, and the CMonthCtrl view it holds. Each test stores appointments
 * through CTermin, opens the page, selects a slot or a date on the view and runs a page command by
 * its id. It then checks the stored records, the appointment cache and the slots the view's layout
 * holds. Modal editors and message boxes are answered by runners and answer lists from the
 * DayViewTest fixture, so no dialog waits for a user. MonthFrameTest runs the same page inside
 * CMainFrame, registering the program pages before each test and clearing the page factories after
 * it.
 */
#include "gui/app/month_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <optional>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/output/print_doc.h"
#include "core/app/global_daten.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/termin_cache.h"
#include "core/util/ini_cache.h"
#include "core/util/string_table.h"
#include "gui/dialogs/termin_list_ctrl.h"
#include "gui/dialogs/termin_list_dlg.h"
#include "support/busy_day.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_pages.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/recording_surface.h"
#include "gui/views/day_view_test_support.h"
#include "gui/views/month_ctrl.h"

namespace orvalo {
namespace {

using testutil::Entry;

// The date a new appointment must start on when nothing is selected, as
// NewWithoutASelectedDateTakesToday asserts; it is the day the fixture treats as today.
const CDate kDay(14, 12, 2026);

// Command ids passed to the page's OnPageCommand and IsCommandEnabled; kShowDay also goes to the
// main frame's OnCommand.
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
};

// Reads the whole record file by calling NextRecord on one CTermin until it returns false, copying
// each record as it stands. The paste test takes back() as the record just pasted, so it relies on
// the newest record coming last.
std::vector<CTermin> StoredRecords() {
    std::vector<CTermin> records;
    CTermin record;
    while (record.NextRecord()) records.push_back(record);
    return records;
}

class MonthDlgTest : public testutil::DayViewTest {
protected:
    // The cache outlives the page, so it is cleared on both sides to keep one test's appointments
    // out of the next test's layout.
    MonthDlgTest() { CTerminCache::Get().Clear(); }
    ~MonthDlgTest() override { CTerminCache::Get().Clear(); }

    // Initialize runs before show, and the resize gives the grid a size. SendPendingResizes
    // delivers that size before PaintView lays the slots out, so Layout() queries work right after
    // Open returns.
    CTextDlg& Open() {
        page = std::make_unique<CTextDlg>();
        page->Initialize();
        page->resize(900, 700);
        page->show();
        SendPendingResizes(page.get());
        testutil::PaintView(View());
        return *page;
    }
    // Layout month 1 is the shown month; month 2 is the one after it.
    CMonthCtrl& View() { return *page->View(); }
    // Repaints first so the layout reflects any change to the data. It then returns the first slot
    // of the shown month whose title matches, or -1 if none matches.
    int SlotWith(const std::string& title) {
        testutil::PaintView(View());
        for (int slot = 0; slot < MonthLayout::kSlots; ++slot)
            if (View().Layout().Slot(1, slot).title == title) return slot;
        return -1;
    }
    // Selects the entry with the title on its day.
    void SelectEntry(const std::string& title, const CDate& day) {
        // A failed ASSERT inside a void helper returns only from the helper, so the calling test
        // goes on after reporting the failure.
        const int slot = SlotWith(title);
        ASSERT_GE(slot, 0) << title << " is not shown";
        View().Select(slot, day);
    }
    // A command for which the page gives no state counts as enabled here.
    bool Enabled(int command) const { return page->IsCommandEnabled(command).value_or(true); }
    // The runner fills the text field and accepts. Returning result() hands the accept code back
    // as the editor's modal result, so the page stores the change.
    void ConfirmEditor() {
        SetModalRunner([](CNewDialog& opened) {
            opened.SetText(CTerminEditDlg::kText, "Neu");
            opened.accept();
            return opened.result();
        });
    }

    std::unique_ptr<CTextDlg> page;
};

TEST_F(MonthDlgTest, NewAppointmentOnTheSelectedDateShowsAtOnce) {
    Open();
    // Slot -1 selects the day alone, with no entry on it.
    View().Select(-1, CDate(9, 12, 2026));
    // The editor opens on the date with empty times, which the user fills in.
    std::vector<std::string> prepared;
    // The runner first copies the fields the page prepared, then fills in a timed appointment and
    // accepts.
    SetModalRunner([&](CNewDialog& opened) {
        for (const int id : {CTerminEditDlg::kStartDate, CTerminEditDlg::kEndDate, CTerminEditDlg::kStartTime,
                             CTerminEditDlg::kEndTime})
            prepared.push_back(opened.GetText(id));
        prepared.push_back(std::to_string(opened.GetCheck(CTerminEditDlg::kAllDay)));
        opened.SetText(CTerminEditDlg::kText, "Neu");
        opened.SetText(CTerminEditDlg::kStartTime, "10:00");
        opened.SetText(CTerminEditDlg::kEndTime, "11:00");
        opened.accept();
        return opened.result();
    });
    EXPECT_TRUE(page->OnPageCommand(kNew));
    // No message box may appear on the way.
    EXPECT_EQ(asked, std::vector<std::string>{});
    const std::string day = CDate(9, 12, 2026).Format();
    // Both date fields hold the selected day, the time fields are empty and the all-day check box
    // is off ("0").
    EXPECT_EQ(prepared, (std::vector<std::string>{day, day, "", "", "0"}));
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, kTerminTimed);
    EXPECT_EQ(records[0].startDate, CDate(9, 12, 2026));
    EXPECT_EQ(records[0].endDate, CDate(9, 12, 2026));
    const int slot = SlotWith("Neu");
    ASSERT_GE(slot, 0);
    // Each cell owns kLines consecutive slots, so slot / kLines is the cell index; it must equal
    // the cell of the 9th.
    EXPECT_EQ(slot / MonthLayout::kLines, View().Layout().CellOfDay(1, 9));
}

TEST_F(MonthDlgTest, NewWithoutASelectedDateTakesToday) {
    Open();
    SetModalRunner([](CNewDialog& opened) {
        opened.SetText(CTerminEditDlg::kText, "Neu");
        opened.SetText(CTerminEditDlg::kStartTime, "10:00");
        opened.SetText(CTerminEditDlg::kEndTime, "11:00");
        opened.accept();
        return opened.result();
    });
    page->OnPageCommand(kNew);
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].startDate, kDay);
}

struct PasteRow {
    const char* name;
    CTermin source;
    CDate target;
    CDate start;
    CDate end;
};

TEST_F(MonthDlgTest, PasteOntoADate) {
    CTermin timed = testutil::Timed(CDate(2, 12, 2026), 9, 30, "Zeit");
    // The timed row keeps start and end on the target day. The all-day source runs from the 3rd to
    // the 5th, so pasted on the 30th it ends two days later, on the 1st of the next month.
    const PasteRow rows[] = {
        {"TimedKeepsItsTimes", timed, CDate(20, 12, 2026), CDate(20, 12, 2026), CDate(20, 12, 2026)},
        {"AllDayKeepsItsLength", Entry(kTerminAllDay, CDate(3, 12, 2026), CDate(5, 12, 2026), 0, "Lang"),
         CDate(30, 12, 2026), CDate(30, 12, 2026), CDate(1, 1, 2027)},
    };
    Open();
    for (const PasteRow& row : rows) {
        SCOPED_TRACE(row.name);
        CTermin source = row.source;
        ASSERT_TRUE(source.Insert());
        // Without the refresh the newly inserted record is not in the cache and cannot be selected
        // on the view.
        page->RefreshData();  // as the window does after a change elsewhere
        SelectEntry(source.text.str(), source.startDate);
        page->OnPageCommand(kCopy);
        // Copy keeps only the record id in the shared page state; paste reads the record back
        // through that id.
        EXPECT_EQ(GetPageState().copiedTerminId, source.GetRecordId());
        View().Select(-1, row.target);
        page->OnPageCommand(kPaste);
        const std::vector<CTermin> records = StoredRecords();
        const CTermin& pasted = records.back();
        EXPECT_NE(pasted.GetRecordId(), source.GetRecordId());
        EXPECT_EQ(pasted.text.str(), source.text.str());
        EXPECT_EQ(pasted.startDate, row.start);
        EXPECT_EQ(pasted.endDate, row.end);
        EXPECT_EQ(pasted.startTime, source.startTime);
        EXPECT_EQ(pasted.endTime, source.endTime);
        // The view shows the copy on its day from the cache.
        testutil::PaintView(View());
        // The target day's cell times kLines gives the first slot of that cell, where the single
        // pasted entry must be.
        const int cell = View().Layout().CellOfDay(1, row.target.GetDay()) * MonthLayout::kLines;
        EXPECT_EQ(View().Layout().Slot(1, cell).recordId, pasted.GetRecordId());
    }
}

TEST_F(MonthDlgTest, PasteWithoutADateOrACopyDoesNothing) {
    CTermin source = testutil::Timed(CDate(2, 12, 2026), 9, 30, "Zeit");
    ASSERT_TRUE(source.Insert());
    Open();
    View().Select(-1, CDate(20, 12, 2026));
    // The first paste has a date but nothing copied; the second, below, has a copied id but an
    // empty date. The single record left at the end shows that neither paste stored anything.
    page->OnPageCommand(kPaste);  // nothing copied
    GetPageState().copiedTerminId = source.GetRecordId();
    View().Select(-1, CDate());
    // Paste stays enabled with no date, so the refusal has to come from the command handler
    // itself.
    EXPECT_TRUE(Enabled(kPaste));  // the handler checks
    page->OnPageCommand(kPaste);
    EXPECT_EQ(StoredRecords().size(), 1u);
}

TEST_F(MonthDlgTest, CancellingTheThirdOccurrenceStrikesOnlyThatDay) {
    // A weekly series from the 2nd has occurrences on the 2nd, 9th, 16th, 23rd and 30th; the 16th
    // is the third.
    CTermin weekly = testutil::Timed(CDate(2, 12, 2026), 9, 0, "Chor", kRecurrenceWeekly);
    weekly.reminderChoice = 0;
    ASSERT_TRUE(weekly.Insert());
    const CTermin before = StoredRecords()[0];
    Open();
    const CDate third(16, 12, 2026);
    const int slot = View().Layout().CellOfDay(1, 16) * MonthLayout::kLines;
    ASSERT_EQ(View().Layout().Slot(1, slot).title, "Chor");
    View().Select(slot, third);
    EXPECT_TRUE(Enabled(kCancelOccurrence));
    page->OnPageCommand(kCancelOccurrence);
    // Cancelling one occurrence asks nothing.
    EXPECT_TRUE(asked.empty());  // no question
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    // The series gains exactly one cancelled date, the 16th, and keeps its start, recurrence and
    // text.
    EXPECT_EQ(records[0].cancelled.GetSize(), 1);
    EXPECT_GE(records[0].FindCancelled(third), 0);
    EXPECT_EQ(records[0].startDate, before.startDate);
    EXPECT_EQ(records[0].recurrence, before.recurrence);
    EXPECT_EQ(records[0].text.str(), before.text.str());
    testutil::PaintView(View());
    // Every occurrence is still laid out, and only the 16th is flagged cancelled.
    for (const int day : {2, 9, 16, 23, 30}) {
        const CMonthItem& item = View().Layout().Slot(1, View().Layout().CellOfDay(1, day) * MonthLayout::kLines);
        EXPECT_EQ(item.title, "Chor") << day;
        EXPECT_EQ(item.cancelled, day == 16) << day;
    }
    // Drawing page 1 to a recording surface must put exactly one struck-out "Chor" text on it.
    RecordingSurface surface;
    View().RenderPage(surface, 1, View().ClientSize().cx, View().ClientSize().cy);
    int struck = 0;
    for (const DrawOp& text : surface.OpsOf(DrawOpKind::Text)) struck += text.text == "Chor" && text.font.strikeout;
    EXPECT_EQ(struck, 1);
}

TEST_F(MonthDlgTest, CancellingAOneOffDoesNothing) {
    CTermin once = testutil::Timed(CDate(16, 12, 2026), 9, 0, "Einmal");
    ASSERT_TRUE(once.Insert());
    // The whole record file is compared before and after, so any write to it would show.
    const std::string before = data.RecordFile();
    Open();
    SelectEntry("Einmal", CDate(16, 12, 2026));
    page->OnPageCommand(kCancelOccurrence);
    EXPECT_EQ(data.RecordFile(), before);
}

TEST_F(MonthDlgTest, DeleteRefillsTheMonthsFromTheFile) {
    CTermin entry = testutil::Timed(CDate(9, 12, 2026), 9, 0, "Weg");
    ASSERT_TRUE(entry.Insert());
    CTermin other = testutil::Timed(CDate(10, 12, 2026), 9, 0, "Bleibt");
    ASSERT_TRUE(other.Insert());
    Open();
    SelectEntry("Weg", CDate(9, 12, 2026));
    EXPECT_TRUE(Enabled(kDelete));
    // Confirms the single delete question, which the following assertion counts.
    answers = {kIdOk};
    page->OnPageCommand(kDelete);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(StoredRecords().size(), 1u);
    // The entry selection is cleared, while the day stays selected.
    EXPECT_EQ(View().SelectedItem(), -1);
    EXPECT_EQ(View().SelectedDate(), CDate(9, 12, 2026));
    // The cache is refilled from the file, so only the other record remains in it.
    const CTerminList& cached = CTerminCache::Get().GetList();
    ASSERT_EQ(cached.GetSize(), 1);
    EXPECT_EQ(cached.GetAt(0).GetRecordId(), other.GetRecordId());
    EXPECT_EQ(SlotWith("Weg"), -1);
    EXPECT_GE(SlotWith("Bleibt"), 0);
}

TEST_F(MonthDlgTest, EditUpdatesTheCachedEntries) {
    CTermin entry = testutil::Timed(CDate(9, 12, 2026), 9, 0, "Alt", kRecurrenceWeekly);
    ASSERT_TRUE(entry.Insert());
    Open();
    SelectEntry("Alt", CDate(9, 12, 2026));
    ConfirmEditor();
    page->OnPageCommand(kEdit);
    EXPECT_EQ(StoredRecords()[0].text.str(), "Neu");
    EXPECT_EQ(SlotWith("Alt"), -1);
    // Editing a weekly entry changes the series, so all its occurrences in the month (the 9th,
    // 16th, 23rd and 30th) show the new text.
    for (const int day : {9, 16, 23, 30})
        EXPECT_EQ(View().Layout().Slot(1, View().Layout().CellOfDay(1, day) * MonthLayout::kLines).title, "Neu") << day;
}

// The cache is brought up to date over all three months (and beyond, as far
// as it reaches), not only up to the first of the next month.
TEST_F(MonthDlgTest, AnEditedSeriesChangesOnTheNextPageToo) {
    CTermin entry = testutil::Timed(CDate(9, 12, 2026), 9, 0, "Alt", kRecurrenceWeekly);
    ASSERT_TRUE(entry.Insert());
    Open();
    SelectEntry("Alt", CDate(9, 12, 2026));
    ConfirmEditor();
    page->OnPageCommand(kEdit);
    // CompleteStrip lays out the following months too. The series continues from the 30th a week
    // later on the 6th, then the 13th, 20th and 27th of month 2.
    View().CompleteStrip();
    const MonthLayout& layout = View().Layout();
    for (const int day : {6, 13, 20, 27})
        EXPECT_EQ(layout.Slot(2, layout.CellOfDay(2, day) * MonthLayout::kLines).title, "Neu") << day;
}

TEST_F(MonthDlgTest, CommandStatesFollowTheSelection) {
    CTermin entry = testutil::Timed(CDate(9, 12, 2026), 9, 0, "Termin");
    ASSERT_TRUE(entry.Insert());
    Open();
    // With nothing selected, the entry commands and Show Day are off. New, Print, Paste and Cancel
    // Occurrence stay on; their handlers check the selection themselves.
    for (int command : {kDetails, kEdit, kDelete, kCopy, kShowDay}) EXPECT_FALSE(Enabled(command)) << command;
    for (int command : {kNew, kNewBirthday, kPrint, kPaste, kCancelOccurrence}) EXPECT_TRUE(Enabled(command)) << command;
    // A date alone is enough for Show Day but not for Edit.
    View().Select(-1, CDate(3, 12, 2026));
    EXPECT_TRUE(Enabled(kShowDay));
    EXPECT_FALSE(Enabled(kEdit));
    SelectEntry("Termin", CDate(9, 12, 2026));
    for (int command : {kDetails, kEdit, kDelete, kCopy, kShowDay}) EXPECT_TRUE(Enabled(command)) << command;
}

TEST_F(MonthDlgTest, DoubleClickOpensDetailsOrANewAppointment) {
    CTermin entry = testutil::Timed(CDate(9, 12, 2026), 9, 0, "Termin");
    ASSERT_TRUE(entry.Insert());
    Open();
    std::vector<std::string> opened;
    // The runner records which dialog class opened and cancels, so nothing is stored.
    SetModalRunner([&](CNewDialog& dialog) {
        opened.push_back(dialog.metaObject()->className());
        return kIdCancel;
    });
    // With no entry selected, a double click opens the editor for a new appointment; on a selected
    // entry it opens the show dialog. processEvents runs any work the signal left queued before
    // the next step.
    emit View().doubleClicked();
    QCoreApplication::processEvents();
    SelectEntry("Termin", CDate(9, 12, 2026));
    emit View().doubleClicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string>{"orvalo::CTerminEditDlg", "orvalo::CTerminShowDlg"}));
}

TEST_F(MonthDlgTest, TheRememberedMonthAndTheImportStep) {
    // The remembered date is the 20th, but the view shows the first of that month.
    GetPageState().monthPageDate = CDate(20, 3, 2027);
    // Opening the page must switch the auto-import setting from 0 to 1.
    ASSERT_EQ(CGlobalDaten().GetAutoUebernahme(), 0);
    Open();
    EXPECT_EQ(View().ShownMonth(), CDate(1, 3, 2027));
    EXPECT_EQ(CGlobalDaten().GetAutoUebernahme(), 1);
    View().SetDate(CDate(5, 7, 2027));
    // Destroying the page stores the first of the shown month back into the page state.
    page.reset();
    EXPECT_EQ(GetPageState().monthPageDate, CDate(1, 7, 2027));
}

TEST_F(MonthDlgTest, PrintLaysTheMonthOutWithoutAskingForAFile) {
    CTermin entry = testutil::Timed(CDate(9, 12, 2026), 9, 0, "Termin");
    ASSERT_TRUE(entry.Insert());
    Open();
    int questions = 0;
    // Counts save-file questions; printing must raise none and must lay the month out into the
    // print document.
    SetSaveFileResponder([&](const SaveFileRequest&) {
        ++questions;
        return std::optional<std::string>(data.folder / "monat.pdf");
    });
    page->OnPageCommand(kPrint);
    // The responder is reset so it does not answer in later tests.
    SetSaveFileResponder({});
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(asked.empty());
    bool shown = false;
    // Looks for the entry's text in the commands of the print document.
    for (const CPrintCommand& command : GetPrintDoc().Commands()) shown |= command.text.find("Termin") != std::string::npos;
    EXPECT_TRUE(shown);
}

// The month page inside the main window.
class MonthFrameTest : public MonthDlgTest {
protected:
    MonthFrameTest() {
        RegisterCommandImages(0);
        RegisterProgramPages();
    }
    ~MonthFrameTest() override { ClearPageFactories(); }
};

TEST_F(MonthFrameTest, AFirstStartOpensTheMonthPage) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    frame.ShowStartPage(CGlobalDaten().GetLastChild());
    EXPECT_EQ(frame.CurrentPage(), kPageMonth);
    EXPECT_NE(dynamic_cast<CTextDlg*>(frame.Page()), nullptr);
}

// The first visit of the month page offers the import once, when the old
// program's folder is found; Yes opens the options page and its import dialog.
TEST_F(MonthFrameTest, TheFirstVisitOffersTheImportOnce) {
    // The config folder is pointed into the test folder, where an ini file names a folder holding
    // daten/termin.dat. ForgetIniFiles drops the cached ini files so that file is read.
    const testutil::ScopedEnv configHome("XDG_CONFIG_HOME", data.folder / "config");
    data.folder.Write("config/Quorvane/Orvalo.ini", "[Orvalo]\r\nPath=" + data.folder / "alt" + "\r\n");
    data.folder.Write("alt/daten/termin.dat", "");
    ForgetIniFiles();
    std::vector<std::string> opened;
    SetModalRunner([&](CNewDialog& dialog) {
        opened.push_back(dialog.metaObject()->className());
        return kIdCancel;
    });
    // Yes to the offer moves to the options page, where the runner records and cancels the import
    // dialog.
    answers = {kIdYes};
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.ShowPage(kPageMonth));
        // Called twice so the posted offer and the reaction to its answer both run before the
        // checks.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, std::vector<std::string>{LoadText(1067)});
        EXPECT_EQ(frame.CurrentPage(), kPageOptions);
        EXPECT_EQ(opened, std::vector<std::string>{"orvalo::CUebernahmeDlg"});
        EXPECT_EQ(CGlobalDaten().GetAutoUebernahme(), 1);
        // A second visit must not ask again, because the offer is only made once.
        ASSERT_TRUE(frame.ShowPage(kPageMonth));
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.size(), 1u) << "offered once per installation";
        frame.SetStoreLastChild(false);
    }
    // Drops the ini files cached from the test folder so later tests do not read them.
    ForgetIniFiles();
}

TEST_F(MonthFrameTest, ShowDayOpensTheDayPageOnTheSelectedDate) {
    CMainFrame frame;
    frame.SetStoreLastChild(false);
    ASSERT_TRUE(frame.ShowPage(kPageMonth));
    frame.resize(1000, 700);
    frame.show();
    auto* month = dynamic_cast<CTextDlg*>(frame.Page());
    ASSERT_NE(month, nullptr);
    month->View()->Select(-1, CDate(22, 12, 2026));
    // The frame handles Show Day, switches to the day page and hands it the selected date through
    // the page state.
    frame.OnCommand(kShowDay);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.CurrentPage(), kPageDay);
    EXPECT_EQ(GetPageState().dayPageDate, CDate(22, 12, 2026));
}

// A busy December: the busy Monday, holidays, birthdays, a day with more
// entries than lines, done and cancelled entries; drawn in German and English
// for people to look at (ORVALO_SNAPSHOT_DIR), with the day list of the full day.
TEST_F(MonthFrameTest, ABusyMonthInGermanAndEnglish) {
    ASSERT_TRUE(testutil::StoreBusyDay());
    const CDate full(9, 12, 2026);
    for (const char* text : {"Frühstück mit dem Vorstand", "Zahnarzt", "Friseur", "Yoga"}) {
        CTermin entry = testutil::Timed(full, 8, 0, text);
        ASSERT_TRUE(entry.Insert());
    }
    CTermin done = testutil::Timed(CDate(3, 12, 2026), 8, 0, "Steuererklärung abgeben");
    done.done = true;
    ASSERT_TRUE(done.Insert());
    CTermin birthday = testutil::Birthday(CDate(24, 12, 1990), "Bernd Muster");
    ASSERT_TRUE(birthday.Insert());
    CTermin long_ = Entry(kTerminAllDay, CDate(28, 12, 2026), CDate(2, 1, 2027), 0,
                          "Skiurlaub in den Bergen mit der ganzen Familie und Freunden");
    ASSERT_TRUE(long_.Insert());
    CTermin choir = testutil::Timed(CDate(2, 12, 2026), 19, 0, "Chorprobe", kRecurrenceWeekly);
    choir.cancelled.Add(CDate(16, 12, 2026));
    ASSERT_TRUE(choir.Insert());
    // Setting FeiertageS and calling Reset makes the holiday table be rebuilt from the new
    // setting.
    data.Setting("FeiertageS", 9);
    CFeiertage::Reset();
    const std::string table = std::string(ORVALO_DATA_DIR) + "/lang_termin.ini";
    struct Row {
        int language;
        const char* title;
        const char* name;
    };
    // Each language draws the page and must show its own month title; a snapshot of the whole
    // frame is saved for viewing.
    for (const Row& row : {Row{0, "Dezember 2026", "month_page_de"}, Row{2, "December 2026", "month_page_en"}}) {
        SCOPED_TRACE(row.name);
        testutil::ScopedLanguage language(table, row.language);
        RegisterCommandImages(row.language);
        CMainFrame frame;
        frame.SetStoreLastChild(false);
        ASSERT_TRUE(frame.ShowPage(kPageMonth));
        frame.resize(1280, 800);
        frame.show();
        QCoreApplication::processEvents();
        CMonthCtrl& view = *dynamic_cast<CTextDlg*>(frame.Page())->View();
        view.Select(-1, CDate(22, 12, 2026));
        RecordingSurface surface;
        view.RenderPage(surface, 1, view.ClientSize().cx, view.ClientSize().cy);
        EXPECT_NE(surface.FindText(row.title), nullptr);
        testutil::SaveSnapshot(Bitmap(frame.grab().toImage()), row.name);
    }
    {
        CMainFrame frame;
        frame.SetStoreLastChild(false);
        ASSERT_TRUE(frame.ShowPage(kPageMonth));
        frame.resize(1280, 800);
        frame.show();
        QCoreApplication::processEvents();
        CMonthCtrl& view = *dynamic_cast<CTextDlg*>(frame.Page())->View();
        std::vector<std::string> listed;
        SetModalRunner([&](CNewDialog& opened) {
            auto& dialog = dynamic_cast<CTerminListDlg&>(opened);
            dialog.show();
            QCoreApplication::processEvents();
            for (const DayListEntry& entry : dialog.List()->Entries()) listed.push_back(entry.title);
            testutil::SaveSnapshot(Bitmap(dialog.grab().toImage()), "month_day_list");
            return kIdCancel;
        });
        // A click near the bottom right of the 9th's cell opens the day list dialog. The runner
        // reads its entries and cancels it.
        const PxRect cell = MonthGrid(view.ClientSize().cx, view.ClientSize().cy).Cell(view.Layout().CellOfDay(1, 9));
        testutil::Click(&view, {cell.right - 5, cell.bottom - 5});
        // The four entries at 8:00 come in the order they were stored, and then the weekly choir
        // at 19:00, which falls on the 9th.
        EXPECT_EQ(listed, (std::vector<std::string>{"Frühstück mit dem Vorstand", "Zahnarzt", "Friseur", "Yoga", "Chorprobe"}));
    }
}

}  // namespace
}  // namespace orvalo
