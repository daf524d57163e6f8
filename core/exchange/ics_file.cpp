// Reading the file an import takes, before anything of it is parsed.

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "core/exchange/ics_exchange.h"
#include "core/util/file_error.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kTooLargeText = 41366;
constexpr int kUnreadableText = 41367;

}  // namespace

bool ReadIcsFile(const std::string& path, std::string& bytes, std::string& message) {
    struct stat info {};
    int errnum = 0;
    if (::stat(path.c_str(), &info) != 0) errnum = errno;
    else if (!S_ISREG(info.st_mode)) errnum = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFileError;
    if (errnum != 0) {
        message = FormatText(kUnreadableText, path, FileErrorReasonText(errnum));
        return false;
    }
    // Refused before it is read: a file this large is no calendar anyone keeps.
    if (static_cast<std::size_t>(info.st_size) > kMaxIcsFileBytes) {
        message = FormatText(kTooLargeText, static_cast<int>(kMaxIcsFileBytes >> 20));
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = FormatText(kUnreadableText, path, FileErrorReasonText(errno != 0 ? errno : EIO));
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        message = FormatText(kUnreadableText, path, FileErrorReasonText(EIO));
        return false;
    }
    return true;
}

}  // namespace orvalo
