#pragma once
// The birthday month: one row per day of a month with that day's birthdays
// and anniversaries side by side. The screen view and the printout place the
// entries from the same arrangement; only the measures differ.

#include <cstdint>
#include <string>
#include <vector>

#include "core/calendar/termin_list.h"
#include "core/util/date.h"

namespace orvalo {

class CGruppenListe;

// One entry of a month: which slot of its day's row it takes.
struct BirthdayMonthItem {
    int entry = -1;  // index into the list it was laid out from
    std::uint32_t recordId = 0;
    bool external = false;  // from a contact source: shown, never changed here
    int day = 0;            // 1..31
    int slot = 0;           // 0-based place in the day's row
    int slotCount = 0;      // how many places the row is divided into
    std::string title;      // with the age in the month's year
    std::uint32_t fill = 0;  // packed colours, red in the low byte
    std::uint32_t text = 0;
};

// Places of a row never fewer than this, so that a single entry does not
// stretch over the whole width.
constexpr int kBirthdayMinSlots = 4;

// The entries (the birthdays in the occurrence cache's order) whose date lies
// in the month of `month`, in any year, ordered by day and then by list order.
std::vector<BirthdayMonthItem> LayoutBirthdayMonth(const CTerminList& entries, const CDate& month,
                                                   const CGruppenListe& groups);

// The stored birthdays and anniversaries and the shown external ones, one
// entry each with their stored dates, as the birthdays page's cache holds them.
void LoadBirthdays(CTerminList& list);

// The first day of the month `months` away from the month of `date`.
CDate MonthStepped(const CDate& date, int months);

}  // namespace orvalo
