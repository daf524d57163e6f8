#pragma once
// What the export and the import share: the names of the program's own
// properties, text and date helpers, local time, and an error watch.

#include <ctime>
#include <string>

#include "core/util/date.h"
#include "core/util/error_sink.h"
#include "core/util/time_of_day.h"

namespace orvalo {

inline constexpr const char* kIcsProductId = "-//Quorvane//Orvalo2//DE";
// Properties only this program reads: what a standard property cannot say
// (a birthday, a timed appointment without a time, a done appointment, a
// note's place on the board). Other programs ignore them.
inline constexpr const char* kIcsKindProperty = "X-ORVALO-KIND";
inline constexpr const char* kIcsBirthday = "BIRTHDAY";
inline constexpr const char* kIcsAnniversary = "ANNIVERSARY";
inline constexpr const char* kIcsUntimed = "UNTIMED";
inline constexpr const char* kIcsDoneProperty = "X-ORVALO-DONE";
inline constexpr const char* kIcsNotePlaceProperty = "X-ORVALO-NOTE-PLACE";

// A record's text with its line ends as '\n' (a carriage return has no place in a property).
std::string IcsTextFromRecord(const std::string& text);
// "YYYYMMDD".
std::string IcsDateText(const CDate& date);
// The UTC seconds of a local moment (TZ, else the system's zone); an empty time counts as 00:00.
std::time_t UtcSecondsOfLocal(const CDate& date, const CTimeOfDay& time);
// The local moment of UTC seconds; false when its year is outside what the calendar holds.
bool LocalOfUtcSeconds(std::time_t seconds, CDate& date, CTimeOfDay& time);

// Passes every error on to the sink that was installed and remembers that one came.
class IcsErrorWatch : public ErrorSink {
public:
    IcsErrorWatch();
    ~IcsErrorWatch() override;
    IcsErrorWatch(const IcsErrorWatch&) = delete;
    IcsErrorWatch& operator=(const IcsErrorWatch&) = delete;
    void ReportError(ErrorStyle style, const std::string& text) override;
    bool failed = false;
    std::string lastText;

private:
    ErrorSink* previous_;
};

}  // namespace orvalo
