/*
 * Holds the process-wide base folder. SetBaseFolder ends the folder with a separator and marks it
 * as chosen. GetBaseFolder fills in the per-user default on first use without marking it chosen,
 * which lets SettleBaseFolder tell a named folder from the default.
 */
#include "core/app/base_folder.h"

#include "core/app/user_folders.h"

namespace orvalo {
namespace {
std::string baseFolder;
bool chosen = false;

bool EndsInSeparator(const std::string& text) {
    return !text.empty() && (text.back() == '/' || text.back() == '\\');
}
}  // namespace

void SetBaseFolder(const std::string& folder) {
    baseFolder = folder;
    if (!EndsInSeparator(baseFolder)) baseFolder += '/';
    chosen = true;
}

std::string DefaultBaseFolder() { return UserDataFolder() + "/Orvalo2/"; }

std::string GetBaseFolder() {
    if (baseFolder.empty()) baseFolder = DefaultBaseFolder();
    return baseFolder;
}

bool IsBaseFolderChosen() { return chosen; }

void ResetBaseFolder() {
    baseFolder.clear();
    chosen = false;
}

// SetBaseFolder("/srv/o") makes this "/srv/o/daten/termine.vdt" for "termine.vdt".
std::string DataFilePath(const std::string& name) { return GetBaseFolder() + "daten/" + name; }

std::string ImageFilePath(const std::string& name) { return GetBaseFolder() + "bilder/" + name; }

}  // namespace orvalo
