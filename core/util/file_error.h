#pragma once
// The cause texts of file errors and the message that names file and cause.

#include <string>

namespace orvalo {

constexpr int kFileErrorCauseCount = 15;

// Maps a system error number (errno) onto the cause codes 0..14:
// 0 none, 1 unknown, 2 not found, 3 bad name, 4 too many open files,
// 5 access denied, 6 bad handle, 7 removing the current folder, 8 folder full,
// 9 seek failed, 10 hardware, 11 sharing violation, 12 lock violation,
// 13 disk full, 14 end of file. Errors outside the table give -1.
int FileErrorCause(int errnum);

// The German cause text of a code, translated; empty for codes outside 0..14.
std::string FileErrorCauseText(int cause);

// The markup message of a failed file operation: the file on a line of its
// own, then after an empty line the cause and the system error number.
std::string FileErrorMessage(const std::string& fileName, int errnum);

// Sends FileErrorMessage to the installed error sink.
void ShowFileError(const std::string& fileName, int errnum);

}  // namespace orvalo
