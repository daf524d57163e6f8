/*
 * Writes one backup file per calendar day into the base folder's "sicherung/", named by the
 * clock's date, then removes the oldest files that match the name pattern. RunDailyBackup checks
 * in this order: today's file exists, any data file exists, the folder can be made, the backup is
 * written. Each failure goes through Failure, which uses a profile key so that it reports only
 * once per day.
 */
#include "core/app/daily_backup.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "core/app/backup_file.h"
#include "core/app/base_folder.h"
#include "core/app/profile.h"
#include "core/app/user_folders.h"
#include "core/util/file_error.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kFailedText = 41309;
constexpr const char* kFailureShownKey = "SicherungFehlerTag";
constexpr const char* kNamePattern = "orvalo2-dddd-dd-dd.bk2";

bool IsDailyBackupName(const std::string& name) {
    const std::string pattern = kNamePattern;
    if (name.size() != pattern.size()) return false;
    // A 'd' in the pattern needs a digit and every other position needs the same character, so
    // "orvalo2-2026-12-14.bk2" matches and names with other text do not.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (pattern[i] == 'd' ? !digit : name[i] != pattern[i]) return false;
    }
    return true;
}

// The program's daily backups in the folder, oldest first (the names sort by date).
std::vector<std::string> DailyBackups(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir))
        if (IsDailyBackupName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    // The dates are zero-padded to a fixed width, so text order is date order.
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveOldest(const std::string& folder) {
    const std::vector<std::string> names = DailyBackups(folder);
    if (names.size() <= static_cast<std::size_t>(kDailyBackupsKept)) return;
    // With 16 matching files, surplus is 2, and the first two (the oldest) are removed.
    const std::size_t surplus = names.size() - kDailyBackupsKept;
    for (std::size_t i = 0; i < surplus; ++i) std::remove((folder + names[i]).c_str());
}

// 2026-12-14 gives 20261214, a single int that can be stored in the profile.
int DayNumber(const LocalDateTime& day) { return day.year * 10000 + day.month * 100 + day.day; }

DailyBackupResult Failure(const LocalDateTime& today, int errnum) {
    DailyBackupResult result;
    result.status = DailyBackupStatus::Failed;
    // When the failure was already reported today, the result stays Failed but carries no message.
    if (GetProfileInt(kFailureShownKey, 0) == DayNumber(today)) return result;
    WriteProfileInt(kFailureShownKey, DayNumber(today));
    result.messageToShow = FormatText(kFailedText, EscapeMarkup(DailyBackupFolder()), FileErrorReasonText(errnum));
    return result;
}

}  // namespace

std::string DailyBackupFolder() { return GetBaseFolder() + "sicherung/"; }

std::string DailyBackupName(const LocalDateTime& day) {
    char name[32];
    std::snprintf(name, sizeof name, "orvalo2-%04d-%02d-%02d.bk2", day.year, day.month, day.day);
    return name;
}

DailyBackupResult RunDailyBackup(const Clock& clock) {
    const LocalDateTime today = clock.Now();
    const std::string folder = DailyBackupFolder();
    const std::string target = folder + DailyBackupName(today);
    if (FileExists(target)) return DailyBackupResult{DailyBackupStatus::AlreadyWritten, {}};
    // This is checked before the folder is created, so a first start with no data leaves no backup
    // folder behind.
    if (!AnyDataFileExists()) return DailyBackupResult{DailyBackupStatus::NothingToSave, {}};
    // A file where the folder belongs leaves mkdir saying only that the name exists.
    if (!MakeFolders(folder)) return Failure(today, errno == EEXIST ? ENOTDIR : errno);
    const BackupWriteResult written = WriteBackup(target);
    if (!written.ok) return Failure(today, written.error);
    // Pruning follows the write, so today's file counts among the fourteen kept.
    RemoveOldest(folder);
    return DailyBackupResult{DailyBackupStatus::Written, {}};
}

}  // namespace orvalo
