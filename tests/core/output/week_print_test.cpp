/*
 * Tests the week printout. Entries are copied into a CTerminList, laid out by LayoutWeek for the
 * week starting Monday 14 December 2026, and drawn by PrintWeek into a CPrintDoc. The tests then
 * check the recorded commands against exact rectangles. The fixture holds a scoped data folder and
 * date format 0, gives group 0 a dark blue, and reloads the group list afterwards so that colour
 * does not carry into later tests. FitPrintLine, which cuts a single line to a width, is checked
 * separately against a table of cases.
 */
#include "core/output/week_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/calendar/calendar_test_support.h"
#include "core/calendar/gruppen_liste.h"
#include "core/output/print_measure.h"
#include "core/util/cp1252.h"
#include "support/scoped_globals.h"

namespace orvalo {
namespace {

// Monday of week 51 of 2026. Every expected position in these tests assumes the week starts here.
const CDate kMonday(14, 12, 2026);

// With margins 20/10/10/10 the page is (200, 100, 2000, 2870); a 10-point
// line is 42 high and a digit 19 wide, so rows are 70 high from y 268, the
// hour column is 152 wide, a day column 235 and a page holds 37 rows.
class WeekPrintTest : public ::testing::Test {
protected:
    // Group 0 gets RGB 0,0,160, the colour the entry fills are matched against. The destructor
    // reloads the list so later tests see the stored colours again.
    WeekPrintTest() { CGruppenListe::Get().SetColor(0, PackRgb(0, 0, 160)); }
    ~WeekPrintTest() override { CGruppenListe::Get().Load(); }

    // PrintWeek reads both the list and the layout, so LayoutWeek must run first. Entries are
    // added to the fixture's list and stay in it across calls.
    void Print(const std::vector<CTermin>& entries) {
        for (const CTermin& entry : entries) list.AddCopy(entry);
        LayoutWeek(list, kMonday, layout);
        PrintWeek(document, WeekPrintInput{list, layout}, kWeekPrintMargins);
    }
    // Collects every Text command on the page with exactly this text, so a test can count
    // occurrences as well as read their placement.
    std::vector<CPrintCommand> Texts(int page, const std::string& text) const {
        std::vector<CPrintCommand> found;
        for (const CPrintCommand& command : document.PageCommands(page))
            if (command.kind == PrintCommandKind::Text && command.text == text) found.push_back(command);
        return found;
    }

