#include "gui/commands/print_command.h"

#include <cerrno>
#include <ostream>

#include "cli/record_reading.h"
#include "core/output/day_print.h"
#include "core/output/week_print.h"
#include "core/output/month_print.h"
#include "core/util/atomic_file.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kUsageText = 39831;
constexpr int kBadDateText = 39832;
constexpr int kNotWrittenText = 39833;

struct PrintArgs {
    std::string what;  // "day", "week" or "month"
    CDate day;
    std::string pdf;
};

int ParsePrintArgs(const std::vector<std::string>& args, PrintArgs& parsed, std::ostream& err) {
    if (args.size() != 4 || (args[0] != "day" && args[0] != "week" && args[0] != "month") || args[2] != "--pdf" ||
        args[3].empty()) {
        err << LoadText(kUsageText) << '\n';
        return cli::kExitUsage;
    }
    if (!cli::ParseIsoDate(args[1], parsed.day)) {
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
    if (args.what == "week") {
        PrintStoredWeek(document, args.day, kWeekPrintMargins);
    } else if (args.what == "month") {
        PrintStoredMonth(document, args.day, kMonthPrintMargins);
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
