#include "cli/builtin_commands.h"

#include "cli/agenda_command.h"
#include "cli/backup_commands.h"
#include "cli/holidays_command.h"
#include "cli/ics_commands.h"
#include "cli/import_v1_command.h"
#include "cli/tasks_command.h"

namespace orvalo::cli {

void RegisterBuiltinCommands() {
    // Each command file adds its own Register...Command() call here.
    RegisterAgendaCommand();
    RegisterHolidaysCommand();
    RegisterBackupCommands();
    RegisterIcsCommands();
    RegisterTasksCommand();
    RegisterImportV1Command();
}

}  // namespace orvalo::cli
