/*
 * Builds a printout from the data file and writes it as a PDF without a display. The arguments are
 * split into the printout kind, its words, --group and --pdf. They are then checked either as a
 * list period or search text, or as a date or year, and only after that is the record file opened
 * for reading. LayOut fills a local print document, a failure reported through the sink stops the
 * command, and ExportPdf writes the file.
 */
#include "gui/commands/print_command.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "cli/record_reading.h"
#include "core/output/day_print.h"
#include "core/output/week_print.h"
#include "core/output/month_print.h"
#include "core/output/year_print.h"
#include "core/output/birthday_month_print.h"
#include "core/output/list_page_print.h"
#include "core/output/task_print.h"
#include "core/util/atomic_file.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kUsageText = 39831;
constexpr int kBadDateText = 39832;
constexpr int kNotWrittenText = 39833;
constexpr int kYearUsageText = 41420;
constexpr int kBadYearText = 41422;
constexpr int kListUsageText = 41550;
constexpr int kEndBeforeStartText = 41551;
constexpr int kBadGroupText = 41552;
constexpr int kShortSearchText = 41553;

struct PrintArgs {
    std::string what;  // "day", "week", "month", "birthdays", "year", "list", "search" or "tasks"
    std::vector<std::string> words;  // what follows it, apart from the switches
    std::string group;  // the text after --group, when given
    std::string pdf;
};

// How many words each printout takes before its switches.
int WordCount(const std::string& what) {
    // The number of words each kind takes: list needs FROM and TO, tasks none; -1 marks an unknown
    // kind and fails the split.
    if (what == "day" || what == "week" || what == "month" || what == "birthdays" || what == "year" ||
        what == "search")
        return 1;
    if (what == "list") return 2;
    if (what == "tasks") return 0;
    return -1;
}

// The words of the printout, then "--group N" (the list only) and "--pdf FILE", each once.
bool SplitPrintArgs(const std::vector<std::string>& args, PrintArgs& parsed) {
    // Words must come before the switches. Any word after --pdf or --group, a second --pdf or
    // --group, --group outside list, or any other word starting with -- rejects the whole line.
    // For list a b --group 3 --pdf f.pdf the words are a and b.
    if (args.empty() || WordCount(args[0]) < 0) return false;
    parsed.what = args[0];
    bool grouped = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A switch whose value is missing or empty falls through to the rejecting branch.
        const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
        if (args[i] == "--pdf" && parsed.pdf.empty() && hasValue) {
            parsed.pdf = args[++i];
        } else if (args[i] == "--group" && parsed.what == "list" && !grouped && hasValue) {
            parsed.group = args[++i];
            grouped = true;
        } else if (args[i].rfind("--", 0) == 0 || !parsed.pdf.empty() || grouped) {
            return false;  // the words come first
        } else {
            parsed.words.push_back(args[i]);
        }
    }
    // The word count must match exactly, and --pdf is required.
    return !parsed.pdf.empty() && static_cast<int>(parsed.words.size()) == WordCount(parsed.what);
}

bool IsDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Four digits of a year a year page can show.
bool ParseYear(const std::string& text, int& year) {
    // Four digits keep stoi in range; the year must then lie within the year layout's bounds.
    if (text.size() != 4 || !IsDigits(text)) return false;
    year = std::stoi(text);
    return year >= YearLayout::kFirstYear && year <= YearLayout::kLastYear;
}

// One of the 100 group slots.
bool ParseGroup(const std::string& text, int& group) {
    // At most two digits allows 0 to 99; 07 gives 7, and the empty text fails the digit test.
    if (text.size() > 2 || !IsDigits(text)) return false;
    group = std::stoi(text);
    return true;
}

