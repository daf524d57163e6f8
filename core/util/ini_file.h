#pragma once
// INI files as the program has always kept them: "[Section]" lines and
// "key=value" lines, Windows-1252 on disk, sections and keys compared without
// regard to case. Reading a missing file, section or key gives the default;
// writing creates file and section as needed and replaces the file atomically,
// so a crash never leaves a half-written settings file.

#include <string>

namespace orvalo {

// The value (UTF-8), or the default when the file, section or key is missing.
// Blanks around the value are removed.
std::string ReadIniString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& defaultValue);

// Writes key=value into the section. False when the file cannot be written
// (the old file is then left as it was). A file that already says so is not
// written at all.
bool WriteIniString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);

// The leading signed decimal number of a text; a text without one gives 0.
int LeadingInt(const std::string& text);

// The whole file, or false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace orvalo
