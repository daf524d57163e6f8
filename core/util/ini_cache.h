#pragma once
// The settings files of this run, each read from the disk and parsed once.
// The program asks for its settings dozens of times while it starts; reading
// the file for every value made a large file cost seconds before the first
// paint. A file this program writes (WriteIniString, WriteFileAtomically) is
// taken up as written; a change another program makes to a file already read
// is seen at the next start.

#include <string>

namespace orvalo {

// Looks the value up in the file as first read in this run. A file that is
// missing has no values; one that cannot be read as a settings file (see
// ReadRegularFile) is reported once through the error sink and has no values.
bool LookUpIniValue(const std::string& path, const std::string& section, const std::string& key,
                    std::string& value);

// Keeps the bytes the program has just written as the file's content.
void RememberIniFile(const std::string& path, const std::string& bytes);

// Forgets a file, so that the next look-up reads it again.
void ForgetIniFile(const std::string& path);

// Forgets every file (tests, which start the program many times in one process).
void ForgetIniFiles();

}  // namespace orvalo
