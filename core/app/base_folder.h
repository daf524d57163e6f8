#pragma once
// The base folder holds the data folder "daten/" and the pictures "bilder/".
// Unless the profile or --base names one, it is the user's own
// $XDG_DATA_HOME/Orvalo2/, which the program creates on its first start.

#include <string>

namespace orvalo {

// Stores the folder, appending '/' unless it ends in '/' or '\'.
void SetBaseFolder(const std::string& folder);
// The base folder, always ending in a separator. Falls back to the per-user
// default the first time it is read while unset.
std::string GetBaseFolder();
// True once SetBaseFolder named a folder (profile value "Daten" or --base).
bool IsBaseFolderChosen();
// Forgets the base folder (tests).
void ResetBaseFolder();

// The per-user default: $XDG_DATA_HOME/Orvalo2/.
std::string DefaultBaseFolder();

// GetBaseFolder() + "daten/" + name.
std::string DataFilePath(const std::string& name);
// GetBaseFolder() + "bilder/" + name.
std::string ImageFilePath(const std::string& name);

}  // namespace orvalo
