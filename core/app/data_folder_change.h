#pragma once
// Moving the program to another base folder from the settings: the new folder
// must exist; it gets its "daten/" and becomes the profile value "Daten". The
// data of the old folder is neither copied nor moved, and the change takes
// effect at the next start.

#include <string>

namespace orvalo {

enum class FolderChange {
    Unchanged,  // the same text as before: nothing happens
    Changed,    // stored; the program ends so that the next start uses it
    Refused,    // the folder is missing or refuses its "daten/": the old value stays
};

// Compares the texts as typed (another spelling of the same folder counts as a change).
FolderChange ChangeBaseFolder(const std::string& oldText, const std::string& newText);

// The text the settings show: the profile value "Daten", else the base folder in use.
std::string BaseFolderSettingText();

}  // namespace orvalo
