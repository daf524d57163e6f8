#pragma once
// The record buffer: one record's fields as bytes, in the order its Exchange
// names them. One Exchange serves both directions, so what is stored and what
// is loaded can never drift apart.
//
// A serialised record is at most 60000 bytes. A value that does not fit
// completely is not stored; loading reads missing bytes as zeros, so a value
// past the end loads as 0, an empty text or cleared flags.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/util/date.h"
#include "core/util/time_of_day.h"

namespace orvalo {

class CVarArchive {
public:
    static constexpr std::size_t kMaxSize = 60000;

    // A buffer to store into.
    CVarArchive();
    // A buffer to load from. The bytes are not copied and must outlive the
    // archive; bytes beyond kMaxSize are never read.
    explicit CVarArchive(std::span<const std::uint8_t> bytes);

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }
    std::size_t GetPosition() const { return position_; }
    // The bytes written so far (storing).
    std::size_t GetUsed() const { return stored_.size(); }
    const std::uint8_t* GetData() const { return stored_.data(); }
    std::span<const std::uint8_t> GetBytes() const { return stored_; }

    void ExchangeInt(std::int32_t& value);
    void ExchangeUInt32(std::uint32_t& value);
    void ExchangeUInt16(std::uint16_t& value);
    // UTF-8 in memory, Windows-1252 and a zero byte in the record.
    void ExchangeText(std::string& text);
    void ExchangeTextList(std::vector<std::string>& texts);
    // Steps over a text while loading, as ExchangeText would read it.
    void SkipText();
    void ExchangeBytes(void* data, std::size_t size);
    // A date as its 4-byte PackDate, a time of day as its 2-byte PackTime. A
    // stored value that is no date or time loads as the empty one.
    void ExchangeDate(CDate& date);
    void ExchangeTime(CTimeOfDay& time);
    // A group of booleans packed into ceil(n / 8) bytes, flag i in bit i % 8 of byte i / 8.
    void ExchangeFlags(std::span<bool* const> flags);
    template <class... Flags>
    void ExchangeFlags(Flags&... flags) {
        bool* const all[] = {&flags...};
        ExchangeFlags(std::span<bool* const>(all));
    }

private:
    bool Fits(std::size_t size) const { return position_ + size <= kMaxSize; }
    std::uint8_t LoadedByte(std::size_t at) const { return at < loaded_.size() ? loaded_[at] : 0; }
    void Put(const std::uint8_t* data, std::size_t size);
    void Get(std::uint8_t* data, std::size_t size);
    void StoreText(const std::string& text);
    std::string LoadText();
    // Moves past the text at the position; returns where it starts and ends.
    std::pair<std::size_t, std::size_t> PassText();

    bool storing_;
    std::size_t position_ = 0;
    std::vector<std::uint8_t> stored_;
    std::span<const std::uint8_t> loaded_;
};

}  // namespace orvalo
