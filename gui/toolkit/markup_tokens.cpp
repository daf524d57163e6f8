/*
 * Splits block markup into tokens and sorts tags into kinds. NextMarkupToken consumes one tag or
 * one word from the front of a view and leaves the rest for the next call. ClassifyMarkupTag first
 * compares the whole token with the fixed tags, ignoring case, then tries the prefixes that take a
 * number. ReadNumber reads that number and rejects values above kMaxMarkupNumber.
 */
#include "gui/toolkit/markup_tokens.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/util/cp1252.h"

namespace orvalo {
namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// Reads like atoi (leading blanks, a sign, digits up to the first other
// character; nothing readable is 0), but a number beyond the range gives none.
std::optional<int> ReadNumber(std::string_view text) {
    // Examples: " -5>" gives -5, "abc" gives 0, and "40000" gives none, so that tag is not
    // recognised.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > kMaxMarkupNumber) return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

struct FixedTag {
    std::string_view text;
    MarkupTag tag;
};

// Each entry must match the whole token, brackets included, so "<br >" matches no fixed tag.
constexpr FixedTag kFixedTags[] = {
    {"<br>", MarkupTag::Br},           {"<strong>", MarkupTag::Strong},       {"</strong>", MarkupTag::EndStrong},
    {"<red>", MarkupTag::Red},         {"</red>", MarkupTag::EndRed},         {"<hr>", MarkupTag::Hr},
    {"<yellowline>", MarkupTag::YellowLine}, {"<h1>", MarkupTag::H1},       {"</h1>", MarkupTag::EndH1},
    {"<smallhr>", MarkupTag::SmallHr}, {"<hbmp>", MarkupTag::Hbmp},         {"<button>", MarkupTag::Button},
    {"</button>", MarkupTag::EndButton},
};

// Image and bitmap tags need a digit or minus right after the prefix, so "<img>" is Unknown rather
// than image 0.
bool DigitOrMinusAt(std::string_view tag, std::size_t i) {
    return i < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[i])) || tag[i] == '-');
}

}  // namespace

bool NextMarkupToken(std::string_view& rest, std::string& token) {
    if (rest.empty()) return false;
    if (rest.front() == '<') {
        const std::size_t close = rest.find('>');
        if (close == std::string_view::npos) {
            // A "<" without a closing ">" consumes all remaining text, so it ends the token loop.
            token = "[Syntax Error]";
            rest = {};
        } else {
            token = std::string(rest.substr(0, close + 1));
            rest.remove_prefix(close + 1);
        }
        return true;
    }
    std::size_t end = rest.find_first_of(" <");
    if (end == std::string_view::npos) end = rest.size();
    // The word keeps the blanks after it; when the text has only blanks left, npos gives way to
    // the text's size through std::min.
    end = std::min(rest.size(), rest.find_first_not_of(' ', end));
    token = std::string(rest.substr(0, end));
    rest.remove_prefix(end);
    return true;
}

MarkupTagInfo ClassifyMarkupTag(std::string_view tag) {
    for (const FixedTag& fixed : kFixedTags)
        if (EqualsIgnoreAsciiCase(tag, fixed.text)) return {fixed.tag, 0};

    auto numberAfter = [&](std::size_t prefixLength) { return ReadNumber(tag.substr(prefixLength)); };
    // Tab, right tab and newline need a number above zero: "<table>" reads 0 from "le>" and ends
    // as Unknown.
    if (StartsWithIgnoreCase(tag, "<tab"))
        if (auto n = numberAfter(4); n && *n > 0) return {MarkupTag::Tab, *n};
    if (StartsWithIgnoreCase(tag, "<img") && DigitOrMinusAt(tag, 4))
        if (auto n = numberAfter(4)) return {MarkupTag::Img, *n};
    if (StartsWithIgnoreCase(tag, "<bmp") && DigitOrMinusAt(tag, 4))
        if (auto n = numberAfter(4)) return {MarkupTag::Bmp, *n};
    if (StartsWithIgnoreCase(tag, "<rtab"))
        if (auto n = numberAfter(5); n && *n > 0) return {MarkupTag::RTab, *n};
    if (StartsWithIgnoreCase(tag, "<newline"))
        if (auto n = numberAfter(8); n && *n > 0) return {MarkupTag::Newline, *n};
    return {};
}

}  // namespace orvalo
