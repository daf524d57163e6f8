// Lists with several lines a cell: the text blocks above and below the rows,
// struck-out lines and columns too wide for the page.

#include "core/output/big_list_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/output/print_measure.h"

namespace orvalo {
namespace {

// Returns the first Text command on that page whose text equals the given one exactly, or nullptr;
// commands hold text without its tags, as the footer "<small>Fußzeile" is found as "Fußzeile".
const CPrintCommand* FindText(const CPrintDoc& document, int page, const std::string& text) {
    for (const CPrintCommand& command : document.PageCommands(page))
        if (command.kind == PrintCommandKind::Text && command.text == text) return &command;
    return nullptr;
}

// With 10 on each side the tables below start at x 100 and must end at or before 2000.
constexpr PrintMargins kMargins{10, 10, 10, 10};

// The title's tab makes two cells: <right> aligns the second, and <page> becomes "Seite N von M",
// which the tests look up page by page. Every row is a date and "Zeile n", so LastRowText can find
// rows by that prefix.
BigListPrintInput List(int rows) {
    BigListPrintInput list;
    list.title = "Liste\t<right><page>";
    list.columnTitles = {"Datum", "Text"};
    for (int row = 0; row < rows; ++row) list.rows.push_back({"01.07.2025", "Zeile " + std::to_string(row)});
    return list;
}

// The last row's text command on the page, or nullptr.
const CPrintCommand* LastRowText(const CPrintDoc& document, int page) {
    // Keeps overwriting, so the result is the last match in command order, which the tests take as
    // the lowest row.
    const CPrintCommand* last = nullptr;
    for (const CPrintCommand& command : document.PageCommands(page))
        if (command.kind == PrintCommandKind::Text && command.text.starts_with("Zeile ")) last = &command;
    return last;
}

TEST(BigListPrint, FooterOnEveryPageFirstPageTextOnceEndTextLast) {
    // 80 rows are enough to need at least two pages with kMargins.
    BigListPrintInput list = List(80);
    list.footer = "<small>Fußzeile";
    list.firstPageText = "Nur vorne";
    list.endText = "Ende der Liste";
    CPrintDoc document;
    ASSERT_TRUE(PrintBigList(document, list, kMargins));
    const int pages = document.PrintPageCount();
    ASSERT_GE(pages, 2);
    for (int page = 0; page < pages; ++page) {
        const CPrintCommand* footer = FindText(document, page, "Fußzeile");
        ASSERT_NE(footer, nullptr) << page;
        // The footer is drawn at 6 points and ends at 2870 on every page.
        EXPECT_EQ(footer->size, 6) << page;
        EXPECT_EQ(footer->rect.bottom, 2870) << page;
        EXPECT_NE(FindText(document, page, "Seite " + std::to_string(page + 1) + " von " + std::to_string(pages)), nullptr);
        // The first page text appears on page 0 and on no other page.
        EXPECT_EQ(FindText(document, page, "Nur vorne") != nullptr, page == 0) << page;
        // No row reaches into the footer.
        if (const CPrintCommand* row = LastRowText(document, page)) EXPECT_LE(row->rect.bottom, footer->rect.top);
    }
    const CPrintCommand* first = FindText(document, 0, "Nur vorne");
    // The first page text lies below the title's top and ends above the column titles.
    EXPECT_GT(first->rect.top, FindText(document, 0, "Liste")->rect.top);
    EXPECT_LE(first->rect.bottom, FindText(document, 0, "Datum")->rect.top);
    EXPECT_EQ(first->size, 11);
    const CPrintCommand* end = FindText(document, pages - 1, "Ende der Liste");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->size, 10);
    // The end text follows the last row of the last page.
    EXPECT_GE(end->rect.top, LastRowText(document, pages - 1)->rect.bottom);
}

// Rows that fill the last page to its footer: the end text gets a page of
// its own, headed by the title at 10 points, and the page count includes it.
TEST(BigListPrint, EndTextThatDoesNotFitGoesOnANewPage) {
    // Grow the list until its rows alone fill a page to the bottom.
    BigListPrintInput list;
    // Finds the largest row count that still fits one page: the loop breaks once rows + 1 rows
    // overflow, leaving rows that fit; without a break rows ends at 100.
    int rows = 1;
    for (; rows < 100; ++rows) {
        CPrintDoc probe;
        list = List(rows + 1);
        ASSERT_TRUE(PrintBigList(probe, list, kMargins));
        if (probe.PrintPageCount() > 1) break;
    }
    list = List(rows);
    // Three lines of end text need more than the space left below the rows.
    list.endText = "Ende\nder\nAufstellung";
    CPrintDoc document;
    ASSERT_TRUE(PrintBigList(document, list, kMargins));
    ASSERT_EQ(document.PrintPageCount(), 2);
    EXPECT_EQ(FindText(document, 0, "Ende"), nullptr);
    EXPECT_NE(FindText(document, 0, "Seite 1 von 2"), nullptr);
    const CPrintCommand* title = FindText(document, 1, "Liste");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->size, 10);
    EXPECT_NE(FindText(document, 1, "Seite 2 von 2"), nullptr);
    // The extra page holds only title, page number and end text: no rows and no column titles.
    EXPECT_EQ(LastRowText(document, 1), nullptr);
    EXPECT_EQ(FindText(document, 1, "Datum"), nullptr) << "no column titles above the end text";
    ASSERT_NE(FindText(document, 1, "Aufstellung"), nullptr);
    EXPECT_GE(FindText(document, 1, "Ende")->rect.top, title->rect.bottom);
    // Without an end text the same rows stay on one page.
    list.endText.clear();
    CPrintDoc without;
    ASSERT_TRUE(PrintBigList(without, list, kMargins));
    // The second page comes from the end text alone.
    EXPECT_EQ(without.PrintPageCount(), 1);
}

