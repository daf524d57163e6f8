#pragma once
// The start switches "/insertadress2:N" (open the editor for contact N) and
// "/version".

#include <string>

namespace orvalo {

// The text behind the first occurrence of the switch: blanks and double
// quotes skipped, then everything up to the next double quote or the end,
// without one trailing backslash. Empty when the switch is missing.
std::string ParseSwitchValue(const std::string& line, const std::string& switchText);

// The contact number of "/insertadress2:N" in the command line (any case),
// 0 when the switch is missing or has no number.
int StartupContactNumber(const std::string& commandLine);

// True when the command line asks for the version ("/version", any case).
bool HasVersionSwitch(const std::string& commandLine);

// Lower-cases ASCII letters (the switches are ASCII).
std::string LowerAscii(std::string text);

}  // namespace orvalo
