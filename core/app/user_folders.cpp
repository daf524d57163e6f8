/*
 * Finds the user's XDG folders, with home-based fallbacks, and the program's installed data and
 * module folders relative to the running executable. The two program folders are cached in
 * file-level strings on first use, and the setters overwrite that cache. It also wraps stat and
 * mkdir to test for folders and files and to create a chain of folders.
 */
#include "core/app/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace orvalo {
namespace {

std::string EnvOr(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    // An empty value counts as unset, so the fallback is returned.
    return value != nullptr && *value != 0 ? std::string(value) : fallback;
}

std::string HomeFolder() { return EnvOr("HOME", "/tmp"); }

std::string programDataFolder;
std::string programModuleFolder;

std::string WithSlash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string ExecutableFolder() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    std::string path(buffer, static_cast<std::size_t>(length));
    // "/opt/x/bin/app" gives "/opt/x/bin/". A path without '/' gives an empty text, because npos +
    // 1 is 0, and a failed readlink gives an empty text too.
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::string UserConfigFolder() { return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config"); }

std::string UserDataFolder() { return EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share"); }

std::string SystemConfigFolder() {
    const std::string dirs = EnvOr("XDG_CONFIG_DIRS", "/etc/xdg");
    return dirs.substr(0, dirs.find(':'));
}

std::string ProgramDataFolder() {
    // An empty cache means the folder is not resolved yet, so setting an empty folder brings back
    // the default on the next call.
    if (programDataFolder.empty()) programDataFolder = ExecutableFolder() + "../share/orvalo2/";
    return programDataFolder;
}

void SetProgramDataFolder(const std::string& folder) { programDataFolder = WithSlash(folder); }

std::string ProgramModuleFolder() {
    if (programModuleFolder.empty()) programModuleFolder = ExecutableFolder() + "../lib/orvalo2/";
    return programModuleFolder;
}

void SetProgramModuleFolder(const std::string& folder) { programModuleFolder = WithSlash(folder); }

bool FolderExists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool MakeFolders(const std::string& path) {
    // The search starts at 1 to skip a leading '/': "/a/b" creates "/a", then the npos pass
    // creates "/a/b" itself.
    for (std::size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // EEXIST is accepted here, but FolderExists below still rejects a path that ends at a
        // regular file.
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    return FolderExists(path);
}

}  // namespace orvalo
