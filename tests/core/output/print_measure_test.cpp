#include "core/output/print_measure.h"

#include <gtest/gtest.h>

#include "core/output/helvetica_widths.h"

namespace orvalo {
namespace {

TEST(HelveticaWidthsTest, GivesTheWinAnsiWidthsOfBothFaces) {
    EXPECT_EQ(HelveticaTextWidth("Abq", false), 667 + 556 + 556);
    EXPECT_EQ(HelveticaTextWidth("Abq", true), 722 + 611 + 611);
    // Umlauts, sharp s and the euro sign have their own widths.
    EXPECT_EQ(HelveticaTextWidth("äöüß€", false), 556 * 4 + 611);
    EXPECT_EQ(HelveticaCharWidth(U'Ä', true), 722);
    // The fonts use /WinAnsiEncoding: byte 39 is the straight quote, 96 the grave accent.
    EXPECT_EQ(HelveticaByteWidth('\'', false), 191);
    EXPECT_EQ(HelveticaByteWidth('`', false), 333);
    // Control bytes count half an em; a character outside Windows-1252 is written as "?".
    EXPECT_EQ(HelveticaByteWidth('\t', false), 500);
    EXPECT_EQ(HelveticaCharWidth(U'Ω', false), HelveticaByteWidth('?', false));
}

TEST(PrintMeasureTest, WidthsAndLineHeightInTenthsOfAMillimetre) {
    EXPECT_EQ(PrintTextWidth("Abq", 10, false), 62);       // 1779 x 10 x 35.28 / 10000 = 62.76
    EXPECT_EQ(PrintTextWidthWide("Abq", 10, false), 62);   // 62.97
    EXPECT_EQ(PrintTextWidthWide("Abqq", 10, false), 82);  // 2335 x 10 x 35.4 / 10000 = 82.66
    EXPECT_EQ(PrintTextWidth("Abq", 10, true), 68);        // 1944: bold is wider
    EXPECT_EQ(PrintLineHeight(10), 42);                    // (10 + 2) x 3.5278
    EXPECT_EQ(PrintLineHeight(8), 31);                     // (8 + 1) x 3.5278, integer division inside
}

TEST(PrintMeasureTest, TheDigitZeroAtTenPointsMeasures42By19) {
    PrintRect rect{100, 200, 0, 0};
    EXPECT_EQ(MeasurePrintText("0", rect, 10, false), 42);
    EXPECT_EQ(rect.right, 119);  // 556 / 1000 x 10 x 3.5278 = 19.6
}

TEST(PrintMeasureTest, MeasuresEveryLineAndTheWidestOne) {
    PrintRect rect{0, 0, 0, 0};
    EXPECT_EQ(MeasurePrintText("0\r\nAbq\n", rect, 10, false), 3 * 42);
    EXPECT_EQ(rect.right, 62);  // 1779 / 1000 x 10 x 3.5278 = 62.76; the CR adds nothing
}

struct SplitCase {
    const char* name;
    const char* text;
    int width;  // thousandths of an em
    bool wrap;
    std::vector<std::string> lines;
};

class SplitPrintLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPrintLinesTest, BreaksAsTheLayoutsExpect) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitPrintLines(c.text, c.width, c.wrap, false), c.lines);
}

// "Abq " is 2057 wide, a blank 278; the room is the width less two blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPrintLinesTest,
    ::testing::Values(
        SplitCase{"FitsOnOneLine", "Abq Abq", 5000, true, {"Abq Abq"}},
        // Room 4114 - 556 = 3558 < 2057 + 1779: the second word starts a new line.
        SplitCase{"WrapsAtABlank", "Abq Abq", 4114, true, {"Abq ", "Abq"}},
        SplitCase{"NoWrapKeepsOneLine", "Abq Abq Abq", 1000, false, {"Abq Abq Abq"}},
        SplitCase{"BreaksAfterAHyphen", "Mo-Fr", 1500, true, {"Mo-", "Fr"}},
        SplitCase{"BreaksAfterACommaAndPlus", "a,b+c", 600, true, {"a,", "b+", "c"}},
        SplitCase{"LineFeedEndsTheLine", "Abq\nx", 5000, true, {"Abq", "x"}},
        SplitCase{"LineFeedSplitsEvenWithoutWrap", "Abq Abq\n", 3000, false, {"Abq ", "Abq"}},
        SplitCase{"EmptyLinesStay", "a\n\nb", 5000, true, {"a", "", "b"}},
        SplitCase{"CarriageReturnsAreSkipped", "a\r\nb\r", 5000, true, {"a", "b"}},
        SplitCase{"AWordWiderThanTheBoxStaysWhole", "Donaudampfschiff", 1000, true, {"Donaudampfschiff"}},
        SplitCase{"UmlautsSurvive", "Grüße aus Köln", 4000, true, {"Grüße ", "aus ", "Köln"}},
        SplitCase{"EmptyTextHasNoLines", "", 5000, true, {}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orvalo
