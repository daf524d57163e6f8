/*
 * Checks an iCalendar text line by line before the library parses it. LogicalLines joins folded
 * continuation lines and numbers them. CheckIcsLines splits each logical line into name,
 * parameters and value, and keeps a stack of open components so that each END is matched against
 * its BEGIN. For properties that hold dates, it checks the dates through DatesAreReal and
 * IsDateOrDateTime. Each component and property is recorded with its first physical line so that
 * messages can point at it, and LineNamingTimeZone later searches these records for a TZID
 * parameter.
 */
#include "core/exchange/ics_lines.h"

#include <algorithm>
#include <cctype>

#include "core/util/date.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

// Ids of message texts, passed to LoadText or FormatText.
constexpr int kEmptyFileText = 41360;
constexpr int kNotIcalendarText = 41361;
constexpr int kMissingEndText = 41362;
constexpr int kWrongEndText = 41363;
constexpr int kBadValueText = 41364;
constexpr int kBadLineText = 41369;

std::string Upper(std::string_view text) {
    std::string upper(text);
    // The cast to unsigned char keeps bytes above 127 out of the negative range, where
    // std::toupper is undefined.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string_view TrimmedEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) {
    int value = 0;
    // Callers pass only two or four digits that were checked by AllDigits, so the value stays
    // below 10000.
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// YYYYMMDD or YYYYMMDDTHHMMSS with an optional Z: a real day of years 1 to
// 9999 and a real time (second 60 for a leap second).
bool IsDateOrDateTime(std::string_view value) {
    // All values must start with eight digits. The day is checked against CDate::DaysInMonth for
    // that month and year.
    if (value.size() < 8 || !AllDigits(value.substr(0, 8))) return false;
    const int year = Number(value.substr(0, 4));
    const int month = Number(value.substr(4, 2));
    const int day = Number(value.substr(6, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > CDate::DaysInMonth(month, year)) return false;
    if (value.size() == 8) return true;
    // Only 15 characters (YYYYMMDDTHHMMSS) or 16 with a trailing 'Z' are accepted, e.g.
    // "20240131T093000Z".
    if (value.size() != 15 && !(value.size() == 16 && value[15] == 'Z')) return false;
    if (value[8] != 'T' || !AllDigits(value.substr(9, 6))) return false;
    return Number(value.substr(9, 2)) <= 23 && Number(value.substr(11, 2)) <= 59 && Number(value.substr(13, 2)) <= 60;
}

// Whether every date in a property's value is a real one. RDATE may hold
// periods ("start/end" or "start/duration"): their start is checked.
bool DatesAreReal(const std::string& name, const std::string& params, std::string_view value) {
    const std::string upperParams = Upper(params);
    // A TRIGGER without VALUE=DATE-TIME holds a duration, not a date, so it is not checked here.
    if (name == "TRIGGER" && upperParams.find("VALUE=DATE-TIME") == std::string::npos) return true;
    if (name == "RRULE") {
        const std::string upper = Upper(value);
        const std::size_t until = upper.find("UNTIL=");
        if (until == std::string::npos) return true;
        const std::size_t end = upper.find(';', until);
        // Takes the text from after "UNTIL=" to the next ';' or the end. For
        // "FREQ=DAILY;UNTIL=20241231;COUNT=3" this is "20241231". Upper case also turns a lower
        // 't' or 'z' into the accepted form.
        return IsDateOrDateTime(std::string_view(upper).substr(until + 6, end == std::string::npos ? end : end - until - 6));
    }
    std::size_t from = 0;
    // The '<=' makes the loop visit the item after the last comma, so an empty value or a trailing
    // comma yields an empty item, which fails. When no comma is left, from ends at size + 1.
    while (from <= value.size()) {
        std::size_t comma = value.find(',', from);
        if (comma == std::string_view::npos) comma = value.size();
        std::string_view item = value.substr(from, comma - from);
        // For "20240101T090000Z/PT1H" only "20240101T090000Z" is checked.
        if (name == "RDATE") item = item.substr(0, item.find('/'));
        if (!IsDateOrDateTime(item)) return false;
        from = comma + 1;
    }
    return true;
}

bool HoldsDates(const std::string& name) {
    static const char* const kNames[] = {"DTSTART", "DTEND", "DUE", "RECURRENCE-ID", "EXDATE", "RDATE", "TRIGGER", "RRULE"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* known) { return name == known; });
}

// The position of the ':' that ends the name and the parameters (a ':'
// inside a quoted parameter value does not count); npos when there is none.
std::size_t ValueColon(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // In `DTSTART;TZID="A:B":20240101` the first ':' is skipped because it is inside quotes,
        // and the one after the closing quote is returned.
        if (line[i] == '"') quoted = !quoted;
        else if (line[i] == ':' && !quoted) return i;
    }
    return std::string_view::npos;
}

// Walks the logical lines (continuation lines folded back), each with the
// number of its first physical line.
class LogicalLines {
public:
    explicit LogicalLines(std::string_view text) : text_(text) {}

