#include "gui/commands/snapshot_session.h"

#include <QApplication>

#include <cstdlib>
#include <ostream>

#include "core/app/language_loader.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/toolkit/dialog_factory.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/new_dialog.h"
#include "gui/toolkit/program_style.h"
#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

constexpr int kNoTableText = 39705;

}  // namespace

bool ParseSnapshotNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::stoi(text);
    return true;
}

bool SelectSnapshotLanguage(int language, std::ostream& err) {
    if (language < 0) return true;
    GetLanguageTable().Clear();
    if (language != 0) {
        const std::string table = LocateLanguageFile("lang_termin.ini");
        if (table.empty() || !GetLanguageTable().LoadFile(table)) {
            err << LoadText(kNoTableText) << '\n';
            return false;
        }
    }
    SetCurrentLanguage(language);
    return true;
}

SnapshotApplication::SnapshotApplication() {
    // Drawing needs no display: Qt's offscreen platform will do.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char programName[] = "orvalo2";
    static char* argv[] = {programName, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
    // The picture shows what the program shows: its own style and face.
    InstallProgramStyle();
    ResetTheme();
    SetStyleLevel(2);
    ApplyStartupTheme();
    RegisterToolkitDialogs();
    // Nothing a dialog or page does while it opens may wait for a person.
    SetMessageResponder([](const MessageRequest&) { return kIdCancel; });
    SetModalRunner([](CNewDialog&) { return kIdCancel; });
}

SnapshotApplication::~SnapshotApplication() {
    SetModalRunner({});
    SetMessageResponder({});
}

}  // namespace orvalo
