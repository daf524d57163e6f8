#pragma once
// The birthdays page's use of the shared occurrence cache, in one place: the
// cache holds every birthday, one entry each with its stored dates, for as
// long as the page is shown.

#include <cstdint>
#include <vector>

#include "core/calendar/birthday_month.h"
#include "core/calendar/termin.h"

namespace orvalo {

class CGruppenListe;

// Fills the cache with every birthday (the next ordinary fill reads the file again).
void FillBirthdayCache();
// After the record was inserted: one entry for it.
void AddToBirthdayCache(const CTermin& record);
// After the record was saved: its entry replaced.
void ReplaceInBirthdayCache(const CTermin& record);
// After the record was deleted (or an external one dropped): its entry removed.
void RemoveFromBirthdayCache(std::uint32_t recordId);

// The cached birthdays of the month, arranged; each item's entry indexes the cache.
std::vector<BirthdayMonthItem> CachedBirthdayMonth(const CDate& month, const CGruppenListe& groups);
// A copy of the cache entry an item names; false when there is no such entry.
bool CachedBirthdayCopy(int entry, CTermin& copy);

}  // namespace orvalo
