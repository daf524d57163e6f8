/*
 * Forwards each birthdays-page change to the one shared CTerminCache, so that the page and the
 * cache stay in step. The page lays out months and copies entries by index into that cache's list.
 */
#include "core/calendar/birthday_cache.h"

#include "core/calendar/termin_cache.h"

namespace orvalo {

void FillBirthdayCache() { CTerminCache::Get().FillBirthdays(true); }

// An empty range gives one copy of the record, unexpanded.
void AddToBirthdayCache(const CTermin& record) { CTerminCache::Get().AddOccurrences(record, CDate(), CDate()); }

// Takes the same empty range as AddToBirthdayCache, so the replacement is again one unexpanded
// copy.
void ReplaceInBirthdayCache(const CTermin& record) { CTerminCache::Get().Update(record, CDate(), CDate()); }

void RemoveFromBirthdayCache(std::uint32_t recordId) { CTerminCache::Get().RemoveRecord(recordId); }

std::vector<BirthdayMonthItem> CachedBirthdayMonth(const CDate& month, const CGruppenListe& groups) {
    return LayoutBirthdayMonth(CTerminCache::Get().GetList(), month, groups);
}

// A negative index or one at or past the list's size returns false and leaves `copy` untouched.
bool CachedBirthdayCopy(int entry, CTermin& copy) {
    const CTerminList& list = CTerminCache::Get().GetList();
    if (entry < 0 || entry >= list.GetSize()) return false;
    copy = list.GetAt(entry);
    return true;
}

}  // namespace orvalo
