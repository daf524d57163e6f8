/*
 * Builds the plain warning for a failed record file from the string table: a heading, a cause text
 * and the file's name on its own line. ReportRecordFileError sends that text to the error sink.
 */
#include "core/storage/record_file_error.h"

#include "core/util/error_sink.h"
#include "core/util/file_error.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {
constexpr int kErrorHeading = 39030;      // "Der folgende Fehler ist aufgetreten:\n"
constexpr int kDiskErrorText = 39400;     // " Diskerror : %d "
constexpr int kUnknownErrorCause = 1;
}  // namespace

std::string RecordFileCauseText(int cause) {
    // Codes inside the cause table use its text. Every other code, negative ones included, goes
    // through the disk-error format with the code filled in.
    if (cause >= 0 && cause < kFileErrorCauseCount) return FileErrorCauseText(cause);
    return FormatText(kDiskErrorText, cause);
}

std::string RecordFileReasonText(int errnum) {
    const std::string reason = FileErrorReasonText(errnum);
    // An empty reason text falls back to the cause table's entry for code 1.
    return reason.empty() ? FileErrorCauseText(kUnknownErrorCause) : reason;
}

std::string RecordFileErrorMessage(const std::string& fileName, int cause) {
    return LoadText(kErrorHeading) + RecordFileCauseText(cause) + "\n" + fileName;
}

void ReportRecordFileError(const std::string& fileName, int errnum) {
    GetErrorSink().ReportError(ErrorStyle::PlainWarning,
                               LoadText(kErrorHeading) + RecordFileReasonText(errnum) + "\n" + fileName);
}

}  // namespace orvalo
