/*
 * Implements the tasks command: it accepts at most one --tsv switch, then reads every task record
 * in file order through CAufgabe::NextRecord. Each task is written as one tab-separated line or as
 * a readable block. The readable form pads the start date and the due text to a fixed column,
 * counting UTF-8 code points, and indents further text lines to that column. Errors reported while
 * reading change only the exit status, so lines already written stay on out.
 */
#include "cli/tasks_command.h"

#include <ostream>
#include <string>
#include <string_view>

#include "cli/command_registry.h"
#include "cli/record_reading.h"
#include "core/calendar/aufgabe.h"
#include "core/calendar/task_list.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

constexpr int kSummaryText = 41200;
constexpr int kTooManyText = 41201;      // "zu viele Angaben („%s“)"
constexpr int kUnknownSwitchText = 41202;
constexpr int kDueText = 41203;          // "bis %s"
constexpr int kImportantText = 41204;    // "wichtig"
constexpr int kDoneText = 39658;         // "erledigt"

// "dd.mm.yyyy" and "bis dd.mm.yyyy" leave the text at this column.
constexpr std::size_t kTextColumn = 28;

std::string IsoDateOrEmpty(const CDate& date) { return date.IsEmpty() ? "" : IsoDate(date); }

void WriteTsvLine(const CAufgabe& task, std::ostream& out) {
    out << IsoDateOrEmpty(task.startDate) << '\t' << IsoDateOrEmpty(task.dueDate) << '\t' << (task.important ? 1 : 0) << '\t'
        << (task.done ? 1 : 0) << '\t' << TaskTextForTsv(task.text) << '\n';
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ä", which is two bytes,
// counts as one column.
std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string PaddedTo(std::string text, std::size_t width) {
    const std::size_t length = CodePoints(text);
    if (length < width) text.append(width - length, ' ');
    return text;
}

// The dates, the first line of the text with the marks, and the further lines
// of the text below it.
void WriteReadable(const CAufgabe& task, std::ostream& out) {
    const std::string due = task.dueDate.IsEmpty() ? "" : FormatText(kDueText, task.dueDate.Format());
    std::string marks;
    if (task.important) marks = LoadText(kImportantText);
    if (task.done) marks += (marks.empty() ? "" : ", ") + LoadText(kDoneText);

    std::string text = task.text;
    std::erase(text, '\r');
    // The start date is padded to 12 columns, the due text is appended, and the whole is padded to
    // kTextColumn; a 10-character date becomes 12 columns, adding "bis" and a date makes 26, and
    // padding brings it to 28.
    std::string lead = PaddedTo(PaddedTo(task.startDate.Format(), 12) + due, kTextColumn);
    std::size_t begin = 0;
    bool first = true;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        std::string line = lead + text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (first && !marks.empty()) line += "  (" + marks + ")";
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
        if (end == std::string::npos) break;
        begin = end + 1;
        lead.assign(kTextColumn, ' ');
        first = false;
    }
}

int RunTasks(CommandContext& context) {
    bool tsv = false;
    for (const std::string& arg : context.args) {
        // A repeated --tsv falls through to the last branch and is reported as too many arguments,
        // as is any word that is not a switch.
        if (arg == "--tsv" && !tsv) {
            tsv = true;
        } else if (arg.rfind("--", 0) == 0 && arg != "--tsv") {
            context.err << FormatText(kUnknownSwitchText, arg) << '\n';
            return kExitUsage;
        } else {
            context.err << FormatText(kTooManyText, arg) << '\n';
            return kExitUsage;
        }
    }
    if (!OpenRecordFileToRead(context.err)) return kExitUsage;

    CollectingSink sink(context.err);
    CAufgabe task;
    while (task.NextRecord()) {
        if (tsv) WriteTsvLine(task, context.out);
        else WriteReadable(task, context.out);
    }
    return sink.failed ? kExitUsage : kExitOk;
}

}  // namespace

void RegisterTasksCommand() { RegisterCommand(Command{"tasks", "tasks [--tsv]", kSummaryText, RunTasks}); }

}  // namespace orvalo::cli
