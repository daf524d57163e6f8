#pragma once
// A look at the lines of an iCalendar text before the library reads it. The
// library accepts much that is broken (it closes a component whose END is
// missing and reads "2024013X" as a date), and it keeps no line numbers; so
// the nesting of BEGIN and END and the dates of the properties the import
// uses are checked here, and the place of every component is kept for the
// messages. Values are not interpreted beyond that check.

#include <string>
#include <string_view>
#include <vector>

namespace orvalo {

struct IcsPropertyLine {
    int line = 0;        // first physical line, counted from 1
    std::string name;    // upper case
    std::string params;  // the text between the name and the ':'
};

struct IcsComponentLines {
    std::string name;  // upper case, e.g. "VEVENT"
    int depth = 0;     // 0 for VCALENDAR
    int beginLine = 0;
    std::vector<IcsPropertyLine> properties;  // the properties of this component only
};

// Checks the text and lists its components in the order of their BEGIN
// lines. False with a message for an empty text, one that does not start
// with BEGIN:VCALENDAR, a line that is no property, an END that does not
// match, a missing END, or a date or date-time value that is no real one.
bool CheckIcsLines(std::string_view text, std::vector<IcsComponentLines>& components, std::string& message);

// The line of the first property that names the time zone in its TZID parameter; 0 when none does.
int LineNamingTimeZone(const std::vector<IcsComponentLines>& components, const std::string& tzid);

}  // namespace orvalo
