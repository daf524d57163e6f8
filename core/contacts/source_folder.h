#pragma once
// Where the sibling programs keep their contacts. Each program names its
// folder in its own profile (a value of its profile path, read through
// ReadRegistryPath); the contacts live in a data file below that folder.
// A program counts as installed only when that data file exists: the default
// folders the programs use on their home system do not exist here.

#include <string>

namespace orvalo {

constexpr int kContactSourceCount = 5;

// The source's data file below its folder ("daten/bilvaro.vdt", ...); empty
// for a source outside 0..4.
std::string ContactDataFileName(int source);

// folder + separator + the source's data file; no separator is added when the
// folder already ends in "/" or "\".
std::string ContactDataFilePath(const std::string& folder, int source);

// The source's folder, or an empty text when the source is not installed (or
// outside 0..4). The profile is read on the first call for a source and again
// when force is set; otherwise the answer is the one found before.
std::string FindSourceFolder(int source, bool force = false);

// The data file of an installed source; empty when it is not installed.
std::string FindContactDataFile(int source);

}  // namespace orvalo
