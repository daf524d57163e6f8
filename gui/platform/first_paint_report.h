#pragma once
// Start-up measurement: with ORVALO_FIRST_PAINT_FD=N in the environment, the
// moment the window has been painted completely for the first time is written
// to file descriptor N as CLOCK_MONOTONIC nanoseconds (8 bytes, the machine's
// byte order). The start-up benchmark reads it from a pipe; the program and
// the Qt windows it is compared with report the same way.

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace orvalo {

inline void ReportFirstPaint() {
    const char* descriptor = std::getenv("ORVALO_FIRST_PAINT_FD");
    if (descriptor == nullptr || *descriptor == 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t nanoseconds = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    [[maybe_unused]] const ssize_t written = ::write(std::atoi(descriptor), &nanoseconds, sizeof nanoseconds);
}

}  // namespace orvalo
