#include "cli/builtin_commands.h"

#include "cli/holidays_command.h"

namespace orvalo::cli {

void RegisterBuiltinCommands() {
    // Each command file adds its own Register...Command() call here.
    RegisterHolidaysCommand();
}

}  // namespace orvalo::cli