    testutil::ScopedDataFolder data;
    testutil::ScopedDateFormat format{0};
    CTerminList list;
    WeekLayout layout;
    CPrintDoc document;
};

TEST_F(WeekPrintTest, TitleHeadersAndGrid) {
    Print({});
    EXPECT_EQ(document.PrintPageCount(), 1);
    const auto title = Texts(0, "14.12 - 20.12.2026   (51 KW)");
    ASSERT_EQ(title.size(), 1u);
    // The title runs from 238 to the right edge at 2000, and from the top margin at 100 down to
    // 268, where the rows begin.
    EXPECT_EQ(title[0].rect, (PrintRect{238, 100, 2000, 268}));
    EXPECT_EQ(title[0].size, 16);
    const auto monday = Texts(0, "Mo. 14.");
    ASSERT_EQ(monday.size(), 1u);
    // Monday's column starts at 352, which is 200 plus the 152-wide hour column, and is 235 wide,
    // so it ends at 587. Its header spans 198 to 268, one 70-high row above the grid.
    EXPECT_EQ(monday[0].rect, (PrintRect{352, 198, 587, 268}));
    EXPECT_EQ(monday[0].color, MakeRgb(127, 127, 127));
    EXPECT_EQ(Texts(0, "So. 20.").size(), 1u);
    std::vector<int> rowLines;
    // Horizontal lines, whose top equals their bottom, are the row separators. They are drawn in
    // light grey across the day columns, from 352 to the right edge.
    for (const CPrintCommand& line : document.PageCommands(0))
        if (line.kind == PrintCommandKind::Line && line.rect.top == line.rect.bottom) {
            EXPECT_EQ(line.color, MakeRgb(224, 224, 224));
            EXPECT_EQ(line.rect.left, 352);
            EXPECT_EQ(line.rect.right, 2000);
            rowLines.push_back(line.rect.top);
        }
    ASSERT_FALSE(rowLines.empty());
    EXPECT_EQ(rowLines.front(), 268);
    // The last separator is at 268 + 37*70 = 2858, the bottom of the 37th row, which stays inside
    // the page bottom at 2870.
    EXPECT_EQ(rowLines.back(), 268 + 37 * 70);
}

TEST_F(WeekPrintTest, EntriesInGroupColoursWithTheHourMark) {
    CTermin done = testutil::Timed(kMonday.PlusDays(1), 9, 15, "Zahnarzt");
    done.done = true;
    // The all-day entry takes the first row under Monday. The timed entry is on Tuesday at 9:15.
    Print({testutil::Entry(kTerminAllDay, kMonday, kMonday, 0, "Messe"), done});
    const auto fills = [&](int top) {
        std::vector<PrintRect> found;
        for (const CPrintCommand& command : document.PageCommands(0))
            if (command.kind == PrintCommandKind::Fill && command.color == MakeRgb(0, 0, 160) && command.rect.top == top)
                found.push_back(command.rect);
        return found;
    };
    // The fill is Monday's first cell (352..587, 268..338) inset by 6 at the sides and 7 at top
    // and bottom, giving 358..581 and 275..331.
    EXPECT_EQ(fills(275), std::vector<PrintRect>{(PrintRect{358, 275, 581, 331})});
    // Done appointments print in their group colour too.
    EXPECT_EQ(fills(268 + 2 * 70 + 7), std::vector<PrintRect>{(PrintRect{593, 415, 816, 471})});
    const auto text = Texts(0, "Zahnarzt");
    ASSERT_EQ(text.size(), 1u);
    // The text box is the fill narrowed by one digit width, 19, on each side: 593 + 19 = 612 and
    // 816 - 19 = 797.
    EXPECT_EQ(text[0].rect, (PrintRect{612, 415, 797, 471}));
    EXPECT_EQ(text[0].size, 9);
    EXPECT_EQ(text[0].color, kPrintWhite);
    const auto hour = Texts(0, "9");
    ASSERT_EQ(hour.size(), 1u);
    // The hour label is right-aligned in the hour column. It spans from 14 below the row top at
    // 408 down to the row bottom at 478.
    EXPECT_EQ(hour[0].rect, (PrintRect{200, 408 + 14, 272, 478}));
    EXPECT_TRUE(hour[0].flags & kTextRight);
    EXPECT_EQ(Texts(0, "00").size(), 1u);
}

TEST_F(WeekPrintTest, LongTextIsCutToItsBoxAtACharacter) {
    // The umlauts mean the cut has to respect multibyte characters as well as width.
    const std::string text = "Übergabe der Unterlagen an Frau Müller-Lüdenscheidt";
    Print({testutil::Timed(kMonday, 9, 0, text)});
    const CPrintCommand* printed = nullptr;
    for (const CPrintCommand& command : document.PageCommands(0))
        if (command.kind == PrintCommandKind::Text && command.text.starts_with("Über")) printed = &command;
    ASSERT_NE(printed, nullptr);
    EXPECT_TRUE(printed->text.ends_with("...")) << printed->text;
    EXPECT_LE(PrintTextWidth(printed->text, 9, false), printed->rect.Width());
    // The cut text is converted to CP1252 and must contain no '?', which shows the cut split no
    // UTF-8 sequence.
    EXPECT_EQ(Utf8ToCp1252(printed->text).find('?'), std::string::npos);
}

// A week with more rows than a page holds goes on over further pages, each
// with its title and headers, and the first entry of each page marks its hour.
TEST_F(WeekPrintTest, RowsBeyondThePageContinueOnTheNext) {
    std::vector<CTermin> entries;
    // Eighty entries in one Wednesday hour need 80 rows, spread 37 + 37 + 6 over three pages.
    for (int i = 0; i < 80; ++i) entries.push_back(testutil::Timed(kMonday.PlusDays(2), 9, 0, "T" + std::to_string(i)));
    Print(entries);
    ASSERT_EQ(WeekPrintRowsPerPage(kWeekPrintMargins), 37);
    ASSERT_EQ(document.PrintPageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Texts(page, "14.12 - 20.12.2026   (51 KW)").size(), 1u);
        EXPECT_EQ(Texts(page, "Mi. 16.").size(), 1u);
        EXPECT_EQ(Texts(page, "9").size(), 1u);
    }
    for (int i = 0; i < 80; ++i) {
        // Entry i goes on page i/37, in row i%37, with top 268 + row*70 + 7. For example, T40
        // lands on page 1 at 268 + 3*70 + 7 = 485.
        const int page = i / 37;
        const auto placed = Texts(page, "T" + std::to_string(i));
        ASSERT_EQ(placed.size(), 1u) << i;
        EXPECT_EQ(placed[0].rect.top, 268 + (i % 37) * 70 + 7) << i;
    }
}

// One case: the input text, the available width in print units, and the expected fitted result.
struct FitRow {
    const char* name;
    std::string text;
    int width;
    std::string expected;
};

class FitPrintLineTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(FitPrintLineTest, CutsOnlyWhatDoesNotFit) {
    const std::string fitted = FitPrintLine(GetParam().text, GetParam().width, 9, false);
    EXPECT_EQ(fitted, GetParam().expected);
    // Width is checked only for a real cut. An unchanged text fits by the case's design, and a
    // bare ellipsis may itself be wider than the width, as in the 5-wide case.
    if (fitted != GetParam().text && fitted != "...") EXPECT_LE(PrintTextWidth(fitted, 9, false), GetParam().width);
}

// UmlautKeptWhole sets the width to exactly that of Ä..., so the cut keeps the whole two-byte Ä
// and nothing more.
INSTANTIATE_TEST_SUITE_P(Cases, FitPrintLineTest,
                         ::testing::Values(FitRow{"Fits", "Sport", 200, "Sport"},
                                           FitRow{"Cut", "Sportverein", 100, "Spor..."},
                                           FitRow{"UmlautKeptWhole", "Ärger", PrintTextWidth("Ä...", 9, false), "Ä..."},
                                           FitRow{"NothingFits", "Sport", 5, "..."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvalo
