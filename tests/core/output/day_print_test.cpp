/*
 * Lays out and prints one day with a timed and a done all-day entry, then checks where the print
 * commands go, their colours and sizes, the PDF clipping of an overlong text and the page without
 * margins. The fixture resets the holidays, gives group 0 a blue, lays out the day and prints it
 * with 8 to 20 as the unshaded hours; each fixture test only reads document.
 */
#include "core/output/day_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

const CDate kDay(14, 12, 2026);

class DayPrintTest : public ::testing::Test {
protected:
    // The timed entry's fill takes group 0's colour (0, 0, 160), which the box test matches.
    DayPrintTest() {
        CFeiertage::Reset();
        groups.SetColor(0, PackRgb(0, 0, 160));
        CTermin timed = testutil::Timed(kDay, 9, 0, "Zahnarzt");
        list.AddCopy(timed);
        CTermin allDay = testutil::Entry(kTerminAllDay, kDay, kDay, 0, "Messe");
        allDay.done = true;
        list.AddCopy(allDay);
        LayoutDay(list, kDay, groups, layout);
        PrintDay(document, DayPrintInput{list, layout, kDay, 8, 20}, kDayPrintMargins);
    }
    // Resetting again keeps holidays loaded for this day out of the next test.
    ~DayPrintTest() override { CFeiertage::Reset(); }

    // Every command of the given kind and exact colour, in print order.
    std::vector<CPrintCommand> Find(PrintCommandKind kind, PrintColor color) const {
        std::vector<CPrintCommand> found;
        std::copy_if(document.Commands().begin(), document.Commands().end(), std::back_inserter(found),
                     [&](const CPrintCommand& c) { return c.kind == kind && c.color == color; });
        return found;
    }

    testutil::ScopedDataFolder data;
    testutil::ScopedDateFormat format{0};
    CGruppenListe groups;
    CTerminList list;
    DayLayout layout;
    CPrintDoc document;
};

// With margins 20/10/10/10 the page is (200, 100, 2000, 2870); a 10-point
// line is 42 high and a digit 19 wide, so a half-hour row is 52 high and the
// hours start at 330.
TEST_F(DayPrintTest, TitleAndStripSitAboveTheHours) {
    const auto& first = document.Commands().front();
    EXPECT_EQ(first.kind, PrintCommandKind::Text);
    EXPECT_EQ(first.text, kDay.FormatLong());
    // Left 257 is 57 right of the page's left edge 200, the same offset the title has on a sheet
    // without margins.
    EXPECT_EQ(first.rect, (PrintRect{257, 100, 2000, 226}));
    EXPECT_EQ(first.size, 16);
    EXPECT_EQ(first.color, kPrintBlack);
    const auto strip = Find(PrintCommandKind::Fill, MakeRgb(207, 235, 255));
    ASSERT_EQ(strip.size(), 1u);
    // The strip is 104 high, two half-hour rows of 52, from the title's bottom down to the first
    // hour.
    EXPECT_EQ(strip[0].rect, (PrintRect{200, 226, 2000, 330}));
    const auto frames = Find(PrintCommandKind::Frame, MakeRgb(204, 204, 204));
    ASSERT_EQ(frames.size(), 1u);
    // The frame runs from the strip's top to 330 + 24 × 104 = 2826, the end of the last hour.
    EXPECT_EQ(frames[0].rect, (PrintRect{200, 226, 2000, 2826}));
}

TEST_F(DayPrintTest, AllHoursWithTheNightShaded) {
    std::vector<int> shadedTops;
    for (const CPrintCommand& fill : Find(PrintCommandKind::Fill, MakeRgb(245, 245, 245))) shadedTops.push_back(fill.rect.top);
    std::vector<int> expected;
    // Hours outside 8 to 20 are shaded; each fill starts one below its hour line, e.g. hour 21 at
    // 330 + 21 × 104 + 1 = 2515.
    for (int hour : {0, 1, 2, 3, 4, 5, 6, 7, 21, 22, 23}) expected.push_back(330 + 104 * hour + 1);
    EXPECT_EQ(shadedTops, expected);
    int hourLabels = 0;
    for (const CPrintCommand& command : document.Commands())
        if (command.kind == PrintCommandKind::Text && command.size == 12) ++hourLabels;
    EXPECT_EQ(hourLabels, 24);
}

