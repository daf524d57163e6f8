#pragma once
// The records the calendar pages prepare before the editor or the record file
// sees them: a new appointment at the place the user chose, and the copy that
// "Termin einfügen" stores.

#include "core/calendar/termin.h"

namespace orvalo {

// A new appointment on the day page: in half-hour slot 0..47 a timed one of
// 30 minutes, otherwise (the all-day strip, nothing chosen) an all-day one.
// An empty day means today.
CTermin NewDayTermin(const CDate& day, int slot);
// A new appointment on the week page: timed on the day, without times yet.
CTermin NewWeekTermin(const CDate& day);
// A new birthday on the day.
CTermin NewBirthday(const CDate& day);

// The copy of `source` pasted into the day page on `day`: on the all-day
// strip (slot 48) all-day, keeping an all-day entry's length in days; in a
// half-hour slot timed from the slot's time, keeping a timed entry's length
// up to 23:59 (an all-day entry gets 30 minutes, one minute in hour 23).
// Every other field is the source's; an appointment that reminds gets its
// reminder worked out for the new moment, as the editor would. False for a slot outside 0..48.
bool PasteIntoDay(const CTermin& source, const CDate& day, int slot, CTermin& copy);

// The copy of `source` pasted onto a day of the week (or month) page: an
// all-day entry keeps its length in days from the day on, any other keeps its
// times on the day. The reminder is worked out again as for PasteIntoDay.
CTermin PasteOntoDay(const CTermin& source, const CDate& day);

// A new appointment on the month page: timed, without times, on the day
// (today when it is empty).
CTermin NewMonthTermin(const CDate& day);

// The copy of `source` pasted onto a day of the month page: an all-day entry
// keeps its length in days from the day on, any other starts and ends on the
// day with its times. Every other field and the reminder as for PasteIntoDay.
// False for an empty day.
bool PasteOntoDate(const CTermin& source, const CDate& day, CTermin& copy);

}  // namespace orvalo
