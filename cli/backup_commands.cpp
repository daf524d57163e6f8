/*
 * Implements the backup and restore commands. Both share one argument check that requires exactly
 * one file name and no switches. They then settle the base folder and call the core backup or
 * restore routine. Success prints a count and the file name on the output stream. A failure prints
 * the result's message, converted from markup to plain text, on the error stream and returns
 * kExitUsage.
 */
#include "cli/backup_commands.h"

#include <ostream>
#include <string>

#include "cli/command_registry.h"
#include "cli/data_folder.h"
#include "core/app/backup_file.h"
#include "core/app/base_folder.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

constexpr int kBackupSummaryText = 41303;
constexpr int kRestoreSummaryText = 41304;
constexpr int kUsageText = 41305;
constexpr int kUnknownSwitchText = 41306;
constexpr int kBackedUpText = 41307;
constexpr int kRestoredText = 41308;
constexpr int kNothingToSaveText = 41310;

// The one file argument, or false after a message on err.
bool TakeBackupFile(const char* command, const CommandContext& context, std::string& file) {
    for (const std::string& arg : context.args) {
        if (arg.rfind("--", 0) == 0) {
            context.err << FormatText(kUnknownSwitchText, command, arg, command) << '\n';
            return false;
        }
    }
    if (context.args.size() != 1 || context.args[0].empty()) {
        context.err << FormatText(kUsageText, command, command) << '\n';
        return false;
    }
    file = context.args[0];
    return true;
}

int RunBackup(CommandContext& context) {
    std::string file;
    // The || short-circuits, so the base folder is settled only after the arguments pass.
    if (!TakeBackupFile("backup", context, file) || !SettleBaseFolder(context.err)) return kExitUsage;
    // With no data file present, nothing is written and the message names the folder's daten
    // subfolder.
    if (!AnyDataFileExists()) {
        context.err << FormatText(kNothingToSaveText, GetBaseFolder() + "daten/") << '\n';
        return kExitUsage;
    }
    const BackupWriteResult result = WriteBackup(file);
    if (!result.ok) {
        context.err << MarkupToPlainText(result.message) << '\n';
        return kExitUsage;
    }
    context.out << FormatText(kBackedUpText, result.entries, file) << '\n';
    return kExitOk;
}

int RunRestore(CommandContext& context) {
    std::string file;
    if (!TakeBackupFile("restore", context, file) || !SettleBaseFolder(context.err)) return kExitUsage;
    const RestoreResult result = RestoreBackup(file);
    // Only the Restored status counts as success. Any other status prints the result's message and
    // returns kExitUsage.
    if (result.status != RestoreStatus::Restored) {
        context.err << MarkupToPlainText(result.message) << '\n';
        return kExitUsage;
    }
    context.out << FormatText(kRestoredText, result.restoredFiles, file) << '\n';
    return kExitOk;
}

}  // namespace

void RegisterBackupCommands() {
    RegisterCommand(Command{"backup", "backup FILE.bk2", kBackupSummaryText, RunBackup});
    RegisterCommand(Command{"restore", "restore FILE.bk2", kRestoreSummaryText, RunRestore});
}

}  // namespace orvalo::cli
