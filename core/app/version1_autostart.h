#pragma once
// The previous program generation may still start with the desktop: an entry
// in the user's autostart folder ($XDG_CONFIG_HOME/autostart/) whose Exec line
// runs the old program ("orvalo" or "Orvalo.exe", also through a launcher
// such as "wine" or "env"). After an import the user may remove it.

#include <string>
#include <vector>

namespace orvalo {

// $XDG_CONFIG_HOME/autostart/ (ending in '/').
std::string UserAutostartFolder();

// Whether the Exec value of a desktop entry starts the old program.
bool ExecStartsVersion1(const std::string& exec);

// The autostart entries ("*.desktop") that start the old program, sorted.
std::vector<std::string> FindVersion1AutostartEntries();

// Removes the entries; one that cannot be removed is left as it is.
void RemoveAutostartEntries(const std::vector<std::string>& entries);

}  // namespace orvalo
