#pragma once
// The data folder a command reads.

#include <iosfwd>

namespace orvalo::cli {

// Settles the base folder for a command: the one given with --base (already
// set), else the profile's "Daten", else the per-user default. A folder the
// user named must exist; the default may be missing, since a user who never
// started the program has stored nothing yet and the settings' defaults
// apply. Writes a message to err and returns false when a named folder is missing.
bool SettleBaseFolder(std::ostream& err);

}  // namespace orvalo::cli
