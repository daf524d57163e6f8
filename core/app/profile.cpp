/*
 * Maps profile names and slash-separated registry-style paths onto INI files. The program's own
 * values live in section "Orvalo2" of ProfileFilePath(), while LocateRegistryPath turns a path
 * into a file and a section under the user or system configuration folder.
 */
#include "core/app/profile.h"

#include <vector>

#include "core/app/user_folders.h"
#include "core/util/cp1252.h"
#include "core/util/ini_file.h"

namespace orvalo {
namespace {

const char* const kSection = "Orvalo2";

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        // Empty pieces are kept, so "a//b" gives "a", "" and "b", and a text without '/' gives one
        // part.
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

struct RegistryLocation {
    std::string file;  // empty when the path names no file
    std::string section;
};

RegistryLocation LocateRegistryPath(const std::string& path) {
    const std::vector<std::string> parts = SplitPath(path);
    if (parts.size() < 2) return {};
    const std::string root =
        EqualsIgnoreCase(parts[0], "HKEY_CURRENT_USER") ? UserConfigFolder() : SystemConfigFolder();
    std::vector<std::string> keys;
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (!parts[i].empty()) keys.push_back(parts[i]);
    // Dropping "Software" means "HKEY_CURRENT_USER/Software/Vendor/Product/Section" leaves Vendor,
    // Product and Section, which gives file ROOT/Vendor/Product.ini and section Section.
    if (!keys.empty() && EqualsIgnoreCase(keys.front(), "Software")) keys.erase(keys.begin());
    if (keys.size() < 2) return {};
    std::string file = root;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) file += "/" + keys[i];
    return {file + ".ini", keys.back()};
}

}  // namespace

std::string ProfileFilePath() { return UserConfigFolder() + "/Quorvane/Orvalo2.ini"; }

std::string GetProfileString(const std::string& name, const std::string& defaultValue) {
    return ReadIniString(ProfileFilePath(), kSection, name, defaultValue);
}

int GetProfileInt(const std::string& name, int defaultValue) {
    const std::string text = ReadIniString(ProfileFilePath(), kSection, name, "");
    // An empty or missing value gives the default.
    return text.empty() ? defaultValue : LeadingInt(text);
}

bool WriteProfileString(const std::string& name, const std::string& value) {
    // The vendor folder is created before each write, so the first write on a fresh account has a
    // place to go.
    MakeFolders(UserConfigFolder() + "/Quorvane");
    return WriteIniString(ProfileFilePath(), kSection, name, value);
}

bool WriteProfileInt(const std::string& name, int value) { return WriteProfileString(name, std::to_string(value)); }

std::string RegistryPathFile(const std::string& path) { return LocateRegistryPath(path).file; }

std::string ReadRegistryPath(const std::string& path, const std::string& valueName) {
    const RegistryLocation location = LocateRegistryPath(path);
    if (location.file.empty()) return {};
    std::string value = ReadIniString(location.file, location.section, valueName, "");
    // Values longer than 4095 characters are cut to that length.
    if (value.size() > 4095) value.resize(4095);
    return value;
}

}  // namespace orvalo
