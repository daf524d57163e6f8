// The tasks page: its rows, every command, the keys of its list and how it looks.

#include "gui/app/aufgaben_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/task_list.h"
#include "core/util/string_table.h"
#include "gui/app/app_hooks.h"
#include "gui/app/drucken_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/dialogs/aufgabe_edit_dlg.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/recording_surface.h"
#include "gui/toolkit/cell_render.h"
#include "gui/toolkit/list_row_paint.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/big_list_ctrl.h"
#include "gui/views/day_view_test_support.h"
#include "tests/gui/dialogs/dialog_test_support.h"

namespace orvalo {
namespace {

// Command ids the page handles through OnPageCommand. The frame test finds kDone's menu action by
// the same id.
enum : int {
    kNew = 32836,
    kEdit = 32838,
    kDelete = 32837,
    kDone = 32842,
    kDeleteDone = 32840,
    kPrint = 32823,
};

// One sample task. An empty CDate means the task has no start date or no due date.
struct Task {
    const char* text;
    CDate start;
    CDate due;
    bool important;
    bool done;
};

// The clock stands at 14.12.2026.
const std::vector<Task>& SampleTasks() {
    // The vector is static, so it is built once and the returned reference stays valid.
    static const std::vector<Task> tasks = {
        {"Zahnarzt <b>nicht</b> vergessen", CDate(10, 12, 2026), CDate(14, 12, 2026), false, false},
        {"Steuererklärung\r\nBelege sammeln", CDate(1, 12, 2026), CDate(1, 12, 2026), true, false},
        {"Post", CDate(12, 12, 2026), CDate(13, 12, 2026), false, true},
        {"Ohne Beginn", CDate(), CDate(), false, false},
        {"Geschenke für Anna & Ben", CDate(20, 12, 2026), CDate(24, 12, 2026), true, false},
    };
    return tasks;
}

class AufgabenDlgTest : public testutil::DayViewTest {
protected:
    // Each task is inserted as a CAufgabe record, and the record ids are returned in input order.
    // EXPECT rather than ASSERT lets a failed insert still push its id.
    std::vector<std::uint32_t> Store(const std::vector<Task>& tasks) {
        std::vector<std::uint32_t> ids;
        for (const Task& t : tasks) {
            CAufgabe task;
            task.text = t.text;
            task.startDate = t.start;
            task.dueDate = t.due;
            task.important = t.important;
            task.done = t.done;
            EXPECT_TRUE(task.Insert());
            ids.push_back(task.GetRecordId());
        }
        return ids;
    }
    // A fresh page replaces any earlier one. SendPendingResizes applies the 900 by 500 size before
    // the test reads column widths.
    CAufgabenDlg& Open() {
        page = std::make_unique<CAufgabenDlg>();
        page->Initialize();
        page->resize(900, 500);
        page->show();
        SendPendingResizes(page.get());
        return *page;
    }
    CBigListCtrl& List() { return *page->List(); }
    // CellText returns the cell with its style tags, such as <gray>Post, while GetCellText in
    // RowOf compares the plain text the task was stored with.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int r = 0; r < List().RowCount(); ++r) cells.push_back(List().CellText(r, column));
        return cells;
    }
    int RowOf(const std::string& plainText) {
        for (int r = 0; r < List().RowCount(); ++r)
            if (List().GetCellText(r, kTaskColumnText) == plainText) return r;
        // RowOf records a failure and returns -1 instead of stopping the test.
        ADD_FAILURE() << plainText << " is not listed";
        return -1;
    }
    // StoredTexts reads every record in store order through NextRecord, independently of the list.
    static std::vector<std::string> StoredTexts() {
        std::vector<std::string> texts;
        CAufgabe task;
        while (task.NextRecord()) texts.push_back(task.text);
        return texts;
    }
    // A command the page gives no answer for counts as enabled.
    bool Enabled(int command) const { return page->IsCommandEnabled(command).value_or(true); }
    // The key goes straight to the list. processEvents then runs any queued handling, such as
    // opening the edit dialog, before the checks.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&List(), &press);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<CAufgabenDlg> page;
};

TEST_F(AufgabenDlgTest, RowsAreSortedByStartWithTheirStyleAndPicture) {
    Store(SampleTasks());
    Open();
    // Undated tasks come first, then the rest by start date. Important rows get <b>, open tasks
    // due today or earlier get <red>, and done ones get <gray> in place of red. The tags are
    // repeated on each line of a multi-line text, whose \r\n becomes \n, and typed <, > and & are
    // escaped so they stay text.
    EXPECT_EQ(Column(kTaskColumnText),
              (std::vector<std::string>{"Ohne Beginn", "<b><red>Steuererklärung\n<b><red>Belege sammeln",
                                        "<red>Zahnarzt &lt;b&gt;nicht&lt;/b&gt; vergessen", "<gray>Post",
                                        "<b>Geschenke für Anna &amp; Ben"}));
    // Date cells carry the same tags as their row, while a missing date gives an empty cell
    // without tags.
    EXPECT_EQ(Column(kTaskColumnStart),
              (std::vector<std::string>{"", "<b><red>01.12.2026", "<red>10.12.2026", "<gray>12.12.2026",
                                        "<b>20.12.2026"}));
    EXPECT_EQ(Column(kTaskColumnDue),
              (std::vector<std::string>{"", "<b><red>01.12.2026", "<red>14.12.2026", "<gray>13.12.2026",
                                        "<b>24.12.2026"}));
    // The picture in column 0 tells important tasks, done tasks and the rest apart.
    std::vector<int> images;
    for (int r = 0; r < List().RowCount(); ++r) images.push_back(List().CellImage(r, 0));
    EXPECT_EQ(images, (std::vector<int>{kTaskNormal, kTaskImportant, kTaskNormal, kTaskDone, kTaskImportant}));
    EXPECT_EQ(List().RowHeight(), 36);
}

TEST_F(AufgabenDlgTest, ColumnsFillTheListEvenWithoutRows) {
    Open();
    for (const QSize size : {QSize(900, 500), QSize(700, 400)}) {
        page->resize(size);
        QCoreApplication::processEvents();
        int sum = 0;
        for (int c = 0; c < kTaskColumnCount; ++c) sum += List().header()->sectionSize(c);
        // With or without rows, the column widths add up to the viewport width minus 2 at both
        // sizes.
        EXPECT_EQ(sum, List().viewport()->width() - 2) << size.width();
    }
}

TEST_F(AufgabenDlgTest, NewTaskIsStoredAddedAtTheEndAndSelected) {
    Store(SampleTasks());
    Open();
    SetModalRunner([](CNewDialog& opened) {
        EXPECT_EQ(opened.GetText(CAufgabeEditDlg::kStart), "14.12.2026") << "a new task starts today";
        opened.SetText(CAufgabeEditDlg::kText, "Neu\nzweite Zeile");
        opened.SetText(CAufgabeEditDlg::kStart, "");
        opened.accept();
        return opened.result();
    });
    // The dialog opens with today as the start date. Accepting it stores the task, appends it as
    // row 5 and selects it.
    page->OnPageCommand(kNew);
    ASSERT_EQ(List().RowCount(), 6);
    EXPECT_EQ(List().CellText(5, kTaskColumnText), "Neu\nzweite Zeile") << "not sorted in until the next fill";
    EXPECT_EQ(List().SelectedRows(), (std::vector<int>{5}));
    EXPECT_EQ(StoredTexts().back(), "Neu\nzweite Zeile");
    // After a refill, the new undated task sorts in right behind "Ohne Beginn", which was stored
    // earlier.
    page->RefreshData();
    EXPECT_EQ(List().CellText(1, kTaskColumnText), "Neu\nzweite Zeile") << "undated: before every dated task";

    // Cancel stores nothing and adds no row.
    SetModalRunner([](CNewDialog&) { return kIdCancel; });
    page->OnPageCommand(kNew);
    EXPECT_EQ(List().RowCount(), 6);
    EXPECT_EQ(StoredTexts().size(), 6u);
}

TEST_F(AufgabenDlgTest, EditRewritesTheRowOfTheFirstSelectedTask) {
    Store(SampleTasks());
    Open();
    // Edit needs a selected row, so it stays disabled until one is selected.
    EXPECT_FALSE(Enabled(kEdit));
    const int row = RowOf("Post");
    List().SelectOnly(row);
    EXPECT_TRUE(Enabled(kEdit));
    SetModalRunner([](CNewDialog& opened) {
        EXPECT_EQ(opened.GetText(CAufgabeEditDlg::kText), "Post");
        opened.SetText(CAufgabeEditDlg::kText, "Post abholen");
        // Clicking the done box clears the ticked mark that Post was stored with.
        testutil::ClickControl(opened, CAufgabeEditDlg::kDone);
        opened.accept();
        return opened.result();
    });
    page->OnPageCommand(kEdit);
    EXPECT_EQ(List().CellText(row, kTaskColumnText), "<red>Post abholen") << "no longer done: due yesterday";
    EXPECT_EQ(List().CellImage(row, 0), kTaskNormal);
}

TEST_F(AufgabenDlgTest, DeletingThreeSelectedRowsAsksAndRemovesAllThree) {
    Store(SampleTasks());
    Open();
    // Select together with Rows adds each row to the selection instead of replacing it.
    for (const char* text : {"Ohne Beginn", "Post", "Geschenke für Anna & Ben"})
        List().selectionModel()->select(List().model()->index(RowOf(text), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page->OnPageCommand(kDelete);  // answered with Cancel
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], LoadText(1051));
    EXPECT_EQ(List().RowCount(), 5);

    // The queued OK answers the confirmation, so all three selected tasks go. The two that remain
    // are stored in their original order.
    answers = {kIdOk};
    page->OnPageCommand(kDelete);
    EXPECT_EQ(List().RowCount(), 2);
    EXPECT_EQ(StoredTexts(), (std::vector<std::string>{"Zahnarzt <b>nicht</b> vergessen",
                                                       "Steuererklärung\r\nBelege sammeln"}));
}

TEST_F(AufgabenDlgTest, DoneTogglesWithItsCheckMark) {
    Store(SampleTasks());
    Open();
    const int row = RowOf("Post");
    List().SelectOnly(row);
    // The check mark shows the done flag of the selected task. Post is done, and since it was due
    // on 13.12 it turns red once it is open again.
    EXPECT_EQ(page->IsCommandChecked(kDone), std::optional<bool>(true));
    page->OnPageCommand(kDone);
    EXPECT_EQ(List().CellText(row, kTaskColumnText), "<red>Post");
    EXPECT_EQ(page->IsCommandChecked(kDone), std::optional<bool>(false));
    page->OnPageCommand(kDone);
    EXPECT_EQ(List().CellText(row, kTaskColumnText), "<gray>Post");
    EXPECT_EQ(List().CellImage(row, 0), kTaskDone);
}

TEST_F(AufgabenDlgTest, TheFramesMenuShowsTheDoneMark) {
    Store(SampleTasks());
    // The factory lets the frame create the real tasks page for kPageTasks.
    RegisterPageFactory(kPageTasks, [](QWidget* parent) { return std::make_unique<CAufgabenDlg>(parent); });
    CMainFrame frame;
    ASSERT_TRUE(frame.ShowPage(kPageTasks));
    auto* shown = dynamic_cast<CAufgabenDlg*>(frame.Page());
    ASSERT_NE(shown, nullptr);
    QAction* done = nullptr;
    QMenu* menu = nullptr;
    // The done action is found by searching every submenu of the menu bar for the command id
    // kDone.
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu() != nullptr)
            for (QAction* action : top->menu()->actions())
                if (CommandOfAction(action) == kDone) done = action, menu = top->menu();
    ASSERT_NE(done, nullptr);
    for (const auto& [text, checked] : {std::pair{"Post", true}, std::pair{"Ohne Beginn", false}}) {
        for (int r = 0; r < shown->List()->RowCount(); ++r)
            if (shown->List()->GetCellText(r, kTaskColumnText) == text) shown->List()->SelectOnly(r);
        // The menu's aboutToShow signal makes the action reflect the current selection: checked
        // for Post, unchecked for the undated task.
        emit menu->aboutToShow();
        EXPECT_TRUE(done->isEnabled()) << text;
        EXPECT_EQ(done->isChecked(), checked) << text;
    }
    // The factory is cleared so later tests do not get this page from the frame.
    RegisterPageFactory(kPageTasks, {});
}

