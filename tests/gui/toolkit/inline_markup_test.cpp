/*
 * Tests the inline-markup tokenizer against its per-dialect tag tables, then PlainCellText and
 * CellFitWidth, which build on the same markup. Tokens runs NextInlineToken until it returns false
 * and collects each token's text and code, where code 0 marks a word. The tests show unknown or
 * broken tags coming back as visible error words rather than being dropped, and escapes decoded
 * into word text.
 */
#include "gui/toolkit/inline_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/platform/recording_surface.h"

namespace orvalo {
namespace {

// One InlineToken is reused for every call. An empty text yields no tokens at all.
std::vector<std::pair<std::string, int>> Tokens(std::string_view text, InlineTagTable table) {
    std::vector<std::pair<std::string, int>> tokens;
    InlineToken token;
    while (NextInlineToken(text, table, token)) tokens.emplace_back(token.text, token.code);
    return tokens;
}

TEST(InlineMarkupTest, TokenizerTakesOneBlankAfterAWord) {
    using Tokens_ = std::vector<std::pair<std::string, int>>;
    struct Case {
        const char* name;
        const char* text;
        Tokens_ tokens;
    };
    // A word keeps only one following blank, so a second blank becomes its own token. Tags match
    // in any case but keep their text as written. "<b kaputt" with no '>' turns into one error
    // word and ends the tokens. Escapes are decoded into the word, so "&lt;b&gt;" is text, not a
    // tag.
    const Case cases[] = {
        {"words", "Seite  drei", {{"Seite ", 0}, {" ", 0}, {"drei", 0}}},
        {"tags by code, any case", "<B>a</b><LINK>b</link>", {{"<B>", 1}, {"a", 0}, {"</b>", 2}, {"<LINK>", 5}, {"b", 0}, {"</link>", 6}}},
        {"big, break and rule", "<big><br><line></big>", {{"<big>", 7}, {"<br>", 9}, {"<line>", 10}, {"</big>", 8}}},
        {"unknown tag", "<i>kursiv", {{"(error: unknown token \"<i>\")", 0}, {"kursiv", 0}}},
        {"missing end", "gut <b kaputt", {{"gut ", 0}, {"(error: missing endtag)", 0}}},
        {"escaped typed text is a word as typed", "&lt;b&gt;a&amp;b <b>",
         {{"<b>a&b ", 0}, {"<b>", 1}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text, kLabelTags), c.tokens) << c.name;

    // Each dialect has its own table: "<red>" is a word in labels, a colour in cells.
    EXPECT_EQ(Tokens("<red>", kFlowCellTags), (Tokens_{{"<red>", 8}}));
    EXPECT_EQ(Tokens("<strikeout>", kAttributeCellTags), (Tokens_{{"<strikeout>", 9}}));
    EXPECT_EQ(Tokens("<red>", kLabelTags), (Tokens_{{"(error: unknown token \"<red>\")", 0}}));
}

TEST(InlineMarkupTest, PlainCellTextDropsTheTagsAsWrittenAndKeepsTheFirstLine) {
    struct Case {
        const char* cell;
        CellDialect dialect;
        const char* plain;
    };
    // BigList keeps only the first line and removes its leading prefixes. "</b>" is not one of its
    // tags, so it stays. FlowList removes its tags anywhere but only in lower case, so "<B>"
    // stays. Escapes are decoded after tag removal, so "&lt;b&gt;" shows as "<b>".
    const Case cases[] = {
        {"<b><red>Achtung\nzweite Zeile", CellDialect::BigList, "Achtung"},
        {"<big><strikeout><gray>Abgesagt", CellDialect::BigList, "Abgesagt"},
        {"<b>fett</b>", CellDialect::BigList, "fett</b>"},  // not a tag of the big list
        {"<b>Seite <link>3</link> von <u>7</u>", CellDialect::FlowList, "Seite 3 von 7"},
        {"<B>gross", CellDialect::FlowList, "<B>gross"},
        {"<green>ok<black>", CellDialect::FlowList, "ok"},
        {"<b>&lt;b&gt;nicht&lt;/b&gt;", CellDialect::BigList, "<b>nicht</b>"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainCellText(c.cell, c.dialect), c.plain) << c.cell;
}

TEST(InlineMarkupTest, CellWidthMeasuresBoldAndBigCellsItself) {
    RecordingSurface surface;
    std::vector<std::string> asked;
    // Stands in for the list's own measuring. It records every plain text it is asked about and
    // always answers 100.
    auto listMeasure = [&](std::string_view plain) {
        asked.emplace_back(plain);
        return 100;
    };
    struct Case {
        const char* cell;
        CellDialect dialect;
        int column;
        int width;
    };
    // Bold or big BigList cells are measured here, with no call to listMeasure: 8-point bold is 6
    // per character, 10-point is 6, and 10-point bold is 7. Column 0 adds 36. In FlowList, "<big>"
    // is not a tag, so the whole text goes to listMeasure.
    const Case cases[] = {
        {"<b>Fett", CellDialect::BigList, 1, 4 * 6},     // 8 points bold
        {"<big>Groß", CellDialect::BigList, 1, 4 * 6},   // 10 points
        {"<big><b>Groß", CellDialect::BigList, 2, 4 * 7},
        {"<b>Fett", CellDialect::BigList, 0, 4 * 6 + 36},
        {"schlicht", CellDialect::BigList, 1, 100},
        {"<big>Groß", CellDialect::FlowList, 0, 100 + 36},  // "<big>" means nothing there
    };
    for (const Case& c : cases) EXPECT_EQ(CellFitWidth(surface, c.cell, c.dialect, c.column, listMeasure), c.width) << c.cell;
    // Only the two cells that were not bold or big in BigList reached listMeasure, in this order.
    EXPECT_EQ(asked, (std::vector<std::string>{"schlicht", "<big>Groß"}));
}

}  // namespace
}  // namespace orvalo