TEST(BigListPrint, StruckOutLinesAreCrossedAndNeverBold) {
    BigListPrintInput list = List(0);
    // The first row carries <strikeout><gray><b> on each of its lines; the second row only <b>.
    list.rows = {{"<strikeout><gray>01.07.2025", "<strikeout><gray><b>erledigt\n<strikeout><gray><b>zweite Zeile"},
                 {"02.07.2025", "<b>offen"}};
    CPrintDoc document;
    ASSERT_TRUE(PrintBigList(document, list, kMargins));
    const CPrintCommand* done = FindText(document, 0, "erledigt");
    const CPrintCommand* second = FindText(document, 0, "zweite Zeile");
    ASSERT_NE(done, nullptr);
    ASSERT_NE(second, nullptr);
    // Strike-out overrides <b>, and gray draws in (80, 80, 80).
    EXPECT_FALSE(done->bold);
    EXPECT_EQ(done->color, MakeRgb(80, 80, 80));
    EXPECT_EQ(second->rect.top, done->rect.bottom) << "the cell's second line below its first";
    EXPECT_TRUE(FindText(document, 0, "offen")->bold);
    // One line through the middle of each struck-out text line, across its cell.
    std::vector<int> middles;
    for (const CPrintCommand& command : document.PageCommands(0))
        if (command.kind == PrintCommandKind::Line) {
            // Every line command is horizontal, so its top is its y.
            EXPECT_EQ(command.rect.top, command.rect.bottom);
            middles.push_back(command.rect.top);
        }
    const int line = PrintLineHeight(10);
    const auto crossed = [&](const CPrintCommand* text) {
        // A text line counts as crossed when some line lies at its top plus half a 10-point line
        // height, that is, at its middle.
        return std::find(middles.begin(), middles.end(), text->rect.top + line / 2) != middles.end();
    };
    EXPECT_TRUE(crossed(done));
    EXPECT_TRUE(crossed(second));
    EXPECT_TRUE(crossed(FindText(document, 0, "01.07.2025")));
    // Exactly three: the date and the two lines of the first row.
    EXPECT_EQ(middles.size(), 3u) << "the open row is not crossed";
}

// Columns too wide even at 6 points: with minimum-width texts the first
// columns give up room first and keep what their text needs, without them
// every column shrinks alike; either way the table ends inside the margin.
TEST(BigListPrint, TooWideColumnsShrinkToThePage) {
    std::string longText;
    // Digits keep the 40 words distinct; with no spaces the text cannot break into short lines, so
    // both long columns far exceed the page.
    for (int i = 0; i < 40; ++i) longText += "Langwort" + std::to_string(i);
    BigListPrintInput list = List(0);
    list.columnTitles = {"Datum", "Text", "Bis"};
    list.rows = {{"01.07.2025", longText, longText}};
    const auto columnLefts = [](const CPrintDoc& document) {
        std::vector<int> lefts;
        // Each column's left comes from its title; the last entry is the right edge of the last
        // title and stands for the table's right end.
        for (const char* title : {"Datum", "Text", "Bis"}) lefts.push_back(FindText(document, 0, title)->rect.left);
        lefts.push_back(FindText(document, 0, "Bis")->rect.right);
        return lefts;
    };
    CPrintDoc alike;
    ASSERT_TRUE(PrintBigList(alike, list, kMargins));
    const std::vector<int> scaled = columnLefts(alike);
    // Only the date column gets a minimum width text; empty strings leave the others without one.
    list.minimumWidthTexts = {"00.00.0000", "", ""};
    CPrintDoc kept;
    ASSERT_TRUE(PrintBigList(kept, list, kMargins));
    const std::vector<int> shrunk = columnLefts(kept);
    for (const auto* lefts : {&scaled, &shrunk}) {
        // Both ways the table starts at the left margin 100 and ends between 1900 and 2000.
        EXPECT_EQ((*lefts)[0], 100);
        EXPECT_LE((*lefts)[3], 2000);
        EXPECT_GT((*lefts)[3], 1900);
    }
    const int dateWidth = PrintTextWidth("00.00.0000", 6, false);
    EXPECT_LT(scaled[1] - scaled[0], dateWidth) << "scaled alike, the date column is too narrow";
    // With the minimum width the date column keeps at least the width of "00.00.0000" at 6 points.
    EXPECT_GE(shrunk[1] - shrunk[0], dateWidth);
    const CPrintCommand* date = FindText(kept, 0, "01.07.2025");
    EXPECT_EQ(date->rect.bottom - date->rect.top, PrintLineHeight(6)) << "the date stays on one line";
}

