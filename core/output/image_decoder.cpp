/*
 * Holds one process-wide image decoder pointer, which the two accessors set and read. Also checks
 * that a decoded picture's size, pixel buffer length and palette agree with one another.
 */
#include "core/output/image_decoder.h"

#include <limits>

namespace orvalo {

namespace {
ImageDecoder* installedDecoder = nullptr;
}

ImageDecoder* GetImageDecoder() { return installedDecoder; }

void SetImageDecoder(ImageDecoder* decoder) { installedDecoder = decoder; }

bool IsValidDecodedImage(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    const auto pixelCount = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height);
    const std::uint64_t bytesPerPixel = image.indexed ? 1 : 3;
    // Guards the multiplication below against overflow: at three bytes per pixel, the product
    // could wrap only if the pixel count were above a third of the 64-bit maximum.
    if (pixelCount > std::numeric_limits<std::uint64_t>::max() / bytesPerPixel) return false;
    if (image.pixels.size() != pixelCount * bytesPerPixel) return false;
    if (image.indexed) return !image.palette.empty() && image.palette.size() <= 256;
    return true;
}

}  // namespace orvalo
