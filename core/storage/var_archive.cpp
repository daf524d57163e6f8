/*
 * Serialises one record's fields to and from a little-endian byte buffer through one set of
 * Exchange methods, whose direction is fixed by the constructor used. Fixed-size values pass
 * through ExchangeBytes, which checks the position against kMaxSize and then either appends via
 * Put or copies out via Get. Texts go through StoreText and PassText instead. A single position_
 * counts bytes in both directions, so fields must be exchanged in the same order when storing and
 * loading. Loading never reads past the given bytes: bytes beyond them come back as zeros.
 */
#include "core/storage/var_archive.h"

#include <algorithm>
#include <cstring>

#include "core/util/cp1252.h"

namespace orvalo {

CVarArchive::CVarArchive() : storing_(true) { stored_.reserve(256); }

CVarArchive::CVarArchive(std::span<const std::uint8_t> bytes)
    : storing_(false), loaded_(bytes.first(std::min(bytes.size(), kMaxSize))) {}

void CVarArchive::Put(const std::uint8_t* data, std::size_t size) {
    if (stored_.size() < position_ + size) stored_.resize(position_ + size);
    std::memcpy(stored_.data() + position_, data, size);
    position_ += size;
}

void CVarArchive::Get(std::uint8_t* data, std::size_t size) {
    if (position_ + size <= loaded_.size()) std::memcpy(data, loaded_.data() + position_, size);
    else
        for (std::size_t i = 0; i < size; ++i) data[i] = LoadedByte(position_ + i);
    position_ += size;
}

void CVarArchive::ExchangeBytes(void* data, std::size_t size) {
    auto* bytes = static_cast<std::uint8_t*>(data);
    // A value that does not fit leaves position_ unmoved, so a smaller value exchanged later may
    // still fit; while loading, the value comes back as zeros.
    if (!Fits(size)) {
        if (IsLoading()) std::memset(bytes, 0, size);
        return;
    }
    if (storing_) Put(bytes, size);
    else Get(bytes, size);
}

void CVarArchive::ExchangeUInt32(std::uint32_t& value) {
    // Little-endian: 0x12345678 is written as the bytes 78 56 34 12.
    std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    ExchangeBytes(bytes, sizeof bytes);
    if (IsLoading()) {
        value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                std::uint32_t{bytes[3]} << 24;
    }
}

void CVarArchive::ExchangeInt(std::int32_t& value) {
    auto raw = static_cast<std::uint32_t>(value);
    ExchangeUInt32(raw);
    if (IsLoading()) value = static_cast<std::int32_t>(raw);
}

void CVarArchive::ExchangeUInt16(std::uint16_t& value) {
    std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    ExchangeBytes(bytes, sizeof bytes);
    if (IsLoading()) value = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void CVarArchive::ExchangeDate(CDate& date) {
    std::uint32_t packed = date.PackDate();
    ExchangeUInt32(packed);
    if (IsLoading() && !date.UnpackDate(packed)) date.Clear();
}

void CVarArchive::ExchangeTime(CTimeOfDay& time) {
    std::uint16_t packed = time.PackTime();
    ExchangeUInt16(packed);
    if (IsLoading() && !time.UnpackTime(packed)) time.Clear();
}

// A text that does not fit is cut so that it ends exactly at the end of the
// record. Leaving it out instead would make the loader take the bytes of the
// following fields for the text and shift every field after it.
void CVarArchive::StoreText(const std::string& text) {
    std::string bytes = Utf8ToCp1252(text);
    bytes.resize(std::strlen(bytes.c_str()));  // the record cannot hold a zero byte inside a text
    if (position_ >= kMaxSize) return;
    // One byte is kept for the terminating zero: at position 59995, "abcdefgh" is cut to "abcd",
    // and its five bytes end at 60000.
    bytes.resize(std::min(bytes.size(), kMaxSize - position_ - 1));
    Put(reinterpret_cast<const std::uint8_t*>(bytes.c_str()), bytes.size() + 1);
}

std::pair<std::size_t, std::size_t> CVarArchive::PassText() {
    if (position_ >= kMaxSize) return {position_, position_};
    // The text runs to its zero byte; bytes beyond the record read as zero.
    const std::size_t start = position_;
    std::size_t end = start;
    if (start < loaded_.size()) {
        const auto* zero = static_cast<const std::uint8_t*>(std::memchr(&loaded_[start], 0, loaded_.size() - start));
        // With no zero byte, the text runs to the end of the loaded bytes.
        end = zero != nullptr ? start + static_cast<std::size_t>(zero - &loaded_[start]) : loaded_.size();
    }
    // position_ stops at kMaxSize; when start lies past the loaded bytes, each text read there
    // takes one byte and loads as empty.
    position_ = std::min(end + 1, kMaxSize);
    return {start, end};
}

std::string CVarArchive::LoadText() {
    const auto [start, end] = PassText();
    if (end == start) return {};
    return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(&loaded_[start]), end - start));
}

void CVarArchive::SkipText() {
    if (IsLoading()) PassText();
}

void CVarArchive::ExchangeText(std::string& text) {
    if (storing_) StoreText(text);
    else text = LoadText();
}

void CVarArchive::ExchangeTextList(std::vector<std::string>& texts) {
    auto count = static_cast<std::int32_t>(std::min<std::size_t>(texts.size(), INT32_MAX));
    ExchangeInt(count);
    if (storing_) {
        for (std::int32_t i = 0; i < count; ++i) StoreText(texts[static_cast<std::size_t>(i)]);
        return;
    }
    // Every text takes at least one byte, so the count of a damaged record
    // can never make the list longer than the record.
    texts.clear();
    // A negative count from a damaged record loads no texts, and loading stops once position_
    // reaches kMaxSize.
    for (std::int32_t i = 0; i < count && position_ < kMaxSize; ++i) texts.push_back(LoadText());
}

void CVarArchive::ExchangeFlags(std::span<bool* const> flags) {
    std::uint8_t bytes[32] = {};
    // At most 256 flags in 32 bytes are exchanged: 10 flags take 2 bytes, and flags beyond the
    // 256th are neither stored nor changed on load.
    const std::size_t size = (std::min<std::size_t>(flags.size(), 256) + 7) / 8;
    if (storing_) {
        for (std::size_t i = 0; i < size * 8 && i < flags.size(); ++i) {
            if (*flags[i]) bytes[i / 8] = static_cast<std::uint8_t>(bytes[i / 8] | 1u << (i % 8));
        }
    }
    ExchangeBytes(bytes, size);
    if (IsLoading()) {
        for (std::size_t i = 0; i < size * 8 && i < flags.size(); ++i) *flags[i] = (bytes[i / 8] >> (i % 8)) & 1u;
    }
}

}  // namespace orvalo
