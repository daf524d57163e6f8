/*
 * Converts text between Windows-1252 bytes and UTF-8 and folds case within that character set.
 * DecodeUtf8 and AppendUtf8 are the shared steps: the conversion, lowercasing and prefix functions
 * walk their input by letting DecodeUtf8 advance a position. A character with no Windows-1252 byte
 * becomes '?' when converted, but passes through unchanged when lowercased.
 */
#include "core/util/cp1252.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvalo {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the range equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
    // The table is indexed by byte minus 0x80, so byte 0x85 takes entry 5.
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

int CodePointToCp1252(char32_t codePoint) {
    // Code points 0x80..0x9F are found only through the table, by a linear search over its 32
    // entries; anything unmatched gives -1.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
    return -1;
}

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t cp = 0;
    // Each invalid case advances by just one byte and returns U+FFFD, so a loop over the text
    // always moves forward.
    if (lead < 0x80) { ++pos; return lead; }
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else { ++pos; return 0xFFFD; }
    // All continuation bytes must lie inside the text: a two-byte lead at the last index fails
    // this test.
    if (pos + extra >= text.size()) { ++pos; return 0xFFFD; }
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) { ++pos; return 0xFFFD; }
        cp = (cp << 6) | (next & 0x3F);
    }
    const char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), surrogates and
    // anything above 0x10FFFF.
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++pos; return 0xFFFD; }
    pos += extra + 1;
    return cp;
}

// The byte length follows the range: 0x20AC is below 0x10000, so it becomes the three bytes E2 82
// AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    // Plain ASCII, the common case, is the same in both encodings.
    const auto firstHigh = std::find_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    std::string out(bytes.begin(), firstHigh);
    if (firstHigh == bytes.end()) return out;
    // Only bytes from the first high one on can grow, so one eighth extra is reserved on top of
    // the input size.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (auto c = firstHigh; c != bytes.end(); ++c) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(*c)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const int byte = CodePointToCp1252(DecodeUtf8(utf8, pos));
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return out;
}

unsigned char Cp1252ToLower(unsigned char b) {
    if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
    // Latin-1 capitals 0xC0..0xDE lie 32 below their small forms; 0xD7 is skipped because it is
    // the multiplication sign.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
    // These capitals lie 16 below their small forms, e.g. 0x8A becomes 0x9A.
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<unsigned char>(b + 16);  // Š Œ Ž
    if (b == 0x9F) return 0xFF;                                                          // Ÿ
    return b;
}

unsigned char Cp1252ToUpper(unsigned char b) {
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 32);
    if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<unsigned char>(b - 16);
    if (b == 0xFF) return 0x9F;
    return b;
}

std::string Utf8ToLower(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const char32_t cp = DecodeUtf8(utf8, pos);
        const int byte = CodePointToCp1252(cp);
        // A character without a Windows-1252 byte, including a malformed byte decoded as U+FFFD,
        // is copied through as the original bytes.
        if (byte < 0) {
            out.append(utf8.substr(start, pos - start));
        } else {
            AppendUtf8(out, Cp1252ToCodePoint(Cp1252ToLower(static_cast<unsigned char>(byte))));
        }
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return Utf8ToLower(a) == Utf8ToLower(b);
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    // Compares byte by byte with ASCII folding only, so strings of different lengths never match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t end = 0;
    // Counts code points, with each malformed byte counting as one; a shorter text is returned
    // whole.
    for (std::size_t taken = 0; taken < count && end < utf8.size(); ++taken) DecodeUtf8(utf8, end);
    return std::string(utf8.substr(0, end));
}

}  // namespace orvalo
