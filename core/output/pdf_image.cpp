/*
 * Turns a picture file into what a PDF image stream needs. JPEG files keep their compressed bytes,
 * with the size and colour space read from the header; other files are decoded to pixels by the
 * installed decoder. LoadPdfImage resets the result first and picks the path by the file's name.
 */
#include "core/output/pdf_image.h"

#include "core/output/image_decoder.h"
#include "core/output/jpeg_info.h"
#include "core/util/cp1252.h"
#include "core/util/ini_file.h"

namespace orvalo {

namespace {

constexpr std::size_t kPaletteSize = 256;

bool LoadJpeg(const std::string& path, PdfImageData& image) {
    std::string bytes;
    JpegInfo info;
    // Both the whole file and its header must read; the JPEG bytes then become the image data
    // unchanged.
    if (!ReadWholeFile(path, bytes) || !ReadJpegInfo(bytes, info)) return false;
    image.kind = PdfImageKind::Jpeg;
    image.width = info.width;
    image.height = info.height;
    image.colorSpace = info.components == 1 ? "/DeviceGray" : "/DeviceRGB";
    image.data = std::move(bytes);
    return true;
}

bool LoadDecoded(const std::string& path, PdfImageData& image) {
    ImageDecoder* decoder = GetImageDecoder();
    DecodedImage decoded;
    // No installed decoder, a failed decode or an image the validity check rejects all return
    // before any field is set, leaving the image as LoadPdfImage reset it.
    if (decoder == nullptr || !decoder->Decode(path, decoded) || !IsValidDecodedImage(decoded)) return false;
    image.kind = decoded.indexed ? PdfImageKind::Indexed : PdfImageKind::Rgb;
    image.width = decoded.width;
    image.height = decoded.height;
    image.data.assign(decoded.pixels.begin(), decoded.pixels.end());
    if (decoded.indexed) {
        // An 8-bit palette always has 256 entries; unused ones are black.
        image.palette = std::move(decoded.palette);
        image.palette.resize(kPaletteSize, kPrintBlack);
    }
    return true;
}

}  // namespace

bool IsJpegPath(const std::string& path) {
    const std::string lower = Utf8ToLower(path);
    return lower.find(".jpg") != std::string::npos || lower.find("jpeg") != std::string::npos;
}

bool LoadPdfImage(const std::string& path, PdfImageData& image) {
    image = PdfImageData{};
    return IsJpegPath(path) ? LoadJpeg(path, image) : LoadDecoded(path, image);
}

}  // namespace orvalo
