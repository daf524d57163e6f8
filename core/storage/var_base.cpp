#include "core/storage/var_base.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/storage/record_file_error.h"
#include "core/storage/var_data.h"
#include "core/util/error_sink.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kDamagedHeaderText = 39402;
constexpr int kTooLargeText = 39410;
constexpr std::uint32_t kMapStep = 1024;

std::uint32_t BlocksForBytes(std::uint64_t bytes) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>((bytes + kBlockSize - 1) / kBlockSize, UINT32_MAX));
}

// A record always takes at least one block, so that it can be found again.
std::uint32_t PiecesFor(std::size_t bytes) {
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>((bytes + kPieceSize - 1) / kPieceSize));
}

std::uint32_t ReadUInt32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

void WriteUInt32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The header of a file this program made starts 1, 0, 0, 0 and never changes.
bool IsRecordFileHeader(const std::uint8_t* header) {
    return header[0] == 1 && header[1] == 0 && header[2] == 0 && header[3] == 0;
}

// A write refused for want of permission or on a read-only file system; the
// file can still be read.
bool IsWriteRefusal(int errnum) { return errnum == EACCES || errnum == EPERM || errnum == EROFS; }

// The blocks of a file of size bytes. A record file never grows past
// kMaxFileBlocks; a larger file is measured up to the end of its last data,
// so that a sparse file of many gigabytes is not read hole by hole. Where the
// file system cannot tell its holes, the whole size counts.
std::uint64_t BlocksUpToData(int fd, std::uint64_t size) {
    const std::uint64_t blocks = (size + kBlockSize - 1) / kBlockSize;
    if (blocks <= kMaxFileBlocks) return blocks;
    constexpr std::uint64_t kLimit = std::uint64_t{kMaxFileBlocks} * kBlockSize;
    std::uint64_t dataEnd = 0;
    off_t from = 0;
    while (dataEnd <= kLimit) {
        const off_t data = ::lseek(fd, from, SEEK_DATA);
        if (data < 0) {
            if (errno != ENXIO) dataEnd = size;  // no data after from, or holes unknown
            break;
        }
        const off_t hole = ::lseek(fd, data, SEEK_HOLE);
        if (hole < 0) {
            dataEnd = size;
            break;
        }
        dataEnd = static_cast<std::uint64_t>(hole);
        from = hole;
    }
    return (std::min(dataEnd, size) + kBlockSize - 1) / kBlockSize;
}

}  // namespace

BlockHeader BlockHeader::Read(const std::uint8_t* block) {
    BlockHeader header;
    header.stored = block[0];
    header.pieceIndex = block[1];
    header.pieceCount = block[2];
    header.type = block[3];
    header.id = ReadUInt32(block + 4);
    return header;
}

void BlockHeader::Write(std::uint8_t* block) const {
    block[0] = stored;
    block[1] = pieceIndex;
    block[2] = pieceCount;
    block[3] = type;
    WriteUInt32(block + 4, id);
}

CVarBase::CVarBase() : CVarBase("daten.vdt") {}

CVarBase::CVarBase(std::string fileName) : fileName_(std::move(fileName)) {}

CVarBase::~CVarBase() {
    if (fd_ >= 0) ::close(fd_);
}

void CVarBase::SetFileName(std::string fileName) {
    if (fd_ >= 0) {
        openCount_ = 1;
        Close();
    }
    fileName_ = std::move(fileName);
    recognition_ = Recognition::NotChecked;
    writeRefusal_ = 0;
    blockMap_.clear();
    highestMappedId_ = 0;
    InvalidateMap();
}

void CVarBase::SetReadOnly(bool readOnly) {
    if (readOnly == readOnly_) return;
    if (fd_ >= 0) {
        openCount_ = 1;
        Close();
    }
    readOnly_ = readOnly;
}

std::string CVarBase::GetFileName() const { return fileName_; }

bool CVarBase::IsOpen() const { return openCount_ > 0; }

int CVarBase::OpenDescriptor(const std::string& name, int flags) const {
    int fd;
    do {
        fd = ::open(name.c_str(), flags, 0666);
    } while (fd == -1 && errno == EINTR);
    return fd;
}

