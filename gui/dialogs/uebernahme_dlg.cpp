/*
 * Runs the import of the previous generation's data. The dialog fills its folder field from the
 * stored folder. StartImport then checks the typed folder, asks a question that names the planned
 * backup, stores the folder, imports under a wait cursor and keeps the outcome for Result().
 * RunVersion1ImportWithDialogs puts the autostart question after the dialog, and it comes only
 * after an import that ended with OK. AskForVersion1Import is a separate offer, made only when the
 * stored folder exists.
 */
#include "gui/dialogs/uebernahme_dlg.h"

#include <QApplication>

#include "core/app/user_folders.h"
#include "core/app/version1_autostart.h"
#include "core/util/clock.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kImportedText = 1065;
constexpr int kOfferText = 1067;
constexpr int kNoFolderText = 1068;
constexpr int kAskText = 1073;
constexpr int kAutostartText = 1076;
constexpr int kBackupNamedText = 41604;

// Strips spaces and tabs at both ends. A field of only blanks gives an empty string, which
// StartImport treats as no folder given.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CUebernahmeDlg::CUebernahmeDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

void CUebernahmeDlg::OnInitDialog() { SetText(kFolderEdit, GetVersion1Folder()); }

void CUebernahmeDlg::OnCommand(int id) {
    if (id == kStartButton) StartImport();
}

void CUebernahmeDlg::StartImport() {
    const std::string folder = Trimmed(GetText(kFolderEdit));
    if (folder.empty()) {
        ShowMessageId(kNoFolderText, kMbOk, this);
        FocusControl(kFolderEdit);
        return;
    }
    // A mistyped folder would otherwise replace every appointment with nothing.
    if (const std::string problem = Version1FolderProblem(folder); !problem.empty()) {
        ShowMessage(problem, kMbOk | kMbIconWarning, this);
        FocusControl(kFolderEdit);
        return;
    }
    // When this is empty, the question goes without the backup sentence. For a name without '/',
    // rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string backup = PlanVersion1Backup(GetClock());
    std::string question = LoadText(kAskText);
    // The file's name alone: a whole path would not fit the message's width.
    if (!backup.empty()) question += FormatText(kBackupNamedText, EscapeMarkup(backup.substr(backup.rfind('/') + 1)));
    // Cancel is the default button, so pressing Enter alone does not start the replacement.
    if (ShowMessage(question, kMbOkCancel | kMbDefButton2 | kMbIconQuestion, this) != kIdOk) return;

    // Stored before the import, so the folder is remembered even when the import then fails.
    SetVersion1Folder(folder);
    // Both buttons stay disabled while the import runs, so it can be neither started twice nor
    // cancelled midway.
    EnableControl(kStartButton, false);
    EnableControl(kIdCancel, false);
    {
        const WaitCursor wait;
        result_ = ImportVersion1(folder, backup);
    }
    EnableControl(kStartButton, true);
    EnableControl(kIdCancel, true);
    if (!result_.ok) {
        ShowMessage(result_.message, kMbOk | kMbIconWarning, this);
        return;
    }
    ShowMessageId(kImportedText, kMbOk | kMbIconInformation, this);
    EndDialog(kIdOk);
}

bool RunVersion1ImportWithDialogs(QWidget* parent) {
    CUebernahmeDlg dialog(parent);
    if (dialog.DoModal() != kIdOk) return false;
    OfferRemovingVersion1Autostart(parent);
    return true;
}

void OfferRemovingVersion1Autostart(QWidget* parent) {
    const std::vector<std::string> entries = FindVersion1AutostartEntries();
    if (entries.empty()) return;
    if (ShowMessageId(kAutostartText, kMbYesNo | kMbIconQuestion, parent) == kIdYes) RemoveAutostartEntries(entries);
}

bool AskForVersion1Import(QWidget* parent) {
    const std::string folder = GetVersion1Folder();
    if (folder.empty() || !FolderExists(folder)) return false;
    return ShowMessageId(kOfferText, kMbYesNo | kMbDefButton2 | kMbIconQuestion, parent) == kIdYes;
}

}  // namespace orvalo
