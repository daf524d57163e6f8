/*
 * Implements export-ics and import-ics, each taking exactly one file name. Both first open the
 * record file read-only through OpenRecordFileToRead and then load the group list. Export turns
 * the calendar into iCalendar text and writes it atomically. Import parses the file against the
 * groups, and only after that makes the record base writable and stores the result. While each
 * command runs, a CollectingSink copies errors reported by the storage layer to err.
 */
#include "cli/ics_commands.h"

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/command_registry.h"
#include "cli/record_reading.h"
#include "core/app/base_folder.h"
#include "core/calendar/gruppen_liste.h"
#include "core/exchange/ics_exchange.h"
#include "core/storage/var_base.h"
#include "core/util/atomic_file.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

constexpr int kExportHelpText = 41350;
constexpr int kImportHelpText = 41351;
constexpr int kUsageText = 41352;

// The one file the command names; false (with the usage written) otherwise.
bool OneFile(CommandContext& context, const char* command, std::string& file) {
    // The file name must be one non-empty word that does not start with "--", so a switch is never
    // taken for a file; the usage text receives the command name twice.
    if (context.args.size() != 1 || context.args[0].empty() || context.args[0].rfind("--", 0) == 0) {
        context.err << FormatText(kUsageText, command, command) << '\n';
        return false;
    }
    file = context.args[0];
    return true;
}

int RunExport(CommandContext& context) {
    std::string file;
    if (!OneFile(context, "export-ics", file) || !OpenRecordFileToRead(context.err)) return kExitUsage;
    CollectingSink sink(context.err);
    CGruppenListe groups;
    groups.Load();
    std::string ics;
    IcsExportCounts counts;
    // Errors that reached the sink while loading or exporting fail the command even when
    // ExportCalendar itself returned true, and in that case no file is written.
    if (!ExportCalendar(groups, ics, counts) || sink.failed) return kExitUsage;
    if (!WriteFileAtomically(file, ics)) {
        // errno is read right after the failed write, so the message gives the system's reason.
        context.err << "orvalo2 export-ics: " << MarkupToPlainText(WriteFailureMessage(file, errno)) << '\n';
        return kExitUsage;
    }
    context.out << ExportSummaryText(counts, file) << '\n';
    return kExitOk;
}

int RunImport(CommandContext& context) {
    std::string file;
    if (!OneFile(context, "import-ics", file) || !OpenRecordFileToRead(context.err)) return kExitUsage;
    std::string bytes;
    std::string message;
    if (!ReadIcsFile(file, bytes, message)) {
        context.err << "orvalo2 import-ics: " << message << '\n';
        return kExitUsage;
    }
    CollectingSink sink(context.err);
    CGruppenListe groups;
    groups.Load();
    IcsImport import;
    if (!ReadCalendar(bytes, groups, import, message)) {
        context.err << "orvalo2 import-ics: " << file << ": " << message << '\n';
        return kExitUsage;
    }
    // The folder for the record file, when the base folder has none yet (a
    // folder named with --base exists: OpenRecordFileToRead checked it).
    std::error_code error;
    std::filesystem::create_directories(GetBaseFolder() + "daten", error);
    // Writing is switched on only after the whole file has been read and parsed, so a bad
    // iCalendar file leaves the record file untouched.
    GetTerminBase().SetReadOnly(false);
    if (!StoreImport(import, message)) {
        context.err << "orvalo2 import-ics: " << message << '\n';
        return kExitUsage;
    }
    context.out << ImportSummaryText(import.summary) << '\n';
    return kExitOk;
}

}  // namespace

void RegisterIcsCommands() {
    RegisterCommand(Command{"export-ics", "export-ics FILE", kExportHelpText, RunExport});
    RegisterCommand(Command{"import-ics", "import-ics FILE", kImportHelpText, RunImport});
}

}  // namespace orvalo::cli