// The period, the group or the search text of the list page's printouts.
int ParseListArgs(const PrintArgs& args, ListPageState& state, std::ostream& err) {
    if (args.what == "search") {
        state.mode = kSearchMode;
        state.search = args.words[0];
        // The search text must pass IsSearchTextLongEnough, or the command stops with a usage
        // error.
        if (!IsSearchTextLongEnough(state.search)) {
            err << FormatText(kShortSearchText, state.search) << '\n';
            return cli::kExitUsage;
        }
        return cli::kExitOk;
    }
    state.mode = kListMode;
    for (std::size_t i = 0; i < 2; ++i) {
        // Word 0 fills from and word 1 fills to; the split has already guaranteed that both words
        // exist.
        if (!cli::ParseIsoDate(args.words[i], i == 0 ? state.from : state.to)) {
            err << FormatText(kBadDateText, args.words[i]) << '\n';
            return cli::kExitUsage;
        }
    }
    // A period whose two ends are equal passes; only an end before the start is refused, and the
    // message names the end, then the start.
    if (state.to < state.from) {
        err << FormatText(kEndBeforeStartText, args.words[1], args.words[0]) << '\n';
        return cli::kExitUsage;
    }
    // Without --group, state.group keeps its ListPageState default.
    if (!args.group.empty() && !ParseGroup(args.group, state.group)) {
        err << FormatText(kBadGroupText, args.group) << '\n';
        return cli::kExitUsage;
    }
    return cli::kExitOk;
}

int ParsePrintArgs(const std::vector<std::string>& args, PrintArgs& parsed, std::ostream& err) {
    if (!SplitPrintArgs(args, parsed)) {
        // The split cannot tell which form was meant, so all three usage texts are written.
        err << LoadText(kUsageText) << '\n' << LoadText(kYearUsageText) << '\n' << LoadText(kListUsageText) << '\n';
        return cli::kExitUsage;
    }
    return cli::kExitOk;
}

// The date or year of the calendar pages' printouts (the tasks have neither).
int ParseDayOrYear(const PrintArgs& args, CDate& day, int& year, std::ostream& err) {
    // tasks takes no words, so day and year keep their defaults.
    if (args.what == "tasks") return cli::kExitOk;
    if (args.what == "year") {
        if (!ParseYear(args.words[0], year)) {
            err << FormatText(kBadYearText, args.words[0]) << '\n';
            return cli::kExitUsage;
        }
    } else if (!cli::ParseIsoDate(args.words[0], day)) {
        err << FormatText(kBadDateText, args.words[0]) << '\n';
        return cli::kExitUsage;
    }
    return cli::kExitOk;
}

// Lays the printout out as its page prints it.
void LayOut(CPrintDoc& document, const PrintArgs& args, const CDate& day, int year, const ListPageState& list) {
    // The kind has already been checked, so the final branch is the day printout.
    if (args.what == "year") {
        PrintStoredYear(document, year, kYearPrintMargins);
    } else if (args.what == "week") {
        PrintStoredWeek(document, day, kWeekPrintMargins);
    } else if (args.what == "month") {
        PrintStoredMonth(document, day, kMonthPrintMargins);
    } else if (args.what == "birthdays") {
        PrintStoredBirthdayMonth(document, day, kBirthdayPrintMargins);
    } else if (args.what == "list" || args.what == "search") {
        PrintListRows(document, CollectListRows(list), list);
    } else if (args.what == "tasks") {
        // The task list is read as of the clock's current day.
        PrintTaskRows(document, ReadTaskRows(CDate::Today()));
    } else {
        const WorkingHours hours = ReadWorkingHours();
        PrintStoredDay(document, day, hours.begin, hours.end, kDayPrintMargins);
    }
}

}  // namespace

int RunPrintCommand(cli::CommandContext& context) {
    PrintArgs args;
    if (const int status = ParsePrintArgs(context.args, args, context.err); status != cli::kExitOk) return status;
    CDate day;
    int year = 0;
    ListPageState list;
    // List and search need a period or a search text; every other kind needs a date or a year.
    const int status = args.what == "list" || args.what == "search" ? ParseListArgs(args, list, context.err)
                                                                    : ParseDayOrYear(args, day, year, context.err);
    if (status != cli::kExitOk) return status;
    // Argument errors are reported before the record file is opened.
    if (!cli::OpenRecordFileToRead(context.err)) return cli::kExitUsage;
    const cli::CollectingSink sink(context.err);
    // This is a local document, not the shared print document that the page snapshot uses.
    CPrintDoc document;
    LayOut(document, args, day, year, list);
    // When the sink reports a failure after layout, no PDF is written.
    if (sink.failed) return cli::kExitUsage;
    if (!document.ExportPdf(args.pdf)) {
        // errno is taken at once, before writing the message can change it.
        const int error = errno;
        context.err << LoadText(kNotWrittenText) << '\n'
                       << MarkupToPlainText(WriteFailureMessage(args.pdf, error)) << '\n';
        return cli::kExitUsage;
    }
    return cli::kExitOk;
}

}  // namespace orvalo
