/*
 * Tests PrintTaskRows, which turns rows of start, text and due cells into a paged CPrintDoc of
 * text, fill and line commands. Each test builds rows with Row, prints them into a fresh document
 * and searches the recorded commands with FindText to check style, placement, paging and wrapping.
 * Prefixes such as <b>, <red> and <gray> in a cell set bold and colour, while escaped entities
 * like &lt;b&gt; come out as literal text. The checks rely on a title at top 100, a right edge at
 * 2000 and nothing below 2870.
 */
#include "core/output/task_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scoped_globals.h"

namespace orvalo {
namespace {

// Cells go in column order: start date, task text, due date. An empty due cell is allowed, as the
// first row of the style test shows.
TaskRow Row(const std::string& start, const std::string& text, const std::string& due) {
    TaskRow row;
    row.cells = {start, text, due};
    return row;
}

// Returns the first Text command whose text matches exactly, or nullptr. Lines split at a newline
// print as separate commands, so each is searched on its own, as with Steuer and bis Mai.
const CPrintCommand* FindText(const CPrintDoc& document, const std::string& text) {
    const auto found = std::find_if(document.Commands().begin(), document.Commands().end(),
                                    [&](const CPrintCommand& c) { return c.kind == PrintCommandKind::Text && c.text == text; });
    return found == document.Commands().end() ? nullptr : &*found;
}

TEST(TaskPrintTest, EachLineKeepsItsStyleAndTheTypedText) {
    CPrintDoc document;
    // The second row's text holds a newline, and each of its lines repeats the <b><red> prefix so
    // both lines keep the style. The third row escapes its angle brackets, so they must print
    // literally rather than turn on bold.
    ASSERT_TRUE(PrintTaskRows(document, {Row("01.07.2025", "Post", ""),
                                         Row("<b><red>01.03.2025", "<b><red>Steuer\n<b><red>bis Mai", "<b><red>31.05.2025"),
                                         Row("<gray>02.07.2025", "<gray>Zahnarzt &lt;b&gt;nicht&lt;/b&gt; vergessen", "<gray>")}));
    EXPECT_EQ(document.PrintPageCount(), 1);
    // The headers are bold black and plain cells are black. <b><red> gives bold RGB 192,0,0, and
    // <gray> gives RGB 80,80,80 without bold.
    const struct {
        const char* text;
        bool bold;
        PrintColor color;
    } expected[] = {
        {"Aufgaben", false, kPrintBlack},
        {"Starten", true, kPrintBlack},
        {"Erledigen bis", true, kPrintBlack},
        {"Post", false, kPrintBlack},
        {"Steuer", true, MakeRgb(192, 0, 0)},
        {"bis Mai", true, MakeRgb(192, 0, 0)},
        {"31.05.2025", true, MakeRgb(192, 0, 0)},
        {"Zahnarzt <b>nicht</b> vergessen", false, MakeRgb(80, 80, 80)},
    };
    for (const auto& e : expected) {
        const CPrintCommand* command = FindText(document, e.text);
        ASSERT_NE(command, nullptr) << e.text;
        EXPECT_EQ(command->bold, e.bold) << e.text;
        EXPECT_EQ(command->color, e.color) << e.text;
    }
    // The second line sits one line below the first, in the same column.
    const CPrintCommand* first = FindText(document, "Steuer");
    const CPrintCommand* second = FindText(document, "bis Mai");
    EXPECT_EQ(second->rect.left, first->rect.left);
    EXPECT_EQ(second->rect.top, first->rect.bottom);
    // Only the second row of the page is shaded.
    std::vector<int> shadedTops;
    // The shade has RGB 224,224,224. Its top must lie above the Steuer line but below Post, which
    // pins it to the second row rather than the first or third.
    for (const CPrintCommand& c : document.Commands())
        if (c.kind == PrintCommandKind::Fill && c.color == MakeRgb(224, 224, 224)) shadedTops.push_back(c.rect.top);
    ASSERT_EQ(shadedTops.size(), 1u);
    EXPECT_LT(shadedTops[0], first->rect.top);
    EXPECT_GT(shadedTops[0], FindText(document, "Post")->rect.top);
}

TEST(TaskPrintTest, EveryPageStartsWithTitleAndColumnTitles) {
    std::vector<TaskRow> rows;
    // 120 one-line rows are more than two pages hold, so the header checks below run on at least
    // three pages.
    for (int i = 0; i < 120; ++i) rows.push_back(Row("01.07.2025", "Aufgabe Nummer " + std::to_string(i), ""));
    CPrintDoc document;
    ASSERT_TRUE(PrintTaskRows(document, rows));
    ASSERT_GT(document.PrintPageCount(), 2);
    // On every page the commands must begin in this order: the title at top 100, the right-aligned
    // page count ending at 2000, a grey header fill, and then the first column title.
    for (int page = 0; page < document.PrintPageCount(); ++page) {
        const auto commands = document.PageCommands(page);
        ASSERT_GE(commands.size(), 4u);
        EXPECT_EQ(commands[0].text, "Aufgaben") << page;
        EXPECT_EQ(commands[0].rect.top, 100) << page;
        // The page number beside the title, at the right.
        EXPECT_EQ(commands[1].text, "Seite " + std::to_string(page + 1) + " von " +
                                        std::to_string(document.PrintPageCount())) << page;
        EXPECT_EQ(commands[1].rect.top, 100) << page;
        EXPECT_EQ(commands[1].rect.right, 2000) << page;
        EXPECT_TRUE(commands[1].flags & kTextRight) << page;
        EXPECT_EQ(commands[2].kind, PrintCommandKind::Fill) << page;
        EXPECT_EQ(commands[2].color, MakeRgb(192, 192, 192)) << page;
        EXPECT_EQ(commands[3].text, "Starten") << page;
        // No command on any page reaches below 2870, the bottom of the printable area.
        for (const CPrintCommand& c : commands) EXPECT_LE(c.rect.bottom, 2870) << page << " " << c.text;
    }
    // Every row appears somewhere in the document, so no row is lost at a page break.
    for (int i = 0; i < 120; ++i) EXPECT_NE(FindText(document, "Aufgabe Nummer " + std::to_string(i)), nullptr) << i;
}

TEST(TaskPrintTest, ALongTextWrapsInsideItsColumnAndTheRowGrows) {
    std::string text;
    // Sixty words, 410 characters in all, are far wider than the text column, which forces a wrap.
    for (int i = 0; i < 60; ++i) text += "Wort" + std::to_string(i) + " ";
    CPrintDoc document;
    ASSERT_TRUE(PrintTaskRows(document, {Row("01.07.2025", text, ""), Row("02.07.2025", "danach", "")}));
    // The wrapped text is a single Text command that carries the whole string with kTextWordBreak,
    // not one command per line. That is why it is found by its full text.
    const CPrintCommand* wrapped = FindText(document, text);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_TRUE(wrapped->flags & kTextWordBreak);
    EXPECT_LE(wrapped->rect.right, 2000) << "within the right margin";
    const CPrintCommand* next = FindText(document, "danach");
    EXPECT_GE(next->rect.top, wrapped->rect.bottom) << "the next row starts below every wrapped line";
}

// An empty row list returns false and adds no commands at all, not even a title.
TEST(TaskPrintTest, NoRowsPrintNothing) {
    CPrintDoc document;
    EXPECT_FALSE(PrintTaskRows(document, {}));
    EXPECT_TRUE(document.Commands().empty());
}

}  // namespace
}  // namespace orvalo
