#include "core/util/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "core/util/atomic_file.h"
#include "core/util/cp1252.h"

namespace orvalo {
namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool IsSectionLine(const std::string& trimmed) { return trimmed.size() >= 2 && trimmed.front() == '['; }

std::string SectionName(const std::string& trimmed) {
    const std::size_t close = trimmed.find(']');
    return Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(bytes);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Finds "key=" in the section; returns the line index or -1. sectionEnd is the
// index behind the section's last key line (-1 when the section is missing).
int FindKey(const std::vector<std::string>& lines, const std::string& section, const std::string& key,
            int& sectionEnd) {
    bool inSection = false;
    sectionEnd = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string trimmed = Trim(lines[i]);
        if (IsSectionLine(trimmed)) {
            inSection = EqualsIgnoreCase(SectionName(trimmed), section);
            if (inSection) sectionEnd = static_cast<int>(i) + 1;
            continue;
        }
        if (!inSection) continue;
        const std::size_t equals = trimmed.find('=');
        if (equals == std::string::npos) continue;
        sectionEnd = static_cast<int>(i) + 1;
        if (EqualsIgnoreCase(Trim(trimmed.substr(0, equals)), key)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream content;
    content << file.rdbuf();
    bytes = content.str();
    return !file.bad();
}

std::string ReadIniString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& defaultValue) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return defaultValue;
    const std::vector<std::string> lines = SplitLines(Cp1252ToUtf8(bytes));
    int sectionEnd = -1;
    const int at = FindKey(lines, section, key, sectionEnd);
    if (at < 0) return defaultValue;
    const std::string& line = lines[static_cast<std::size_t>(at)];
    return Trim(line.substr(line.find('=') + 1));
}

bool WriteIniString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
    std::string bytes;
    const bool exists = ReadWholeFile(path, bytes);
    const std::string newline = !exists || bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::vector<std::string> lines = SplitLines(Cp1252ToUtf8(bytes));
    int sectionEnd = -1;
    const int at = FindKey(lines, section, key, sectionEnd);
    const std::string keyLine = key + "=" + value;
    if (at >= 0) {
        lines[static_cast<std::size_t>(at)] = keyLine;
    } else if (sectionEnd >= 0) {
        lines.insert(lines.begin() + sectionEnd, keyLine);
    } else {
        lines.push_back("[" + section + "]");
        lines.push_back(keyLine);
    }
    std::string text;
    for (const std::string& line : lines) text += line + newline;
    const std::string updated = Utf8ToCp1252(text);
    // Settings are stored again and again with the values they already have (the
    // last page at every exit, say): a file that would not change is left alone,
    // which spares a flush to the disk.
    if (exists && updated == bytes) return true;
    return WriteFileAtomically(path, updated);
}

int LeadingInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace orvalo