    // Fills line with the next logical line and number with its first physical line; returns false
    // when the text is used up.
    bool Next(std::string& line, int& number) {
        line.clear();
        bool any = false;
        while (pos_ < text_.size()) {
            std::size_t end = text_.find('\n', pos_);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view physical = text_.substr(pos_, end - pos_);
            if (!physical.empty() && physical.back() == '\r') physical.remove_suffix(1);
            const bool continuation = !physical.empty() && (physical[0] == ' ' || physical[0] == '\t');
            // pos_ is not advanced here, so the next call starts with this physical line.
            if (any && !continuation) return true;  // the next logical line starts here
            pos_ = end + 1;
            // Blank and skipped lines are counted as well, so numbers match the physical text.
            ++physicalNumber_;
            if (!any) {
                if (physical.empty()) continue;  // blank lines between entries are tolerated
                number = physicalNumber_;
                any = true;
                line.assign(physical);
            } else {
                // Drops exactly one leading space or tab: "DESCRIPTION:ab\r\n cd" gives
                // "DESCRIPTION:abcd" with the number of the first line.
                line.append(physical.substr(1));
            }
        }
        return any;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int physicalNumber_ = 0;
};

}  // namespace

bool CheckIcsLines(std::string_view text, std::vector<IcsComponentLines>& components, std::string& message) {
    components.clear();
    // An empty text also passes this test, since all_of is true on no characters.
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); })) {
        message = LoadText(kEmptyFileText);
        return false;
    }
    // A UTF-8 byte order mark is no part of the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    LogicalLines lines(text);
    std::vector<std::size_t> open;  // indexes into components
    std::string line;
    int number = 0;
    bool first = true;
    while (lines.Next(line, number)) {
        const std::size_t colon = ValueColon(line);
        const std::string upperLine = Upper(line.substr(0, 6));
        const bool begins = upperLine == "BEGIN:";
        // The first line, and any line after the outer VCALENDAR has closed, must be exactly
        // BEGIN:VCALENDAR apart from case and trailing blanks. Such a line is pushed below, so
        // open is never empty when END or a property is handled.
        if ((first || open.empty()) && Upper(TrimmedEnd(line)) != "BEGIN:VCALENDAR") {
            message = FormatText(kNotIcalendarText, number);
            return false;
        }
        first = false;
        // A colon at 0 means the line has no name.
        if (colon == std::string::npos || colon == 0) {
            message = FormatText(kBadLineText, number);
            return false;
        }
        const std::string head = line.substr(0, colon);
        const std::size_t semicolon = head.find(';');
        const std::string name = Upper(head.substr(0, semicolon));
        const std::string value = line.substr(colon + 1);
        // A BEGIN carrying parameters, such as "BEGIN;X=1:VEVENT", is not treated as a component
        // and falls through as a property.
        if (begins && semicolon == std::string::npos) {
            // depth is the number of components already open: VCALENDAR 0, a VEVENT inside it 1, a
            // VALARM inside that 2.
            components.push_back({Upper(TrimmedEnd(value)), static_cast<int>(open.size()), number, {}});
            open.push_back(components.size() - 1);
            continue;
        }
        if (name == "END" && semicolon == std::string::npos) {
            const IcsComponentLines& current = components[open.back()];
            if (Upper(TrimmedEnd(value)) != current.name) {
                message = FormatText(kWrongEndText, number, value, current.name, current.beginLine);
                return false;
            }
            open.pop_back();
            continue;
        }
        const std::string params = semicolon == std::string::npos ? std::string() : head.substr(semicolon + 1);
        if (HoldsDates(name) && !DatesAreReal(name, params, value)) {
            // The line is cut to 200 characters for the message.
            message = FormatText(kBadValueText, number, line.substr(0, 200));
            return false;
        }
        // The property belongs to the innermost open component only.
        components[open.back()].properties.push_back({number, name, params});
    }
    if (!open.empty()) {
        const IcsComponentLines& unclosed = components[open.back()];
        message = FormatText(kMissingEndText, unclosed.name, unclosed.beginLine);
        return false;
    }
    return true;
}

// Returns the line of the first match, in component order and then property order. The key TZID is
// found in any case, but the name must equal tzid exactly.
int LineNamingTimeZone(const std::vector<IcsComponentLines>& components, const std::string& tzid) {
    for (const IcsComponentLines& component : components)
        for (const IcsPropertyLine& property : component.properties) {
            const std::size_t at = Upper(property.params).find("TZID=");
            if (at == std::string::npos) continue;
            // at + 5 skips "TZID=", and the value ends at the next ';'.
            std::string named = property.params.substr(at + 5);
            named = named.substr(0, named.find(';'));
            // For a quoted name the text up to the next quote is taken, so `TZID="Europe/Berlin"`
            // gives Europe/Berlin.
            if (!named.empty() && named.front() == '"') named = named.substr(1, named.find('"', 1) - 1);
            if (named == tzid) return property.line;
        }
    return 0;
}

}  // namespace orvalo
