/*
 * Keeps a time of day as hour and minute, with hour -1 marking the empty time, and checks every
 * incoming pair through Set so that only hour 0..23 with minute 0..59, or the empty pair, is
 * stored. Minute arithmetic wraps around midnight, PackTime and UnpackTime keep the pair in two
 * bytes, and Parse turns typed text into a pair before handing it to Set.
 */
#include "core/util/time_of_day.h"

#include "core/util/clock.h"
#include "core/util/date.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {
constexpr int kMinutesPerDay = 1440;
constexpr int kTimeTextId = 29028;  // "%02d:%02d Uhr"
constexpr std::string_view kTimeSeparators = ":., ";
}  // namespace

bool CTimeOfDay::Set(int hour, int minute) {
    // (-1, 0) is the pair of the empty time, so SetMinutes(-1) and UnpackTime(0x00FF) both end up
    // clearing through this branch.
    if (hour == -1 && minute == 0) {
        Clear();
        return true;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
    hour_ = hour;
    minute_ = minute;
    return true;
}

void CTimeOfDay::SetNow() {
    const LocalDateTime now = GetClock().Now();
    Set(now.hour, now.minute);
}

CTimeOfDay CTimeOfDay::Now() {
    CTimeOfDay now;
    now.SetNow();
    return now;
}

bool CTimeOfDay::SetMinutes(int minutes) {
    if (minutes == -1) {
        Clear();
        return true;
    }
    // Negative input other than -1 fails here: -61 gives Set(-1, -1), which is out of range.
    return Set(minutes / 60, minutes % 60);
}

void CTimeOfDay::AddMinutes(int n) {
    if (IsEmpty()) return;
    // Reducing n first keeps the sum positive and free of overflow for any n. For example, 23:30
    // plus 90 gives (1410 + 90 + 1440) % 1440 = 60, which is 01:00.
    const int minutes = (GetMinutes() + n % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    hour_ = minutes / 60;
    minute_ = minutes % 60;
}

void CTimeOfDay::SubtractMinutes(int n) {
    if (IsEmpty()) return;
    const int minutes = (GetMinutes() - n % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay;
    hour_ = minutes / 60;
    minute_ = minutes % 60;
}

int CTimeOfDay::MinutesBetween(const CTimeOfDay& other) const {
    if (IsEmpty() || other.IsEmpty()) return 0;
    return GetMinutes() - other.GetMinutes();
}

std::uint16_t CTimeOfDay::PackTime() const {
    return static_cast<std::uint16_t>((static_cast<unsigned>(hour_) & 0xFFu) |
                                      (static_cast<unsigned>(minute_) & 0xFFu) << 8);
}

bool CTimeOfDay::UnpackTime(std::uint16_t value) {
    // The low byte is sign-extended so that 0xFF reads as hour -1 and the empty time round-trips.
    const int hour = static_cast<std::int8_t>(static_cast<std::uint8_t>(value & 0xFFu));
    const int minute = (value >> 8) & 0xFF;
    return Set(hour, minute);
}

std::string CTimeOfDay::Format() const {
    if (IsEmpty()) return {};
    return FormatText(kTimeTextId, hour_, minute_);
}

bool CTimeOfDay::Parse(std::string_view text) {
    if (text.empty()) {
        Clear();
        return true;
    }
    int hour = 0;
    int minute = 0;
    // People separate hour and minute with ':', '.', ',' or a blank ("14:30",
    // "10.45", "10 45"); a separator in front of the first digit does not count.
    const std::size_t first = text.find_first_not_of(" \t");
    // The search starts one past the first non-blank, so a separator there is not taken as the
    // split.
    const std::size_t separator =
        first == std::string_view::npos ? first : text.find_first_of(kTimeSeparators, first + 1);
    if (separator != std::string_view::npos) {
        hour = ParseLeadingInt(text.substr(0, separator));
        minute = ParseLeadingInt(text.substr(separator + 1));
    } else if (text.size() == 3 || text.size() == 4) {
        // "930" splits into hour "9" and minute "30".
        hour = ParseLeadingInt(text.substr(0, text.size() - 2));
        minute = ParseLeadingInt(text.substr(text.size() - 2));
    } else {
        hour = ParseLeadingInt(text);
    }
    // Only a real time is accepted: "-1" must not clear the time through Set.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
    // The range check above comes first, so Set is never reached with (-1, 0) and a parse never
    // clears the time.
    return Set(hour, minute);
}

}  // namespace orvalo
