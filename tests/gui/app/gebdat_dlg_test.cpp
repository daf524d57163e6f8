// The birthdays page: the month's birthdays from the shared cache, new, edit,
// delete, the refusal of external birthdays, the keys, printing and the
// snapshot.

#include "gui/app/gebdat_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "core/output/print_doc.h"
#include "core/calendar/calendar_test_support.h"
#include "core/calendar/termin_cache.h"
#include "core/util/string_table.h"
#include "gui/dialogs/gebdat_edit_dlg.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/recording_surface.h"
#include "gui/views/day_view_test_support.h"
#include "gui/views/jahr_ctrl.h"

namespace orvalo {
namespace {

using testutil::Birthday;

// Command identifiers the page receives through OnPageCommand and reports through
// IsCommandEnabled; the tests only pass them on.
enum : int {
    kNew = 32771,
    kEdit = 32790,
    kDelete = 32791,
    kPrint = 32823,
};

// String table ids given to LoadText, so the tests compare the asked messages with the page's own
// texts instead of spelling them out.
constexpr int kDeleteQuestion = 1038;
constexpr int kExternalRefused = 1061;
// The page size used for resize, for RenderPage and for BirthdayMonthGrid, so the slot geometry is
// computed against the same area the page draws into.
constexpr int kWidth = 900;
constexpr int kHeight = 700;

// Steps one CTermin through the store with NextRecord and copies it after each successful step;
// the result is empty when nothing is stored, and its order is the store's, which is why tests
// index records[0] as the first one stored.
std::vector<CTermin> StoredRecords() {
    std::vector<CTermin> records;
    CTermin record;
    while (record.NextRecord()) records.push_back(record);
    return records;
}

// Clears the shared CTerminCache on both ends, so birthdays cached by one test never show on the
// next test's page.
class GebdatDlgTest : public testutil::DayViewTest {
protected:
    GebdatDlgTest() { CTerminCache::Get().Clear(); }
    ~GebdatDlgTest() override { CTerminCache::Get().Clear(); }

    // ASSERT_TRUE inside a void helper ends only the helper on a failed Insert; the calling test
    // goes on.
    void Store(std::vector<CTermin> records) {
        for (CTermin& record : records) ASSERT_TRUE(record.Insert());
    }
    // Builds, sizes and shows a fresh page, then flushes the pending resizes and paints once so
    // the view has laid out its items before any test reads them.
    CGebdatDlg& Open() {
        page.reset();  // a page leaving remembers its month: before the next one opens
        page = std::make_unique<CGebdatDlg>();
        page->Initialize();
        page->resize(kWidth, kHeight);
        page->show();
        SendPendingResizes(page.get());
        testutil::PaintView(View());
        return *page;
    }
    CJahrCtrl& View() { return *page->View(); }
    // Repaints before reading Items, as Open does, so entries added or removed by a command since
    // the last paint are included.
    std::vector<std::string> Titles() {
        testutil::PaintView(View());
        std::vector<std::string> titles;
        for (const CJahrCtrl::ShownItem& shown : View().Items()) titles.push_back(shown.item.title);
        return titles;
    }
    // Returns -1 when no shown item has the title; SelectTitle turns that into a failed assertion
    // that names the title.
    int IndexOf(const std::string& title) {
        const std::vector<std::string> titles = Titles();
        for (std::size_t i = 0; i < titles.size(); ++i)
            if (titles[i] == title) return static_cast<int>(i);
        return -1;
    }
    void SelectTitle(const std::string& title) {
        const int index = IndexOf(title);
        ASSERT_GE(index, 0) << title << " is not shown";
        View().SelectItem(index);
    }
    // An empty string means nothing is selected, which is how the key table writes "no entry".
    std::string SelectedTitle() {
        const BirthdayMonthItem* selected = View().SelectedEntry();
        return selected == nullptr ? "" : selected->title;
    }
    void Press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&View(), &event);
    }
    // A command the page gives no answer for (nullopt) counts as enabled.
    bool Enabled(int command) const { return page->IsCommandEnabled(command).value_or(true); }
    // Confirms the birthday editor with the name, keeping what it was opened with otherwise.
    void ConfirmEditorWith(const std::string& name, std::string* openedDate = nullptr) {
        // The runner records the date field before it overwrites the name, then accepts and
        // returns the dialog's own result, so a refusal by the editor would still surface.
        SetModalRunner([name, openedDate](CNewDialog& opened) {
            if (openedDate != nullptr) *openedDate = opened.GetText(CGebdatEditDlg::kDate);
            opened.SetText(CGebdatEditDlg::kName, name);
            opened.accept();
            return opened.result();
        });
    }

    std::unique_ptr<CGebdatDlg> page;
};