// A file that may not be written (a read-only folder or file system) is
// opened for reading: its records are shown, and only changes fail, each with
// the error of the refused write access.
bool CVarBase::Open() {
    if (openCount_ > 0) {
        ++openCount_;
        return true;
    }
    const std::string name = GetFileName();
    int fd = -1;
    writeRefusal_ = 0;
    if (!readOnly_) {
        fd = OpenDescriptor(name, O_RDWR | O_CREAT | O_CLOEXEC);
        if (fd == -1 && !IsWriteRefusal(errno)) {
            ReportError(errno);
            return false;
        }
        if (fd == -1) writeRefusal_ = errno;
    }
    if (fd == -1) {
        // Not blocking: a pipe put where the file belongs must not hang the program.
        fd = OpenDescriptor(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd == -1) {
            // A missing file has no records; the refused write is told when something is saved.
            if (errno != ENOENT) {
                writeRefusal_ = 0;
                ReportError(errno);
            }
            return false;
        }
    }
    fd_ = fd;
    openCount_ = 1;
    if (recognition_ == Recognition::NotChecked) Recognise();
    return true;
}

// The first four bytes of a record file never change, so they are read
// without the header lock. A file that fails the check is reported once and
// then left alone: neither its blocks nor a repair of them are worth the risk
// of writing into a file of another program.
void CVarBase::Recognise() {
    struct stat info {};
    if (fstat(fd_, &info) != 0) return;
    Recognition found = Recognition::Recognised;
    if (!S_ISREG(info.st_mode)) {
        found = Recognition::NoRecordFile;
    } else if (info.st_size > 0) {
        std::uint8_t header[kBlockSize] = {};
        if (!ReadAt(0, header, kBlockSize)) return;
        if (!IsRecordFileHeader(header)) found = Recognition::NoRecordFile;
        else if (BlocksUpToData(fd_, static_cast<std::uint64_t>(info.st_size)) > kMaxFileBlocks)
            found = Recognition::TooLarge;
    }
    recognition_ = found;
    if (IsUnrecognised()) ReportUnrecognised();
}

bool CVarBase::IsUnrecognised() const {
    return recognition_ == Recognition::NoRecordFile || recognition_ == Recognition::TooLarge;
}

void CVarBase::ReportUnrecognised() const {
    const int text = recognition_ == Recognition::TooLarge ? kTooLargeText : kDamagedHeaderText;
    GetErrorSink().ReportError(ErrorStyle::PlainWarning, FormatText(text, GetFileName()));
}

bool CVarBase::CheckFile() {
    if (!Open()) return false;
    Close();
    return !IsUnrecognised();
}

bool CVarBase::OpenToWrite() {
    if (readOnly_) return false;
    const bool toldBefore = recognition_ != Recognition::NotChecked;  // else the open tells
    if (!Open()) {
        if (writeRefusal_ != 0) ReportError(writeRefusal_);
        return false;
    }
    if (IsUnrecognised()) {
        if (toldBefore) ReportUnrecognised();
    } else if (writeRefusal_ != 0) {
        ReportError(writeRefusal_);
    } else {
        return true;
    }
    Close();
    return false;
}

void CVarBase::Close() {
    if (openCount_ <= 0) return;
    if (--openCount_ == 0) {
        ::close(fd_);
        fd_ = -1;
        headerLocked_ = false;
    }
}

