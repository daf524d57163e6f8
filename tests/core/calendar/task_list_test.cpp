// The task list's rows, built from tasks stored in a temporary record file,
// and the commands that change tasks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calendar/task_list.h"
#include "core/storage/var_base.h"
#include "support/recording_error_sink.h"
#include "support/scoped_globals.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using testutil::ScopedFixedClock;
using testutil::TempFolder;

// The fields a test sets on a task, in the order the brace-initialised rows give them; MakeTask
// copies each one into a CAufgabe.
struct TaskFields {
    const char* text;
    CDate start;
    CDate due;
    bool important;
    bool done;
};

// Builds a task that is not yet stored; members not named in TaskFields keep the values a
// default-constructed CAufgabe has.
CAufgabe MakeTask(const TaskFields& fields) {
    CAufgabe task;
    task.text = fields.text;
    task.startDate = fields.start;
    task.dueDate = fields.due;
    task.important = fields.important;
    task.done = fields.done;
    return task;
}

// One row case: the task, the state image the row must show, and the exact markup expected in the
// start, text and due cells.
struct RowCase {
    const char* name;
    TaskFields task;
    TaskState image;
    const char* start;
    const char* text;
    const char* due;
};

// Today is 15.07.2025.
const RowCase kRowCases[] = {
    {"Normal", {"Post", CDate(1, 7, 2025), CDate(16, 7, 2025), false, false}, kTaskNormal, "01.07.2025", "Post",
     "16.07.2025"},
    {"DueTodayIsRed", {"Post", CDate(1, 7, 2025), CDate(15, 7, 2025), false, false}, kTaskNormal,
     "<red>01.07.2025", "<red>Post", "<red>15.07.2025"},
    {"DoneIsGrayNeverRed", {"Post", CDate(1, 7, 2025), CDate(15, 7, 2025), false, true}, kTaskDone,
     "<gray>01.07.2025", "<gray>Post", "<gray>15.07.2025"},
    {"DoneWinsOverImportant", {"Post", CDate(1, 7, 2025), CDate(), true, true}, kTaskDone, "<gray>01.07.2025",
     "<gray>Post", "<gray>"},
    {"ImportantOverdueOnEveryLine", {"Steuer\r\nbis Mai", CDate(1, 3, 2025), CDate(31, 5, 2025), true, false},
     kTaskImportant, "<b><red>01.03.2025", "<b><red>Steuer\n<b><red>bis Mai", "<b><red>31.05.2025"},
    {"NoDatesNoDue", {"a\nb", CDate(), CDate(), false, false}, kTaskNormal, "", "a\nb", ""},
    {"TypedMarkupIsEscaped", {"Zahnarzt <b>nicht</b> vergessen", CDate(1, 7, 2025), CDate(), true, false},
     kTaskImportant, "<b>01.07.2025", "<b>Zahnarzt &lt;b&gt;nicht&lt;/b&gt; vergessen", "<b>"},
    {"AmpersandAndSecondLineEscaped", {"A & B\n<red>", CDate(1, 7, 2025), CDate(), false, false}, kTaskNormal,
     "01.07.2025", "A &amp; B\n&lt;red&gt;", ""},
};

// The clock is fixed at 15.07.2025, so CDate::Today() gives the same day on every run; the
// expected cells are written in the form that date format 0 yields.
class TaskRowTest : public ::testing::TestWithParam<RowCase> {
protected:
    ScopedFixedClock clock{2025, 7, 15};
    testutil::ScopedDateFormat format{0};
};

TEST_P(TaskRowTest, CellsCarryTheStyleOfTheTask) {
    const RowCase& c = GetParam();
    // Today is passed in, so colouring is judged against 15.07.2025: in "DueTodayIsRed" the due
    // date equals today and every cell gets <red>, while in "Normal" it is 16.07.2025 and no cell
    // gets markup.
    const TaskRow row = BuildTaskRow(MakeTask(c.task), CDate::Today());
    EXPECT_EQ(row.image, c.image);
    EXPECT_EQ(row.cells[kTaskColumnStart], c.start);
    EXPECT_EQ(row.cells[kTaskColumnText], c.text);
    EXPECT_EQ(row.cells[kTaskColumnDue], c.due);
}

INSTANTIATE_TEST_SUITE_P(Rows, TaskRowTest, ::testing::ValuesIn(kRowCases), testutil::RowName());

