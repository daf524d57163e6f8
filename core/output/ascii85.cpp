/*
 * Encodes bytes in base 85. Each four-byte group is read big-endian as a 32-bit number and written
 * as five digits starting at '!', most significant first. A zero group is shortened to 'z', and a
 * short last group is zero-padded.
 */
#include "core/output/ascii85.h"

#include <cstdint>

namespace orvalo {

namespace {

void AppendGroup(std::string& out, std::uint32_t group, std::size_t characters) {
    char digits[5];
    for (int i = 4; i >= 0; --i) {
        digits[i] = static_cast<char>('!' + group % 85);
        group /= 85;
    }
    out.append(digits, characters);
}

}  // namespace

std::string EncodeAscii85(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 4 * 5 + 7);
    std::size_t pos = 0;
    for (; pos + 4 <= bytes.size(); pos += 4) {
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) group = group << 8 | static_cast<unsigned char>(bytes[pos + i]);
        if (group == 0) out += 'z';
        else AppendGroup(out, group, 5);
    }
    const std::size_t rest = bytes.size() - pos;
    if (rest > 0) {
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            group = group << 8 | (i < rest ? static_cast<unsigned char>(bytes[pos + i]) : 0u);
        }
        // The padded group is cut to one character more than its bytes: for example, 3 remaining
        // bytes give 4 characters.
        AppendGroup(out, group, rest + 1);
    }
    out += "~>";
    return out;
}

}  // namespace orvalo
