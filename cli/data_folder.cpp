/*
 * Decides which base folder a command reads, and refuses a folder the user named (with --base or
 * in the profile) when it does not exist.
 */
#include "cli/data_folder.h"

#include <ostream>

#include "core/app/base_folder.h"
#include "core/app/profile.h"
#include "core/app/user_folders.h"
#include "core/util/string_table.h"

namespace orvalo::cli {

bool SettleBaseFolder(std::ostream& err) {
    if (!IsBaseFolderChosen()) {
        const std::string fromProfile = GetProfileString("Daten", "");
        // With no profile entry the folder stays unchosen and is never checked, since the default
        // may not exist yet.
        if (fromProfile.empty()) return true;
        SetBaseFolder(fromProfile);
    }
    if (FolderExists(GetBaseFolder())) return true;
    err << FormatText(39605, GetBaseFolder()) << "\n";
    return false;
}

}  // namespace orvalo::cli
