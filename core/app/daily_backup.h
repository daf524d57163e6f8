#pragma once
// The automatic backups: on the first windowed start of each day, before the
// program writes anything, the data files go into "sicherung/" beside
// "daten/" as "orvalo2-YYYY-MM-DD.bk2", and the newest fourteen are kept. Going
// back to yesterday's data is then a restore from that folder.

#include <string>

#include "core/util/clock.h"

namespace orvalo {

constexpr int kDailyBackupsKept = 14;

// GetBaseFolder() + "sicherung/".
std::string DailyBackupFolder();
// "orvalo2-2026-12-14.bk2" for that day.
std::string DailyBackupName(const LocalDateTime& day);

enum class DailyBackupStatus {
    Written,
    AlreadyWritten,  // an earlier start today wrote it
    NothingToSave,   // no data file exists yet
    Failed,
};

struct DailyBackupResult {
    DailyBackupStatus status = DailyBackupStatus::Failed;
    // A failure's markup message, set only for the first failure of the day:
    // the profile remembers the day it was shown, so a folder that stays
    // unwritable is not told about at every start.
    std::string messageToShow;
};

// Writes today's backup (the clock's day) unless it exists, then removes the
// oldest of the program's daily backups beyond kDailyBackupsKept. Other files
// in the folder are never touched.
DailyBackupResult RunDailyBackup(const Clock& clock);

}  // namespace orvalo
