#pragma once
// Loading and saving the interface language and date format of the profile.

#include <string>

namespace orvalo {

// The places the translation table is looked for, in order: the name as
// given, the base folder, the program's installed data folder.
std::string LocateLanguageFile(const std::string& fileName);

// Reads "Language" and "DateFormat" from the profile, loads the translation
// table for a language other than German (a missing table reports a file
// error and keeps German) and derives a missing date format from the locale,
// storing it at once (unless storeDerivedDateFormat is false: the commands
// without a window never write). True when language or date format changed.
bool LoadLanguage(const std::string& fileName, bool storeDerivedDateFormat = true);

// Writes the current language and date format to the profile.
void SaveLanguage();

}  // namespace orvalo
