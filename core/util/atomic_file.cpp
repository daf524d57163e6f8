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

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Fail(int errnum) {
    Discard();
    errno = errnum;
    return false;
}

bool AtomicFileWriter::Open(const std::string& path) {
    Discard();
    path_ = path;
    if (!FollowLinks(path, target_)) return Fail(errno);
    struct stat info {};
    replaces_ = ::stat(target_.c_str(), &info) == 0;
    if (!replaces_ && errno != ENOENT) return Fail(errno);
    if (replaces_ && Refusal(info) != 0) return Fail(Refusal(info));
    mode_ = replaces_ ? info.st_mode & 07777 : kNewFileMode;
    temporary_ = target_ + ".XXXXXX";
    fd_ = mkstemp(temporary_.data());
    if (fd_ < 0) {
        temporary_.clear();
        return Fail(errno);
    }
    return true;
}

bool AtomicFileWriter::Write(const char* bytes, std::size_t count) {
    if (fd_ < 0) return Fail(EBADF);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t written = ::write(fd_, bytes + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return Fail(written < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) return Fail(EBADF);
    // A replaced file keeps its permissions; a new one gets those of a usual document.
    if (::fsync(fd_) != 0 || ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) return Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || std::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
    temporary_.clear();
    SyncFolder(FolderOf(target_));
    // A settings file read earlier in this run is taken up anew.
    ForgetIniFile(path_);
    ForgetIniFile(target_);
    return true;
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes) {
    AtomicFileWriter writer;
    return writer.Open(path) && writer.Write(bytes) && writer.Commit();
}

}  // namespace orvalo
