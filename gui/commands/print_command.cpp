#include "gui/commands/print_command.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

#include "cli/record_reading.h"
#include "core/output/day_print.h"
#include "core/output/week_print.h"
#include "core/output/month_print.h"
#include "core/output/year_print.h"
#include "core/output/birthday_month_print.h"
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

struct PrintArgs {
    std::string what;  // "day", "week", "month", "birthdays" or "year"
    CDate day;
    int year = 0;
    std::string pdf;
};

bool IsPrintable(const std::string& what) {
    return what == "day" || what == "week" || what == "month" || what == "birthdays" || what == "year";
}

// Four digits of a year a year page can show.
bool ParseYear(const std::string& text, int& year) {
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    year = std::stoi(text);
    return year >= YearLayout::kFirstYear && year <= YearLayout::kLastYear;
}

int ParsePrintArgs(const std::vector<std::string>& args, PrintArgs& parsed, std::ostream& err) {
    if (args.size() != 4 || !IsPrintable(args[0]) || args[2] != "--pdf" || args[3].empty()) {
        err << LoadText(kUsageText) << '\n' << LoadText(kYearUsageText) << '\n';
        return cli::kExitUsage;
    }
    if (args[0] == "year") {
        if (!ParseYear(args[1], parsed.year)) {
            err << FormatText(kBadYearText, args[1]) << '\n';
            return cli::kExitUsage;
        }
    } else if (!cli::ParseIsoDate(args[1], parsed.day)) {
        err << FormatText(kBadDateText, args[1]) << '\n';
        return cli::kExitUsage;
    }
    parsed.what = args[0];
    parsed.pdf = args[3];
    return cli::kExitOk;
}

}  // namespace

int RunPrintCommand(cli::CommandContext& context) {
    PrintArgs args;
    if (const int status = ParsePrintArgs(context.args, args, context.err); status != cli::kExitOk) return status;
    if (!cli::OpenRecordFileToRead(context.err)) return cli::kExitUsage;
    const cli::CollectingSink sink(context.err);
    CPrintDoc document;
    if (args.what == "year") {
        PrintStoredYear(document, args.year, kYearPrintMargins);
    } else if (args.what == "week") {
        PrintStoredWeek(document, args.day, kWeekPrintMargins);
    } else if (args.what == "month") {
        PrintStoredMonth(document, args.day, kMonthPrintMargins);
    } else if (args.what == "birthdays") {
        PrintStoredBirthdayMonth(document, args.day, kBirthdayPrintMargins);
    } else {
        const WorkingHours hours = ReadWorkingHours();
        PrintStoredDay(document, args.day, hours.begin, hours.end, kDayPrintMargins);
    }
    if (sink.failed) return cli::kExitUsage;
    if (!document.ExportPdf(args.pdf)) {
        const int error = errno;
        context.err << LoadText(kNotWrittenText) << '\n'
                       << MarkupToPlainText(WriteFailureMessage(args.pdf, error)) << '\n';
        return cli::kExitUsage;
    }
    return cli::kExitOk;
}

}  // namespace orvalo
