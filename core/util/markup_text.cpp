/*
 * Converts between typed text and markup with a single three-entry table, so both directions use
 * the same pairs. Escaping grows a text; unescaping can only shrink it.
 */
#include "core/util/markup_text.h"

#include <array>

namespace orvalo {
namespace {

struct Escape {
    char character;
    std::string_view entity;
};

constexpr std::array<Escape, 3> kEscapes = {{{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}}};

}  // namespace

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        std::string_view replacement;
        for (const Escape& escape : kEscapes)
            if (escape.character == c) replacement = escape.entity;
        if (replacement.empty()) out += c;
        else out += replacement;
    }
    return out;
}

std::string UnescapeMarkup(std::string_view word) {
    // Without any '&' there is nothing to unescape, and the word is returned as a copy.
    if (word.find('&') == std::string_view::npos) return std::string(word);
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        bool replaced = false;
        if (word[i] == '&') {
            for (const Escape& escape : kEscapes) {
                // An '&' that begins none of the three entities, as in "&nbsp;", is copied as it
                // is; after a match, i skips the rest of the entity.
                if (word.substr(i, escape.entity.size()) == escape.entity) {
                    out += escape.character;
                    i += escape.entity.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += word[i];
    }
    return out;
}

}  // namespace orvalo
