#pragma once
// Birthdays and other anniversaries (entries of kinds 2 and 3): they take
// place every year on the day and month of their date, and their texts carry
// the age, or the number of the anniversary, in the year shown.

#include <string>

#include "core/calendar/termin.h"
#include "core/util/date.h"

namespace orvalo {

// Whether the day and month of `date` fall within from..to (both included).
// The anniversary is put into the year of `from`, then into the year of `to`
// (29 February becomes the 28th in other years); a range that holds a whole
// year between those two always holds it. False for an empty date.
bool AnniversaryTakesPlace(const CDate& date, const CDate& from, const CDate& to);

// The entry's day and month in the year of `from`, or, when that lies before
// `from`, in the year of `to`. The empty date for an entry without a start date.
CDate AnniversaryIn(const CTermin& entry, const CDate& from, const CDate& to);

// The age (or the anniversary's number) in a year: the year minus the year of
// the entry's start date, 0 when that is negative or there is no start date.
int AgeInYear(const CTermin& entry, int year);

// The one-line title: "40. Geb. Anna", "Geb. Anna", "Hochzeit (25.)" or the
// name; for appointments the first line. Year 0 gives no age (search lists).
std::string TitleWithAge(const CTermin& entry, int year);
// The whole text with the age: "Anna\n40. Geburtstag", "25.Hochzeit";
// for appointments the whole text.
std::string TextWithAge(const CTermin& entry, int year);

}  // namespace orvalo
