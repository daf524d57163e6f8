#pragma once
// The buffer of one fixed-size table record. Values follow each other with
// nothing between them; reading past the record's bytes gives zeros.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvalo {

class CTableArchive {
public:
    // A buffer to store into (used to measure a record class).
    CTableArchive();
    // A buffer to load from; the bytes must outlive the archive.
    explicit CTableArchive(std::span<const std::uint8_t> bytes);

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }
    std::size_t GetPosition() const { return position_; }
    std::span<const std::uint8_t> GetBytes() const { return stored_; }

    void ExchangeByte(std::uint8_t& value);
    void ExchangeShort(std::int16_t& value);
    void ExchangeInt(std::int32_t& value);
    void ExchangeUInt32(std::uint32_t& value);  // packed dates
    void ExchangeUInt16(std::uint16_t& value);  // packed times
    // A text of exactly size bytes, kept as the bytes it is (Windows-1252).
    void ExchangeFixedText(char* text, std::size_t size);
    // Up to eight booleans in one byte, flag i in bit i.
    void ExchangeFlags(std::span<bool* const> flags);
    template <class... Flags>
    void ExchangeFlags(Flags&... flags) {
        bool* const all[] = {&flags...};
        ExchangeFlags(std::span<bool* const>(all));
    }
    // Bytes kept free in the record: zeros when storing, skipped when loading.
    void ExchangeReserved(std::size_t size);
    void ExchangeBytes(void* data, std::size_t size);

private:
    bool storing_;
    std::size_t position_ = 0;
    std::vector<std::uint8_t> stored_;
    std::span<const std::uint8_t> loaded_;
};

}  // namespace orvalo
