#pragma once
// The cause texts of file errors and the message that names file and cause.

#include <string>

namespace orvalo {

constexpr int kFileErrorCauseCount = 15;

// Error numbers of the program's own for what the system does not count as an
// error: a FIFO, a device or a socket where a regular file belongs, and a file
// larger than the program reads. The system's error numbers are all positive.
constexpr int kNotRegularFileError = -1;
constexpr int kFileTooLargeError = -2;

// Maps a system error number (errno) onto the cause codes 0..14:
// 0 none, 1 unknown, 2 not found, 3 bad name, 4 too many open files,
// 5 access denied, 6 bad handle, 7 removing the current folder, 8 folder full,
// 9 seek failed, 10 hardware, 11 sharing violation, 12 lock violation,
// 13 disk full, 14 end of file. Errors outside the table give -1.
int FileErrorCause(int errnum);

// The German cause text of a code, translated; empty for codes outside 0..14.
std::string FileErrorCauseText(int cause);

// The cause text of an error number: a text of its own where the cause table
// would say too little (a folder, a symbolic link loop, a path through
// something that is no folder, no regular file, too large, a read-only
// drive), else the table's.
std::string FileErrorReasonText(int errnum);

// The markup message of a failed file operation: the file on a line of its
// own, then after an empty line the cause and the system error number (none
// for the program's own error numbers).
std::string FileErrorMessage(const std::string& fileName, int errnum);

// Sends FileErrorMessage to the installed error sink.
void ShowFileError(const std::string& fileName, int errnum);

}  // namespace orvalo