std::uint32_t CVarBase::GetBlockCount() const {
    if (IsUnrecognised()) return 0;
    struct stat info {};
    if (fd_ >= 0) {
        if (fstat(fd_, &info) != 0) return 0;
    } else if (stat(GetFileName().c_str(), &info) != 0) {
        return 0;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (BlocksForBytes(size) <= kMaxFileBlocks || !S_ISREG(info.st_mode)) return BlocksForBytes(size);
    if (fd_ >= 0) return static_cast<std::uint32_t>(std::min<std::uint64_t>(BlocksUpToData(fd_, size), UINT32_MAX));
    const int fd = OpenDescriptor(GetFileName(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    const std::uint64_t blocks = BlocksUpToData(fd, size);
    ::close(fd);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(blocks, UINT32_MAX));
}

void CVarBase::ReportError(int errnum) const { ReportRecordFileError(GetFileName(), errnum); }

// The header lock is held across the whole of an append; a block range that
// starts at block 0 must then leave the header's bytes alone, because a
// second lock on them through the same handle would replace the first one and
// its release would free the header for other appenders.
bool CVarBase::LockBlocks(std::uint64_t start, std::uint64_t length, LockKind kind) {
    if (headerLocked_ && start < kBlockSize) {
        const std::uint64_t skip = std::min<std::uint64_t>(kBlockSize - start, length);
        start += skip;
        length -= skip;
    }
    return LockFileRange(fd_, start, length, kind);
}

bool CVarBase::UnlockBlocks(std::uint64_t start, std::uint64_t length) {
    if (headerLocked_ && start < kBlockSize) {
        const std::uint64_t skip = std::min<std::uint64_t>(kBlockSize - start, length);
        start += skip;
        length -= skip;
    }
    if (UnlockFileRange(fd_, start, length)) return true;
    ReportError(errno);
    return false;
}

bool CVarBase::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got == 0) break;  // the end of the file: the rest stays zero
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool CVarBase::WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(offset + done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool CVarBase::ReadBlocks(std::uint32_t first, std::uint32_t count, std::uint8_t* buffer, std::uint32_t* blocksRead) {
    std::memset(buffer, 0, std::size_t{count} * kBlockSize);
    if (blocksRead) *blocksRead = 0;
    if (!Open()) return false;
    const std::uint32_t total = GetBlockCount();
    if (first >= total) {
        Close();
        return false;
    }
    count = std::min(count, total - first);
    const std::uint64_t start = std::uint64_t{first} * kBlockSize;
    const std::uint64_t length = std::uint64_t{count} * kBlockSize;
    if (!TransferLocked(start, length, LockKind::Shared, [&] { return ReadAt(start, buffer, length); })) return false;
    if (blocksRead) *blocksRead = count;
    return true;
}

bool CVarBase::WriteBlocks(std::uint32_t first, std::uint32_t count, const std::uint8_t* data) {
    if (readOnly_ || count == 0) return !readOnly_;
    if (!Open()) return false;
    if (IsUnrecognised() || writeRefusal_ != 0) {
        Close();
        return false;
    }
    const std::uint64_t start = std::uint64_t{first} * kBlockSize;
    const std::uint64_t length = std::uint64_t{count} * kBlockSize;
    return TransferLocked(start, length, LockKind::Exclusive, [&] { return WriteAt(start, data, length); });
}

bool CVarBase::TransferLocked(std::uint64_t start, std::uint64_t length, LockKind kind,
                              const std::function<bool()>& transfer) {
    if (!LockBlocks(start, length, kind)) {
        Close();
        return false;
    }
    if (!transfer()) {
        const int error = errno;
        UnlockBlocks(start, length);
        Close();
        ReportError(error);
        return false;
    }
    const bool unlocked = UnlockBlocks(start, length);
    Close();
    return unlocked;
}

bool CVarBase::WriteZeros(std::uint32_t first, std::uint32_t count) {
    const std::vector<std::uint8_t> zeros(std::size_t{count} * kBlockSize, 0);
    return WriteBlocks(first, count, zeros.data());
}

void CVarBase::ClearDamagedBlock(std::uint32_t block) {
    if (!readOnly_) WriteZeros(block, 1);
    if (block < blockMap_.size()) blockMap_[block] = 0;
}

// Header transaction: the lock on the header block is taken here and held
// until UnlockHeader, so that numbering a record and placing its blocks are
// one step for every process appending to the file.
bool CVarBase::LockAndReadHeader(std::uint8_t* header) {
    std::memset(header, 0, kBlockSize);
    if (!LockFileRange(fd_, 0, kBlockSize, LockKind::Exclusive)) return false;
    headerLocked_ = true;
    if (GetBlockCount() >= 1) {
        if (ReadAt(0, header, kBlockSize)) return true;
    } else {
        header[0] = 1;
        WriteUInt32(header + 4, 1);
        if (WriteAt(0, header, kBlockSize)) return true;
        // Part of a header (a full disk) would later read as one with a wrong next id.
        const int error = errno;
        if (::ftruncate(fd_, 0) != 0) ReportError(errno);
        errno = error;
    }
    const int error = errno;
    UnlockHeader();
    ReportError(error);
    return false;
}

bool CVarBase::WriteHeader(const std::uint8_t* header) {
    if (WriteAt(0, header, kBlockSize)) return true;
    ReportError(errno);
    return false;
}

void CVarBase::UnlockHeader() {
    if (!headerLocked_) return;
    headerLocked_ = false;
    if (!UnlockFileRange(fd_, 0, kBlockSize)) ReportError(errno);
}

// A header whose next id is 0, reserved, or not above an id already in the
// file is damaged; handing it out would give two records one id. The file's
// highest id tells the next free one.
bool CVarBase::GiveId(CVarData& record, std::uint8_t* header) {
    std::uint32_t next = ReadUInt32(header + 4);
    if (!mapValid_) BuildBlockMap();
    if (next == 0 || next >= kFirstForeignId || (mapValid_ && next <= highestMappedId_)) {
        next = highestMappedId_ + 1;
        if (next >= kFirstForeignId) return false;
    }
    record.recordId_ = next;
    WriteUInt32(header + 4, next + 1);
    return WriteHeader(header);
}

void CVarBase::BuildBlockMap() {
    blockMap_.clear();
    highestMappedId_ = 0;
    InvalidateMap();
    if (!Open()) return;
    const std::uint32_t total = GetBlockCount();
    blockMap_.assign((std::uint64_t{total} + kMapStep - 1) / kMapStep * kMapStep, 0);
    std::vector<std::uint8_t> window(std::size_t{std::min(kWindowBlocks, total)} * kBlockSize);
    for (std::uint32_t first = 0; first < total; first += kWindowBlocks) {
        const std::uint32_t count = std::min(kWindowBlocks, total - first);
        if (!ReadBlocks(first, count, window.data())) {
            blockMap_.clear();
            Close();
            return;
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const BlockHeader block = BlockHeader::Read(window.data() + std::size_t{i} * kBlockSize);
            blockMap_[first + i] = block.stored != 0 ? block.id : 0;
            if (first + i > 0 && block.stored != 0) NoteMappedId(block.id);
        }
    }
    mapValid_ = true;
    Close();
}

void CVarBase::SetMapEntries(std::uint32_t first, std::uint32_t count, std::uint32_t id) {
    const std::uint64_t end = std::uint64_t{first} + count;
    if (end > blockMap_.size()) blockMap_.resize((end + kMapStep - 1) / kMapStep * kMapStep, 0);
    std::fill(blockMap_.begin() + first, blockMap_.begin() + static_cast<std::ptrdiff_t>(end), id);
    NoteMappedId(id);
}

// Ids from kFirstForeignId up were never handed out by a file: a damaged
// block may carry one, and counting it would make the next id wrap around.
void CVarBase::NoteMappedId(std::uint32_t id) {
    if (id < kFirstForeignId) highestMappedId_ = std::max(highestMappedId_, id);
}

// A free run is reused only when it ends at least count blocks before the end
// of the map; other free space stays unused and the record goes to the end.
std::uint32_t CVarBase::FindFreeRun(std::uint32_t count) {
    if (!mapValid_) BuildBlockMap();
    const std::uint32_t end = GetBlockCount();
    if (!mapValid_) return end;
    const std::uint64_t limit = std::min<std::uint64_t>(end, blockMap_.size());
    std::uint32_t runStart = 0;
    std::uint32_t runLength = 0;
    bool found = false;
    for (std::uint32_t j = 1; !found && std::uint64_t{j} + count < limit; ++j) {
        if (blockMap_[j] != 0) {
            runLength = 0;
            continue;
        }
        if (runLength == 0) runStart = j;
        found = ++runLength == count;
    }
    if (!found) return end;
    // Another process may have used the run since the map was built.
    std::vector<std::uint8_t> blocks(std::size_t{count} * kBlockSize);
    bool free = ReadBlocks(runStart, count, blocks.data());
    for (std::uint32_t i = 0; free && i < count; ++i) free = blocks[std::size_t{i} * kBlockSize] == 0;
    if (free) return runStart;
    InvalidateMap();
    return end;
}

bool CVarBase::AppendRecord(CVarData& record, bool giveId) {
    if (readOnly_) return false;
    CVarArchive archive;
    record.Exchange(archive);
    const std::uint32_t count = std::min(PiecesFor(archive.GetUsed()), kMaxPieces);

    if (!OpenToWrite()) return false;
    const std::uint32_t oldId = record.recordId_;
    std::uint8_t header[kBlockSize];
    if (!LockAndReadHeader(header)) {
        Close();
        return false;
    }
    bool ok = IsRecordFileHeader(header);
    if (!ok) GetErrorSink().ReportError(ErrorStyle::PlainWarning, FormatText(kDamagedHeaderText, GetFileName()));
    if (ok && giveId) ok = GiveId(record, header);

    std::uint32_t first = 0;
    struct stat before {};
    if (ok) ok = fstat(fd_, &before) == 0;
    if (ok) {
        first = FindFreeRun(count);
        ok = first != 0;
    }
    if (ok) {
        std::vector<std::uint8_t> blocks(std::size_t{count} * kBlockSize, 0);
        const auto bytes = archive.GetBytes();
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint8_t* block = blocks.data() + std::size_t{i} * kBlockSize;
            BlockHeader{1, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(count),
                        static_cast<std::uint8_t>(record.recordType_), record.recordId_}
                .Write(block);
            const std::size_t from = std::size_t{i} * kPieceSize;
            if (from < bytes.size()) {
                std::memcpy(block + kBlockHeaderSize, bytes.data() + from, std::min(kPieceSize, bytes.size() - from));
            }
        }
        ok = WriteBlocks(first, count, blocks.data());
        if (!ok) UndoFailedAppend(first, count, static_cast<std::uint64_t>(before.st_size));
    }
    if (!ok) record.recordId_ = oldId;
    if (ok) {
        record.firstBlock_ = first;
        record.blockCount_ = count;
        record.stored_ = true;
        if (mapValid_) SetMapEntries(first, count, record.recordId_);
    }
    UnlockHeader();
    Close();
    return ok;
}

// A write that failed part way (a full disk) may have placed some of the
// record's blocks. Left there, a reader would take them for the record, and
// the record appended next would be read as its missing pieces: the file is
// cut back to its old end, and the blocks of a reused free run are freed.
void CVarBase::UndoFailedAppend(std::uint32_t first, std::uint32_t count, std::uint64_t sizeBefore) {
    const std::uint64_t start = std::uint64_t{first} * kBlockSize;
    if (start < sizeBefore) {
        const auto inside = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, (sizeBefore - start) / kBlockSize));
        WriteZeros(first, inside);
    }
    if (std::uint64_t{first} + count > sizeBefore / kBlockSize && ::ftruncate(fd_, static_cast<off_t>(sizeBefore)) != 0)
        ReportError(errno);
}

