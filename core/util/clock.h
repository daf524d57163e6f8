#pragma once
// The one source of "today" and "now". Nothing else reads the system clock,
// so tests can set the time and drive the millisecond tick themselves.

#include <cstdint>
#include <memory>

namespace orvalo {

struct LocalDateTime {
    int year = 0;
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0;  // 0 = Monday .. 6 = Sunday
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
    // Milliseconds since an arbitrary start; only differences are meaningful.
    virtual std::uint64_t TickMs() const = 0;
};

// The system's local time and a monotonic tick.
class SystemClock : public Clock {
public:
    LocalDateTime Now() const override;
    std::uint64_t TickMs() const override;
};

// A clock that stands still until a test moves it.
class FixedClock : public Clock {
public:
    explicit FixedClock(LocalDateTime now, std::uint64_t tickMs = 0) : now_(now), tick_(tickMs) {}
    LocalDateTime Now() const override { return now_; }
    std::uint64_t TickMs() const override { return tick_; }
    void Set(LocalDateTime now) { now_ = now; }
    void SetTick(std::uint64_t tickMs) { tick_ = tickMs; }
    void AdvanceTick(std::uint64_t ms) { tick_ += ms; }

private:
    LocalDateTime now_;
    std::uint64_t tick_;
};

// The process-wide clock; the system clock unless a test installed another.
const Clock& GetClock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void SetClock(const Clock* clock);

}  // namespace orvalo
