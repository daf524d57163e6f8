#pragma once
// Where a user's files live on this system (XDG base directories) and where
// the program's own read-only data was installed.

#include <string>

namespace orvalo {

// $XDG_CONFIG_HOME, else ~/.config (no trailing slash).
std::string UserConfigFolder();
// $XDG_DATA_HOME, else ~/.local/share (no trailing slash).
std::string UserDataFolder();
// The first entry of $XDG_CONFIG_DIRS, else /etc/xdg: the machine-wide settings.
std::string SystemConfigFolder();
// The program's installed data ("lang_termin.ini", "notify.wav", the manual),
// ending in '/': <folder of the executable>/../share/orvalo2/.
std::string ProgramDataFolder();
// Sets the program data folder explicitly (tests, and programs that know better).
void SetProgramDataFolder(const std::string& folder);
// The program's loadable parts (sound, ...), ending in '/':
// <folder of the executable>/../lib/orvalo2/.
std::string ProgramModuleFolder();
void SetProgramModuleFolder(const std::string& folder);

// Creates a folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);
bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace orvalo
