/*
 * Implements import-v1. It checks that exactly one old folder is named, settles the base folder
 * and asks Version1FolderProblem about the old folder. Only after these checks does it make the
 * record base writable and run the import, with a backup planned from the current clock. On
 * success it prints the counts of imported appointments, anniversaries and tasks, plus the
 * backup's name when one was made.
 */
#include "cli/import_v1_command.h"

#include <ostream>
#include <string>

#include "cli/command_registry.h"
#include "cli/data_folder.h"
#include "core/app/version1_import.h"
#include "core/storage/var_base.h"
#include "core/util/clock.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

constexpr int kSummaryText = 41600;
constexpr int kUsageText = 41601;
constexpr int kImportedText = 41605;
constexpr int kBackedUpText = 41606;

int RunImportV1(CommandContext& context) {
    if (context.args.size() != 1 || context.args[0].empty() || context.args[0].rfind("--", 0) == 0) {
        context.err << LoadText(kUsageText) << '\n';
        return kExitUsage;
    }
    if (!SettleBaseFolder(context.err)) return kExitUsage;
    const std::string& folder = context.args[0];
    if (const std::string problem = Version1FolderProblem(folder); !problem.empty()) {
        context.err << "orvalo2 import-v1: " << MarkupToPlainText(problem) << '\n';
        return kExitUsage;
    }
    // Read-only mode ends only after both checks, so a rejected old folder never opens the current
    // data for writing.
    GetTerminBase().SetReadOnly(false);
    const Version1ImportResult result = ImportVersion1(folder, PlanVersion1Backup(GetClock()));
    if (!result.ok) {
        context.err << "orvalo2 import-v1: " << MarkupToPlainText(result.message) << '\n';
        return kExitUsage;
    }
    context.out << FormatText(kImportedText, result.appointments, result.anniversaries, result.tasks, folder) << '\n';
    if (!result.backup.empty()) context.out << FormatText(kBackedUpText, result.backup) << '\n';
    return kExitOk;
}

}  // namespace

void RegisterImportV1Command() {
    RegisterCommand(Command{"import-v1", "import-v1 OLDFOLDER", kSummaryText, RunImportV1});
}

}  // namespace orvalo::cli
