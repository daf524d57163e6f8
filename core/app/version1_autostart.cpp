/*
 * Finds and removes desktop autostart entries whose Exec line runs the earlier program. It lists
 * the user's autostart folder and reads each ".desktop" file up to a size limit. A small line
 * parser takes the Exec value of the file's [Desktop Entry] group, and that value is split into
 * words with quotes honoured. The base name of each word is then compared case-insensitively with
 * the old program's names.
 */
#include "core/app/version1_autostart.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>

#include "core/app/user_folders.h"
#include "core/util/cp1252.h"
#include "core/util/ini_file.h"

namespace orvalo {
namespace {

constexpr std::size_t kLargestEntry = 64 * 1024;
constexpr const char* kEntryGroup = "[Desktop Entry]";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The words of an Exec value, quotes taken away (the desktop entry rules
// quote with double quotes and escape with a backslash inside them).
std::vector<std::string> ExecWords(const std::string& exec) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        // A backslash escapes only inside quotes: `a "b\"c" d` gives the words a, b"c and d.
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            // Marking the word as begun lets an empty pair of quotes still yield an empty word.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// The last part of a path written with '/' or '\'.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The Exec value of the [Desktop Entry] group; empty when it has none.
std::string ExecOfEntry(const std::string& bytes) {
    bool inEntryGroup = false;
    std::size_t begin = 0;
    while (begin < bytes.size()) {
        std::size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(begin, end - begin);
        begin = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Any other group header ends the entry group, so an Exec key that follows it is
            // ignored.
            inEntryGroup = line == kEntryGroup;
            continue;
        }
        if (!inEntryGroup || line.rfind("Exec", 0) != 0) continue;
        const std::size_t equals = line.find('=');
        // The key must be exactly Exec, with only spaces or tabs before '=': "Exec =x" matches,
        // while "ExecPath=x" and "Exec[de]=x" do not.
        if (equals == std::string::npos || line.find_first_not_of(" \t", 4) != equals) continue;
        const std::size_t value = line.find_first_not_of(" \t", equals + 1);
        // The first matching line wins, and leading blanks of the value are dropped.
        return value == std::string::npos ? std::string() : line.substr(value);
    }
    return {};
}

}  // namespace

std::string UserAutostartFolder() { return UserConfigFolder() + "/autostart/"; }

bool ExecStartsVersion1(const std::string& exec) {
    // Every word is checked, not only the first, so a launcher written in front of the program
    // still matches.
    for (const std::string& word : ExecWords(exec)) {
        const std::string name = Utf8ToLower(BaseName(word));
        if (name == "orvalo" || name == "orvalo.exe") return true;
    }
    return false;
}

std::vector<std::string> FindVersion1AutostartEntries() {
    std::vector<std::string> entries;
    const std::string folder = UserAutostartFolder();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return entries;
    while (const dirent* item = ::readdir(dir)) {
        const std::string path = folder + item->d_name;
        std::string bytes;
        // Files without the ".desktop" suffix, too large or unreadable are skipped; "." and ".."
        // fail the suffix test.
        if (!EndsWith(item->d_name, ".desktop") || ReadRegularFile(path, kLargestEntry, bytes) != 0) continue;
        if (ExecStartsVersion1(ExecOfEntry(bytes))) entries.push_back(path);
    }
    ::closedir(dir);
    // The order readdir returns is unspecified, so sorting gives a stable list.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void RemoveAutostartEntries(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) std::remove(entry.c_str());
}

}  // namespace orvalo
