/*
 * Writes and restores backup files of the data folder. WriteBackup reads each named data file,
 * puts a 52-byte little-endian entry header before it and streams the content in pieces through
 * one AtomicFileWriter, committing only after every file has succeeded. RestoreBackup reads the
 * whole backup, parses it with ReadBackupEntries, stages each plainly named entry in its own
 * AtomicFileWriter, and commits them only once all are fully written. Each result carries a
 * status, the system error where there is one, and a markup message from the string table.
 */
#include "core/app/backup_file.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>

#include "core/app/base_folder.h"
#include "core/app/user_folders.h"
#include "core/util/atomic_file.h"
#include "core/util/cp1252.h"
#include "core/util/file_error.h"
#include "core/util/ini_file.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kWrongFormatText = 1070;
constexpr int kDamagedText = 41300;
constexpr int kEmptyText = 41301;

constexpr std::size_t kPieceSize = 30000;
// Every length field is 32 bits wide: no data file can hold more.
constexpr std::size_t kLargestContent = std::numeric_limits<std::int32_t>::max();
// The restore reads the whole backup into one string; its limit is half the size_t range, far
// above the 32-bit limit of any single content.
constexpr std::size_t kLargestBackup = std::numeric_limits<std::size_t>::max() / 2;

void AppendInt32(std::string& bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

std::int32_t ReadInt32(const std::string& bytes, std::size_t at) {
    std::uint32_t bits = 0;
    // The bytes are assembled from the highest offset down, so bytes 05 00 00 00 give 5: the least
    // significant byte comes first, as AppendInt32 writes it.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(bits);
}

std::string EntryHeader(const std::string& name, std::size_t length, std::size_t listLength) {
    std::string header;
    AppendInt32(header, kBackupFormat);
    // The converted name is cut to 39 bytes and zero-filled to 40, so the field always ends in a
    // zero byte as ReadBackupEntries requires; the header then comes to 4+40+4+4 = 52 bytes.
    std::string field = Utf8ToCp1252(name).substr(0, kBackupNameField - 1);
    field.resize(kBackupNameField, '\0');
    header += field;
    AppendInt32(header, static_cast<std::int32_t>(length));
    AppendInt32(header, static_cast<std::int32_t>(listLength));
    return header;
}

bool WritePieces(AtomicFileWriter& writer, const std::string& content, const std::function<void()>& afterEachPiece) {
    // Content is written in 30000-byte pieces, so 65000 bytes go out as 30000, 30000 and 5000,
    // with the callback after each piece; empty content writes no piece and never calls it.
    for (std::size_t at = 0; at < content.size(); at += kPieceSize) {
        if (!writer.Write(content.data() + at, std::min(kPieceSize, content.size() - at))) return false;
        if (afterEachPiece) afterEachPiece();
    }
    return true;
}

BackupWriteResult WriteFailure(const std::string& target, int errnum) {
    return BackupWriteResult{false, 0, errnum, WriteFailureMessage(target, errnum)};
}

RestoreResult RestoreFailure(RestoreStatus status, std::string message) {
    RestoreResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

}  // namespace

const std::vector<std::string>& BackupFileNames() {
    static const std::vector<std::string> names = {"data.ini", "termine.vdt", "gruppen.txt"};
    return names;
}

bool AnyDataFileExists(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return FileExists(DataFilePath(name)); });
}

BackupWriteResult WriteBackup(const std::string& target, const std::vector<std::string>& names,
                              const std::function<void()>& afterEachPiece) {
    AtomicFileWriter writer;
    if (!writer.Open(target)) return WriteFailure(target, errno);
    BackupWriteResult result;
    for (const std::string& name : names) {
        std::string content;
        const std::string path = DataFilePath(name);
        const int readError = ReadRegularFile(path, kLargestContent, content);
        // A missing file gets no entry, but every header written still carries names.size(), so a
        // reader learns the length of the whole list.
        if (readError == ENOENT) continue;
        // Leaving out a file that is there but unreadable would make a backup
        // that silently lacks it.
        if (readError != 0) return BackupWriteResult{false, 0, readError, FileErrorMessage(path, readError)};
        if (!writer.Write(EntryHeader(name, content.size(), names.size())) ||
            !WritePieces(writer, content, afterEachPiece))
            return WriteFailure(target, errno);
        ++result.entries;
    }
    if (!writer.Commit()) return WriteFailure(target, errno);
    result.ok = true;
    return result;
}