// Points the program's record file at a temporary termine.vdt.
class TaskListTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the temporary folder exists before the record file is
    // pointed at it; the destructor body restores "daten.vdt" before the folder member is
    // destroyed, so later tests do not use a removed file.
    TaskListTest() { GetTerminBase().SetFileName(folder / "termine.vdt"); }
    ~TaskListTest() override { GetTerminBase().SetFileName("daten.vdt"); }

    // Inserts the tasks in the given order and returns their record ids in that order; a failed
    // insert is reported as a test failure, and the id the task then reports is still pushed.
    std::vector<std::uint32_t> Store(const std::vector<TaskFields>& tasks) {
        std::vector<std::uint32_t> ids;
        for (const TaskFields& fields : tasks) {
            CAufgabe task = MakeTask(fields);
            EXPECT_TRUE(task.Insert());
            ids.push_back(task.GetRecordId());
        }
        return ids;
    }
    // Reads the rows for today as the list shows them and keeps only the text cell, markup
    // included, so the state of each task shows as a "<gray>" or "<b>" prefix.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const TaskRow& row : ReadTaskRows(CDate::Today())) texts.push_back(row.cells[kTaskColumnText]);
        return texts;
    }

    TempFolder folder;
    testutil::RecordingErrorSink sink;
    ScopedFixedClock clock{2025, 7, 15};
    testutil::ScopedDateFormat format{0};
};

// Undated tasks come first, and the three tasks dated 01.02.2025 keep the order they were inserted
// in; "früh 2" is important and gets <b>, and "ohne 2" is done and gets <gray>.
TEST_F(TaskListTest, RowsAreOrderedByStartDateWithUndatedFirstAndTiesInFileOrder) {
    Store({{"spät", CDate(3, 8, 2025), {}, false, false},
           {"früh 1", CDate(1, 2, 2025), {}, false, false},
           {"ohne 1", CDate(), {}, false, false},
           {"früh 2", CDate(1, 2, 2025), {}, true, false},
           {"ohne 2", CDate(), {}, false, true},
           {"früh 3", CDate(1, 2, 2025), {}, false, false}});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"ohne 1", "<gray>ohne 2", "früh 1", "<b>früh 2", "früh 3", "spät"}));
}

TEST_F(TaskListTest, DeletesTheGivenTasksThatStillExist) {
    const auto ids = Store({{"a", CDate(1, 1, 2025), {}, false, false},
                            {"b", CDate(2, 1, 2025), {}, false, false},
                            {"c", CDate(3, 1, 2025), {}, false, false},
                            {"d", CDate(4, 1, 2025), {}, false, false}});
    // DeleteTasks returns the ids it actually removed, here all three in the order given, and
    // leaves "c" alone.
    EXPECT_EQ(DeleteTasks({ids[0], ids[1], ids[3]}), (std::vector<std::uint32_t>{ids[0], ids[1], ids[3]}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"c"}));
    // Gone already, or never there: the rows of such ids are left alone.
    EXPECT_EQ(DeleteTasks({ids[0], ids[2], 999}), (std::vector<std::uint32_t>{ids[2]}));
    // ids[2] was the last task left, so the list is now empty.
    EXPECT_TRUE(Texts().empty());
}

TEST_F(TaskListTest, DeleteDoneTasksKeepsTheOthers) {
    Store({{"a", CDate(1, 1, 2025), {}, false, true},
           {"b", CDate(2, 1, 2025), {}, true, false},
           {"c", CDate(3, 1, 2025), {}, true, true},
           {"d", CDate(4, 1, 2025), {}, false, false}});
    // "a" and "c" are done; "c" is also important and still counts, so two tasks go.
    EXPECT_EQ(DeleteDoneTasks(), 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<b>b", "d"}));
    EXPECT_EQ(DeleteDoneTasks(), 0) << "no done task: nothing changes";
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<b>b", "d"}));
}

TEST_F(TaskListTest, DoneTogglesBothWays) {
    const auto ids = Store({{"a", CDate(1, 1, 2025), CDate(2, 1, 2025), false, false}});
    CAufgabe task;
    // ToggleTaskDone loads the task into the out parameter, flips done and stores it; the row then
    // shows <gray>.
    ASSERT_TRUE(ToggleTaskDone(ids[0], task));
    EXPECT_TRUE(task.done);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<gray>a"}));
    ASSERT_TRUE(ToggleTaskDone(ids[0], task));
    EXPECT_FALSE(task.done);
    // Undone again, its due date 02.01.2025 lies before today, so the row turns red.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"<red>a"}));
    // An id with no record gives false.
    EXPECT_FALSE(ToggleTaskDone(999, task));
}

TEST(TaskTextForTsvTest, OneLinePerTask) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"Zahnarzt", "Zahnarzt"},
        {"zwei\r\nZeilen\nund mehr", "zwei\\nZeilen\\nund mehr"},
        {"Tab\there", "Tab\\there"},
        {"C:\\neu", "C:\\\\neu"},
        {"Grüße\r", "Grüße"},
    };
    // Each task becomes one line: CRLF and LF both become backslash-n, a tab becomes backslash-t,
    // a backslash is doubled, and a trailing CR is dropped; the doubling keeps "C:\neu" from
    // reading back as "C:" plus a line break.
    for (const auto& c : cases) EXPECT_EQ(TaskTextForTsv(c.text), c.line) << c.text;
}

}  // namespace
}  // namespace orvalo