bool CVarBase::UpdateRecord(CVarData& record) {
    if (readOnly_) return false;
    // Save is for records the file holds; a new record goes in with Insert.
    if (record.firstBlock_ == 0 || record.blockCount_ == 0) return false;
    CVarArchive archive;
    record.Exchange(archive);
    const std::uint32_t needed = std::min(PiecesFor(archive.GetUsed()), kMaxPieces);
    if (!OpenToWrite()) return false;

    const std::uint32_t oldFirst = record.firstBlock_;
    const std::uint32_t oldCount = record.blockCount_;
    bool ok = true;
    if (oldCount < needed) {
        if (record.stored_) ok = AppendRecord(record, false);
        if (ok) ok = WriteZeros(oldFirst, oldCount);
        if (ok && mapValid_) SetMapEntries(oldFirst, oldCount, 0);
        Close();
        return ok;
    }

    std::vector<std::uint8_t> blocks(std::size_t{oldCount} * kBlockSize, 0);
    if (record.stored_) {
        const auto bytes = archive.GetBytes();
        for (std::uint32_t i = 0; i < needed; ++i) {
            std::uint8_t* block = blocks.data() + std::size_t{i} * kBlockSize;
            BlockHeader{1, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(needed),
                        static_cast<std::uint8_t>(record.recordType_), record.recordId_}
                .Write(block);
            const std::size_t from = std::size_t{i} * kPieceSize;
            if (from < bytes.size()) {
                std::memcpy(block + kBlockHeaderSize, bytes.data() + from, std::min(kPieceSize, bytes.size() - from));
            }
        }
    }
    ok = WriteBlocks(oldFirst, oldCount, blocks.data());
    if (ok && mapValid_) {
        const std::uint32_t kept = record.stored_ ? needed : 0;
        SetMapEntries(oldFirst, kept, record.recordId_);
        SetMapEntries(oldFirst + kept, oldCount - kept, 0);
    }
    // The freed tail is no longer the record's: counting it would let a later
    // save write over a record that has since been placed there.
    if (ok && record.stored_) record.blockCount_ = needed;
    Close();
    return ok;
}

