#pragma once
// The program's texts by id, in German, compiled into the binary. Every text
// shown to the user is loaded through LoadText or FormatText so that it
// follows the interface language.

#include <string>
#include <vector>

#include "core/util/text_format.h"

namespace orvalo {

// The German text of the string table, untranslated. False when the id has no text.
bool LoadUntranslatedText(int id, std::string& text);

// The text translated into the current interface language. False when the id has no text.
bool LoadText(int id, std::string& text);
// Same, giving an empty text for an unknown id.
std::string LoadText(int id);

// The translated format of an id, but only when its conversions match the
// German text's in kind, order, flags, width and precision; otherwise the
// German text.
std::string CheckedFormatOf(int id);

std::string FormatTextArgs(int id, const std::vector<FormatArg>& args);

// LoadText followed by printf-style formatting of the arguments.
template <class... Args>
std::string FormatText(int id, const Args&... args) {
    return FormatTextArgs(id, std::vector<FormatArg>{ToFormatArg(args)...});
}

// "1 Termin" or "3 Termine": the text of oneId for exactly one, else the
// text of manyId formatted with the count.
std::string CountText(int count, int oneId, int manyId);

// Every id of the table in ascending order (for checks of the table itself).
std::vector<int> AllTextIds();

}  // namespace orvalo
