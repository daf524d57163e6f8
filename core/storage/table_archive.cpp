/*
 * One class both writes and reads a record. Each Exchange method takes its value by reference:
 * when storing it appends the value's bytes, and when loading it overwrites the value from the
 * loaded span. A record class therefore needs only one Exchange routine for both directions.
 * Numbers are kept little-endian, and the position moves on by each value's size in both modes.
 */
#include "core/storage/table_archive.h"

#include <algorithm>
#include <cstring>

namespace orvalo {

CTableArchive::CTableArchive() : storing_(true) {}

CTableArchive::CTableArchive(std::span<const std::uint8_t> bytes) : storing_(false), loaded_(bytes) {}

void CTableArchive::ExchangeBytes(void* data, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    if (storing_) {
        stored_.insert(stored_.end(), bytes, bytes + size);
    } else {
        for (std::size_t i = 0; i < size; ++i) {
            const std::size_t at = position_ + i;
            // With a 10-byte span, a 4-byte read at position 8 gets bytes 8 and 9 and then two
            // zeros.
            bytes[i] = at < loaded_.size() ? loaded_[at] : 0;
        }
    }
    position_ += size;
}

void CTableArchive::ExchangeByte(std::uint8_t& value) { ExchangeBytes(&value, 1); }

void CTableArchive::ExchangeUInt16(std::uint16_t& value) {
    // The value is split into bytes first so that storing has something to write. When loading,
    // those bytes are overwritten before the value is rebuilt.
    std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    ExchangeBytes(bytes, 2);
    value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void CTableArchive::ExchangeShort(std::int16_t& value) {
    // A signed value travels as its unsigned bit pattern, so -1 is stored as 0xFFFF.
    auto raw = static_cast<std::uint16_t>(value);
    ExchangeUInt16(raw);
    value = static_cast<std::int16_t>(raw);
}

void CTableArchive::ExchangeUInt32(std::uint32_t& value) {
    std::uint8_t bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    ExchangeBytes(bytes, 4);
    value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
            std::uint32_t{bytes[3]} << 24;
}

void CTableArchive::ExchangeInt(std::int32_t& value) {
    auto raw = static_cast<std::uint32_t>(value);
    ExchangeUInt32(raw);
    value = static_cast<std::int32_t>(raw);
}

void CTableArchive::ExchangeFixedText(char* text, std::size_t size) { ExchangeBytes(text, size); }

void CTableArchive::ExchangeFlags(std::span<bool* const> flags) {
    std::uint8_t byte = 0;
    // Only the first eight flags fit in the byte; any further ones are neither stored nor set.
    const std::size_t count = std::min<std::size_t>(flags.size(), 8);
    for (std::size_t i = 0; i < count; ++i) {
        if (*flags[i]) byte = static_cast<std::uint8_t>(byte | 1u << i);
    }
    ExchangeByte(byte);
    // After storing, this writes back the same values; after loading, it sets each flag from its
    // bit.
    for (std::size_t i = 0; i < count; ++i) *flags[i] = (byte >> i) & 1u;
}

void CTableArchive::ExchangeReserved(std::size_t size) {
    // When loading, the bytes are only skipped, so their content never reaches the record.
    if (storing_) stored_.insert(stored_.end(), size, 0);
    position_ += size;
}

}  // namespace orvalo
