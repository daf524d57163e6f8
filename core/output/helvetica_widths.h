#pragma once
// Character widths of the two standard PDF faces, Helvetica and
// Helvetica-Bold, for the Windows-1252 bytes the PDF's /WinAnsiEncoding
// draws. Printouts are laid out with these widths, so the screen preview, the
// printer and the PDF break their lines at the same places.

#include <array>
#include <cstdint>
#include <string_view>

namespace orvalo {

constexpr int kHelveticaFirstByte = 32;
constexpr std::size_t kHelveticaTableSize = 224;  // bytes 32..255
// Control bytes below 32 have no glyph; they count as half an em.
constexpr int kHelveticaOtherWidth = 500;

// Generated tables (helvetica_widths_table.cpp), thousandths of an em.
extern const std::array<std::uint16_t, kHelveticaTableSize> kHelveticaWidths;
extern const std::array<std::uint16_t, kHelveticaTableSize> kHelveticaBoldWidths;

// Width of one Windows-1252 byte in thousandths of an em.
int HelveticaByteWidth(unsigned char byte, bool bold);

// Width of one character; a character Windows-1252 cannot hold is written
// as "?" and measured as one.
int HelveticaCharWidth(char32_t codePoint, bool bold);

// Sum of the character widths of a UTF-8 text in thousandths of an em.
long long HelveticaTextWidth(std::string_view utf8, bool bold);

}  // namespace orvalo
