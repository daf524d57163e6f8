/*
 * Parses the German string table compiled into the binary into a map from id to text, once, on
 * first use, and serves its texts. LoadText looks an id up and translates it through the language
 * table. FormatTextArgs first checks that the translation's conversions match the German ones,
 * then formats. The map is never changed after it is parsed.
 */
#include "core/util/string_table.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "core/util/language_table.h"

namespace orvalo_resources {
extern const unsigned char strings_de_txt[];
extern const std::size_t strings_de_txt_size;
}  // namespace orvalo_resources

namespace orvalo {
namespace {

std::string UnescapeStringTableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "\n" and "\t" become control characters; a backslash before any other character gives
        // that character, so two backslashes give one, and a backslash at the very end stays.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Lines "<id>\t<text>"; lines starting with '#' are comments.
std::unordered_map<int, std::string> ParseStringTable(std::string_view data) {
    std::unordered_map<int, std::string> table;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::string_view line = data.substr(start, end - start);
        // start moves on before the checks below, so a skipped line never stops the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string_view::npos) continue;
        // atoi makes an id that is not a number 0; emplace keeps the first text of a duplicate id.
        const int id = std::atoi(std::string(line.substr(0, tab)).c_str());
        table.emplace(id, UnescapeStringTableText(line.substr(tab + 1)));
    }
    return table;
}

const std::unordered_map<int, std::string>& Table() {
    // A function-local static is initialised once, even with several threads calling at the same
    // time.
    static const auto table = ParseStringTable(std::string_view(
        reinterpret_cast<const char*>(orvalo_resources::strings_de_txt), orvalo_resources::strings_de_txt_size));
    return table;
}

}  // namespace

bool LoadUntranslatedText(int id, std::string& text) {
    const auto found = Table().find(id);
    if (found == Table().end()) return false;
    text = found->second;
    return true;
}

bool LoadText(int id, std::string& text) {
    if (!LoadUntranslatedText(id, text)) return false;
    // With German selected or no table loaded, the German text is returned as it is.
    if (GetCurrentLanguage() != 0 && GetLanguageTable().IsLoaded()) text = TranslateText(text);
    return true;
}

std::string LoadText(int id) {
    std::string text;
    LoadText(id, text);
    return text;
}

std::string CountText(int count, int oneId, int manyId) {
    // Every count other than 1, including 0, uses manyId, as in "0 Termine".
    return count == 1 ? LoadText(oneId) : FormatText(manyId, count);
}

std::string CheckedFormatOf(int id) {
    std::string german;
    if (!LoadUntranslatedText(id, german)) return {};
    const std::string translated = LoadText(id);
    // Flags, width and precision must match too: a translation that asks for a
    // field of a billion blanks would make the message take seconds and gigabytes.
    if (!FormatsAgree(german, translated)) return german;
    return translated;
}

std::string FormatTextArgs(int id, const std::vector<FormatArg>& args) {
    return FormatPrintf(CheckedFormatOf(id), args);
}

std::vector<int> AllTextIds() {
    std::vector<int> ids;
    ids.reserve(Table().size());
    for (const auto& [id, text] : Table()) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace orvalo
