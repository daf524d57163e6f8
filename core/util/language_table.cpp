/*
 * Holds a translation table read from "item=German#…" lines: one row per item, with one column per
 * language and German in column 0. German text is translated by finding its row in one of two
 * maps, the exact text first and the lower-cased text second. A missing or empty column falls back
 * to the input text. The table, the current language and the date format are process-wide statics.
 * Their setters ignore values out of range.
 */
#include "core/util/language_table.h"


#include "core/util/cp1252.h"
#include "core/util/ini_file.h"

namespace orvalo {
namespace {

std::string UnescapeTableField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Only \n and \t are escapes. Any other backslash, including one at the very end, is kept,
        // so "a\tb" becomes a, tab, b.
        if (field[i] == '\\' && i + 1 < field.size() && (field[i + 1] == 'n' || field[i + 1] == 't')) {
            out += field[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Splitting on every '#' keeps empty fields: "Haus##Maison" gives three fields with an empty
// middle one. A value without '#' gives one field, so fields[0] always exists.
std::vector<std::string_view> SplitFields(std::string_view value) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t hash = value.find('#', start);
        fields.push_back(value.substr(start, hash == std::string_view::npos ? value.npos : hash - start));
        if (hash == std::string_view::npos) break;
        start = hash + 1;
    }
    return fields;
}

}  // namespace

void CLanguageTable::Clear() {
    // Each column is emptied in place; the offered_ flags are left as they are.
    for (auto& list : rows_) list.clear();
    firstRowByGerman_.clear();
    firstRowByLowerGerman_.clear();
    loaded_ = false;
}

void CLanguageTable::AddLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    // The key must be exactly "item" apart from case: "ITEM=" is accepted, " item =" is not.
    if (!EqualsIgnoreCase(line.substr(0, equals), "item")) return;
    std::string value;
    // Carriage returns are dropped anywhere in the value, not only at its end.
    for (char c : line.substr(equals + 1))
        if (c != '\r') value += c;
    if (value.empty()) return;
    const auto fields = SplitFields(value);
    // A line with no German text is skipped, so every row has a non-empty column 0.
    if (fields[0].empty()) return;
    // Every column grows by one for each line, so this index names the same row in all of them.
    const std::size_t row = rows_[0].size();
    for (int language = 0; language < kLanguageCount; ++language) {
        // Fields missing for a language become empty strings; fields beyond kLanguageCount are
        // ignored.
        const std::string_view field = static_cast<std::size_t>(language) < fields.size() ? fields[language] : "";
        rows_[language].push_back(UnescapeTableField(field));
    }
    // try_emplace keeps the first row when a German text is repeated later.
    firstRowByGerman_.try_emplace(rows_[0][row], row);
    firstRowByLowerGerman_.try_emplace(Utf8ToLower(rows_[0][row]), row);
}

int CLanguageTable::ReadFile(const std::string& path) {
    std::string bytes;
    // On failure LoadBytes is not reached, so the rows and loaded_ stay as they were.
    if (const int failure = ReadRegularFile(path, kMaxSettingsFileBytes, bytes); failure != 0) return failure;
    LoadBytes(bytes);
    return 0;
}

void CLanguageTable::LoadBytes(std::string_view bytes) {
    // Rows are appended without clearing, so loading twice adds the rows twice. A last line
    // without '\n' is still read, and each line is converted from Windows-1252 on its own.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        AddLine(Cp1252ToUtf8(bytes.substr(start, end - start)));
        start = end + 1;
    }
    loaded_ = true;
}

std::string CLanguageTable::Translate(const std::string& text, int language) const {
    // Language 0 is German itself, so the text is returned unchanged; the same happens while the
    // table is empty.
    if (language < 1 || language >= kLanguageCount || rows_[0].empty()) return text;
    auto found = firstRowByGerman_.find(text);
    if (found == firstRowByGerman_.end()) {
        found = firstRowByLowerGerman_.find(Utf8ToLower(text));
        if (found == firstRowByLowerGerman_.end()) return text;
    }
    const std::string& translation = rows_[language][found->second];
    // An empty cell for that language falls back to the German text.
    return translation.empty() ? text : translation;
}

bool CLanguageTable::IsOffered(int language) const {
    return language >= 0 && language < kLanguageCount && offered_[language];
}

void CLanguageTable::SetOffered(int language, bool offered) {
    if (language >= 0 && language < kLanguageCount) offered_[language] = offered;
}

CLanguageTable& GetLanguageTable() {
    static CLanguageTable table;
    return table;
}

namespace {
int currentLanguage = 0;
int currentDateFormat = 0;
}  // namespace

int GetCurrentLanguage() { return currentLanguage; }

void SetCurrentLanguage(int language) {
    if (language >= 0 && language < kLanguageCount) currentLanguage = language;
}

int GetCurrentDateFormat() { return currentDateFormat; }

void SetCurrentDateFormat(int format) {
    // Only the formats 0 to 4 are accepted; any other value keeps the current one.
    if (format >= 0 && format <= 4) currentDateFormat = format;
}

std::string TranslateText(const std::string& text, int language) {
    return GetLanguageTable().Translate(text, language);
}

std::string TranslateText(const std::string& text) { return TranslateText(text, currentLanguage); }

}  // namespace orvalo
