#pragma once
// The rows of the task list and the commands that change tasks in the record
// file. The list keeps no task objects: each row names its task by record id
// and every command loads the task afresh.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/aufgabe.h"
#include "core/util/date.h"

namespace orvalo {

enum TaskColumn : int {
    kTaskColumnStart = 0,
    kTaskColumnText = 1,
    kTaskColumnDue = 2,
    kTaskColumnCount = 3,
};

// What a task looks like in the list: its picture and its three cells in the
// list's cell markup, each starting with the style prefix.
struct TaskRow {
    std::uint32_t recordId = 0;
    TaskState image = kTaskNormal;
    CDate startDate;  // the fill order
    std::array<std::string, kTaskColumnCount> cells;
};

// "<gray>" for a done task, "<b>" for an important one, then "<red>" when it
// is overdue (today counts); a done task is never shown as overdue.
std::string TaskStylePrefix(const CAufgabe& task, const CDate& today);

// The task's text without carriage returns, each line led by the prefix, so
// that every line keeps the row's style. The typed text is escaped: a "<b>"
// in it is shown, never read as markup.
std::string TaskTextCell(std::string_view text, const std::string& prefix);

TaskRow BuildTaskRow(const CAufgabe& task, const CDate& today);

// Every task of the record file, in file order, then ordered by start date
// (tasks without one first); tasks with the same start date keep file order.
std::vector<TaskRow> ReadTaskRows(const CDate& today);

// Deletes the tasks that still load; returns the ids actually deleted, so the
// rows of tasks that vanished meanwhile stay as they are.
std::vector<std::uint32_t> DeleteTasks(const std::vector<std::uint32_t>& ids);

// Deletes every done task; returns how many went.
int DeleteDoneTasks();

// Loads the task, inverts its done mark and saves it; false (task unchanged)
// when it no longer loads or cannot be saved.
bool ToggleTaskDone(std::uint32_t id, CAufgabe& task);

// The text on one line for scripts: carriage returns removed, each line feed
// written as the two characters "\n". A tab would split the line's columns and
// a backslash would make "\n" ambiguous, so they are written as "\t" and "\\".
std::string TaskTextForTsv(std::string_view text);

}  // namespace orvalo
