#pragma once
// A picture file as the PDF embeds it.

#include <string>
#include <vector>

#include "core/output/print_types.h"

namespace orvalo {

enum class PdfImageKind {
    Indexed,  // palette indices, one byte per pixel, with an indexed colour space
    Rgb,      // red, green, blue bytes per pixel
    Jpeg,     // the file's own bytes, decoded by the PDF reader
};

struct PdfImageData {
    PdfImageKind kind = PdfImageKind::Rgb;
    int width = 0;
    int height = 0;
    std::string colorSpace = "/DeviceRGB";  // of Rgb and Jpeg images
    std::vector<PrintColor> palette;        // Indexed: 256 entries
    std::string data;
};

// A path that names a JPEG file: its lower-cased form contains ".jpg" or "jpeg".
bool IsJpegPath(const std::string& path);

// Loads the picture: JPEG paths are read by the core, everything else goes to
// the installed image decoder. False when the file cannot be read, is damaged
// or is not a picture, or when no decoder is installed for it.
bool LoadPdfImage(const std::string& path, PdfImageData& image);

}  // namespace orvalo