TEST_F(DayPrintTest, ItemsAreSquareBoxesInTheirColours) {
    const auto timed = Find(PrintCommandKind::Fill, MakeRgb(0, 0, 160));
    ASSERT_EQ(timed.size(), 1u);
    // 9:00 begins at 330 + 9 × 104 = 1266, and the box lies inside that hour, which ends at 1370.
    EXPECT_EQ(timed[0].rect, (PrintRect{361, 1276, 1991, 1360}));
    const auto outline = Find(PrintCommandKind::Frame, MakeRgb(0, 0, 128));
    ASSERT_EQ(outline.size(), 1u);
    // The outline is a darker blue than the fill and has exactly the fill's rect.
    EXPECT_EQ(outline[0].rect, timed[0].rect);
    // The done all-day entry: grey, in the strip's two rows.
    const auto done = Find(PrintCommandKind::Fill, MakeRgb(224, 224, 224));
    ASSERT_EQ(done.size(), 1u);
    // The done entry sits within the strip's 226 to 330.
    EXPECT_EQ(done[0].rect, (PrintRect{361, 233, 1991, 323}));
    const auto text = std::find_if(document.Commands().begin(), document.Commands().end(),
                                   [](const CPrintCommand& c) { return c.text == "Zahnarzt"; });
    ASSERT_NE(text, document.Commands().end());
    EXPECT_EQ(text->size, 9);
    EXPECT_EQ(text->color, kPrintWhite);
    EXPECT_TRUE(text->flags & kTextWordBreak);
}

// A text longer than its box stops at the box in the PDF, as it does on
// screen: the lines that start below the box are left out and the rest is
// clipped to the box, so nothing runs over the following hour lines.
TEST(DayPrintClipTest, LongTextStaysInItsBoxInThePdf) {
    testutil::ScopedDataFolder data;
    CTerminList list;
    std::string text = "Anfang";
    for (int i = 0; i < 60; ++i) text += " Wort";
    text += " ENDE";
    list.AddCopy(testutil::Timed(kDay, 9, 0, text));
    DayLayout layout;
    CGruppenListe groups;
    LayoutDay(list, kDay, groups, layout);
    CPrintDoc document;
    PrintDay(document, DayPrintInput{list, layout, kDay, 8, 20}, kDayPrintMargins);
    ASSERT_TRUE(document.BuildPdfOutput());
    ASSERT_EQ(document.PdfWriter().Pages().size(), 1u);
    const std::string& page = document.PdfWriter().Pages()[0];
    EXPECT_NE(page.find("(Anfang Wort"), std::string::npos);
    EXPECT_EQ(page.find("ENDE"), std::string::npos);

    // In PDF a clip is written with the operators re, W and n; the line holding them starts with
    // the box's left, bottom, width and height, with y counted upward.
    const std::size_t clip = page.find(" re\r\nW\r\nn\r\n");
    ASSERT_NE(clip, std::string::npos);
    const std::size_t lineStart = page.rfind("\n", clip) + 1;
    int left = 0, bottom = 0, width = 0, height = 0;
    ASSERT_EQ(std::sscanf(page.c_str() + lineStart, "%d %d %d %d", &left, &bottom, &width, &height), 4);
    // Q restores the graphics state, so the text positions between the clip and it are the clipped
    // ones.
    const std::size_t end = page.find("Q\r\n", clip);
    ASSERT_NE(end, std::string::npos);
    int lines = 0;
    for (std::size_t at = page.find(" Td\r\n", clip); at < end; at = page.find(" Td\r\n", at + 1)) {
        const std::size_t from = page.rfind("\n", at) + 1;
        int x = 0, baseline = 0;
        ASSERT_EQ(std::sscanf(page.c_str() + from, "%d %d", &x, &baseline), 2);
        // Adding 9, the text's point size, to a baseline gives the top of that line; every line
        // must start inside the box.
        EXPECT_GT(baseline + 9, bottom) << "a line starts below the box";
        EXPECT_LE(baseline + 9, bottom + height);
        ++lines;
    }
    EXPECT_GE(lines, 1);
    // Some of the 62 words are shown but not all, so the count lies between one and five.
    EXPECT_LT(lines, 6);
}

TEST(DayPrintMarginsTest, NoMarginsUseTheWholeSheet) {
    testutil::ScopedDataFolder data;
    CTerminList list;
    DayLayout layout;
    CPrintDoc document;
    PrintDay(document, DayPrintInput{list, layout, kDay, 8, 20}, PrintMargins{});
    // With no margins the title starts 57 from the sheet's edge and reaches its right edge at
    // 2100.
    EXPECT_EQ(document.Commands().front().rect, (PrintRect{57, 0, 2100, 126}));
}

}  // namespace
}  // namespace orvalo
