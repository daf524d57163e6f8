#include "core/util/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "core/util/atomic_file.h"
#include "core/util/cp1252.h"
#include "core/util/file_error.h"
#include "core/util/ini_cache.h"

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

std::string CIniValues::LookupName(const std::string& section, const std::string& key) {
    return Utf8ToLower(section) + '\n' + Utf8ToLower(key);
}

CIniValues CIniValues::Parse(std::string_view bytes) {
    CIniValues parsed;
    const std::vector<std::string> lines = SplitLines(Cp1252ToUtf8(bytes));
    bool inSection = false;
    std::string section;
    for (const std::string& line : lines) {
        const std::string trimmed = Trim(line);
        if (IsSectionLine(trimmed)) {
            inSection = true;
            section = SectionName(trimmed);
            continue;
        }
        const std::size_t equals = trimmed.find('=');
        if (!inSection || equals == std::string::npos) continue;
        parsed.values_.try_emplace(LookupName(section, Trim(trimmed.substr(0, equals))), Trim(trimmed.substr(equals + 1)));
    }
    return parsed;
}

bool CIniValues::Find(const std::string& section, const std::string& key, std::string& value) const {
    const auto found = values_.find(LookupName(section, key));
    if (found == values_.end()) return false;
    value = found->second;
    return true;
}

int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    int failure = 0;
    if (::fstat(fd, &info) != 0) failure = errno;
    else if (S_ISDIR(info.st_mode)) failure = EISDIR;
    else if (!S_ISREG(info.st_mode)) failure = kNotRegularFileError;
    else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) failure = kFileTooLargeError;
    std::string content;
    if (failure == 0) content.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (failure == 0) {
        // The file may have grown since fstat (or, as some system files, says
        // it is empty): read on past its size to see the end.
        if (done == content.size()) content.resize(std::min(std::max<std::size_t>(2 * done, 4096), maxBytes + 1));
        const ssize_t got = ::read(fd, content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failure = errno;
        else if (got == 0) break;
        else done += static_cast<std::size_t>(got);
        if (done > maxBytes) failure = kFileTooLargeError;
    }
    ::close(fd);
    if (failure != 0) return failure;
    content.resize(done);
    bytes = std::move(content);
    return 0;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    return ReadRegularFile(path, std::numeric_limits<std::size_t>::max() / 2, bytes) == 0;
}

std::string ReadIniString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& defaultValue) {
    std::string value;
    return LookUpIniValue(path, section, key, value) ? value : defaultValue;
}

std::string WithIniValue(std::string_view bytes, const std::string& section, const std::string& key,
                         const std::string& value) {
    const std::string newline = bytes.empty() || bytes.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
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
    return Utf8ToCp1252(text);
}

bool WriteIniString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
    // The file as it is on the disk now, so that the write keeps whatever else
    // changed in it. One that cannot be read is not replaced: it may hold more
    // than the program could read.
    std::string bytes;
    const int failure = ReadRegularFile(path, kMaxSettingsFileBytes, bytes);
    if (failure != 0 && failure != ENOENT) {
        errno = failure > 0 ? failure : EINVAL;
        return false;
    }
    const bool exists = failure == 0;
    const std::string updated = WithIniValue(bytes, section, key, value);
    // Settings are stored again and again with the values they already have (the
    // last page at every exit, say): a file that would not change is left alone,
    // which spares a flush to the disk.
    if (exists && updated == bytes) {
        RememberIniFile(path, updated);
        return true;
    }
    if (!WriteFileAtomically(path, updated)) return false;
    RememberIniFile(path, updated);
    return true;
}

int LeadingInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace orvalo
