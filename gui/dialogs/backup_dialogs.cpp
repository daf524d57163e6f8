/*
 * Backs up and restores the program's data through file dialogs. Each command asks for a file
 * name, hands it to WriteBackup or RestoreBackup, and reports the outcome in a message box. A
 * cancelled file question returns false without any message, and failures show the text that the
 * result carries.
 */
#include "gui/dialogs/backup_dialogs.h"

#include <QDir>

#include "core/app/backup_file.h"
#include "core/app/daily_backup.h"
#include "core/app/user_folders.h"
#include "core/util/string_table.h"
#include "gui/platform/file_dialogs.h"
#include "gui/platform/open_file_dialog.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kBackedUpText = 1069;
constexpr int kRestoredText = 1071;
constexpr int kSaveTitleText = 41311;
constexpr int kOpenTitleText = 41312;
constexpr int kSaveFilterText = 41313;
constexpr int kOpenFilterText = 41314;
constexpr const char* kSuggestedName = "orvalo2.bk2";

}  // namespace

bool BackupDataWithDialogs(QWidget* parent) {
    SaveFileRequest request;
    request.title = LoadText(kSaveTitleText);
    // The suggestion is the home folder path with a slash and the file name appended.
    request.suggested = (QDir::homePath() + '/').toStdString() + kSuggestedName;
    request.filter = LoadText(kSaveFilterText) + " (*.bk2)";
    const std::optional<std::string> target = AskSaveFileName(request, parent);
    if (!target) return false;
    const BackupWriteResult result = WriteBackup(*target);
    // A failed write shows its own message with the error icon, and the success message is
    // skipped.
    if (!result.ok) {
        ShowMessage(result.message, kMbOk | kMbIconError, parent);
        return false;
    }
    ShowMessageId(kBackedUpText, kMbOk | kMbIconInformation, parent);
    return true;
}

bool RestoreDataWithDialogs(QWidget* parent) {
    OpenFileRequest request;
    request.title = LoadText(kOpenTitleText);
    // Yesterday's data is then two clicks away.
    if (FolderExists(DailyBackupFolder())) request.folder = DailyBackupFolder();
    request.filter = LoadText(kOpenFilterText) + " (*.bk2)";
    // An empty optional means the user cancelled the question, so nothing is restored or shown.
    const std::optional<std::string> source = AskOpenFileName(request, parent);
    if (!source) return false;
    const RestoreResult result = RestoreBackup(*source);
    switch (result.status) {
        case RestoreStatus::Restored:
            ShowMessageId(kRestoredText, kMbOk | kMbIconInformation, parent);
            return true;
        // A file in the wrong format gets its message without the error icon; every other status
        // that is not Restored shows its message with the error icon.
        case RestoreStatus::WrongFormat: ShowMessage(result.message, kMbOk, parent); return false;
        default: ShowMessage(result.message, kMbOk | kMbIconError, parent); return false;
    }
}

}  // namespace orvalo
