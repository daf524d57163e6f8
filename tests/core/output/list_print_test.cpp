// Tables printed from their cell texts: fitting the columns, the head of
// every page, row kinds and typed text as typed.

#include "core/output/list_print.h"

#include <gtest/gtest.h>

#include "core/output/print_measure.h"

#include <algorithm>

#include <string>
#include <vector>

namespace orvalo {
namespace {

// Keeps only the text commands of one page, in the order the document holds them, so an index into
// the result is the drawing order that the page-head test checks.
std::vector<const CPrintCommand*> TextsOf(const CPrintDoc& document, int page) {
    std::vector<const CPrintCommand*> texts;
    for (const CPrintCommand& command : document.PageCommands(page))
        if (command.kind == PrintCommandKind::Text) texts.push_back(&command);
    return texts;
}

// Returns the first text on the page that equals the whole string, or nullptr when none does, so a
// text that appears twice is only found once.
const CPrintCommand* FindText(const CPrintDoc& document, int page, const std::string& text) {
    for (const CPrintCommand* command : TextsOf(document, page))
        if (command->text == text) return command;
    return nullptr;
}

// Two titled columns and rows numbered from 0, so a table of n rows ends with "Eintrag n-1"; the 0
// of each column is passed as it stands.
ListPrintTable Table(int rows) {
    ListPrintTable table;
    table.columns = {{"Datum", 0}, {"Notiz", 0}};
    for (int row = 0; row < rows; ++row) table.rows.push_back({"01.06.2008", "Eintrag " + std::to_string(row)});
    return table;
}

TEST(ListPrint, EmptyTableAddsNothing) {
    CPrintDoc document;
    // With no rows PrintList returns false and leaves the document without a single command, not
    // even a title.
    EXPECT_FALSE(PrintList(document, Table(0), "Juni 2008", {10, 10, 10, 10}));
    EXPECT_TRUE(document.Commands().empty());
}

TEST(ListPrint, EveryPageStartsWithTitlePageNumberAndColumnTitles) {
    CPrintDoc document;
    // 120 rows do not fit one page, as the next assertion checks, so the page head is also tested
    // on pages after a break.
    ASSERT_TRUE(PrintList(document, Table(120), "Juni 2008", {10, 10, 10, 10}));
    const int pages = document.PrintPageCount();
    ASSERT_GE(pages, 2);
    for (int page = 0; page < pages; ++page) {
        const auto texts = TextsOf(document, page);
        ASSERT_GE(texts.size(), 4u);
        EXPECT_EQ(texts[0]->text, "Juni 2008");
        EXPECT_TRUE(texts[0]->bold);
        EXPECT_EQ(texts[0]->size, 14);
        // Page numbers count from 1 while the loop counts from 0, and the total is the document's
        // own page count.
        EXPECT_EQ(texts[1]->text, "Seite " + std::to_string(page + 1) + " von " + std::to_string(pages));
        EXPECT_EQ(texts[2]->text, "Datum");
        EXPECT_EQ(texts[3]->text, "Notiz");
        // Nothing runs below the page's bottom margin.
        for (const CPrintCommand* text : texts) EXPECT_LE(text->rect.bottom, 2970 - 100) << text->text;
    }
    // The last row must land on the last page, so no row is lost at a page break.
    EXPECT_NE(FindText(document, pages - 1, "Eintrag 119"), nullptr);
}

// The distance between the tops of the first two rows.
int RowPitch(const CPrintDoc& document) {
    const CPrintCommand* first = FindText(document, 0, "Eintrag 0");
    const CPrintCommand* second = FindText(document, 0, "Eintrag 1");
    // Gives -1 when either row is missing from page 0, a value no expected pitch matches.
    return first != nullptr && second != nullptr ? second->rect.top - first->rect.top : -1;
}

// Short rows at 12 points: a normal row is 73 high, a compact one 61. With
// top and bottom margins of 15 mm a page holds 32 normal rows, so 100 rows
// would need 4 pages; compact rows, stretched to 64, fit 37 a page into 3.
TEST(ListPrint, CompactRowsOnlyWhereTheySaveAPage) {
    // 73 = 49 * 3 / 2 in integer arithmetic, so PrintLineHeight(12) is 49, and a compact row, 49 *
    // 5 / 4, comes to 61.
    const int normal = PrintLineHeight(12) * 3 / 2;
    ASSERT_EQ(normal, 73);
    const struct {
        int rows;
        PrintMargins margins;
        int pitch;
        int pages;
    } cases[] = {
        {2, {10, 10, 10, 10}, 73, 1},
        {100, {10, 10, 10, 10}, 73, 3},   // compact rows would need 3 pages too
        {100, {10, 15, 10, 15}, 64, 3},
        {70, {10, 10, 10, 10}, 64, 2},    // 34 normal rows a page: 3 pages
    };
    // Each case lays out a fresh document, and the pitch is read from the first two rows of page
    // 0, which shows the row kind the whole list got.
    for (const auto& c : cases) {
        CPrintDoc document;
        ASSERT_TRUE(PrintList(document, Table(c.rows), "Juni 2008", c.margins));
        EXPECT_EQ(RowPitch(document), c.pitch) << c.rows;
        EXPECT_EQ(document.PrintPageCount(), c.pages) << c.rows;
    }
}

// Whatever the number of rows: never higher than a normal row, never lower
// than a compact one, and the page numbers count the pages laid out.
TEST(ListPrint, RowHeightsAndPageNumbersHoldForAnyLength) {
    const int normal = PrintLineHeight(12) * 3 / 2;
    // Same integer arithmetic as above, so the bounds are 73 and 61.
    const int compact = PrintLineHeight(12) * 5 / 4;
    // Steps of 3 from 2 to 158 rows cross many page boundaries, here with top and bottom margins
    // of 12.
    for (int rows = 2; rows <= 160; rows += 3) {
        CPrintDoc document;
        ASSERT_TRUE(PrintList(document, Table(rows), "Juni 2008", {10, 12, 10, 12}));
        const int pitch = RowPitch(document);
        EXPECT_LE(pitch, normal) << rows;
        EXPECT_GE(pitch, compact) << rows;
        const int pages = document.PrintPageCount();
        const std::string last = "Seite " + std::to_string(pages) + " von " + std::to_string(pages);
        // The last page must read "Seite n von n", so the printed total matches the pages actually
        // laid out.
        EXPECT_NE(FindText(document, pages - 1, last), nullptr) << rows;
        EXPECT_NE(FindText(document, pages - 1, "Eintrag " + std::to_string(rows - 1)), nullptr) << rows;
    }
}

TEST(ListPrint, WideTablesShrinkToThePage) {
    ListPrintTable table;
    // Forty columns of a long text cannot fit across the page at the normal size.
    for (int column = 0; column < 40; ++column) table.columns.push_back({"Spalte " + std::to_string(column), 0});
    table.rows.push_back(std::vector<std::string>(40, "eine recht lange Zelle"));
    CPrintDoc document;
    ASSERT_TRUE(PrintList(document, table, "breit", {10, 10, 10, 10}));
    int right = 0;
    int cells = 0;
    for (const CPrintCommand* text : TextsOf(document, 0)) {
        if (text->text == "eine recht lange Zelle") {
            // Each cell is set at 6 points instead of being cut off or moved to another page.
            EXPECT_EQ(text->size, 6);
            right = std::max(right, text->rect.right);
            ++cells;
        }
    }
    EXPECT_EQ(cells, 40);  // every column is there, none cut off
    EXPECT_NE(FindText(document, 0, "Spalte 39"), nullptr);
    // The right edge stays within 2000, the page width of 2100 less the right margin of 100, and
    // beyond 1000, so the columns still spread over the width.
    EXPECT_GT(right, 1000);
    EXPECT_LE(right, 2000);
}

// Too wide at 6 points: with a stretch column only that column gives up the
// excess; without one every column shrinks alike.
TEST(ListPrint, StretchColumnAloneGivesUpTheExcess) {
    const std::string first = "Erste Spalte mit einem recht langen Text darin";
    std::string second;
    for (int i = 0; i < 8; ++i) second += "die zweite Spalte wird schmaler ";
    ListPrintTable table;
    table.columns = {{"A", 0}, {"B", 0}};
    table.rows = {{first, second}};
    // One digit's width at 6 points is the spacing unit: a column is its widest text plus two
    // digits, and the room is the 1900 between the margins less one digit.
    const int digit = PrintTextWidthWide("0", 6, false);
    const int firstWidth = PrintTextWidthWide(first, 6, true) + 2 * digit;
    const int room = 1900 - digit;
    // Makes sure the two columns do not fit even at 6 points, so the excess must be taken from
    // somewhere.
    ASSERT_GT(firstWidth + PrintTextWidthWide(second, 6, true) + 2 * digit, room);
    CPrintDoc alike;
    ASSERT_TRUE(PrintList(alike, table, "T", {10, 10, 10, 10}));
    // With no stretch column the first column loses width too, so B starts to the left of where
    // the first column's full width would put it.
    EXPECT_LT(FindText(alike, 0, "B")->rect.left, 100 + firstWidth + digit);
    table.stretchColumn = 1;
    CPrintDoc stretched;
    ASSERT_TRUE(PrintList(stretched, table, "T", {10, 10, 10, 10}));
    // With column 1 stretching, the first column keeps its full width and the second cell ends one
    // digit before the room runs out.
    EXPECT_EQ(FindText(stretched, 0, "B")->rect.left, 100 + firstWidth + digit);
    EXPECT_EQ(FindText(stretched, 0, second)->rect.right, 100 + room - digit);
}

TEST(ListPrint, ColourFlagColoursTheCellsOrPrintsThemBlack) {
    const struct {
        const char* cell;
        const char* shown;
        PrintColor coloured;
    } cases[] = {
        {"<green>gut", "gut", MakeRgb(0, 120, 0)},
        {"<b><red>rot", "rot", MakeRgb(120, 0, 0)},
        {"<gray>grau", "grau", MakeRgb(80, 80, 80)},
        {"schwarz", "schwarz", kPrintBlack},
    };
    // The same rows are printed with the flag on and off; with it off every cell, the plain one
    // included, must come out black.
    for (const bool colour : {true, false}) {
        ListPrintTable table;
        table.columns = {{"A", 0}};
        for (const auto& c : cases) table.rows.push_back({c.cell});
        table.colour = colour;
        CPrintDoc document;
        ASSERT_TRUE(PrintList(document, table, "T", {10, 10, 10, 10}));
        for (const auto& c : cases) {
            const CPrintCommand* text = FindText(document, 0, c.shown);
            ASSERT_NE(text, nullptr) << c.cell;
            // The tags are stripped from the shown text either way; only the colour depends on the
            // flag.
            EXPECT_EQ(text->color, colour ? c.coloured : kPrintBlack) << c.cell << " " << colour;
        }
    }
}

TEST(ListPrint, RowKindsAndCellMarkup) {
    ListPrintTable table;
    table.columns = {{"A", 0}, {"B", 0}};
    table.groupBack = MakeRgb(10, 20, 30);
    // One row of each kind: a group heading, cells with markup, a separator, and a cell whose
    // markup is typed as entities.
    table.rows = {{"<group>Arbeit", ""},
                  {"<b>fett", "<red>rot"},
                  {"<line>", ""},
                  {"&lt;b&gt;getippt &amp; so", "<proz>-30"}};
    CPrintDoc document;
    ASSERT_TRUE(PrintList(document, table, "T", {10, 10, 10, 10}));
    const CPrintCommand* group = FindText(document, 0, "Arbeit");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->bold);
    const CPrintCommand* bold = FindText(document, 0, "fett");
    ASSERT_NE(bold, nullptr);
    EXPECT_TRUE(bold->bold);
    const CPrintCommand* red = FindText(document, 0, "rot");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->color, MakeRgb(120, 0, 0));
    // The entities become literal characters and are not read as markup, so the shown text begins
    // with "<b>" and is not bold.
    const CPrintCommand* typed = FindText(document, 0, "<b>getippt & so");
    ASSERT_NE(typed, nullptr);
    EXPECT_FALSE(typed->bold);
    // Lines are counted over all of page 0, so a line drawn by any other row would break the count
    // of one.
    int lines = 0;
    bool negativeBar = false, groupBand = false;
    for (const CPrintCommand& command : document.PageCommands(0)) {
        if (command.kind == PrintCommandKind::Fill) {
            // The "<proz>" cell holding -30 draws a fill in 224, 80, 80; the group row draws a
            // band in the table's groupBack colour.
            negativeBar = negativeBar || command.color == MakeRgb(224, 80, 80);
            groupBand = groupBand || command.color == MakeRgb(10, 20, 30);
        }
        if (command.kind == PrintCommandKind::Line) ++lines;
    }
    EXPECT_TRUE(negativeBar);
    EXPECT_TRUE(groupBand);
    EXPECT_EQ(lines, 1);  // the separator row
}

}  // namespace
}  // namespace orvalo
