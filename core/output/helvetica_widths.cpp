/*
 * Measures text for printing in Helvetica or Helvetica-Bold. A UTF-8 text is decoded one character
 * at a time, each character is mapped to its Windows-1252 byte, and that byte's width is looked up
 * in the generated table for the chosen face.
 */
#include "core/output/helvetica_widths.h"

#include "core/util/cp1252.h"

namespace orvalo {

int HelveticaByteWidth(unsigned char byte, bool bold) {
    if (byte < kHelveticaFirstByte) return kHelveticaOtherWidth;
    const auto& table = bold ? kHelveticaBoldWidths : kHelveticaWidths;
    return table[byte - kHelveticaFirstByte];
}

int HelveticaCharWidth(char32_t codePoint, bool bold) {
    const int byte = CodePointToCp1252(codePoint);
    // A negative result from CodePointToCp1252 means Windows-1252 has no byte for the character,
    // so the width of '?' is used instead.
    return HelveticaByteWidth(static_cast<unsigned char>(byte < 0 ? '?' : byte), bold);
}

long long HelveticaTextWidth(std::string_view utf8, bool bold) {
    long long sum = 0;
    for (std::size_t pos = 0; pos < utf8.size();) sum += HelveticaCharWidth(DecodeUtf8(utf8, pos), bold);
    return sum;
}

}  // namespace orvalo
