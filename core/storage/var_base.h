#pragma once
// One record file: a header block and 256-byte blocks, each carrying an
// 8-byte block header and a 248-byte piece of one record. Records keep the
// id the file gave them for ever; ids are never handed out twice.
//
// The file is opened per operation (nested opens share the handle), and every
// block access locks exactly the bytes it touches, so other programs of the
// family can read the same file while it is in use.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/storage/file_lock.h"

namespace orvalo {

class CVarData;

constexpr std::size_t kBlockSize = 256;
constexpr std::size_t kBlockHeaderSize = 8;
constexpr std::size_t kPieceSize = kBlockSize - kBlockHeaderSize;  // 248
constexpr std::uint32_t kMaxPieces = 242;                          // 60000 bytes in 248-byte pieces
constexpr std::uint32_t kWindowBlocks = 1024;
// Block numbers in the file are 24-bit: no record file ever has more blocks.
constexpr std::uint32_t kMaxFileBlocks = 1u << 24;
// The file never hands out ids from here up: the calendar uses them for
// entries that come from other programs and are never stored.
constexpr std::uint32_t kFirstForeignId = 0x70000000;

struct BlockHeader {
    std::uint8_t stored = 0;      // 1 while the block belongs to a stored record
    std::uint8_t pieceIndex = 0;  // 0 for a record's first block
    std::uint8_t pieceCount = 0;  // the record's number of blocks
    std::uint8_t type = 0;        // the record kind
    std::uint32_t id = 0;

    static BlockHeader Read(const std::uint8_t* block);
    void Write(std::uint8_t* block) const;
};

class CVarBase {
public:
    CVarBase();
    explicit CVarBase(std::string fileName);
    virtual ~CVarBase();
    CVarBase(const CVarBase&) = delete;
    CVarBase& operator=(const CVarBase&) = delete;

    virtual bool Open();
    virtual bool IsOpen() const;
    virtual void Close();
    virtual std::string GetFileName() const;
    // Whole blocks of the file, a partial last block counted; 0 for a missing
    // or an unrecognised file. A file larger than kMaxFileBlocks counts only
    // up to where its data ends (a sparse file's trailing hole is free space).
    virtual std::uint32_t GetBlockCount() const;

    // Forgets the block map and closes the file if it was open.
    void SetFileName(std::string fileName);

    // Files of other programs are only read: a read-only base never creates,
    // writes or removes its file, and a missing file simply has no records.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }

    // Opens the file once, so that a file the program does not recognise is
    // reported at start rather than in the middle of a view's drawing. False
    // when the file cannot be opened or is not recognised.
    bool CheckFile();
    // A file that is not a record file of this program (no record file
    // header, not a regular file, or larger than a record file can become) is
    // reported once, then neither read nor written until another file is set:
    // it has no records, and every change fails with that message.
    bool IsUnrecognised() const;

    bool AppendRecord(CVarData& record, bool giveId);
    bool UpdateRecord(CVarData& record);
    bool LoadRecord(CVarData& record, std::uint32_t id);
    bool RemoveFile();

    // Reads count blocks from first into buffer (count * 256 bytes, zeroed
    // first). Blocks past the end of the file are not read and stay zero;
    // blocksRead tells how many exist. Fails when first is past the end.
    bool ReadBlocks(std::uint32_t first, std::uint32_t count, std::uint8_t* buffer,
                    std::uint32_t* blocksRead = nullptr);
    bool WriteBlocks(std::uint32_t first, std::uint32_t count, const std::uint8_t* data);

    // Clears a block found damaged during enumeration: in the file when it may
    // be written, always in the block map.
    void ClearDamagedBlock(std::uint32_t block);

    // The serialised record held by consecutive blocks (first block first):
    // a one-block record where it lies, a longer one joined in scratch.
    static std::span<const std::uint8_t> RecordBytes(const std::uint8_t* blocks, std::uint32_t count,
                                                     std::vector<std::uint8_t>& scratch);
    // Fills a record from its consecutive blocks (first block first).
    static void LoadFromBlocks(CVarData& record, const std::uint8_t* blocks, std::uint32_t count);
    // How many of the available blocks from a record's first block on carry
    // that record's own pieces in order (at least the first): each is stored
    // and names the first block's id, kind and piece count and its own place.
    // A record is whole only when all its pieces are; a block that begins or
    // belongs to another record is never joined into it.
    static std::uint32_t OwnPieces(const std::uint8_t* blocks, std::uint32_t available);

protected:
    // Opens the file by name; the place where tests stand in for a file
    // system that refuses writing.
    virtual int OpenDescriptor(const std::string& name, int flags) const;

private:
    enum class ReadResult { Loaded, WrongBlock, Failed };
    enum class Recognition { NotChecked, Recognised, NoRecordFile, TooLarge };

    void Recognise();
    void ReportUnrecognised() const;
    // Opens the file for a change and says why when it may not be changed.
    bool OpenToWrite();
    void UndoFailedAppend(std::uint32_t first, std::uint32_t count, std::uint64_t sizeBefore);

    bool LockBlocks(std::uint64_t start, std::uint64_t length, LockKind kind);
    // Runs one read or write of the range under a lock of its kind, reports a
    // failed transfer and closes the file again (the caller opened it).
    bool TransferLocked(std::uint64_t start, std::uint64_t length, LockKind kind, const std::function<bool()>& transfer);
    bool UnlockBlocks(std::uint64_t start, std::uint64_t length);
    bool ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size);
    bool WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size);
    void ReportError(int errnum) const;

    bool LockAndReadHeader(std::uint8_t* header);
    bool WriteHeader(const std::uint8_t* header);
    void UnlockHeader();
    bool GiveId(CVarData& record, std::uint8_t* header);

    void BuildBlockMap();
    void InvalidateMap() { mapValid_ = false; }
    void SetMapEntries(std::uint32_t first, std::uint32_t count, std::uint32_t id);
    void NoteMappedId(std::uint32_t id);
    std::uint32_t FindFreeRun(std::uint32_t count);
    // The lowest block from `from` on whose map entry is id; 0 when there is none.
    std::uint32_t FindMappedBlock(std::uint32_t id, std::uint32_t from) const;
    ReadResult ReadRecordAt(CVarData& record, std::uint32_t block, std::uint32_t id);
    bool WriteZeros(std::uint32_t first, std::uint32_t count);

    std::string fileName_;
    bool readOnly_ = false;
    Recognition recognition_ = Recognition::NotChecked;
    // The error of the last try to open the file for writing when it could
    // only be opened for reading (a read-only folder or file system); 0 else.
    int writeRefusal_ = 0;
    int openCount_ = 0;
    int fd_ = -1;
    bool headerLocked_ = false;
    std::vector<std::uint32_t> blockMap_;
    std::uint32_t highestMappedId_ = 0;
    bool mapValid_ = false;
};

// The record file of this program's appointments, tasks and notes;
// "daten.vdt" until start-up names "termine.vdt" in the data folder.
CVarBase& GetTerminBase();

}  // namespace orvalo
