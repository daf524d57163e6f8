/*
 * Loads the language and date format from the profile into the process-wide current settings,
 * reading the translation table only for a nonzero language, and reports whether either value
 * changed.
 */
#include "core/app/language_loader.h"

#include <cerrno>

#include "core/app/base_folder.h"
#include "core/app/profile.h"
#include "core/app/user_folders.h"
#include "core/util/file_error.h"
#include "core/util/language_table.h"
#include "core/util/locale_defaults.h"

namespace orvalo {

std::string LocateLanguageFile(const std::string& fileName) {
    for (const std::string& candidate : {fileName, GetBaseFolder() + fileName, ProgramDataFolder() + fileName})
        if (FileExists(candidate)) return candidate;
    return {};
}

bool LoadLanguage(const std::string& fileName, bool storeDerivedDateFormat) {
    const int previousLanguage = GetCurrentLanguage();
    const int previousFormat = GetCurrentDateFormat();
    CLanguageTable& table = GetLanguageTable();
    // The table is cleared first, so a failed read leaves an empty table alongside language 0.
    table.Clear();

    int language = GetProfileInt("Language", 0);
    if (language != 0) {
        const std::string path = LocateLanguageFile(fileName);
        // A file found in none of the places counts as ENOENT and is reported under the name as
        // given.
        const int failure = path.empty() ? ENOENT : table.ReadFile(path);
        if (failure != 0) {
            ShowFileError(path.empty() ? fileName : path, failure);
            language = 0;
        }
    }
    SetCurrentLanguage(language);

    int dateFormat = GetProfileInt("DateFormat", -1);
    // A negative value means no format is stored; unreadable locale defaults give format 0.
    if (dateFormat < 0) {
        CLocaleDefaults defaults;
        dateFormat = ReadLocaleDefaults(defaults) ? defaults.dateFormat : 0;
        if (storeDerivedDateFormat) WriteProfileInt("DateFormat", dateFormat);
    }
    SetCurrentDateFormat(dateFormat);
    // Compares against the values captured on entry.
    return GetCurrentLanguage() != previousLanguage || GetCurrentDateFormat() != previousFormat;
}

void SaveLanguage() {
    WriteProfileInt("Language", GetCurrentLanguage());
    WriteProfileInt("DateFormat", GetCurrentDateFormat());
}

}  // namespace orvalo
