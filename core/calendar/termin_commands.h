#pragma once
// Commands on stored appointments that the pages run: deleting or
// cancelling one occurrence, the search rule of the list page, and the
// clean-up of old appointments.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar/termin.h"
#include "core/calendar/user_questions.h"
#include "core/util/date.h"

namespace orvalo {

struct DeleteOrCancelResult {
    bool changed = false;  // the record file was changed
    bool deleted = false;  // the record (every occurrence) is gone
};

// The "Löschen" command on the occurrence shown on `date`. For a later
// occurrence of a series the user may cancel just that day (1032), or take
// back a cancellation (1031); on the first occurrence "only this day" (1032)
// moves the series' start to its next occurrence that takes place (the record
// keeps its id, texts, group and reminder choice). Otherwise, or on "No",
// deleting the whole record is offered (1034, for a series 1033). Nothing
// changes for an id that cannot be loaded. The caller refreshes the cache.
DeleteOrCancelResult DeleteOrCancel(std::uint32_t recordId, const CDate& date, UserQuestions& questions);

// A text as searches compare it: lower case (every letter), without line breaks.
std::string SearchForm(std::string_view text);
// The list page's search: whether the search text occurs in the entry's text,
// both without line breaks and with case ignored for every letter, umlauts
// and ß included. An empty search text matches every entry.
bool MatchesSearch(const CTermin& entry, std::string_view search);

// Deletes every one-off appointment (kinds 0 and 1, no recurrence) whose last
// day lies before `before`; with onlyDone only those marked done. Birthdays,
// anniversaries and series are never removed. Returns the number deleted.
int RemoveOld(const CDate& before, bool onlyDone);

}  // namespace orvalo
