#pragma once
// Text the user typed inside the program's block markup (messages, the
// details and reminder windows). The markup reads "<" as the start of a tag;
// user text escapes it, and "&" and ">" with it, as "&lt;", "&amp;" and
// "&gt;", which the renderers turn back into the typed characters.

#include <string>
#include <string_view>

namespace orvalo {

// The text as markup that shows exactly these characters.
std::string EscapeMarkup(std::string_view text);
// A word of markup as it is shown: the three escapes become their characters;
// any other "&" stays as it is.
std::string UnescapeMarkup(std::string_view word);

}  // namespace orvalo
