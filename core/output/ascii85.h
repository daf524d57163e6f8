#pragma once
// ASCII base-85 encoding as PDF's /ASCII85Decode filter reads it.

#include <string>
#include <string_view>

namespace orvalo {

// Each group of four bytes becomes five characters "!".."u" (a group of four
// zero bytes becomes "z"); a last group of r < 4 bytes is padded with zeros
// and written as its first r + 1 characters; the text ends with "~>".
std::string EncodeAscii85(std::string_view bytes);

}  // namespace orvalo
