/*
 * Arranges a month's birthdays into day rows and loads the birthdays the page caches.
 * LayoutBirthdayMonth counts the entries per day, giving each its slot, then sets every row's slot
 * count and sorts by day. MonthStepped gives the first day of a neighbouring month for paging.
 */
#include "core/calendar/birthday_month.h"

#include <algorithm>
#include <array>

#include "core/calendar/birthdays.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"

namespace orvalo {

std::vector<BirthdayMonthItem> LayoutBirthdayMonth(const CTerminList& entries, const CDate& month,
                                                   const CGruppenListe& groups) {
    std::vector<BirthdayMonthItem> items;
    // An empty month gives no items.
    if (month.IsEmpty()) return items;
    // Indexed by the day of month, 1..31; index 0 stays unused.
    std::array<int, 32> perDay{};
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CTermin& entry = entries.GetAt(i);
        // Only anniversaries with a start date in the month's month pass; their year does not
        // matter.
        if (!entry.IsAnniversary() || entry.startDate.IsEmpty() || entry.startDate.GetMonth() != month.GetMonth())
            continue;
        BirthdayMonthItem item;
        item.entry = i;
        item.recordId = entry.GetRecordId();
        item.external = entry.kind == kTerminExternalBirthday;
        item.day = entry.startDate.GetDay();
        // The slot is how many entries of that day came before: the third entry on the 5th gets
        // slot 2.
        item.slot = perDay[static_cast<std::size_t>(item.day)]++;
        item.title = TitleWithAge(entry, month.GetYear());
        item.fill = groups.GetColor(entry.group);
        item.text = ContrastTextColor(item.fill);
        items.push_back(std::move(item));
    }
    // Set only after all entries are counted: a day with six entries has six places and a day with
    // one has four.
    for (BirthdayMonthItem& item : items)
        item.slotCount = std::max(kBirthdayMinSlots, perDay[static_cast<std::size_t>(item.day)]);
    // A stable sort keeps list order among entries of the same day.
    std::stable_sort(items.begin(), items.end(), [](const BirthdayMonthItem& a, const BirthdayMonthItem& b) {
        return a.day < b.day;
    });
    return items;
}

void LoadBirthdays(CTerminList& list) {
    CTermin record;
    while (record.NextRecord())
        if (record.kind == kTerminAnniversary) list.AddCopy(record);
    // Appended after the stored records, with no date bounds.
    AppendExternalBirthdays(list, nullptr, nullptr);
}

CDate MonthStepped(const CDate& date, int months) {
    // Starting from day 1 keeps the stepped month from landing on a day it lacks, such as 31
    // January plus one month.
    CDate month(1, date.GetMonth(), date.GetYear());
    month.AddMonths(months, 0);
    return month;
}

}  // namespace orvalo
