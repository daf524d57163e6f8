/*
 * Checks ReadJpegInfo, which takes width, height and component count from a baseline frame header,
 * against two small test images. It also covers fill bytes, every truncation, single damaged bytes
 * and files without a frame. A refused input returns false, and the tests never read info after a
 * failure.
 */
#include "core/output/jpeg_info.h"

#include <gtest/gtest.h>

#include "tests/core/output/test_images.h"

namespace orvalo {
namespace {

using testing::ColourJpeg;
using testing::GrayJpeg;

TEST(JpegInfoTest, ReadsSizeAndComponentsFromTheFrameHeader) {
    JpegInfo info;
    ASSERT_TRUE(ReadJpegInfo(ColourJpeg(), info));
    EXPECT_EQ(info.width, 16);
    EXPECT_EQ(info.height, 8);
    EXPECT_EQ(info.components, 3);
    ASSERT_TRUE(ReadJpegInfo(GrayJpeg(), info));
    EXPECT_EQ(info.width, 8);
    EXPECT_EQ(info.components, 1);
}

TEST(JpegInfoTest, SkipsFillBytesBeforeAMarker) {
    std::string bytes(ColourJpeg());
    // Offset 2 is just after the start-of-image marker FF D8.
    bytes.insert(2, "\xFF\xFF");  // fill bytes before the first segment
    JpegInfo info;
    ASSERT_TRUE(ReadJpegInfo(bytes, info));
    EXPECT_EQ(info.width, 16);
}

// Every cut of a valid file, down to nothing, is refused without reading past its end.
TEST(JpegInfoTest, EveryTruncationBeforeTheFrameHeaderEndsIsRefused) {
    const std::string bytes(ColourJpeg());
    // 17 is the length field's value for three components: 2 length bytes, 1 precision, 2 height,
    // 2 width, 1 count and 3 × 3 component bytes.
    const std::size_t frameEnd = bytes.find("\xFF\xC0") + 2 + 17;
    // Lengths 0 to frameEnd − 1 each cut the header short.
    for (std::size_t length = 0; length < frameEnd; ++length) {
        JpegInfo info;
        EXPECT_FALSE(ReadJpegInfo(std::string_view(bytes).substr(0, length), info)) << "length " << length;
    }
}

struct DamageCase {
    const char* name;
    std::size_t offsetFromFrameMarker;  // byte to change, counted from the 0xFF of the frame marker
    unsigned char value;
};

class JpegDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(JpegDamageTest, IsRefused) {
    std::string bytes(ColourJpeg());
    const std::size_t frame = bytes.find("\xFF\xC0");
    // Only one byte changes: offset 6 is height's low byte, so height 8 (00 08) becomes 0, and
    // offset 3 set to 10 gives a length below the 17 that three components need.
    bytes[frame + GetParam().offsetFromFrameMarker] = static_cast<char>(GetParam().value);
    JpegInfo info;
    EXPECT_FALSE(ReadJpegInfo(bytes, info));
}

// Frame header: FF C0, length (2), precision, height (2), width (2), components.
INSTANTIATE_TEST_SUITE_P(Cases, JpegDamageTest,
                         ::testing::Values(DamageCase{"LosslessCoding", 1, 0xC3},
                                           DamageCase{"ArithmeticCoding", 1, 0xC9},
                                           DamageCase{"TwelveBitPrecision", 4, 12},
                                           DamageCase{"HeightZero", 6, 0},
                                           DamageCase{"FourComponents", 9, 4},
                                           DamageCase{"LengthTooShortForComponents", 3, 10},
                                           DamageCase{"LengthBeyondTheFile", 2, 0x7F},
                                           DamageCase{"NoMarkerWhereOneMustBe", 0, 0x00}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(JpegInfoTest, RefusesOtherFilesAndScansBeforeAFrame) {
    JpegInfo info;
    EXPECT_FALSE(ReadJpegInfo("\x89PNG\r\n\x1A\n", info));
    // A start of image followed by a start of scan puts a scan before any frame; the next input
    // has start and end of image and no frame at all.
    EXPECT_FALSE(ReadJpegInfo(std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8), info));
    EXPECT_FALSE(ReadJpegInfo(std::string("\xFF\xD8\xFF\xD9", 4), info));
}

}  // namespace
}  // namespace orvalo
