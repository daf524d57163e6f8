#pragma once
// Helpers shared by the storage tests: a record kind with a text and a number
// whose serialised size a test chooses, and builders of raw blocks (the sink
// that keeps every reported error comes with them).

#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/var_base.h"
#include "core/storage/var_data.h"
#include "support/recording_error_sink.h"

namespace orvalo::testutil {

// Serialised as a 4-byte number, then the text and its zero byte.
class TestRecord : public CVarData {
public:
    explicit TestRecord(CVarBase& base, int type = 1) : CVarData(type), base_(&base) {}

    // A record whose serialised form takes exactly size bytes (at least 5).
    static TestRecord OfSize(CVarBase& base, std::size_t size, std::int32_t number = 0, int type = 1) {
        TestRecord record(base, type);
        record.number = number;
        record.text.assign(size - 5, static_cast<char>('a' + number % 26));
        return record;
    }

    void Reset() override {
        CVarData::Reset();
        number = 0;
        text.clear();
    }
    void Exchange(CVarArchive& archive) override {
        archive.ExchangeInt(number);
        archive.ExchangeText(text);
    }
    CVarBase& GetBase() const override { return *base_; }

    std::int32_t number = 0;
    std::string text;

private:
    CVarBase* base_;
};

inline std::string LittleEndian32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// The header block of a record file whose next id is nextId.
inline std::string HeaderBlock(std::uint32_t nextId) {
    std::string block = std::string("\x01\0\0\0", 4) + LittleEndian32(nextId);
    block.resize(256, '\0');
    return block;
}

// One 256-byte block: the 8-byte block header and up to 248 bytes of piece, zero-padded.
inline std::string RecordBlock(int stored, int pieceIndex, int pieceCount, int type, std::uint32_t id,
                               const std::string& piece = {}) {
    std::string block;
    block += static_cast<char>(stored);
    block += static_cast<char>(pieceIndex);
    block += static_cast<char>(pieceCount);
    block += static_cast<char>(type);
    block += LittleEndian32(id);
    block += piece.substr(0, 248);
    block.resize(256, '\0');
    return block;
}

inline std::string FreeBlock() { return std::string(256, '\0'); }

// The serialised form of a TestRecord.
inline std::string TestRecordBytes(std::int32_t number, const std::string& text) {
    return LittleEndian32(static_cast<std::uint32_t>(number)) + text + std::string(1, '\0');
}

// All blocks of a record whose serialised form is bytes.
inline std::string RecordBlocks(int type, std::uint32_t id, const std::string& bytes) {
    const int count = static_cast<int>(bytes.empty() ? 1 : (bytes.size() + 247) / 248);
    std::string blocks;
    for (int i = 0; i < count; ++i) blocks += RecordBlock(1, i, count, type, id, bytes.substr(static_cast<std::size_t>(i) * 248, 248));
    return blocks;
}

}  // namespace orvalo::testutil