// Stored birthdays, in the month of the remembered date (today at the first
// visit), show with their ages in that month's year.
TEST_F(GebdatDlgTest, TheMonthShowsItsBirthdaysWithTheirAges) {
    // The extra argument 1 gives Hochzeit another kind of entry, shown as "(41.)" instead of
    // "Geb."; the March birthday lies outside the shown month.
    Store({Birthday(CDate(12, 12, 1970), "Anna"), Birthday(CDate(5, 12, 1985), "Hochzeit", 1),
           Birthday(CDate(24, 12, 2026), "Baby"), Birthday(CDate(12, 3, 1970), "März")});
    Open();
    EXPECT_EQ(View().ShownMonth(), CDate(1, 12, 2026));
    // Titles come in day order, the 5th, 12th and 24th; the counts are 2026−1970 = 56 and
    // 2026−1985 = 41, and a birthday in its own year shows no count.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Hochzeit (41.)", "56. Geb. Anna", "Geb. Baby"}));
    // Page 1 is rendered to a recording surface, so the printed form can be checked for the month
    // name, a title and "31", December's last day.
    const RecordingSurface surface = [&] {
        RecordingSurface s;
        View().RenderPage(s, 1, kWidth, kHeight);
        return s;
    }();
    const std::vector<std::string> texts = surface.Texts();
    for (const char* expected : {"Dezember", "56. Geb. Anna", "31"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
}

// One table row per day: how many birthdays are stored on it and how many slots its row is
// expected to split into.
struct SlotRow {
    const char* name;
    int birthdays;
    int slotCount;
};

// Six birthdays on one day share its row in six places; three take three of
// four, the fourth place staying empty.
TEST_F(GebdatDlgTest, BirthdaysOfOneDayShareTheRow) {
    const SlotRow rows[] = {{"Six", 6, 6}, {"Three", 3, 4}};
    for (const SlotRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Storing the table's birthdays on day N puts "Six" on 6 December and "Three" on 3
        // December, so each case owns its own row of the grid.
        const int day = row.birthdays;  // one day per row of the table
        for (int i = 0; i < row.birthdays; ++i) Store({Birthday(CDate(day, 12, 1980 + i), "B")});
    }
    Open();
    RecordingSurface surface;
    View().RenderPage(surface, 1, kWidth, kHeight);
    const BirthdayMonthGrid grid(kWidth, kHeight);
    for (const SlotRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The row of day N starts N−1 row heights below the body top; for "Three" that is body.top
        // + 2 × rowHeight.
        const int rowTop = grid.body.top + (row.birthdays - 1) * grid.rowHeight;
        // Each slot is an equal share of the width right of kItemsLeft; every round rect is inset
        // 5 pixels on the left, is 10 pixels narrower than its slot, starts 2 pixels below the row
        // top and ends one pixel above the next row.
        const int width = (kWidth - BirthdayMonthGrid::kItemsLeft) / row.slotCount;
        std::vector<int> lefts;
        for (const DrawOp& op : surface.OpsOf(DrawOpKind::RoundRect)) {
            if (op.rect.top != rowTop + 2) continue;
            lefts.push_back(op.rect.left);
            EXPECT_EQ(op.rect.Width(), width - 10);
            EXPECT_EQ(op.rect.bottom, rowTop + grid.rowHeight - 1);
        }
        std::vector<int> expected;
        // For "Three" the lefts are kItemsLeft + 5, + width + 5 and + 2·width + 5; no fourth rect
        // appears, so the fourth slot stays empty.
        for (int i = 0; i < row.birthdays; ++i) expected.push_back(BirthdayMonthGrid::kItemsLeft + i * width + 5);
        EXPECT_EQ(lefts, expected);
    }
}

TEST_F(GebdatDlgTest, NewBirthdayOnTheSelectedDate) {
    Open();
    // Selecting 9 December with no entry gives the editor that date, which ConfirmEditorWith reads
    // back before confirming.
    View().Select(0, CDate(9, 12, 2026));
    std::string openedDate;
    ConfirmEditorWith("Neu", &openedDate);
    EXPECT_TRUE(page->OnPageCommand(kNew));
    EXPECT_EQ(openedDate, CDate(9, 12, 2026).Format());
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, kTerminAnniversary);
    // A birthday created in 2026 starts in 2026, so its title carries no count.
    EXPECT_EQ(records[0].startDate, CDate(9, 12, 2026));
    // At once on the page, selected, from the cache.
    EXPECT_EQ(Titles(), std::vector<std::string>{"Geb. Neu"});
    EXPECT_EQ(SelectedTitle(), "Geb. Neu");
}

TEST_F(GebdatDlgTest, NewWithoutASelectedDateTakesTodayAndCancelStoresNothing) {
    Open();
    // The first New is rejected, and the check that follows confirms a rejected editor stores
    // nothing.
    SetModalRunner([](CNewDialog& opened) {
        opened.reject();
        return opened.result();
    });
    page->OnPageCommand(kNew);
    EXPECT_TRUE(StoredRecords().empty());
    std::string openedDate;
    ConfirmEditorWith("Heute", &openedDate);
    page->OnPageCommand(kNew);
    // With no date selected the editor opens on the page's current day, 14 December 2026 here.
    EXPECT_EQ(openedDate, CDate(14, 12, 2026).Format());
    EXPECT_EQ(Titles(), std::vector<std::string>{"Geb. Heute"});
}

TEST_F(GebdatDlgTest, EditChangesTheStoredBirthdayAndThePage) {
    Store({Birthday(CDate(12, 12, 1970), "Anna"), Birthday(CDate(20, 12, 1990), "Bernd")});
    Open();
    // Edit stays disabled until an entry is selected.
    EXPECT_FALSE(Enabled(kEdit));
    SelectTitle("56. Geb. Anna");
    EXPECT_TRUE(Enabled(kEdit));
    ConfirmEditorWith("Anna Maria");
    page->OnPageCommand(kEdit);
    // An edit of a stored birthday asks no question.
    EXPECT_TRUE(asked.empty());
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text.str(), "Anna Maria");
    // The edit keeps the record's place: Anna's record stays first and Bernd's second.
    EXPECT_EQ(records[1].text.str(), "Bernd");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"56. Geb. Anna Maria", "36. Geb. Bernd"}));
}