std::span<const std::uint8_t> CVarBase::RecordBytes(const std::uint8_t* blocks, std::uint32_t count,
                                                    std::vector<std::uint8_t>& scratch) {
    count = std::min(count, kMaxPieces);
    // Most records fit one block: their piece is read where it lies.
    if (count <= 1) return {blocks + kBlockHeaderSize, kPieceSize};
    scratch.resize(std::size_t{count} * kPieceSize);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::memcpy(scratch.data() + std::size_t{i} * kPieceSize,
                    blocks + std::size_t{i} * kBlockSize + kBlockHeaderSize, kPieceSize);
    }
    return scratch;
}

std::uint32_t CVarBase::OwnPieces(const std::uint8_t* blocks, std::uint32_t available) {
    if (available == 0) return 0;
    const BlockHeader first = BlockHeader::Read(blocks);
    std::uint32_t own = 1;
    for (; own < available; ++own) {
        const BlockHeader piece = BlockHeader::Read(blocks + std::size_t{own} * kBlockSize);
        if (piece.stored != first.stored || piece.pieceIndex != own || piece.pieceCount != first.pieceCount ||
            piece.type != first.type || piece.id != first.id)
            break;
    }
    return own;
}

void CVarBase::LoadFromBlocks(CVarData& record, const std::uint8_t* blocks, std::uint32_t count) {
    std::vector<std::uint8_t> scratch;
    CVarArchive archive(RecordBytes(blocks, count, scratch));
    record.Exchange(archive);
}

