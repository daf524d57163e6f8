#pragma once
// Interface languages. German is the program's own language; the others come
// from the translation table "lang_termin.ini", which maps each German text to
// its Dutch, English, French, Spanish and Italian equivalents.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvalo {

constexpr int kLanguageCount = 6;  // 0 German, 1 Dutch, 2 English, 3 French, 4 Spanish, 5 Italian

class CLanguageTable {
public:
    // Reads the table file (Windows-1252, lines "item=German#Dutch#English#...").
    // Returns 0, or why the file was not read (see ReadRegularFile: a folder,
    // FIFO or device, or a file beyond kMaxSettingsFileBytes is refused), leaving
    // the table empty.
    int ReadFile(const std::string& path);
    // ReadFile, true when it succeeded.
    bool LoadFile(const std::string& path) { return ReadFile(path) == 0; }
    // Takes the rows of a whole table file's bytes and marks the table loaded.
    void LoadBytes(std::string_view bytes);
    void Clear();

    bool IsLoaded() const { return loaded_; }
    std::size_t RowCount() const { return rows_[0].size(); }
    const std::string& Entry(std::size_t row, int language) const { return rows_[language][row]; }

    // The translation of a German text, found ignoring case; the text itself
    // when there is no row, the entry is empty or the language is 0 or invalid.
    std::string Translate(const std::string& text, int language) const;

    bool IsOffered(int language) const;
    void SetOffered(int language, bool offered);

    // Parses one line of the table; used by LoadFile and by tests.
    void AddLine(std::string_view line);

private:
    bool loaded_ = false;
    std::array<std::vector<std::string>, kLanguageCount> rows_;
    // A row written exactly as asked wins, so "erledigt" and "Erledigt" keep
    // their own translations; other spellings fall back to the first row that
    // matches without regard to case.
    std::unordered_map<std::string, std::size_t> firstRowByGerman_;
    std::unordered_map<std::string, std::size_t> firstRowByLowerGerman_;
    std::array<bool, kLanguageCount> offered_{true, true, true, false, false, false};
};

CLanguageTable& GetLanguageTable();

int GetCurrentLanguage();
// Accepts 0 to 5; any other value leaves the language unchanged.
void SetCurrentLanguage(int language);

// Date format index 0..4 (see CDate).
int GetCurrentDateFormat();
void SetCurrentDateFormat(int format);

// TranslateText of the table with the given language.
std::string TranslateText(const std::string& text, int language);
// Translates into the current interface language.
std::string TranslateText(const std::string& text);

}  // namespace orvalo
