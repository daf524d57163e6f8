#include "core/storage/var_data.h"

#include <algorithm>
#include <span>

#include "core/storage/var_base.h"

namespace orvalo {

// The read window of an enumeration: up to 1024 consecutive blocks, and the
// reference on the file that keeps it open between calls.
struct CVarData::Enumeration {
    CVarBase* base = nullptr;
    bool fileOpen = false;
    std::uint32_t position = 1;
    std::uint32_t blockCount = 0;
    std::uint32_t windowFirst = 0;
    std::uint32_t windowCount = 0;
    std::vector<std::uint8_t> window;
    std::vector<std::uint8_t> scratch;  // a record of several blocks, joined
};

namespace {
// Signs of a block that is neither free nor part of a record: only a block
// whose every header byte is implausible is cleared, so a block of a sound
// record is never lost to this check.
constexpr std::uint32_t kImplausibleId = 100000000;
}  // namespace

CVarData::CVarData(int recordType) : recordType_(recordType) {}

CVarData::~CVarData() { EndEnumeration(); }

CVarData::CVarData(const CVarData& other)
    : recordType_(other.recordType_),
      recordId_(other.recordId_),
      firstBlock_(other.firstBlock_),
      blockCount_(other.blockCount_),
      stored_(other.stored_) {}

CVarData& CVarData::operator=(const CVarData& other) {
    recordType_ = other.recordType_;
    recordId_ = other.recordId_;
    firstBlock_ = other.firstBlock_;
    blockCount_ = other.blockCount_;
    stored_ = other.stored_;
    return *this;
}

void CVarData::Reset() {
    EndEnumeration();
    recordId_ = 0;
    firstBlock_ = 0;
    blockCount_ = 0;
    stored_ = false;
}

CVarBase& CVarData::GetBase() const { return GetTerminBase(); }

bool CVarData::Insert() { return GetBase().AppendRecord(*this, true); }

bool CVarData::Save() { return GetBase().UpdateRecord(*this); }

bool CVarData::Delete() {
    if (recordId_ == 0) return false;
    const bool wasStored = stored_;
    stored_ = false;
    if (GetBase().UpdateRecord(*this)) return true;
    stored_ = wasStored;
    return false;
}

bool CVarData::Load(std::uint32_t id) { return GetBase().LoadRecord(*this, id); }

void CVarData::CopyFrom(const CVarData& other) {
    if (other.recordType_ != recordType_ || &other == this) return;
    CVarArchive stored;
    const_cast<CVarData&>(other).Exchange(stored);
    CVarArchive loaded(stored.GetBytes());
    Exchange(loaded);
}

void CVarData::EndEnumeration() {
    if (!enumeration_) return;
    if (enumeration_->fileOpen) enumeration_->base->Close();
    enumeration_.reset();
}

const std::uint8_t* CVarData::WindowBlocks(std::uint32_t first, std::uint32_t count) {
    Enumeration& e = *enumeration_;
    const auto offset = [&](std::uint32_t block) { return e.window.data() + std::size_t{block - e.windowFirst} * kBlockSize; };
    if (first >= e.windowFirst && std::uint64_t{first} + count <= std::uint64_t{e.windowFirst} + e.windowCount) {
        return offset(first);
    }
    const std::uint32_t wanted = std::min(static_cast<std::uint32_t>(e.window.size() / kBlockSize), e.blockCount - first);
    std::uint32_t got = 0;
    e.windowFirst = first;
    e.windowCount = 0;
    if (!e.base->ReadBlocks(first, wanted, e.window.data(), &got) || got < count) return nullptr;
    e.windowCount = got;
    return offset(first);
}

bool CVarData::IsDamaged(const std::uint8_t* block, std::uint32_t position) {
    const BlockHeader header = BlockHeader::Read(block);
    if (header.stored <= 1 || header.id <= kImplausibleId || header.pieceCount <= 1 || header.pieceIndex <= 1 ||
        position + 1 >= enumeration_->blockCount) {
        return false;
    }
    std::uint8_t following[kBlockSize];
    if (!enumeration_->base->ReadBlocks(position + 1, 1, following)) return false;
    const BlockHeader next = BlockHeader::Read(following);
    return !(next.id == header.id && next.pieceCount == header.pieceCount && next.pieceIndex == header.pieceIndex + 1);
}

bool CVarData::NextRecord(const RecordFilter& wanted) {
    if (!enumeration_) {
        enumeration_ = std::make_unique<Enumeration>();
        enumeration_->base = &GetBase();
        if (!enumeration_->base->Open()) {
            EndEnumeration();
            return false;
        }
        enumeration_->fileOpen = true;
        enumeration_->blockCount = enumeration_->base->GetBlockCount();
        // Up to 1024 blocks, and never more than the file has.
        enumeration_->window.resize(std::size_t{std::min(kWindowBlocks, enumeration_->blockCount)} * kBlockSize);
    }
    Enumeration& e = *enumeration_;
    while (e.position < e.blockCount) {
        auto* block = const_cast<std::uint8_t*>(WindowBlocks(e.position, 1));
        if (!block) break;
        if (IsDamaged(block, e.position)) {
            std::fill(block, block + kBlockSize, 0);
            e.base->ClearDamagedBlock(e.position);
        }
        const BlockHeader header = BlockHeader::Read(block);
        if (header.stored == 0 || header.pieceIndex != 0) {
            ++e.position;  // a free block or a stray piece
            continue;
        }
        // A record is taken, or stepped over, only with all its own pieces.
        // One whose count claims more blocks than carry its pieces (an append
        // cut short, a damaged count) is no record: its first block is
        // stepped over alone, so that the records behind it are still found.
        const std::uint32_t count = std::clamp<std::uint32_t>(header.pieceCount, 1, kMaxPieces);
        const auto present = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, e.blockCount - e.position));
        const std::uint8_t* blocks = WindowBlocks(e.position, present);
        if (!blocks) break;
        if (CVarBase::OwnPieces(blocks, present) < count) {
            ++e.position;
            continue;
        }
        if (header.type != recordType_) {
            e.position += count;
            continue;
        }
        const std::span<const std::uint8_t> bytes = CVarBase::RecordBytes(blocks, count, e.scratch);
        const std::uint32_t first = e.position;
        e.position += count;
        if (wanted) {
            CVarArchive stored(bytes);
            if (!wanted(stored)) continue;
        }
        CVarArchive archive(bytes);
        Exchange(archive);
        recordId_ = header.id;
        firstBlock_ = first;
        blockCount_ = count;
        stored_ = true;
        return true;
    }
    EndEnumeration();
    return false;
}

}  // namespace orvalo
