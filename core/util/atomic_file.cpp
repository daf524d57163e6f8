#include "core/util/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/util/file_error.h"
#include "core/util/ini_cache.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kNotAFileText = 39501;

// As many links as the system itself follows before it gives up.
constexpr int kMostLinksFollowed = 40;
constexpr mode_t kNewFileMode = 0644;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The path a link chain ends in (it may not exist yet); false with errno when
// a link cannot be read or the chain does not end.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    for (int links = 0; links <= kMostLinksFollowed; ++links) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0) return errno == ENOENT;
        if (!S_ISLNK(info.st_mode)) return true;
        std::string next(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
        if (length < 0) return false;
        next.resize(static_cast<std::size_t>(length));
        target = next.rfind('/', 0) == 0 ? next : FolderOf(target) + next;
    }
    errno = ELOOP;
    return false;
}

// The reason a target may not be replaced, or 0 when it is missing or a regular file.
int Refusal(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return 0;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return ENODEV;
    return ESPIPE;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The rename itself is made durable by syncing the folder; a file system
// that cannot sync folders still has the file.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IsSpecialFile(const std::string& path) {
    std::string target;
    struct stat info {};
    return FollowLinks(path, target) && ::stat(target.c_str(), &info) == 0 && Refusal(info) != 0;
}

std::string WriteFailureMessage(const std::string& path, int errnum) {
    if (IsSpecialFile(path)) return FormatText(kNotAFileText, path);
    return FileErrorMessage(path, errnum);
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    std::string target;
    if (!FollowLinks(path, target)) return false;
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && Refusal(info) != 0) {
        errno = Refusal(info);
        return false;
    }
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    // A replaced file keeps its permissions; a new one gets those of a usual document.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0 && ::fchmod(fd, exists ? info.st_mode & 07777 : kNewFileMode) == 0;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) == 0) {
        SyncFolder(FolderOf(target));
        // A settings file read earlier in this run is taken up anew.
        ForgetIniFile(path);
        ForgetIniFile(target);
        return true;
    }
    if (ok) failure = errno;
    ::unlink(temporary.c_str());
    errno = failure;
    return false;
}

}  // namespace orvalo
