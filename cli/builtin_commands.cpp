#include "cli/builtin_commands.h"

namespace orvalo::cli {

void RegisterBuiltinCommands() {
    // Each command file adds its own Register...Command() call here.
}

}  // namespace orvalo::cli
