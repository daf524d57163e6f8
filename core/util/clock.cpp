/*
 * Hands out the process clock: the system clock by default, or one a test installed through
 * SetClock, with the system's local time turned into a LocalDateTime whose week starts on Monday.
 */
#include "core/util/clock.h"

#include <chrono>
#include <ctime>

namespace orvalo {

LocalDateTime SystemClock::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime now;
    now.year = tm.tm_year + 1900;
    now.month = tm.tm_mon + 1;
    now.day = tm.tm_mday;
    now.hour = tm.tm_hour;
    now.minute = tm.tm_min;
    now.second = tm.tm_sec;
    // tm_wday counts from Sunday as 0, so adding 6 modulo 7 gives Sunday 6 and Monday 0;
    // Wednesday's 3 becomes 2.
    now.dayOfWeek = (tm.tm_wday + 6) % 7;
    return now;
}

std::uint64_t SystemClock::TickMs() const {
    using namespace std::chrono;
    // The steady clock never runs backward when the wall clock is set.
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {
const SystemClock& TheSystemClock() {
    static const SystemClock clock;
    return clock;
}
const Clock* installedClock = nullptr;
}  // namespace

const Clock& GetClock() { return installedClock ? *installedClock : TheSystemClock(); }

void SetClock(const Clock* clock) { installedClock = clock; }

}  // namespace orvalo
