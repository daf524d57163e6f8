/*
 * Reads fixed-size records from a table file opened read-only. Open and Close are counted, so
 * nested users share one descriptor. NextTableRecord opens the table on its first call, reads the
 * file in windows of about 256 KiB under a shared lock, hands out only records in use, and ends
 * the enumeration (closing the table) at the end or on a failed read. ReadTableRecord opens the
 * table and locks, reads and closes a single record. A table whose record class does not measure
 * its declared size is unusable, and then every read returns false or 0.
 */
#include "core/storage/table_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/storage/file_lock.h"
#include "core/storage/record_file_error.h"
#include "core/util/error_sink.h"
#include "core/util/file_error.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kControlSizeWarning = 39401;
constexpr std::size_t kWindowBytes = 262144;

TableProgress* tableProgress = nullptr;

// Short reads continue where they stopped, and EINTR is retried. End of file stops the loop with
// success, leaving the rest of the buffer as the caller filled it.
bool ReadFully(int fd, std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got == 0) break;  // a partial last record: the rest reads as zeros
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

void SetTableProgress(TableProgress* progress) { tableProgress = progress; }

CBase::CBase(std::string fileName, std::size_t controlSize, std::size_t recordSize)
    : fileName_(std::move(fileName)),
      controlSize_(controlSize),
      recordSize_(recordSize),
      usable_(recordSize == controlSize && recordSize > 0) {
    if (!usable_) {
        GetErrorSink().ReportError(ErrorStyle::PlainWarning,
                                   FormatText(kControlSizeWarning, recordSize_, controlSize_, fileName_));
    }
}

CBase::~CBase() {
    EndEnumeration();
    if (fd_ >= 0) ::close(fd_);
}

std::string CBase::GetFileName() const { return fileName_; }

void CBase::ReportError(int errnum) const { ReportRecordFileError(GetFileName(), errnum); }

bool CBase::Open() {
    if (!usable_) return false;
    // A nested Open only counts; each Open needs its own Close, and the descriptor closes with the
    // last one.
    if (openCount_ > 0) {
        ++openCount_;
        return true;
    }
    int fd;
    // Not blocking: a pipe put where the table belongs must not hang the program.
    do {
        fd = ::open(GetFileName().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (fd == -1 && errno == EINTR);
    if (fd == -1) {
        // A missing table is not reported: it simply has no records.
        if (errno != ENOENT) ReportError(errno);
        return false;
    }
    // A folder, pipe or device is no table: it is told, never read.
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        ReportError(S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFileError);
        return false;
    }
    fd_ = fd;
    openCount_ = 1;
    return true;
}

void CBase::Close() {
    if (openCount_ <= 0) return;
    if (--openCount_ == 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::uint32_t CBase::GetRecordCount() const {
    if (!usable_) return 0;
    struct stat info {};
    // An open table is measured through its descriptor; otherwise by its name.
    const int result = fd_ >= 0 ? fstat(fd_, &info) : stat(GetFileName().c_str(), &info);
    if (result != 0 || info.st_size <= 0) return 0;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // The count rounds up: 1000 bytes of 48-byte records give 21, the last one partial. Counts
    // beyond UINT32_MAX are capped.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>((size + recordSize_ - 1) / recordSize_, UINT32_MAX));
}

void CBase::LoadInto(CBasicData& record, const std::uint8_t* bytes, std::uint32_t number) const {
    record.Reset();
    // Reset comes first, so fields the record class does not exchange start from their defaults.
    CTableArchive archive(std::span<const std::uint8_t>(bytes, recordSize_));
    record.Exchange(archive);
    record.SetRecordNumber(static_cast<std::int32_t>(std::min<std::uint32_t>(number, INT32_MAX)));
}

bool CBase::FillWindow(std::uint32_t first) {
    // With 48-byte records a window holds 262144 / 48 = 5461 records; a record larger than the
    // window still gets a window of one.
    const std::uint32_t perWindow = static_cast<std::uint32_t>(std::max<std::size_t>(1, kWindowBytes / recordSize_));
    // The last window holds only the records that remain.
    const std::uint32_t count = std::min(perWindow, recordCount_ - first);
    const std::uint64_t start = std::uint64_t{first} * recordSize_;
    const std::size_t length = std::size_t{count} * recordSize_;
    // The zeros stay behind a partial last record, where the file ends before the window does.
    window_.assign(length, 0);
    // windowCount_ stays 0 until the read succeeds, so a failed fill never leaves a window that
    // looks valid.
    windowCount_ = 0;
    if (!LockFileRange(fd_, start, length, LockKind::Shared)) return false;
    if (!ReadFully(fd_, start, window_.data(), length)) {
        // errno is saved before the unlock, which may change it.
        const int error = errno;
        UnlockFileRange(fd_, start, length);
        ReportError(error);
        return false;
    }
    if (!UnlockFileRange(fd_, start, length)) {
        ReportError(errno);
        return false;
    }
    windowFirst_ = first;
    windowCount_ = count;
    return true;
}

bool CBase::NextTableRecord(CBasicData& record) {
    if (!enumerating_) {
        if (!Open()) return false;
        enumerating_ = true;
        position_ = 0;
        windowCount_ = 0;
        recordCount_ = GetRecordCount();
        // Progress is shown only when one is installed and its Begin accepts this read.
        showsProgress_ = tableProgress && tableProgress->Begin(recordCount_);
    }
    while (position_ < recordCount_) {
        // A new window is read only when the position falls outside the current one.
        if (position_ < windowFirst_ || position_ >= windowFirst_ + windowCount_) {
            if (!FillWindow(position_)) break;
        }
        LoadInto(record, window_.data() + std::size_t{position_ - windowFirst_} * recordSize_, position_);
        ++position_;
        if (showsProgress_) tableProgress->Step(position_);
        // Only records whose belegt is exactly 1 are handed out; the loop skips the others.
        if (record.IsInUse()) {
            // Only the copy handed out is repaired; the file stays unchanged.
            if (!record.IsValid()) record.Repair();
            return true;
        }
    }
    EndEnumeration();
    return false;
}

void CBase::EndEnumeration() {
    if (!enumerating_) return;
    enumerating_ = false;
    window_.clear();
    // The window's memory is released, not just emptied.
    window_.shrink_to_fit();
    windowCount_ = 0;
    if (showsProgress_ && tableProgress) tableProgress->End();
    showsProgress_ = false;
    // This Close balances the Open made when the enumeration began.
    Close();
}

bool CBase::ReadTableRecord(std::uint32_t number, CBasicData& record) {
    if (!Open()) return false;
    // Close here balances the Open above, since a failed lookup still counted as an open.
    if (number >= GetRecordCount()) {
        Close();
        return false;
    }
    // The buffer starts as zeros, so a partial last record reads as zeros past the file's end.
    std::vector<std::uint8_t> bytes(recordSize_, 0);
    const std::uint64_t start = std::uint64_t{number} * recordSize_;
    bool ok = LockFileRange(fd_, start, recordSize_, LockKind::Shared);
    if (ok && !ReadFully(fd_, start, bytes.data(), recordSize_)) {
        const int error = errno;
        UnlockFileRange(fd_, start, recordSize_);
        ReportError(error);
        ok = false;
    } else if (ok && !UnlockFileRange(fd_, start, recordSize_)) {
        ReportError(errno);
        ok = false;
    }
    if (ok) {
        LoadInto(record, bytes.data(), number);
        if (!record.IsValid()) record.Repair();
    }
    Close();
    return ok;
}

}  // namespace orvalo
