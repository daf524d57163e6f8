/*
 * Decodes the earlier program's group file, a run of archive strings each followed by a 32-bit
 * colour, into the slots of a CGruppenListe. Length prefixes, little-endian integers and UTF-16
 * text are read by bounds-checked helpers. These advance a shared position and return false when
 * the bytes run out, and parsing stops at the first incomplete entry. Loading falls back to
 * built-in default names and colours when the file is missing or cannot be read.
 */
#include "core/app/version1_groups.h"

#include <cerrno>
#include <cstdint>
#include <iterator>

#include "core/util/cp1252.h"
#include "core/util/file_error.h"
#include "core/util/ini_file.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr std::uint8_t kLongerLength = 0xFF;
constexpr std::uint16_t kLength32 = 0xFFFF;
constexpr std::uint16_t kWideMark = 0xFFFE;
// A hundred names and colours: even a file of long names stays far below this.
constexpr std::size_t kMaxGroupsFileBytes = 16u << 20;

// The old program's default names and colours (0x00BBGGRR).
constexpr int kFirstDefaultNameId = 2064;  // "Normal", "Wichtig", "Privat", "Geschäftlich"
constexpr int kBirthdaysNameId = 41610;    // "Geburtstage"
constexpr std::uint32_t kDefaultColors[] = {0xFFFFFF, 0xC0C0FF, 0xCCFFC0, 0xFFCCC0, 0x92EFF1};

// Little-endian reads that fail when the bytes end first.
bool ReadUInt(std::string_view bytes, std::size_t& pos, std::size_t size, std::uint32_t& value) {
    // Callers keep pos at most bytes.size(), so the subtraction cannot wrap. The bytes 34 12 read
    // with size 2 give 0x1234.
    if (bytes.size() - pos < size) return false;
    value = 0;
    for (std::size_t i = 0; i < size; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[pos + i])} << (8 * i);
    pos += size;
    return true;
}

// A length in the format's three steps; wide is set when the 16-bit mark
// came first (only allowed once, at the start of a text).
bool ReadLength(std::string_view bytes, std::size_t& pos, bool allowWide, std::uint32_t& length, bool& wide) {
    std::uint32_t value = 0;
    if (!ReadUInt(bytes, pos, 1, value)) return false;
    if (value != kLongerLength) {
        length = value;
        return true;
    }
    if (!ReadUInt(bytes, pos, 2, value)) return false;
    // FF FE FF 03 reads as three 16-bit characters. The nested call disallows the mark, so a
    // second FE FF is taken as the length 65534.
    if (value == kWideMark && allowWide) {
        wide = true;
        return ReadLength(bytes, pos, false, length, wide);
    }
    if (value != kLength32) {
        length = value;
        return true;
    }
    // The bytes FF FF FF are followed by a 4-byte length.
    return ReadUInt(bytes, pos, 4, length);
}

std::string Utf16ToUtf8(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t unit = static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        // A high unit followed by a low one becomes one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (high && i + 3 < bytes.size()) {
            const char32_t next = static_cast<std::uint8_t>(bytes[i + 2]) | static_cast<std::uint8_t>(bytes[i + 3]) << 8;
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        // An unpaired surrogate becomes U+FFFD, and a trailing odd byte is dropped by the loop
        // bound.
        AppendUtf8(text, high || low ? char32_t{0xFFFD} : unit);
    }
    return text;
}

}  // namespace

bool ReadArchiveString(std::string_view bytes, std::size_t& pos, std::string& text) {
    // Reading through a copy leaves pos unchanged when any read fails.
    std::size_t at = pos;
    std::uint32_t length = 0;
    bool wide = false;
    if (at > bytes.size() || !ReadLength(bytes, at, true, length, wide)) return false;
    // The size is computed in 64 bits so that doubling a 32-bit length cannot overflow before the
    // bounds check.
    const std::uint64_t size = wide ? std::uint64_t{length} * 2 : length;
    if (size > bytes.size() - at) return false;
    const std::string_view content = bytes.substr(at, static_cast<std::size_t>(size));
    text = wide ? Utf16ToUtf8(content) : Cp1252ToUtf8(content);
    pos = at + static_cast<std::size_t>(size);
    return true;
}

CGruppenListe ParseVersion1Groups(std::string_view bytes) {
    CGruppenListe groups;
    for (int slot = 0; slot < CGruppenListe::kSlotCount; ++slot) {
        groups.SetName(slot, "");
        groups.SetColor(slot, CGruppenListe::kWhite);
    }
    std::size_t pos = 0;
    for (int slot = 0; slot < CGruppenListe::kSlotCount; ++slot) {
        std::string name;
        std::uint32_t color = 0;
        // A truncated entry ends the parse, and any bytes after the last slot are ignored.
        if (!ReadArchiveString(bytes, pos, name) || !ReadUInt(bytes, pos, 4, color)) break;
        groups.SetName(slot, name);
        groups.SetColor(slot, color);
    }
    return groups;
}

CGruppenListe DefaultVersion1Groups() {
    CGruppenListe groups = ParseVersion1Groups({});
    for (int slot = 0; slot < static_cast<int>(std::size(kDefaultColors)); ++slot) {
        // Slots 0 to 3 take consecutive text ids, and slot 4 takes the birthdays text.
        const int nameId = slot < 4 ? kFirstDefaultNameId + slot : kBirthdaysNameId;
        groups.SetName(slot, LoadText(nameId));
        groups.SetColor(slot, kDefaultColors[slot]);
    }
    return groups;
}

CGruppenListe LoadVersion1Groups(const std::string& path) {
    std::string bytes;
    const int failure = ReadRegularFile(path, kMaxGroupsFileBytes, bytes);
    if (failure == 0) return ParseVersion1Groups(bytes);
    // ENOENT and ENOTDIR both mean the file is not there, so only other codes are shown.
    if (failure != ENOENT && failure != ENOTDIR) ShowFileError(path, failure);
    return DefaultVersion1Groups();
}

}  // namespace orvalo
