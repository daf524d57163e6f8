// orvalo2: the calendar program, and the commands it runs without a window.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/builtin_commands.h"
#include "cli/command_registry.h"
#include "core/contacts/contact_lists.h"
#include "core/app/command_line.h"
#include "core/app/language_loader.h"
#include "core/util/string_table.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_accessibility.h"
#include "gui/app/program_pages.h"
#include "gui/app/program_wiring.h"
#include "gui/app/text_app.h"
#include "gui/app/tray_icon.h"
#include "gui/commands/gui_commands.h"
#include "gui/platform/first_paint_report.h"
#include "gui/toolkit/message_error_sink.h"
#include "gui/toolkit/program_style.h"

namespace {

bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != 0) return true;
    }
    return false;
}

std::string JoinedCommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    int exitCode = 0;
    // Contacts and birthdays come from the sibling programs, for commands and window alike.
    orvalo::InstallSiblingContacts();
    orvalo::cli::RegisterBuiltinCommands();
    orvalo::RegisterGuiCommands();
    if (orvalo::cli::RunCommandLine(words, std::cout, std::cerr, exitCode) == orvalo::cli::Dispatch::Handled)
        return exitCode;

    // "/version" tells the version and ends; it never opens a window or writes a file.
    if (orvalo::HasVersionSwitch(JoinedCommandLine(words))) {
        std::string number;
        orvalo::LoadUntranslatedText(100, number);
        std::cout << orvalo::FormatText(39109, number) << '\n';
        return orvalo::cli::CheckOutputWritten(std::cout, std::cerr, 0);
    }
    if (!HasDisplay()) {
        // Told in the language the window would have spoken.
        orvalo::LoadLanguage("lang_termin.ini", false);
        std::cerr << orvalo::LoadText(39108) << std::endl;
        return 1;
    }

    QApplication app(argc, argv);
    orvalo::InstallProgramStyle();
    orvalo::InstallProgramAccessibility();
    // The desktop finds the launcher entry, and so the icon, by this name;
    // every window without an icon of its own shows the program's.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.quorvane.orvalo2"));
    QApplication::setWindowIcon(orvalo::CTrayIcon::ProgramIcon());
    // Closing the window only hides it: the program ends through its exit command.
    QApplication::setQuitOnLastWindowClosed(false);
    // From here on the core's file errors appear as message boxes.
    orvalo::ScopedMessageBoxErrorSink errorSink;
    orvalo::RegisterProgramPages();
    orvalo::WireProgram();
    orvalo::CtextApp program;
    const std::string commandLine = JoinedCommandLine(words);
    if (!program.InitInstance({commandLine, orvalo::CtextApp::HasMinimizedSwitch(commandLine), {}}))
        return program.ExitInstance();
    // ORVALO_EXIT_AFTER_FIRST_PAINT=1 ends the program right after the window's
    // first paint: the start-up benchmark measures the way to the first picture,
    // not the work the program does once the window is up. The frame announces
    // its paint before its children paint, so the report waits for the end of
    // the whole paint.
    if (const char* exitAfterPaint = std::getenv("ORVALO_EXIT_AFTER_FIRST_PAINT"); exitAfterPaint != nullptr &&
                                                                                  std::string(exitAfterPaint) == "1")
        QObject::connect(program.MainFrame(), &orvalo::CMainFrame::firstPainted, &app,
                         [] {
                             QMetaObject::invokeMethod(
                                 qApp, [] { orvalo::ReportFirstPaint(); QApplication::exit(0); }, Qt::QueuedConnection);
                         },
                         Qt::DirectConnection);
    const int result = app.exec();
    program.ExitInstance();
    return result;
}
