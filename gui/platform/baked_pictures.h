#pragma once
// The pictures drawn from their SVG sources at build time (bake_pictures),
// compiled in as compressed premultiplied ARGB32 pixels: reading them needs
// neither an SVG renderer nor an image format plugin.

#include <span>
#include <string_view>

namespace orvalo {

struct BakedPicture {
    const char* path;  // below resources/images, "commands/07-new-appointment.svg"
    int ratio;
    int pixelWidth;
    int pixelHeight;
    const char* data;  // qCompress'ed rows of pixelWidth * 4 bytes
    int size;
};

// Every baked picture, ordered by path, then ratio.
std::span<const BakedPicture> BakedPictures();

}  // namespace orvalo
