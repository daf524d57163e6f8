#pragma once
// The plain warning of a failed record file or table operation:
// "Der folgende Fehler ist aufgetreten:", the cause and the file's name.

#include <string>

namespace orvalo {

// The cause text of a cause code 0..14; any other code gives " Diskerror : <code> ".
std::string RecordFileCauseText(int cause);

// The cause text of a system error number (or one of the program's own,
// see file_error.h): the specific text where there is one, else the cause
// table's, and "Unbekannter Fehler" for numbers outside the table.
std::string RecordFileReasonText(int errnum);

// The whole warning for a cause code.
std::string RecordFileErrorMessage(const std::string& fileName, int cause);

// Sends the warning for a system error number (errno) to the error sink.
// Error numbers outside the cause table count as an unknown error.
void ReportRecordFileError(const std::string& fileName, int errnum);

}  // namespace orvalo
