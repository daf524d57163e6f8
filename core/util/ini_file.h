#pragma once
// INI files as the program has always kept them: "[Section]" lines and
// "key=value" lines, Windows-1252 on disk, sections and keys compared without
// regard to case. Reading a missing file, section or key gives the default;
// writing creates file and section as needed and replaces the file atomically,
// so a crash never leaves a half-written settings file.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvalo {

// The most a settings, groups or language file may hold. A larger one is
// refused with a message rather than read into memory: these files hold a
// few kilobytes, and one grown by accident must not stall the start.
constexpr std::size_t kMaxSettingsFileBytes = 4 * 1024 * 1024;

// The values of an INI file, parsed once. Lines before the first section and
// lines without '=' are ignored; where a key appears more than once in
// sections of one name, the first one counts.
class CIniValues {
public:
    // Parses the Windows-1252 bytes of a file.
    static CIniValues Parse(std::string_view bytes);
    // The value (UTF-8, blanks removed), found ignoring case; false when missing.
    bool Find(const std::string& section, const std::string& key, std::string& value) const;
    // Every value by its lookup name: lower-cased section, '\n', lower-cased key.
    const std::unordered_map<std::string, std::string>& All() const { return values_; }
    static std::string LookupName(const std::string& section, const std::string& key);

private:
    std::unordered_map<std::string, std::string> values_;
};

// The value (UTF-8), or the default when the file, section or key is missing.
// Blanks around the value are removed. A file is read once per run and kept
// (see ini_cache.h); one that cannot be read as a settings file (a folder, a
// FIFO, a device, larger than kMaxSettingsFileBytes) is reported once and
// reads as empty.
std::string ReadIniString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& defaultValue);

// Writes key=value into the section. False when the file cannot be written,
// or when it exists but cannot be read as a settings file (the old file is then
// left as it was, errno tells why). A file that already says so is not
// written at all.
bool WriteIniString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);

// The bytes of an INI file with key=value set in the section: the first line
// of that key replaced, or a line added behind the section's last key, or the
// section added at the end. Lines end as the file's first CR LF says.
std::string WithIniValue(std::string_view bytes, const std::string& section, const std::string& key,
                         const std::string& value);

// The leading signed decimal number of a text; a text without one gives 0.
int LeadingInt(const std::string& text);

// Reads a regular file of at most maxBytes bytes. Returns 0, or why not: the
// system's error number, kNotRegularFileError for a FIFO, device or socket
// (which is never waited on), kFileTooLargeError beyond maxBytes.
int ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes);

// The whole file, or false when it is no regular file or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace orvalo