TEST_F(AufgabenDlgTest, DeleteDoneTasksAsksThenRefills) {
    Store(SampleTasks());
    Open();
    // Only the question, text 1053, is asked. The Cancel answer leaves all five rows.
    page->OnPageCommand(kDeleteDone);
    EXPECT_EQ(asked, (std::vector<std::string>{LoadText(1053)}));
    EXPECT_EQ(List().RowCount(), 5);
    // Two OK answers are queued for the questions this run may ask. Only Post is done, so four
    // rows remain.
    answers = {kIdOk, kIdOk};
    page->OnPageCommand(kDeleteDone);
    EXPECT_EQ(List().RowCount(), 4);
    EXPECT_EQ(StoredTexts().size(), 4u);
    page->OnPageCommand(kDeleteDone);  // nothing done any more: only the refill
    EXPECT_EQ(List().RowCount(), 4);
}

TEST_F(AufgabenDlgTest, KeysOpenAndDeleteAndDoubleClickEdits) {
    Store(SampleTasks());
    Open();
    List().setFocus();
    List().SelectOnly(0);
    // End selects the last row, and Shift+Up extends the selection to two rows.
    Key(Qt::Key_End);
    EXPECT_EQ(List().SelectedRows(), (std::vector<int>{4}));
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(List().SelectedRows().size(), 2u);

    std::vector<std::string> opened;
    SetModalRunner([&](CNewDialog& dialog) {
        opened.push_back(dialog.GetText(CAufgabeEditDlg::kText));
        return kIdCancel;
    });
    List().SelectOnly(RowOf("Post"));
    // Return and the rowOpened signal each open the edit dialog for Post. Both dialogs are
    // cancelled, so nothing changes.
    Key(Qt::Key_Return);
    emit List().rowOpened(RowOf("Post"));
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, (std::vector<std::string>{"Post", "Post"}));

    answers = {kIdOk};
    // The Delete key asks the same question as the delete command and, with OK, removes Post.
    Key(Qt::Key_Delete);
    EXPECT_EQ(asked, (std::vector<std::string>{LoadText(1051)}));
    EXPECT_EQ(List().RowCount(), 4);
}

