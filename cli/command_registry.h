#pragma once
// The commands of "orvalo2 [--base DIR] COMMAND ...". Commands that only need
// the core register here from cli/; commands that draw register from gui/.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace orvalo::cli {

// Exit codes of every command.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;  // bad arguments, missing folder, damaged file

struct CommandContext {
    std::vector<std::string> args;  // the words after the command's name
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string name;
    std::string usage;    // "agenda FROM TO [--tsv]"
    int summaryText = 0;  // string id of the one-line summary shown by --help
    std::function<int(CommandContext&)> run;
};

void RegisterCommand(Command command);
const std::vector<Command>& RegisteredCommands();

enum class Dispatch { StartProgram, Handled };

// Handles --help, --version, --base DIR and the registered commands.
// Returns StartProgram when the words ask for the windowed program (no
// command, or only the program's "/switch" arguments and "--minimized"); exitCode is set otherwise.
Dispatch RunCommandLine(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                        int& exitCode);

// Output that could not be written (a full disk, a closed pipe) is no
// success: flushes out and, when it failed, says so on err and returns the
// usage status instead of exitCode.
int CheckOutputWritten(std::ostream& out, std::ostream& err, int exitCode);

// "2.19", from the version number "219" of the string table.
std::string VersionText();

}  // namespace orvalo::cli
