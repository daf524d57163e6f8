#pragma once
// Reads the picture files of the print document (PNG, BMP, GIF ... everything
// the platform's image libraries know) for the core, which reads only JPEG
// itself. The program installs one at start.

#include "core/output/image_decoder.h"

namespace orvalo {

class QtImageDecoder : public ImageDecoder {
public:
    // Palette pictures stay palette pictures; others become RGB, transparent
    // parts on white.
    bool Decode(const std::string& path, DecodedImage& image) override;
};

// Installs the program's one decoder (idempotent).
void InstallQtImageDecoder();

}  // namespace orvalo
