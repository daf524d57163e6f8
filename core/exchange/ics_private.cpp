/*
 * Helpers shared by export and import: line-end normalisation, date text, conversion between local
 * dates and UTC seconds through mktime and POSIX localtime_r, and an error sink that records
 * failures while it is installed.
 */
#include "core/exchange/ics_private.h"

#include <cstdio>

namespace orvalo {

std::string IcsTextFromRecord(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both "\r\n" and a lone '\r' become '\n': "a\r\nb\rc" gives "a\nb\nc".
        if (text[i] != '\r') plain += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n') plain += '\n';
    }
    return plain;
}

std::string IcsDateText(const CDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.GetYear(), date.GetMonth(), date.GetDay());
    return text;
}

std::time_t UtcSecondsOfLocal(const CDate& date, const CTimeOfDay& time) {
    std::tm local{};
    local.tm_year = date.GetYear() - 1900;
    local.tm_mon = date.GetMonth() - 1;
    local.tm_mday = date.GetDay();
    local.tm_hour = time.IsEmpty() ? 0 : time.GetHour();
    local.tm_min = time.IsEmpty() ? 0 : time.GetMinute();
    // With tm_isdst at -1, mktime decides whether daylight saving time applies on that day.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

bool LocalOfUtcSeconds(std::time_t seconds, CDate& date, CTimeOfDay& time) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return false;
    const int year = local.tm_year + 1900;
    // Years outside 1800 to 2100 are refused before date.Set is called.
    if (year < 1800 || year > 2100) return false;
    return date.Set(local.tm_mday, local.tm_mon + 1, year) && time.Set(local.tm_hour, local.tm_min);
}

// The watch replaces the current sink for its lifetime and restores it on destruction, so watches
// must be destroyed in the reverse order of their creation.
IcsErrorWatch::IcsErrorWatch() : previous_(&GetErrorSink()) { SetErrorSink(this); }

IcsErrorWatch::~IcsErrorWatch() { SetErrorSink(previous_); }

void IcsErrorWatch::ReportError(ErrorStyle style, const std::string& text) {
    failed = true;
    lastText = text;
    previous_->ReportError(style, text);
}

}  // namespace orvalo
