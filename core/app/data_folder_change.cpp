#include "core/app/data_folder_change.h"

#include "core/app/base_folder.h"
#include "core/app/profile.h"
#include "core/app/user_folders.h"

namespace orvalo {

// Checks a typed base folder and stores it in the profile only after its "daten" subfolder exists.
FolderChange ChangeBaseFolder(const std::string& oldText, const std::string& newText) {
    if (newText == oldText) return FolderChange::Unchanged;
    if (newText.empty() || !FolderExists(newText)) return FolderChange::Refused;
    // The stored value stays as typed; only the path used to create "daten" gains a trailing '/'.
    const std::string base = newText.back() == '/' ? newText : newText + "/";
    if (!MakeFolders(base + "daten") || !WriteProfileString("Daten", newText)) return FolderChange::Refused;
    return FolderChange::Changed;
}

std::string BaseFolderSettingText() { return GetProfileString("Daten", GetBaseFolder()); }

}  // namespace orvalo
