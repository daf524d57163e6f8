#pragma once
// Files the program writes whole (settings, groups, PDF files, pictures):
// the new content goes into a temporary file beside the target, reaches the
// disk, and replaces the target by a rename, so a crash or a full disk never
// leaves half a file. Only a regular file is replaced; a symbolic link is
// followed and the file it names is written, the link stays. A folder, a
// device, a FIFO or a socket is never replaced by a file.

#include <string>

namespace orvalo {

// Writes the bytes to path as described above. False on any failure, with
// errno telling why (EISDIR for a folder, ENODEV for a device, ESPIPE for a
// FIFO or socket, ELOOP for a loop of links); nothing is left behind then.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Whether path (after its links) names something other than a regular file
// and so is refused by WriteFileAtomically. A missing path is no such thing.
bool IsSpecialFile(const std::string& path);

// The markup message of a whole-file write of path that failed with errnum:
// the refusal of a folder, device or FIFO, or the file error with its cause.
std::string WriteFailureMessage(const std::string& path, int errnum);

}  // namespace orvalo
