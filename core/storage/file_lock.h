#pragma once
// Advisory byte-range locks on an open file. A range held by another process
// is retried every 500 ms for up to 5 s; after that the caller gives up
// without a message, since the other program is simply busy.
//
// Locks belong to the open file (not to the process) where the system offers
// that, so two handles on one file exclude each other even in one process.

#include <cstdint>

namespace orvalo {

enum class LockKind { Shared, Exclusive };

struct LockRetryPolicy {
    int intervalMs = 500;
    int limitMs = 5000;
};

// Tests shorten the waiting; the program keeps the defaults.
void SetLockRetryPolicy(LockRetryPolicy policy);
LockRetryPolicy GetLockRetryPolicy();

// True once the range is locked; false when it stayed taken for the whole
// retry limit or the system refused the lock.
bool LockFileRange(int fd, std::uint64_t start, std::uint64_t length, LockKind kind);
// False (with errno set) when the system refused to release the range.
bool UnlockFileRange(int fd, std::uint64_t start, std::uint64_t length);

}  // namespace orvalo
