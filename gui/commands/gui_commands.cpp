/*
 * Registers the toolkit and calendar dialogs, then adds the snapshot and print commands to the
 * command-line registry, each with its usage line and a handler that hands the command context to
 * its runner.
 */
#include "gui/commands/gui_commands.h"

#include "cli/command_registry.h"
#include "gui/commands/print_command.h"
#include "gui/commands/snapshot_command.h"
#include "gui/dialogs/calendar_dialogs.h"
#include "gui/toolkit/dialog_factory.h"

namespace orvalo {

void RegisterGuiCommands() {
    RegisterToolkitDialogs();
    RegisterCalendarDialogs();
    // Each handler lambda captures nothing and returns its runner's exit code as the command's
    // result.
    cli::RegisterCommand(cli::Command{"snapshot", "snapshot dialog ID --out FILE.png [--lang N] | snapshot page N --out FILE.png [--date YYYY-MM-DD] [--size WxH] [--lang N] [--print KIND [--zoom]]", 39700,
                                      [](cli::CommandContext& context) { return RunSnapshotCommand(context); }});
    cli::RegisterCommand(cli::Command{"print", "print day|week|month|birthdays YYYY-MM-DD --pdf FILE | print year YYYY --pdf FILE | print list FROM TO [--group N] --pdf FILE | print search TEXT --pdf FILE | print tasks --pdf FILE", 41554,
                                      [](cli::CommandContext& context) { return RunPrintCommand(context); }});
}

}  // namespace orvalo
