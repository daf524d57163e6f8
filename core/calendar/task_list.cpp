/*
 * Builds the task list's rows from the record file and carries out the list's commands on tasks.
 * BuildTaskRow puts the style prefix from TaskStylePrefix in front of every cell, and TaskTextCell
 * repeats it on each line of the text. ReadTaskRows enumerates the file once and then sorts the
 * rows. The delete and toggle commands load each task by id before changing it, and they report
 * only what actually succeeded.
 */
#include "core/calendar/task_list.h"

#include <algorithm>

#include "core/util/markup_text.h"

namespace orvalo {

std::string TaskStylePrefix(const CAufgabe& task, const CDate& today) {
    std::string prefix;
    switch (task.GetState()) {
        case kTaskDone: prefix = "<gray>"; break;
        case kTaskImportant: prefix = "<b>"; break;
        case kTaskNormal: break;
    }
    // Appended after the state tag, so an overdue important task gets "<b><red>".
    if (task.IsOverdue(today)) prefix += "<red>";
    return prefix;
}

std::string TaskTextCell(std::string_view text, const std::string& prefix) {
    std::string cell = prefix;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        // Each line is escaped on its own, so the prefix and the line feed stay live markup:
        // "a\nb" with prefix "<b>" gives "<b>a\n<b>b".
        if (c == '\n') {
            cell += EscapeMarkup(line) + "\n" + prefix;
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line is escaped too, even when it is empty after a trailing line feed.
    return cell + EscapeMarkup(line);
}

TaskRow BuildTaskRow(const CAufgabe& task, const CDate& today) {
    const std::string prefix = TaskStylePrefix(task, today);
    TaskRow row;
    row.recordId = task.GetRecordId();
    row.image = task.GetState();
    row.startDate = task.startDate;
    row.cells[kTaskColumnStart] = prefix + task.startDate.Format();
    row.cells[kTaskColumnText] = TaskTextCell(task.text, prefix);
    row.cells[kTaskColumnDue] = prefix + task.dueDate.Format();
    return row;
}

std::vector<TaskRow> ReadTaskRows(const CDate& today) {
    std::vector<TaskRow> rows;
    CAufgabe task;
    while (task.NextRecord()) rows.push_back(BuildTaskRow(task, today));
    std::stable_sort(rows.begin(), rows.end(), [](const TaskRow& a, const TaskRow& b) {
        // Empty dates sort first. Two empty dates compare equal (false both ways), so stable_sort
        // keeps them in file order.
        if (a.startDate.IsEmpty() || b.startDate.IsEmpty()) return a.startDate.IsEmpty() && !b.startDate.IsEmpty();
        return a.startDate < b.startDate;
    });
    return rows;
}

std::vector<std::uint32_t> DeleteTasks(const std::vector<std::uint32_t>& ids) {
    std::vector<std::uint32_t> deleted;
    for (std::uint32_t id : ids) {
        CAufgabe task;
        // A task that no longer loads is skipped without trying Delete, and its id stays out of
        // the result.
        if (task.Load(id) && task.Delete()) deleted.push_back(id);
    }
    return deleted;
}

int DeleteDoneTasks() {
    // The ids first: the enumeration reads the file that the deletions change.
    std::vector<std::uint32_t> done;
    CAufgabe task;
    while (task.NextRecord())
        if (task.done) done.push_back(task.GetRecordId());
    // Counts only the deletions that succeeded.
    return static_cast<int>(DeleteTasks(done).size());
}

bool ToggleTaskDone(std::uint32_t id, CAufgabe& task) {
    if (!task.Load(id)) return false;
    task.done = !task.done;
    if (task.Save()) return true;
    // On a failed save the flag is inverted back, so the caller's object again matches the file.
    task.done = !task.done;
    return false;
}

std::string TaskTextForTsv(std::string_view text) {
    std::string line;
    for (char c : text) {
        switch (c) {
            case '\r': break;
            // A line feed becomes backslash plus n, while a typed backslash followed by n becomes
            // two backslashes and then n, so the two stay distinguishable.
            case '\n': line += "\\n"; break;
            case '\t': line += "\\t"; break;
            case '\\': line += "\\\\"; break;
            default: line += c;
        }
    }
    return line;
}

}  // namespace orvalo
