/*
 * Checks the markup tokenizer. Tokens drains NextMarkupToken into a list, and the tables pin down
 * how text splits into words and tags and how ClassifyMarkupTag names a tag and reads its number.
 */
#include "gui/toolkit/markup_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvalo {
namespace {

std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string token;
    while (NextMarkupToken(text, token)) tokens.push_back(token);
    return tokens;
}

TEST(MarkupTokensTest, SplitsWordsWithTheirBlanksAndTags) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> tokens;
    };
    // A word keeps the blanks after it, and a lone ">" is plain text; an unclosed "<" turns the
    // rest of the text into a single "[Syntax Error]" token.
    const Case cases[] = {
        {"empty", "", {}},
        {"words keep following blanks", "Ein  Satz", {"Ein  ", "Satz"}},
        {"leading blanks are a word", "  los", {"  ", "los"}},
        {"tag ends a word", "fett<br>weiter", {"fett", "<br>", "weiter"}},
        {"blanks after a tag", "<br> x", {"<br>", " ", "x"}},
        {"open tag", "Text <strong kaputt", {"Text ", "[Syntax Error]"}},
        {"lone bracket", "<", {"[Syntax Error]"}},
        {"greater sign in a word", "a>b <br>", {"a>b ", "<br>"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.name;
}

TEST(MarkupTokensTest, ClassifiesTagsWithoutRegardToCase) {
    struct Case {
        const char* tag;
        MarkupTag kind;
        int number;
    };
    // A number may follow the name after a blank and stops at the first non-digit. Missing
    // numbers, zero or negative tab values and anything above 32767 make the tag Unknown, while
    // <img> accepts -1.
    const Case cases[] = {
        {"<br>", MarkupTag::Br, 0},
        {"<BR>", MarkupTag::Br, 0},
        {"<strong>", MarkupTag::Strong, 0},
        {"</Strong>", MarkupTag::EndStrong, 0},
        {"<red>", MarkupTag::Red, 0},
        {"</red>", MarkupTag::EndRed, 0},
        {"<hr>", MarkupTag::Hr, 0},
        {"<smallhr>", MarkupTag::SmallHr, 0},
        {"<yellowline>", MarkupTag::YellowLine, 0},
        {"<h1>", MarkupTag::H1, 0},
        {"</h1>", MarkupTag::EndH1, 0},
        {"<hbmp>", MarkupTag::Hbmp, 0},
        {"<button>", MarkupTag::Button, 0},
        {"</button>", MarkupTag::EndButton, 0},
        {"<tab40>", MarkupTag::Tab, 40},
        {"<tab 40>", MarkupTag::Tab, 40},
        {"<tab40px>", MarkupTag::Tab, 40},
        {"<tab>", MarkupTag::Unknown, 0},
        {"<tab0>", MarkupTag::Unknown, 0},
        {"<tab-3>", MarkupTag::Unknown, 0},
        {"<img3>", MarkupTag::Img, 3},
        {"<IMG-1>", MarkupTag::Img, -1},
        {"<img>", MarkupTag::Unknown, 0},
        {"<img x>", MarkupTag::Unknown, 0},
        {"<bmp145>", MarkupTag::Bmp, 145},
        {"<rtab200>", MarkupTag::RTab, 200},
        {"<rtab0>", MarkupTag::Unknown, 0},
        {"<newline3>", MarkupTag::Newline, 3},
        {"<newline>", MarkupTag::Unknown, 0},
        {"<tab32767>", MarkupTag::Tab, 32767},
        {"<tab32768>", MarkupTag::Unknown, 0},
        {"<newline99999999999999999999>", MarkupTag::Unknown, 0},
        {"<b>", MarkupTag::Unknown, 0},
        {"</b>", MarkupTag::Unknown, 0},
        {"<>", MarkupTag::Unknown, 0},
    };
    for (const Case& c : cases) {
        const MarkupTagInfo info = ClassifyMarkupTag(c.tag);
        EXPECT_EQ(info.tag, c.kind) << c.tag;
        // These cases fix no number for Unknown tags, so the number is compared only for known
        // ones.
        if (info.tag != MarkupTag::Unknown) {
            EXPECT_EQ(info.number, c.number) << c.tag;
        }
    }
}

}  // namespace
}  // namespace orvalo