TEST(TextBlock, CellsTagsAndHeight) {
    // Three lines: three cells with the middle one empty, then three tagged cells, then a rule;
    // <page> takes the page and page count passed to the call.
    const std::string text = "<b><big>Links\t\t<right><page>\n<gray>grau\t<bggray>Mitte\t<small><bottom>klein\n<line>";
    CPrintDoc measured;
    // The box is 900 wide, so three cells are 300 each: 100 to 400, 400 to 700 and 700 to 1000.
    const PrintRect box{100, 200, 1000, 2000};
    // Each line of the block is one 10-point line height plus 2.
    const int pitch = PrintLineHeight(10) + 2;
    // With the flag true the call only measures: it returns 3 × pitch and records no command, and
    // empty text measures 0.
    EXPECT_EQ(PrintTextBlock(measured, text, 10, box, true, 1, 3), 3 * pitch);
    EXPECT_TRUE(measured.Commands().empty());
    EXPECT_EQ(PrintTextBlock(measured, "", 10, box, true, 1, 3), 0);

    CPrintDoc document;
    // Drawn as page 2 of 3, the same text takes the same height as when measured.
    EXPECT_EQ(PrintTextBlock(document, text, 10, box, false, 2, 3), 3 * pitch);
    const struct {
        const char* text;
        PrintRect rect;
        int size;
        bool bold;
        PrintColor color;
        int align;
    } expected[] = {
        // The empty middle cell widens "Links" to two of three columns.
        {"Links", {100, 200, 700, 200 + pitch}, 12, true, kPrintBlack, kTextVCenter},
        {"Seite 2 von 3", {700, 200, 1000, 200 + pitch}, 10, false, kPrintBlack, kTextRight | kTextVCenter},
        {"grau", {100, 200 + pitch, 400, 200 + 2 * pitch}, 10, false, MakeRgb(80, 80, 80), kTextVCenter},
        {"Mitte", {400, 200 + pitch, 700, 200 + 2 * pitch}, 10, false, kPrintBlack, kTextVCenter},
        {"klein", {700, 200 + 2 * pitch - PrintLineHeight(8), 1000, 200 + 2 * pitch}, 8, false, kPrintBlack, 0},
    };
    for (const auto& e : expected) {
        const CPrintCommand* command = FindText(document, 0, e.text);
        ASSERT_NE(command, nullptr) << e.text;
        EXPECT_EQ(command->rect, e.rect) << e.text;
        EXPECT_EQ(command->size, e.size) << e.text;
        EXPECT_EQ(command->bold, e.bold) << e.text;
        EXPECT_EQ(command->color, e.color) << e.text;
        // Only the right and vertical-centre bits are compared; klein's 0 means <bottom> sets
        // neither, and its rect ends at the row's bottom with an 8-point line height.
        EXPECT_EQ(command->flags & (kTextRight | kTextVCenter), e.align) << e.text;
    }
    bool grey = false;
    bool rule = false;
    for (const CPrintCommand& command : document.Commands()) {
        grey = grey || (command.kind == PrintCommandKind::Fill && command.rect == PrintRect{400, 200 + pitch, 700, 200 + 2 * pitch} &&
                        command.color == MakeRgb(192, 192, 192));
        // The rule lies a third of a pitch below the third line's top and spans the box's full
        // width.
        rule = rule || (command.kind == PrintCommandKind::Line && command.rect.top == 200 + 2 * pitch + pitch / 3 &&
                        command.rect.left == 100 && command.rect.right == 1000);
    }
    EXPECT_TRUE(grey);
    EXPECT_TRUE(rule) << "<line> draws a rule across its line, widened by the empty cells";
}

}  // namespace
}  // namespace orvalo
