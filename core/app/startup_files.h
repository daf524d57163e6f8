#pragma once
// The files start-up touches: the per-user base folder a new user gets, and
// the write check of the data folder.

#include <string>

namespace orvalo {

// Creates the default base folder and its "daten/" on a first start. A folder
// the user chose (profile "Daten" or --base) is never created: if it is
// missing, the write check fails and says so.
void CreateDefaultDataFolder();

// Creates or truncates "writecheck.txt" in the data folder; false when the
// folder is missing or cannot be written.
bool DataFolderIsWritable();

// Registers the images of the commands that the program's menus and toolbars
// show (the language command shows the flag of the current language).
void RegisterCommandImages(int language);

}  // namespace orvalo