bool IsPlainBackupName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

BackupCheck ReadBackupEntries(const std::string& bytes, std::vector<BackupEntry>& entries) {
    entries.clear();
    std::size_t at = 0;
    std::int32_t listLength = 0;
    while (at < bytes.size()) {
        // Each entry needs a whole 52-byte header in the remaining bytes, its name must end within
        // its 40 bytes, and its length must not be negative.
        if (bytes.size() - at < kBackupHeaderSize) return BackupCheck::Damaged;
        if (ReadInt32(bytes, at) != kBackupFormat) return BackupCheck::WrongFormat;
        const std::string field = bytes.substr(at + 4, kBackupNameField);
        const std::size_t nameEnd = field.find('\0');
        const std::int32_t length = ReadInt32(bytes, at + 44);
        if (nameEnd == std::string::npos || length < 0) return BackupCheck::Damaged;
        // Only the first entry's list length is used; when it is 0 or negative the count is never
        // reached and reading goes on to the end of the bytes.
        if (entries.empty()) listLength = ReadInt32(bytes, at + 48);
        at += kBackupHeaderSize;
        if (bytes.size() - at < static_cast<std::size_t>(length)) return BackupCheck::Damaged;
        BackupEntry entry;
        entry.name = Cp1252ToUtf8(field.substr(0, nameEnd));
        entry.plainName = IsPlainBackupName(entry.name);
        entry.content = bytes.substr(at, static_cast<std::size_t>(length));
        entries.push_back(std::move(entry));
        at += static_cast<std::size_t>(length);
        // What follows the counted entries was never part of the backup.
        if (static_cast<std::int64_t>(entries.size()) == listLength) break;
    }
    return entries.empty() ? BackupCheck::Empty : BackupCheck::Complete;
}

RestoreResult RestoreBackup(const std::string& source) {
    std::string bytes;
    if (const int readError = ReadRegularFile(source, kLargestBackup, bytes); readError != 0)
        return RestoreFailure(RestoreStatus::Unreadable, FileErrorMessage(source, readError));
    std::vector<BackupEntry> entries;
    switch (ReadBackupEntries(bytes, entries)) {
        case BackupCheck::Complete: break;
        case BackupCheck::WrongFormat: return RestoreFailure(RestoreStatus::WrongFormat, LoadText(kWrongFormatText));
        case BackupCheck::Damaged:
            return RestoreFailure(RestoreStatus::Damaged, FormatText(kDamagedText, EscapeMarkup(source)));
        case BackupCheck::Empty:
            return RestoreFailure(RestoreStatus::Damaged, FormatText(kEmptyText, EscapeMarkup(source)));
    }
    // Every file is written in full beside its data file before the first
    // one is replaced, so a full disk or a locked folder changes nothing.
    std::vector<std::unique_ptr<AtomicFileWriter>> staged;
    std::vector<std::string> paths;
    for (const BackupEntry& entry : entries) {
        // Entries with a folder part, a drive, "." or ".." are skipped without an error and are
        // not counted in restoredFiles.
        if (!entry.plainName) continue;
        const std::string path = DataFilePath(entry.name);
        auto writer = std::make_unique<AtomicFileWriter>();
        if (!writer->Open(path) || !writer->Write(entry.content))
            return RestoreFailure(RestoreStatus::WriteFailed, WriteFailureMessage(path, errno));
        staged.push_back(std::move(writer));
        paths.push_back(path);
    }
    RestoreResult result;
    // Commits run in entry order; if the third one fails, restoredFiles is 2, the number of
    // commits that succeeded before it.
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!staged[i]->Commit()) {
            result = RestoreFailure(RestoreStatus::WriteFailed, WriteFailureMessage(paths[i], errno));
            result.restoredFiles = static_cast<int>(i);
            return result;
        }
    }
    result.status = RestoreStatus::Restored;
    result.restoredFiles = static_cast<int>(staged.size());
    return result;
}

}  // namespace orvalo
