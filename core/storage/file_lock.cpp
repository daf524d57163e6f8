#include "core/storage/file_lock.h"

#include <fcntl.h>
#include <time.h>

#include <cerrno>

namespace orvalo {
namespace {

LockRetryPolicy retryPolicy;

#ifdef F_OFD_SETLK
int setLockCommand = F_OFD_SETLK;
#else
int setLockCommand = F_SETLK;
#endif

bool SetLock(int fd, short type, std::uint64_t start, std::uint64_t length) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    request.l_start = static_cast<off_t>(start);
    request.l_len = static_cast<off_t>(length);
    request.l_pid = 0;
    int result;
    do {
        result = fcntl(fd, setLockCommand, &request);
    } while (result == -1 && errno == EINTR);
    if (result == -1 && errno == EINVAL && setLockCommand != F_SETLK) {
        // A kernel without locks per open file: fall back to locks per process.
        setLockCommand = F_SETLK;
        return SetLock(fd, type, start, length);
    }
    return result == 0;
}

void SleepMs(int ms) {
    timespec wait{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) == -1 && errno == EINTR) {
    }
}

}  // namespace

void SetLockRetryPolicy(LockRetryPolicy policy) { retryPolicy = policy; }
LockRetryPolicy GetLockRetryPolicy() { return retryPolicy; }

bool LockFileRange(int fd, std::uint64_t start, std::uint64_t length, LockKind kind) {
    if (length == 0) return true;
    const short type = kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
    // The waiting is counted rather than read from a clock, so a test that
    // stops the clock can never make this loop forever.
    for (int waited = 0;; waited += retryPolicy.intervalMs) {
        if (SetLock(fd, type, start, length)) return true;
        if (errno != EAGAIN && errno != EACCES) return false;
        if (waited >= retryPolicy.limitMs || retryPolicy.intervalMs <= 0) return false;
        SleepMs(retryPolicy.intervalMs);
    }
}

bool UnlockFileRange(int fd, std::uint64_t start, std::uint64_t length) {
    if (length == 0) return true;
    return SetLock(fd, F_UNLCK, start, length);
}

}  // namespace orvalo