TEST_F(GebdatDlgTest, DeleteAsksAndDeletesOnlyOnOk) {
    Store({Birthday(CDate(12, 12, 1970), "Anna"), Birthday(CDate(20, 12, 1990), "Bernd")});
    Open();
    SelectTitle("56. Geb. Anna");
    page->OnPageCommand(kDelete);  // answered with Cancel
    // The question asked is the delete text.
    EXPECT_EQ(asked, std::vector<std::string>{LoadText(kDeleteQuestion)});
    EXPECT_EQ(StoredRecords().size(), 2u);
    // Queues OK as the answer to the next question, so the second delete goes through.
    answers = {kIdOk};
    page->OnPageCommand(kDelete);
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text.str(), "Bernd");
    EXPECT_EQ(Titles(), std::vector<std::string>{"36. Geb. Bernd"});
    // After a delete nothing is selected, and Delete is disabled again.
    EXPECT_EQ(View().SelectedItem(), -1);
    EXPECT_FALSE(Enabled(kDelete));
}

// An external birthday cannot be edited (message 1061, nothing opens) and
// leaves the page on delete without any file being touched.
TEST_F(GebdatDlgTest, ExternalBirthdaysAreReadOnly) {
    testutil::FakeContacts contacts;
    // One fake contact with a December birthday; with the setting KontaktTyp at 2 the page lists
    // it beside the stored birthdays.
    contacts.contacts = {{1, 2, "Extern", CDate(3, 12, 1960)}};
    data.Setting("KontaktTyp", 2);
    Store({Birthday(CDate(12, 12, 1970), "Anna")});
    // A copy of the record file, to prove afterwards that deleting the external entry wrote
    // nothing.
    const std::string before = data.RecordFile();
    Open();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"66. Geb. Extern", "56. Geb. Anna"}));
    SelectTitle("66. Geb. Extern");
    bool editorOpened = false;
    // The runner only notes that a dialog opened; the test expects it never to run.
    SetModalRunner([&](CNewDialog& opened) {
        editorOpened = true;
        return opened.result();
    });
    page->OnPageCommand(kEdit);
    EXPECT_FALSE(editorOpened);
    EXPECT_EQ(asked, std::vector<std::string>{LoadText(kExternalRefused)});
    answers = {kIdOk};
    page->OnPageCommand(kDelete);
    EXPECT_EQ(Titles(), std::vector<std::string>{"56. Geb. Anna"});
    // The external entry has left the page, yet the record file is byte for byte what it was.
    EXPECT_EQ(data.RecordFile(), before);
}

// One key sequence and the state it must leave: selected title, selected date and the first day of
// the shown month.
struct KeyRow {
    const char* name;
    std::vector<int> keys;
    std::string selected;  // the selected entry's title afterwards
    CDate date;            // the selected date afterwards
    CDate shown;
};

