#pragma once
// Picture files for the print document and the PDF. The core reads JPEG files
// itself (the PDF embeds them unchanged); every other format is decoded by the
// decoder the program installs, which has the platform's image libraries.
// Without one, such pictures simply fail to load.

#include <cstdint>
#include <string>
#include <vector>

#include "core/output/print_types.h"

namespace orvalo {

struct DecodedImage {
    int width = 0;
    int height = 0;
    // A palette image: one byte per pixel, an index into the palette
    // (at most 256 entries). Otherwise three bytes per pixel, red, green, blue.
    bool indexed = false;
    std::vector<PrintColor> palette;
    // Rows from top to bottom, each left to right, without padding.
    std::vector<std::uint8_t> pixels;
};

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // False when the file cannot be read or holds no picture.
    virtual bool Decode(const std::string& path, DecodedImage& image) = 0;
};

// The installed decoder, or nullptr.
ImageDecoder* GetImageDecoder();
// Installs the process-wide decoder; nullptr removes it. The caller keeps ownership.
void SetImageDecoder(ImageDecoder* decoder);

// True when the decoded picture is consistent: a positive size, the pixel
// bytes its kind needs, and a palette of 1..256 entries for palette images.
bool IsValidDecodedImage(const DecodedImage& image);

}  // namespace orvalo
