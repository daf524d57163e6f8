#pragma once
// Backup files (".bk2"): the data files one after another, each behind a
// 52-byte entry header, with no file header and no trailer:
//
//   offset  0  int32  format number, 5
//   offset  4  40     file name in the data folder, Windows-1252, zero-terminated (at most 39 characters)
//   offset 44  int32  length of the content in bytes
//   offset 48  int32  number of files in the backup list, the same in every entry
//   offset 52         the content, unchanged
//
// Integers are little-endian. A file missing at backup time has no entry, yet
// every entry still gives the length of the whole list. Files of this format
// written by earlier versions restore here, and the other way round.
//
// Both directions are all or nothing: a backup reaches its name only when it
// is complete, and a restore reads and checks the whole backup before it
// replaces any data file, each through a temporary file and a rename.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvalo {

constexpr std::int32_t kBackupFormat = 5;
constexpr std::size_t kBackupHeaderSize = 52;
constexpr std::size_t kBackupNameField = 40;

// "data.ini", "termine.vdt", "gruppen.txt": the data files, in backup order.
const std::vector<std::string>& BackupFileNames();

// Whether any of the data files exists, so that a backup would hold something.
bool AnyDataFileExists(const std::vector<std::string>& names = BackupFileNames());

// The markup message of a failure, empty on success.
struct BackupWriteResult {
    bool ok = false;
    int entries = 0;  // files written into the backup
    int error = 0;    // the system's error number of a failure
    std::string message;
};

// Writes the backup of the data folder's files (DataFilePath of each name) to
// target. A missing data file is left out; one that exists but cannot be read
// fails the backup, as does any write error; either way the target is left
// as it was. afterEachPiece runs after each piece of content reached the
// temporary file (progress; tests stop the writer there).
BackupWriteResult WriteBackup(const std::string& target, const std::vector<std::string>& names = BackupFileNames(),
                              const std::function<void()>& afterEachPiece = {});

// One entry of a backup that was read.
struct BackupEntry {
    std::string name;     // UTF-8
    std::string content;
    bool plainName = false;  // only entries with a plain file name are restored
};

enum class BackupCheck {
    Complete,     // every entry whole, the file ends after one or after the last counted
    WrongFormat,  // an entry of another format number: no backup of this program
    Damaged,      // cut short in a header or a content, or a name without its end
    Empty,        // not a single entry
};

// Reads every entry of a backup's bytes. Reading stops after as many entries
// as the first entry counts; an end of the bytes right after a complete entry
// is a complete backup too (a backup that left out a missing file ends so).
BackupCheck ReadBackupEntries(const std::string& bytes, std::vector<BackupEntry>& entries);

// A name a backup entry may restore: no folder part, no drive, not "." or "..".
bool IsPlainBackupName(const std::string& name);

enum class RestoreStatus {
    Restored,
    Unreadable,   // the backup file cannot be read
    WrongFormat,  // message 1070
    Damaged,
    WriteFailed,  // a data file could not be replaced: none was
};

struct RestoreResult {
    RestoreStatus status = RestoreStatus::Unreadable;
    int restoredFiles = 0;
    std::string message;  // markup for every status but Restored
};

// Restores the backup file into the data folder, as described above.
RestoreResult RestoreBackup(const std::string& source);

}  // namespace orvalo
