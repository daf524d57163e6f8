// "orvalo2 tasks", run as a user or a script would run it, on data folders
// written by the program's own record code.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/storage/var_base.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace orvalo {
namespace {

using Output = testutil::ProgramRun;

// Each Task carries the fields that Store copies into one CAufgabe record. A default CDate()
// stands for "no date" and shows as an empty field.
struct Task {
    const char* text;
    CDate start;
    CDate due;
    bool important;
    bool done;
};

// Every state, with and without dates, several lines, umlauts, a tab and a backslash.
const std::vector<Task>& SampleTasks() {
    // The static vector is built once and shared by every test that calls SampleTasks.
    static const std::vector<Task> tasks = {
        {"Steuererklärung", CDate(1, 3, 2011), CDate(31, 5, 2011), true, false},
        {"Post", CDate(2, 3, 2011), CDate(), false, true},
        {"Einkauf\r\nMilch\r\nBrötchen", CDate(), CDate(4, 3, 2011), false, false},
        {"Zahnarzt <b>nicht</b> vergessen", CDate(5, 3, 2011), CDate(), true, true},
        {"Pfad C:\\neu\tprüfen", CDate(6, 3, 2011), CDate(), false, false},
    };
    return tasks;
}

class TasksCommandTest : public ::testing::Test {
protected:
    ~TasksCommandTest() override { GetTerminBase().SetFileName("daten.vdt"); }

    std::string Base() const { return home / "kalender"; }

    // Store writes data.ini first, then points the process-wide record base at the test's
    // termine.vdt, appends each task in vector order, and points the base back.
    void Store(const std::vector<Task>& tasks) {
        home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n");
        GetTerminBase().SetFileName(home / "kalender/daten/termine.vdt");
        for (const Task& t : tasks) {
            CAufgabe task;
            task.text = t.text;
            task.startDate = t.start;
            task.dueDate = t.due;
            task.important = t.important;
            task.done = t.done;
            // Insert appends, so the file order matches the vector order that the TSV test
            // expects.
            ASSERT_TRUE(task.Insert());
        }
        GetTerminBase().SetFileName("daten.vdt");
    }

    // Run adds no --base; each test passes its own, so tests can also aim at missing or foreign
    // bases.
    Output Run(const std::string& arguments) { return testutil::RunProgram(home.Path(), arguments); }
    std::map<std::string, std::string> Files() const { return testutil::FilesBelow(home.Path()); }

    testutil::TempFolder home;
};

TEST_F(TasksCommandTest, TsvHasOneLinePerTaskInFileOrder) {
    Store(SampleTasks());
    const auto before = Files();
    const Output run = Run("--base " + Base() + " tasks --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Columns are start, due, important, done and text. In the text, CRLF becomes \n, the tab
    // becomes \t and the backslash is doubled, which keeps one record per line. Markup such as <b>
    // passes through unchanged.
    EXPECT_EQ(run.out,
              "2011-03-01\t2011-05-31\t1\t0\tSteuererklärung\n"
              "2011-03-02\t\t0\t1\tPost\n"
              "\t2011-03-04\t0\t0\tEinkauf\\nMilch\\nBrötchen\n"
              "2011-03-05\t\t1\t1\tZahnarzt <b>nicht</b> vergessen\n"
              "2011-03-06\t\t0\t0\tPfad C:\\\\neu\\tprüfen\n");
    // Listing tasks changes no file; the snapshot taken before must match.
    EXPECT_EQ(Files(), before) << "nothing is written";
}

TEST_F(TasksCommandTest, ReadableFormForPeople) {
    Store(SampleTasks());
    const Output run = Run("--base " + Base() + " tasks");
    EXPECT_EQ(run.status, 0) << run.err;
    // Dates take a 12-character column and due dates a 16-character "bis " column, so text starts
    // at column 28. Extra lines of a multi-line text are indented to that column. Flags follow in
    // parentheses, and tab and backslash are printed raw.
    EXPECT_EQ(run.out,
              "01.03.2011  bis 31.05.2011  Steuererklärung  (wichtig)\n"
              "02.03.2011                  Post  (erledigt)\n"
              "            bis 04.03.2011  Einkauf\n"
              "                            Milch\n"
              "                            Brötchen\n"
              "05.03.2011                  Zahnarzt <b>nicht</b> vergessen  (wichtig, erledigt)\n"
              "06.03.2011                  Pfad C:\\neu\tprüfen\n");
}

TEST_F(TasksCommandTest, ReadableFormFollowsTheProfilesLanguageAndDateFormat) {
    Store({SampleTasks()[0], SampleTasks()[1]});
    // In the profile, Language=2 gives English words ("due", "important", "done") and DateFormat=3
    // gives month/day/year. The text column stays at the same width.
    home.Write("config/Quorvane/Orvalo2.ini", "[Orvalo2]\r\nLanguage=2\r\nDateFormat=3\r\n");
    const Output run = Run("--base " + Base() + " tasks");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "03/01/2011  due 05/31/2011  Steuererklärung  (important)\n"
              "03/02/2011                  Post  (done)\n");
}

// With no termine.vdt the command succeeds with empty output and does not create the file.
TEST_F(TasksCommandTest, NoRecordFileIsNoTask) {
    home.Write("kalender/daten/data.ini", "[GLOBAL]\r\nLastChild=1\r\n");
    const auto before = Files();
    const Output run = Run("--base " + Base() + " tasks --tsv");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Files(), before) << "no record file is created";
}

TEST_F(TasksCommandTest, BadArgumentsAndFolders) {
    Store(SampleTasks());
    // A record file whose first line does not form a valid header for this program is refused
    // below.
    home.Write("other/daten/termine.vdt", "BEGIN:VCALENDAR\r\n");
    const auto before = Files();
    // Each row is an unknown switch, a repeated switch or a stray word. All give status 2, empty
    // stdout, and a message naming the command and the offending word.
    const struct {
        const char* arguments;
        const char* named;
    } rows[] = {
        {"tasks --csv", "--csv"},
        {"tasks --tsv --tsv", "--tsv"},
        {"tasks heute", "heute"},
    };
    for (const auto& row : rows) {
        const Output run = Run("--base " + Base() + " " + row.arguments);
        EXPECT_EQ(run.status, 2) << row.arguments;
        EXPECT_EQ(run.out, "") << row.arguments;
        EXPECT_NE(run.err.find("orvalo2 tasks"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err;
    }
    const Output missing = Run("--base " + home / "nirgends" + " tasks");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(home / "nirgends"), std::string::npos) << missing.err;
    const Output foreign = Run("--base " + home / "other" + " tasks --tsv");
    EXPECT_EQ(foreign.status, 2);
    EXPECT_NE(foreign.err.find("keinen gültigen Kopf"), std::string::npos) << foreign.err;
    // None of the refused runs changed any file.
    EXPECT_EQ(Files(), before);
}

TEST_F(TasksCommandTest, HelpNamesTheCommand) {
    EXPECT_NE(Run("--help").out.find("tasks [--tsv]"), std::string::npos);
}

}  // namespace
}  // namespace orvalo
