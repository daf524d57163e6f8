#pragma once
// The files start-up touches: the per-user base folder a new user gets, and
// the write check of the data folder.

#include <string>

namespace orvalo {

// Creates the default base folder and its "daten/" on a first start. A folder
// the user chose (profile "Daten" or --base) is never created: if it is
// missing, the write check fails and says so.
void CreateDefaultDataFolder();

// Why the data folder cannot be written, as the access-problem dialog names it.
enum class DataFolderProblem {
    None,
    Missing,      // neither the folder nor (perhaps) the base folder exists
    NotAFolder,   // a file, or a file on the way to it
    NotWritable,  // the folder exists but refuses a new file
};

struct DataFolderCheck {
    DataFolderProblem problem = DataFolderProblem::None;
    int error = 0;  // the system's error number behind it
};

// Creates or truncates "writecheck.txt" in the data folder and says what
// stood in the way when that fails.
DataFolderCheck FindDataFolderProblem();

// FindDataFolderProblem found none.
bool DataFolderIsWritable();

// Registers the images of the commands that the program's menus and toolbars
// show (the language command shows the flag of the current language).
void RegisterCommandImages(int language);

}  // namespace orvalo
