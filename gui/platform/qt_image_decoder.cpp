/*
 * Decodes picture files with QImage into DecodedImage for the core. 8-bit palette images without
 * an alpha channel keep their palette and one index byte per pixel; every other image is painted
 * onto white and stored as three RGB bytes per pixel. Both paths finish with IsValidDecodedImage,
 * and InstallQtImageDecoder registers one static instance.
 */
#include "gui/platform/qt_image_decoder.h"

#include <QImage>
#include <QPainter>
#include <QString>

namespace orvalo {
namespace {

bool DecodeIndexed(const QImage& source, DecodedImage& image) {
    const QList<QRgb> table = source.colorTable();
    // An empty table or one with more than 256 entries returns false before anything is written,
    // and the caller falls back to RGB.
    if (table.isEmpty() || table.size() > 256) return false;
    for (const QRgb entry : table) image.palette.push_back(MakeRgb(qRed(entry), qGreen(entry), qBlue(entry)));
    image.indexed = true;
    image.pixels.reserve(static_cast<std::size_t>(source.width()) * static_cast<std::size_t>(source.height()));
    // Copied row by row because QImage scan lines are padded to 4-byte boundaries; only width
    // bytes of each are taken.
    for (int y = 0; y < source.height(); ++y) {
        const uchar* row = source.constScanLine(y);
        image.pixels.insert(image.pixels.end(), row, row + source.width());
    }
    return true;
}

void DecodeRgb(const QImage& source, DecodedImage& image) {
    // RGB888 has no alpha: filling with white and painting the source over it blends transparent
    // parts onto white.
    QImage flat(source.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, source);
    }
    image.indexed = false;
    image.pixels.reserve(static_cast<std::size_t>(flat.width()) * static_cast<std::size_t>(flat.height()) * 3);
    for (int y = 0; y < flat.height(); ++y) {
        const uchar* row = flat.constScanLine(y);
        // A width of 5 copies 15 bytes from a 16-byte scan line.
        image.pixels.insert(image.pixels.end(), row, row + 3 * flat.width());
    }
}

}  // namespace

bool QtImageDecoder::Decode(const std::string& path, DecodedImage& image) {
    QImage source(QString::fromStdString(path));
    if (source.isNull()) return false;
    // Reset so nothing from an earlier decode stays in the result.
    image = DecodedImage{};
    image.width = source.width();
    image.height = source.height();
    // When DecodeIndexed refuses the table, decoding falls through to the RGB path.
    if (source.format() == QImage::Format_Indexed8 && !source.hasAlphaChannel() && DecodeIndexed(source, image))
        return IsValidDecodedImage(image);
    image.palette.clear();
    image.pixels.clear();
    DecodeRgb(source, image);
    return IsValidDecodedImage(image);
}

void InstallQtImageDecoder() {
    // A static instance, so the pointer handed over stays valid for the whole run; repeated calls
    // register the same decoder.
    static QtImageDecoder decoder;
    SetImageDecoder(&decoder);
}

}  // namespace orvalo
