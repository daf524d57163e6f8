#pragma once
// The text-box binding of dates and times: a dialog field bound to
// a CDate or CTimeOfDay shows its Format; reading the field back takes at most
// 63 characters, and an empty or rejected text gives the empty value, without
// a message.

#include <string>
#include <string_view>

#include "core/util/date.h"
#include "core/util/time_of_day.h"

namespace orvalo {

constexpr std::size_t kEditTextMaxChars = 63;

// The first kEditTextMaxChars characters (UTF-8 code points) of a text.
std::string_view EditTextPrefix(std::string_view text);

// What the field shows: Format in the current date format / the time text.
std::string DateToEditText(const CDate& date);
std::string TimeToEditText(const CTimeOfDay& time);

// What the field gives back: Parse of the first 63 characters in the current
// date format; the empty value for an empty or rejected text.
CDate DateFromEditText(std::string_view text);
CTimeOfDay TimeFromEditText(std::string_view text);

}  // namespace orvalo
