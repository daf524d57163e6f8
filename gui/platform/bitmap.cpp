/*
 * Implements the bitmap and the image strip over QImage. A bitmap always keeps its pixels as
 * premultiplied ARGB32 carrying the device pixel ratio, and its logical size is the device size
 * divided by that ratio, rounded. An image strip copies a bitmap as non-premultiplied ARGB32,
 * optionally keys out one colour, and cuts images of equal width from it by index.
 */
#include "gui/platform/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>

#include <cmath>

#include "core/util/atomic_file.h"

namespace orvalo {
namespace {

// Rounds to the nearest device pixel: 16 logical at ratio 1.5 gives 24, and 13 gives 19.5, which
// becomes 20.
int DevicePixels(int logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }

QImage NewImage(int width, int height, double ratio) {
    // Negative sizes are clamped to 0, which gives a null image rather than a failing allocation.
    width = std::max(0, width);
    height = std::max(0, height);
    QImage image(DevicePixels(width, ratio), DevicePixels(height, ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

Bitmap::Bitmap(int width, int height, double devicePixelRatio, Rgb fill)
    : image_(NewImage(width, height, devicePixelRatio)) {
    image_.fill(QColor(fill.r, fill.g, fill.b));
}

Bitmap Bitmap::Transparent(int width, int height, double devicePixelRatio) {
    QImage image = NewImage(width, height, devicePixelRatio);
    image.fill(Qt::transparent);
    return Bitmap(std::move(image));
}

Bitmap::Bitmap(QImage image, std::string name) : image_(std::move(image)), name_(std::move(name)) {
    if (!image_.isNull() && image_.format() != QImage::Format_ARGB32_Premultiplied) {
        // The ratio is read before conversion and set again afterwards, so Width and Height keep
        // reporting the same logical size.
        const double ratio = image_.devicePixelRatio();
        image_ = image_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
    }
}

int Bitmap::Width() const {
    // For example, 32 device pixels at ratio 2 give 16 logical pixels.
    return image_.isNull() ? 0 : static_cast<int>(std::lround(image_.width() / image_.devicePixelRatio()));
}

int Bitmap::Height() const {
    return image_.isNull() ? 0 : static_cast<int>(std::lround(image_.height() / image_.devicePixelRatio()));
}

Rgb Bitmap::PixelAt(int x, int y) const {
    const int dx = DevicePixels(x, DevicePixelRatio());
    const int dy = DevicePixels(y, DevicePixelRatio());
    // The logical pixel maps to its top-left device pixel; a null image or an out-of-range
    // position yields black.
    if (image_.isNull() || !image_.valid(dx, dy)) return Rgb(0, 0, 0);
    const QColor colour = image_.pixelColor(dx, dy);
    return Rgb(colour.red(), colour.green(), colour.blue());
}

int Bitmap::AlphaAt(int x, int y) const {
    const int dx = DevicePixels(x, DevicePixelRatio());
    const int dy = DevicePixels(y, DevicePixelRatio());
    if (image_.isNull() || !image_.valid(dx, dy)) return 0;
    return image_.pixelColor(dx, dy).alpha();
}

bool Bitmap::SavePng(const std::string& path) const {
    if (image_.isNull()) return false;
    // Encoded in memory first: the file is written whole, as every file of the program.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, "PNG")) return false;
    return WriteFileAtomically(path, std::string(png.constData(), static_cast<std::size_t>(png.size())));
}

ImageStrip::ImageStrip(const Bitmap& source, int imageWidth, std::optional<Rgb> transparent) : name_(source.Name()) {
    if (source.IsNull() || imageWidth <= 0) return;
    const double ratio = source.DevicePixelRatio();
    // Non-premultiplied pixels keep their true RGB, so the key comparison below is exact; only
    // fully opaque pixels are keyed out.
    strip_ = source.Image().convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        const QRgb key = qRgb(transparent->r, transparent->g, transparent->b);
        for (int y = 0; y < strip_.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(strip_.scanLine(y));
            for (int x = 0; x < strip_.width(); ++x)
                if (qAlpha(row[x]) == 255 && (row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = 0;
        }
    }
    strip_.setDevicePixelRatio(ratio);
    imageWidth_ = imageWidth;
    imageHeight_ = source.Height();
    // Integer division drops a partial image: a strip 100 wide with images 16 wide holds 6.
    count_ = source.Width() / imageWidth;
}

QImage ImageStrip::ImageAt(int index, bool greyed) const {
    if (index < 0 || index >= count_) return {};
    const double ratio = strip_.devicePixelRatio();
    // With index 3, width 16 and ratio 2, the copy starts at device x 96 and is 32 device pixels
    // wide.
    QImage image = strip_.copy(DevicePixels(index * imageWidth_, ratio), 0, DevicePixels(imageWidth_, ratio),
                               strip_.height());
    if (greyed) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Maps black to 128 and white to 255, so every greyed pixel is light; its alpha is
                // then halved.
                const int grey = 128 + qGray(row[x]) / 2;
                row[x] = qRgba(grey, grey, grey, qAlpha(row[x]) / 2);
            }
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace orvalo
