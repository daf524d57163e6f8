/*
 * Keeps a registry of named commands and dispatches a command line to them. RunCommandLine passes
 * the words to RunWords, which first takes any leading "--base DIR" pairs. RunWords then either
 * hands control back to the windowed program or loads the language and answers help, version or a
 * registered command. Whenever the line was handled here, the output stream is flushed, and a
 * failed flush turns the exit code into kExitUsage.
 */
#include "cli/command_registry.h"

#include <ostream>

#include "core/app/base_folder.h"
#include "core/app/language_loader.h"
#include "core/util/string_table.h"

namespace orvalo::cli {
namespace {

constexpr int kOutputNotWrittenText = 39500;

// A function-local static is built on its first use, so registration works no matter when it runs
// relative to other static objects.
std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

// Returns the first command with that name. RegisterCommand keeps names unique.
const Command* FindCommand(const std::string& name) {
    for (const Command& command : Commands())
        if (command.name == name) return &command;
    return nullptr;
}

// Commands are listed in the order they were registered.
void PrintHelp(std::ostream& out) {
    out << FormatText(39100, VersionText()) << "\n\n" << LoadText(39101) << "\n"
        << "  orvalo2 [/insertadress2:N]\n      " << LoadText(39102) << "\n"
        << "  orvalo2 [--base DIR] COMMAND ...\n      " << LoadText(39103) << "\n"
        << "  orvalo2 --help | --version\n\n"
        << LoadText(39104) << "\n";
    for (const Command& command : RegisteredCommands())
        out << "  " << command.usage << "\n      " << LoadText(command.summaryText) << "\n";
    out << "\n" << LoadText(39105) << "\n";
}

// The words of the command line, without the check of the output.
Dispatch RunWords(const std::vector<std::string>& words, std::ostream& out, std::ostream& err, int& exitCode) {
    exitCode = kExitOk;
    std::size_t i = 0;
    // Each --base takes two words, and repeated ones are all applied, so the last one wins.
    // "--base A --base B agenda" uses B and finds the command at index 4.
    for (; i < words.size() && words[i] == "--base"; i += 2) {
        if (i + 1 >= words.size() || words[i + 1].empty()) {
            // Even this early the message speaks the user's language.
            LoadLanguage("lang_termin.ini", false);
            err << LoadText(39106) << "\n";
            exitCode = kExitUsage;
            return Dispatch::Handled;
        }
        SetBaseFolder(words[i + 1]);
    }
    // "/switches" and "--minimized" are the windowed program's own.
    if (i >= words.size() || words[i].rfind('/', 0) == 0 || words[i] == "--minimized") return Dispatch::StartProgram;

    // Commands speak the user's language but never write: the profile stays as it is.
    LoadLanguage("lang_termin.ini", false);
    const std::string& name = words[i];
    if (name == "--help" || name == "-h") {
        PrintHelp(out);
        return Dispatch::Handled;
    }
    if (name == "--version") {
        out << "Orvalo2 " << VersionText() << "\n";
        return Dispatch::Handled;
    }
    const Command* command = FindCommand(name);
    if (command == nullptr) {
        err << FormatText(39107, name) << "\n";
        exitCode = kExitUsage;
        return Dispatch::Handled;
    }
    // The command receives only the words after its name. The offset is cast to a signed type for
    // the iterator arithmetic.
    CommandContext context{std::vector<std::string>(words.begin() + static_cast<long>(i) + 1, words.end()), out, err};
    exitCode = command->run(context);
    return Dispatch::Handled;
}

}  // namespace

// A name that is already registered is replaced in place, keeping its position in the help list.
void RegisterCommand(Command command) {
    for (Command& existing : Commands()) {
        if (existing.name == command.name) {
            existing = std::move(command);
            return;
        }
    }
    Commands().push_back(std::move(command));
}

const std::vector<Command>& RegisteredCommands() { return Commands(); }

// Puts a dot before the last two characters of untranslated text 100, so "215" becomes "2.15".
// Text shorter than two characters is returned unchanged.
std::string VersionText() {
    std::string number;
    LoadUntranslatedText(100, number);
    if (number.size() < 2) return number;
    return number.substr(0, number.size() - 2) + "." + number.substr(number.size() - 2);
}

// A failed flush replaces the command's own exit code with kExitUsage, even after a success.
int CheckOutputWritten(std::ostream& out, std::ostream& err, int exitCode) {
    if (out.flush()) return exitCode;
    err << LoadText(kOutputNotWrittenText) << "\n";
    return kExitUsage;
}

Dispatch RunCommandLine(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
                        int& exitCode) {
    const Dispatch dispatch = RunWords(words, out, err, exitCode);
    // Checked only when the line was handled here. StartProgram leaves the output untouched for
    // the windowed program.
    if (dispatch == Dispatch::Handled) exitCode = CheckOutputWritten(out, err, exitCode);
    return dispatch;
}

}  // namespace orvalo::cli
