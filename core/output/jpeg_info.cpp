/*
 * Reads a JPEG's width, height and component count by walking its marker segments, from the
 * start-of-image marker up to the first start-of-frame marker. Each segment's length is checked
 * against the byte count before anything inside it is read. ReadFrameHeader then checks the frame
 * fields. The walk ends with false at a scan, end or repeated start-of-image marker, at a
 * start-of-frame marker of another coding, or when the bytes run out.
 */
#include "core/output/jpeg_info.h"

#include <cstddef>

namespace orvalo {

namespace {

constexpr unsigned char kMarkerStart = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;

// The cast through unsigned char makes bytes 0x80..0xFF read as 128..255 rather than as negative
// values.
int Byte(std::string_view bytes, std::size_t pos) { return static_cast<unsigned char>(bytes[pos]); }

// High byte first, so the bytes 0x01 0x40 give 320.
int BigEndian16(std::string_view bytes, std::size_t pos) { return Byte(bytes, pos) << 8 | Byte(bytes, pos + 1); }

// Markers that stand alone, without a length: TEM and RST0..RST7.
bool IsStandaloneMarker(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// Baseline, extended sequential and progressive Huffman frames: what PDF
// readers decode.
bool IsSupportedFrame(int marker) { return marker == 0xC0 || marker == 0xC1 || marker == 0xC2; }

// Every other start-of-frame marker (lossless, arithmetic coding, ...).
bool IsOtherFrame(int marker) {
    return marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// pos is the first byte after the segment's two length bytes. A length of 8 covers those two bytes
// plus the six field bytes, and each component adds three more, so a 3-component frame needs a
// length of at least 17.
bool ReadFrameHeader(std::string_view bytes, std::size_t pos, int length, JpegInfo& info) {
    // precision (1), height (2), width (2), component count (1)
    if (length < 8) return false;
    const int precision = Byte(bytes, pos);
    info.height = BigEndian16(bytes, pos + 1);
    info.width = BigEndian16(bytes, pos + 3);
    info.components = Byte(bytes, pos + 5);
    return precision == 8 && info.width > 0 && info.height > 0 &&
           (info.components == 1 || info.components == 3) && length >= 8 + 3 * info.components;
}

}  // namespace

bool ReadJpegInfo(std::string_view bytes, JpegInfo& info) {
    // Cleared first. If a frame header is read but rejected, the fields it filled in stay set even
    // though the result is false.
    info = JpegInfo{};
    // Four bytes at least: the start-of-image marker plus room for the next marker.
    if (bytes.size() < 4 || Byte(bytes, 0) != kMarkerStart || Byte(bytes, 1) != kStartOfImage) return false;
    std::size_t pos = 2;
    while (pos + 1 < bytes.size()) {
        if (Byte(bytes, pos) != kMarkerStart) return false;
        const int marker = Byte(bytes, pos + 1);
        pos += 2;
        // Stepping back one byte makes the second 0xFF the start of the next marker, so a run of
        // fill bytes is skipped one byte per pass.
        if (marker == kMarkerStart) {  // fill byte before a marker
            --pos;
            continue;
        }
        if (IsStandaloneMarker(marker)) continue;
        // A scan, an end of image or another start of image met before any frame header ends the
        // search with false.
        if (marker == kStartOfScan || marker == kEndOfImage || marker == kStartOfImage) return false;
        if (pos + 2 > bytes.size()) return false;
        const int length = BigEndian16(bytes, pos);  // counts its own two bytes
        // The length includes its own two bytes, so pos + length is the segment's end. For
        // example, length 16 at pos 20 spans bytes 20..35, and the next marker is read at 36.
        if (length < 2 || pos + static_cast<std::size_t>(length) > bytes.size()) return false;
        if (IsSupportedFrame(marker)) return ReadFrameHeader(bytes, pos + 2, length, info);
        if (IsOtherFrame(marker)) return false;
        pos += static_cast<std::size_t>(length);
    }
    return false;
}

}  // namespace orvalo
