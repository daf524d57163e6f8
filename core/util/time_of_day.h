#pragma once
// CTimeOfDay: hour and minute of a day. The empty time has hour -1
// and minute 0; minutes of the day run 0..1439, -1 for the empty time.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvalo {

class CTimeOfDay {
public:
    CTimeOfDay() = default;
    // Through Set; an invalid pair gives the empty time.
    CTimeOfDay(int hour, int minute) { Set(hour, minute); }

    // (-1, 0) clears the time and succeeds; otherwise hour 0..23 and minute
    // 0..59, else false and unchanged.
    bool Set(int hour, int minute);
    void Clear() {
        hour_ = -1;
        minute_ = 0;
    }
    bool IsEmpty() const { return hour_ == -1; }
    bool IsValid() const { return IsEmpty() || (hour_ >= 0 && hour_ <= 23 && minute_ >= 0 && minute_ <= 59); }
    int GetHour() const { return hour_; }
    int GetMinute() const { return minute_; }

    // The local hour and minute from GetClock().
    void SetNow();
    static CTimeOfDay Now();

    // hour * 60 + minute; -1 when empty.
    int GetMinutes() const { return IsEmpty() ? -1 : hour_ * 60 + minute_; }
    // Set(n / 60, n % 60); -1 (what GetMinutes gives for the empty time) clears the time.
    bool SetMinutes(int minutes);

    // No effect on an empty time; wraps around midnight (the date is the caller's business).
    void AddMinutes(int n);
    void SubtractMinutes(int n);
    // This time minus the other in minutes; 0 if either is empty.
    int MinutesBetween(const CTimeOfDay& other) const;

    // By (hour, minute); the empty time counts as hour -1, before 00:00.
    bool operator==(const CTimeOfDay& other) const { return hour_ == other.hour_ && minute_ == other.minute_; }
    bool operator!=(const CTimeOfDay& other) const { return !(*this == other); }
    bool operator<(const CTimeOfDay& other) const { return Key() < other.Key(); }
    bool operator>(const CTimeOfDay& other) const { return Key() > other.Key(); }
    bool operator<=(const CTimeOfDay& other) const { return Key() <= other.Key(); }
    bool operator>=(const CTimeOfDay& other) const { return Key() >= other.Key(); }

    // hour | minute << 8, each one byte; the empty time packs as 0x00FF.
    std::uint16_t PackTime() const;
    // Bits 0-7 as a signed hour (0xFF = -1), bits 8-15 as the minute, through
    // Set; 0 is 00:00. False and unchanged when Set rejects the pair.
    bool UnpackTime(std::uint16_t value);

    // "%02d:%02d Uhr" (string 29028) in the interface language; empty text when empty.
    std::string Format() const;

    // Reads a typed time. An empty text gives the empty time. With a ':',
    // '.', ',' or blank after the first character that is not a blank: hour
    // before the first of them, minute after it ("14:30", "10.45", "10,45",
    // "14:30 Uhr", "9 Uhr", "10:" is 10:00); otherwise 3 or 4 characters are
    // hour and two minute digits ("930", "1745"), anything else is the hour
    // alone ("8"). Numbers are read as by ParseLeadingInt. False and unchanged
    // unless hour is 0..23 and minute 0..59.
    bool Parse(std::string_view text);

private:
    long Key() const { return static_cast<long>(hour_) * 256 + minute_; }

    std::int32_t hour_ = -1;
    std::int32_t minute_ = 0;
};

}  // namespace orvalo