std::uint32_t CVarBase::FindMappedBlock(std::uint32_t id, std::uint32_t from) const {
    if (from >= blockMap_.size()) return 0;
    const auto found = std::find(blockMap_.begin() + std::max<std::uint32_t>(from, 1), blockMap_.end(), id);
    return found == blockMap_.end() ? 0 : static_cast<std::uint32_t>(found - blockMap_.begin());
}

CVarBase::ReadResult CVarBase::ReadRecordAt(CVarData& record, std::uint32_t block, std::uint32_t id) {
    std::uint8_t first[kBlockSize];
    if (!ReadBlocks(block, 1, first)) return ReadResult::Failed;
    const BlockHeader header = BlockHeader::Read(first);
    // The map is stale when the block now holds something else (another
    // process may have changed the file).
    if (header.type != record.recordType_ || header.stored == 0 || header.id != id || header.pieceIndex != 0) {
        return ReadResult::WrongBlock;
    }
    const std::uint32_t count = std::clamp<std::uint32_t>(header.pieceCount, 1, kMaxPieces);
    std::vector<std::uint8_t> blocks(std::size_t{count} * kBlockSize);
    std::uint32_t present = 0;
    if (!ReadBlocks(block, count, blocks.data(), &present)) return ReadResult::Failed;
    // A record whose pieces are not all there is not loaded in part.
    if (OwnPieces(blocks.data(), present) < count) return ReadResult::WrongBlock;
    LoadFromBlocks(record, blocks.data(), count);
    record.firstBlock_ = block;
    record.blockCount_ = count;
    record.recordId_ = header.id;
    record.stored_ = true;
    return ReadResult::Loaded;
}

bool CVarBase::LoadRecord(CVarData& record, std::uint32_t id) {
    if (id == 0) return false;  // 0 marks free blocks in the map
    if (!Open()) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!mapValid_) BuildBlockMap();
        if (!mapValid_) break;
        // In a sound file the lowest block with the id starts the record. A
        // damaged one may hold the id more than once; the later places are
        // tried before the map is taken for stale.
        bool failed = false;
        for (std::uint32_t block = FindMappedBlock(id, 1); block != 0 && !failed;
             block = FindMappedBlock(id, block + 1)) {
            const ReadResult result = ReadRecordAt(record, block, id);
            if (result == ReadResult::Loaded) {
                Close();
                return true;
            }
            failed = result == ReadResult::Failed;
        }
        if (failed) break;
        InvalidateMap();
    }
    Close();
    return false;
}

bool CVarBase::RemoveFile() {
    if (readOnly_) return false;
    if (fd_ >= 0) {
        openCount_ = 1;
        Close();
    }
    blockMap_.clear();
    highestMappedId_ = 0;
    InvalidateMap();
    recognition_ = Recognition::NotChecked;
    if (::unlink(GetFileName().c_str()) == 0 || errno == ENOENT) return true;
    ReportError(errno);
    return false;
}

CVarBase& GetTerminBase() {
    static CVarBase base;
    return base;
}

}  // namespace orvalo
