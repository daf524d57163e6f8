#pragma once
// The size and colour components of a JPEG file, read from its frame header.
// The PDF embeds JPEG files as they are, so nothing more is needed.

#include <string_view>

namespace orvalo {

struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;  // 1 grey, 3 colour
};

// False for anything a PDF reader could not show as it is: not a JPEG, a
// damaged or cut-off header, a size of 0, a precision other than 8 bits, a
// coding other than baseline, extended or progressive Huffman, or a number of
// components other than 1 or 3.
bool ReadJpegInfo(std::string_view bytes, JpegInfo& info);

}  // namespace orvalo