TEST_F(AufgabenDlgTest, PrintWritesThePdfTheUserNames) {
    Store(SampleTasks());
    Open();
    std::vector<SaveFileRequest> requests;
    SetSaveFileResponder([&](const SaveFileRequest& request) {
        requests.push_back(request);
        return std::optional<std::string>(data.folder / "aufgaben.pdf");
    });
    // Printing only prepares the preview. The file name is asked for when the preview's make-PDF
    // command runs.
    page->OnPageCommand(kPrint);
    // The page lays the list out for the print preview, where "PDF erstellen" asks.
    EXPECT_TRUE(requests.empty());
    CDruckenDlg preview;
    preview.Initialize();
    preview.OnPageCommand(CDruckenDlg::kCmdMakePdf);
    // The responder is cleared before the ASSERT, so a failing check cannot leave it in place for
    // later tests.
    SetSaveFileResponder({});
    ASSERT_EQ(requests.size(), 1u);
    // The suggested name ends in Termine.pdf, and the written file must begin with the PDF
    // signature.
    EXPECT_TRUE(requests[0].suggested.ends_with("/Termine.pdf"));
    EXPECT_EQ(data.folder.Read("aufgaben.pdf").substr(0, 5), "%PDF-");
    // For people to look at, as the page snapshots are.
    if (const char* folder = std::getenv("ORVALO_SNAPSHOT_DIR"))
        std::filesystem::copy_file(data.folder / "aufgaben.pdf", std::string(folder) + "/tasks_print.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

// The page as people see it, in German and English (saved with ORVALO_SNAPSHOT_DIR).
TEST_F(AufgabenDlgTest, PageInBothLanguages) {
    Store(SampleTasks());
    // Language 0 is German and 2 is English. Each entry gives its snapshot name and the expected
    // column titles.
    const struct {
        int language;
        const char* name;
        const char* titles[3];
    } rows[] = {{0, "tasks_page_de", {"Starten", "Aufgabe", "Erledigen bis"}},
                {2, "tasks_page_en", {"Start", "Task", "Due by"}}};
    for (const auto& row : rows) {
        // Each pass loads its language, then opens a new page, so the titles come from that
        // language.
        testutil::ScopedLanguage language(std::string(ORVALO_DATA_DIR) + "/lang_termin.ini", row.language);
        Open();
        List().SelectOnly(RowOf("Post"));
        for (int c = 0; c < kTaskColumnCount; ++c)
            EXPECT_EQ(List().headerItem()->text(c).toStdString(), row.titles[c]) << row.name;
        const Bitmap image(page->grab().toImage());
        testutil::SaveSnapshot(image, row.name);
        // The header picture of the language sits above the list.
        EXPECT_FALSE(LoadBitmapResource(CAufgabenDlg::HeaderBitmapOf(row.language)).IsNull()) << row.name;
    }
}

// The colour and boldness expected for one drawn line of text.
struct DrawnLine {
    const char* text;
    Rgb colour;
    bool bold;
};

// One drawing case: a task and the lines its text cell must draw.
struct DrawingCase {
    const char* name;
    Task task;
    std::vector<DrawnLine> lines;  // of the text cell
};

// The clock stands at 14.12.2026.
const DrawingCase kDrawingCases[] = {
    {"DueTodayIsRed", {"Heute", CDate(1, 12, 2026), CDate(14, 12, 2026), false, false}, {{"Heute", kCellRed, false}}},
    {"DoneIsGrayWithoutRed",
     {"Erledigt", CDate(1, 12, 2026), CDate(14, 12, 2026), false, true},
     {{"Erledigt", kAttributeGray, false}}},
    {"ImportantOverdueOnBothLines",
     {"Steuer\r\nBelege", CDate(1, 12, 2026), CDate(1, 12, 2026), true, false},
     {{"Steuer", kCellRed, true}, {"Belege", kCellRed, true}}},
    {"TypedTagsShownAsTyped",
     {"Zahnarzt <b>nicht</b> vergessen", CDate(1, 12, 2026), CDate(), false, false},
     {{"Zahnarzt <b>nicht</b> vergessen", Rgb(0, 0, 0), false}}},
};

class TaskRowDrawingTest : public ::testing::TestWithParam<DrawingCase> {
protected:
    testutil::ProgramTheme theme;
    // The clock is pinned to 14.12.2026, so due dates are judged against that day.
    testutil::ScopedFixedClock clock{2026, 12, 14};
    testutil::ScopedDateFormat format{0};
};

// The row is built for today, laid out as three 200-pixel cells 36 high, and painted onto a
// recording surface. Each expected line must then be drawn with its colour, and a font weight of
// 600 or more counts as bold. Escaped tags in a cell come out as the literal text the user typed,
// drawn in the plain colour.
TEST_P(TaskRowDrawingTest, EveryLineOfTheRowKeepsItsStyle) {
    const Task& t = GetParam().task;
    CAufgabe task;
    task.text = t.text;
    task.startDate = t.start;
    task.dueDate = t.due;
    task.important = t.important;
    task.done = t.done;
    const TaskRow taskRow = BuildTaskRow(task, CDate::Today());
    ListRowPaint row;
    row.bounds = {0, 0, 600, 36};
    row.clientRight = 600;
    for (int c = 0; c < kTaskColumnCount; ++c) {
        ListCellBox cell;
        cell.text = taskRow.cells[c];
        cell.label = {c * 200, 0, c * 200 + 200, 36};
        row.cells.push_back(cell);
    }
    RecordingSurface surface;
    PaintBigListRow(surface, row, nullptr, taskRow.image, {9, 9, 9});
    for (const DrawnLine& line : GetParam().lines) {
        const DrawOp* drawn = surface.FindText(line.text);
        ASSERT_NE(drawn, nullptr) << line.text;
        EXPECT_EQ(drawn->colour, line.colour) << line.text;
        EXPECT_EQ(drawn->font.weight >= 600, line.bold) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TaskRowDrawingTest, ::testing::ValuesIn(kDrawingCases), testutil::RowName());

}  // namespace
}  // namespace orvalo
