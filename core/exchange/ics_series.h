#pragma once
// How a recurring appointment is told to other calendars: a recurrence rule
// where one says exactly the occurrences this program shows, else the list
// of their dates; the cancelled occurrences; and the occurrences whose length
// differs from the first one's (a series whose days are cut back before the
// next occurrence, or a month too short for the end day).

#include <optional>
#include <string>
#include <vector>

#include "core/calendar/termin.h"
#include "core/util/date.h"

namespace orvalo {

struct IcsOccurrence {
    CDate start;
    CDate lastDay;
    bool operator==(const IcsOccurrence&) const = default;
};

struct IcsSeriesForm {
    std::string rule;                      // RRULE without UNTIL; empty: no rule
    CDate until;                           // the last day an occurrence may start on (with a rule)
    std::vector<CDate> listed;             // without a rule: the starts after the first
    std::vector<IcsOccurrence> differing;  // occurrences (after the first) of another length
    std::vector<CDate> cancelled;          // starts of cancelled occurrences, ascending
    // A last occurrence longer than the others (a series whose days are cut
    // back before the next one): told apart from the rule, which ends before it.
    std::optional<IcsOccurrence> separateLast;
};

// The form of a recurring, stored appointment (recurrence 1 to 7, not a
// birthday). A series with one occurrence gets neither rule nor list.
IcsSeriesForm DescribeSeries(const CTermin& record);

// The yearly rule of a birthday or anniversary on this date: on 29 February
// it falls on the last day of February.
std::string AnniversaryRule(const CDate& date);

}  // namespace orvalo
