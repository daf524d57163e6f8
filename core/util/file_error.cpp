/*
 * Turns a system or program error number into a cause code, a cause text and a markup message,
 * then hands that message to the installed error sink. ReasonTextId gives dedicated texts for
 * errors the fifteen-cause table would lump together. Other numbers go through FileErrorCause,
 * then to a text id counted from the first cause string. FileErrorMessage picks a template with or
 * without the error number.
 */
#include "core/util/file_error.h"

#include <cerrno>

#include "core/util/error_sink.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"

namespace orvalo {

namespace {
// The cause texts are strings 39010 ("Keine Fehlerinformation") to 39024 ("Zugriff hinter Dateiende").
constexpr int kFirstCauseText = 39010;
constexpr int kFileErrorMessage = 39001;
constexpr int kFileErrorMessageWithoutNumber = 39445;

// Causes the table of fifteen cannot tell apart.
constexpr int kIsAFolderText = 39440;
constexpr int kLinkLoopText = 39441;
constexpr int kNotRegularFileText = 39442;
constexpr int kNotAFolderOnPathText = 39443;
constexpr int kTooLargeText = 39444;
constexpr int kReadOnlyDriveText = 39446;

// Returns 0 when the error has no dedicated text, which tells FileErrorReasonText to fall back to
// the cause table.
int ReasonTextId(int errnum) {
    switch (errnum) {
        case EISDIR: return kIsAFolderText;
        case ELOOP: return kLinkLoopText;
        case ENOTDIR: return kNotAFolderOnPathText;
        case kNotRegularFileError: return kNotRegularFileText;
        case kFileTooLargeError: return kTooLargeText;
        case EROFS: return kReadOnlyDriveText;
        default: return 0;
    }
}
}  // namespace

// Several error numbers share one code. The program's negative numbers, like any number not
// listed, give -1.
int FileErrorCause(int errnum) {
    switch (errnum) {
        case 0: return 0;
        case ENOENT: case ENOTDIR: return 2;
        case ENAMETOOLONG: case EINVAL: case EILSEQ: return 3;
        case EMFILE: case ENFILE: return 4;
        case EACCES: case EPERM: case EROFS: return 5;
        case EBADF: return 6;
        case EBUSY: return 7;
        case EMLINK: case ENOTEMPTY: return 8;
        case ESPIPE: case EOVERFLOW: return 9;
        case EIO: case ENXIO: case ENODEV: return 10;
        case ETXTBSY: return 11;
        case EAGAIN: case EDEADLK: case ENOLCK: return 12;
        case ENOSPC: case EDQUOT: case EFBIG: return 13;
        default: return -1;
    }
}

std::string FileErrorCauseText(int cause) {
    // Rejects -1 and any other code outside the table. Otherwise the text id is the first cause
    // text plus the code, so code 2 loads string 39012.
    if (cause < 0 || cause >= kFileErrorCauseCount) return {};
    return LoadText(kFirstCauseText + cause);
}

std::string FileErrorReasonText(int errnum) {
    if (const int id = ReasonTextId(errnum); id != 0) return LoadText(id);
    // Example: ENOENT has no dedicated text, maps to cause 2 and loads string 39012. A number
    // found in neither table gives cause -1 and an empty text.
    return FileErrorCauseText(FileErrorCause(errnum));
}

std::string FileErrorMessage(const std::string& fileName, int errnum) {
    // Negative numbers are the program's own and are left out of the message. The file name is
    // escaped so that markup characters in it are not read as tags.
    if (errnum < 0) return FormatText(kFileErrorMessageWithoutNumber, EscapeMarkup(fileName), FileErrorReasonText(errnum));
    return FormatText(kFileErrorMessage, EscapeMarkup(fileName), FileErrorReasonText(errnum), errnum);
}

void ShowFileError(const std::string& fileName, int errnum) {
    // Sent as Markup, so the standard-error sink strips the tags before printing.
    GetErrorSink().ReportError(ErrorStyle::Markup, FileErrorMessage(fileName, errnum));
}

}  // namespace orvalo