TEST_F(GebdatDlgTest, ArrowsMoveTheSelectedEntryAndPageKeysTheMonth) {
    // A and B share 3 December, C is on the 10th, and Jan lies in the next month, so the keys can
    // cross a month border.
    Store({Birthday(CDate(3, 12, 1970), "A"), Birthday(CDate(3, 12, 1980), "B"), Birthday(CDate(10, 12, 1970), "C"),
           Birthday(CDate(1, 1, 1990), "Jan")});
    // Right from nothing takes A, then B on the same day, then C; Down three times walks 1, 2, 3
    // December and lands on A; Up then Down ends on 1 January 2027, so January shows and Jan
    // (2027−1990 = 37) is selected; PageDown keeps day 3; PageUp with nothing selected only
    // changes the month.
    const KeyRow rows[] = {
        {"RightFromNothingTakesTheFirst", {Qt::Key_Right}, "56. Geb. A", CDate(3, 12, 2026), CDate(1, 12, 2026)},
        {"RightStepsThroughTheDays", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, "56. Geb. C",
         CDate(10, 12, 2026), CDate(1, 12, 2026)},
        {"LeftFromNothingTakesTheLast", {Qt::Key_Left}, "56. Geb. C", CDate(10, 12, 2026), CDate(1, 12, 2026)},
        {"DownTakesADaysFirstEntry", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "56. Geb. A", CDate(3, 12, 2026),
         CDate(1, 12, 2026)},
        {"DownOnADayWithout", {Qt::Key_Down}, "", CDate(1, 12, 2026), CDate(1, 12, 2026)},
        {"DownPastTheMonthEnd", {Qt::Key_Up, Qt::Key_Down}, "37. Geb. Jan", CDate(1, 1, 2027), CDate(1, 1, 2027)},
        {"PageDownKeepsTheDay", {Qt::Key_Right, Qt::Key_PageDown}, "", CDate(3, 1, 2027), CDate(1, 1, 2027)},
        {"PageUp", {Qt::Key_PageUp}, "", CDate(), CDate(1, 11, 2026)},
    };
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The old page is destroyed first, because a leaving page writes its month into the page
        // state and would overwrite the date set next.
        page.reset();
        // Every row starts from 14 December 2026 with nothing selected.
        GetPageState().birthdayPageDate = CDate(14, 12, 2026);
        Open();
        for (const int key : row.keys) Press(key);
        testutil::PaintView(View());
        EXPECT_EQ(SelectedTitle(), row.selected);
        EXPECT_EQ(View().SelectedDate(), row.date);
        EXPECT_EQ(View().ShownMonth(), row.shown);
    }
}

TEST_F(GebdatDlgTest, EnterEditsOrCreatesAndDeleteDeletes) {
    Store({Birthday(CDate(12, 12, 1970), "Anna")});
    Open();
    // Return on a date with no entry opens the editor for a new birthday there.
    View().Select(0, CDate(20, 12, 2026));
    ConfirmEditorWith("Neu");
    Press(Qt::Key_Return);
    // The key's work is completed by processing events before the store is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(StoredRecords().size(), 2u);
    SelectTitle("56. Geb. Anna");
    ConfirmEditorWith("Anna B.");
    Press(Qt::Key_Return);
    QCoreApplication::processEvents();
    // Return on a selected entry edits it; Anna's record stays first in the store.
    EXPECT_EQ(StoredRecords()[0].text.str(), "Anna B.");
    answers = {kIdOk};
    // The selection is still Anna's, so Delete asks and, answered OK, removes her record, leaving
    // only Neu.
    Press(Qt::Key_Delete);
    QCoreApplication::processEvents();
    const std::vector<CTermin> records = StoredRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text.str(), "Neu");
}

TEST_F(GebdatDlgTest, TheShownMonthIsRememberedForTheNextVisit) {
    Open();
    // Two PageDowns from December 2026 reach February 2027.
    Press(Qt::Key_PageDown);
    Press(Qt::Key_PageDown);
    // Destroying the page stores its month as the first day, 1 February 2027, which the next Open
    // shows again.
    page.reset();
    EXPECT_EQ(GetPageState().birthdayPageDate, CDate(1, 2, 2027));
    Open();
    EXPECT_EQ(View().ShownMonth(), CDate(1, 2, 2027));
}

TEST_F(GebdatDlgTest, PrintLaysTheBirthdaysOutWithoutAskingForAFile) {
    Store({Birthday(CDate(12, 12, 1970), "Anna")});
    Open();
    int questions = 0;
    // The responder counts any request for a file name; printing from this page must make none.
    SetSaveFileResponder([&](const SaveFileRequest&) {
        ++questions;
        return std::optional<std::string>(data.folder / "geburtstage.pdf");
    });
    page->OnPageCommand(kPrint);
    SetSaveFileResponder({});
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(asked.empty());
    bool shown = false;
    // The print document holds the laid-out page, and Anna's title must be among its text
    // commands.
    for (const CPrintCommand& command : GetPrintDoc().Commands()) shown |= command.text.find("Anna") != std::string::npos;
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace orvalo
