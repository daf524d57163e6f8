/*
 * Finds each contact source's data folder through its profile. A static table gives the profile
 * path, the value names to read and the data file below the folder. FindSourceFolder caches the
 * answer per source, including an empty answer for a program that is not installed, and reads the
 * profile again only when forced. A folder counts only when its data file exists, and
 * FindContactDataFile builds the full path from that folder.
 */
#include "core/contacts/source_folder.h"

#include <array>
#include <optional>

#include "core/app/profile.h"
#include "core/app/user_folders.h"
#include "core/util/ini_cache.h"

namespace orvalo {
namespace {

struct SourceProfile {
    const char* profilePath;
    const char* folderValue;
    const char* fallbackValue;  // read when the first value is empty; nullptr: none
    const char* dataFile;
};

// The table is indexed by source number, so its rows must stay in the order of sources 0 to 4.
// Only source 2 names a second value to fall back on.
constexpr std::array<SourceProfile, kContactSourceCount> kSources{{
    {"HKEY_CURRENT_USER/Software/Quorvane/Bilvaro2/Bilvaro2", "Path", nullptr, "daten/bilvaro.vdt"},
    {"HKEY_CURRENT_USER/Software/Quorvane/Pernika/Pernika", "Path", nullptr, "daten/pernika.dat"},
    {"HKEY_CURRENT_USER/Software/Quorvane/Pernika2/Pernika2", "Daten", "Path", "daten/pernika2.vdt"},
    {"HKEY_CURRENT_USER/Software/Quorvane/Horvik/Horvik", "Path", nullptr, "daten/horvik.vdt"},
    {"HKEY_CURRENT_USER/Software/Quorvane/Bilvaro3/Bilvaro3", "Path", nullptr, "daten/bilvaro3.vdt"},
}};

// Guards every index into kSources.
bool IsSource(int source) { return source >= 0 && source < kContactSourceCount; }

std::string ReadSourceFolder(int source) {
    const SourceProfile& profile = kSources[static_cast<std::size_t>(source)];
    // The other program may have changed its profile since it was last read.
    ForgetIniFile(RegistryPathFile(profile.profilePath));
    std::string folder = ReadRegistryPath(profile.profilePath, profile.folderValue);
    if (folder.empty() && profile.fallbackValue != nullptr)
        folder = ReadRegistryPath(profile.profilePath, profile.fallbackValue);
    // A folder without the data file is reported as not installed, which is the same result as an
    // empty profile value.
    if (folder.empty() || !FileExists(ContactDataFilePath(folder, source))) return {};
    return folder;
}

}  // namespace

std::string ContactDataFileName(int source) {
    return IsSource(source) ? kSources[static_cast<std::size_t>(source)].dataFile : "";
}

std::string ContactDataFilePath(const std::string& folder, int source) {
    // Both separators count. For example, a folder "/srv/x" gets "/" added before the file name,
    // while "/srv/x/" or "C:\x\" gets nothing added.
    const bool separated = !folder.empty() && (folder.back() == '/' || folder.back() == '\\');
    return folder + (separated ? "" : "/") + ContactDataFileName(source);
}

std::string FindSourceFolder(int source, bool force) {
    // One optional per source: an empty optional means the profile has not been read yet, and a
    // stored empty string means it was read and the program is not installed, so that answer is
    // cached until a forced read.
    static std::array<std::optional<std::string>, kContactSourceCount> found;
    if (!IsSource(source)) return {};
    std::optional<std::string>& folder = found[static_cast<std::size_t>(source)];
    if (force || !folder) folder = ReadSourceFolder(source);
    return *folder;
}

std::string FindContactDataFile(int source) {
    const std::string folder = FindSourceFolder(source);
    return folder.empty() ? std::string() : ContactDataFilePath(folder, source);
}

}  // namespace orvalo
