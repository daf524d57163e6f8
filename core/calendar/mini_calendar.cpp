/*
 * Works out where a day sits in the small calendar's six-week grid and which calendar week each
 * row shows, and colours the days of the months before, at and after a shown month. LoadDayColours
 * clears the colours, fills a cache of its own over MiniCalendarRange::Around and passes its list
 * to ColourDays. ColourDays builds the three month bounds once and sends each entry to
 * ColourAnniversary or ColourSpan. Both helpers write only through MiniCalendarColours::Set, so on
 * a shared day the entry later in the list keeps its colour.
 */
#include "core/calendar/mini_calendar.h"

#include <algorithm>

#include "core/calendar/birthdays.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin_cache.h"
#include "core/calendar/termin_list.h"

namespace orvalo {
namespace {

// The first and the last day of page 0..2 around the shown month.
struct PageMonth {
    CDate first;
    CDate last;
};

// Built by day numbers: beside December 2100 lies a month that CDate::Set refuses.
PageMonth MonthOfPage(const CDate& shownMonth, int page) {
    // The month is rebuilt from its 1st and moved by page - 1 months, so page 0 is the month
    // before, 1 the shown month and 2 the month after. The 1st is then read back from the stepped
    // date.
    CDate first = CDate::FromDayNumber(CDate::DayNumberOf(1, shownMonth.GetMonth(), shownMonth.GetYear()));
    first.AddMonths(page - 1, 0);
    const int firstDay = CDate::DayNumberOf(1, first.GetMonth(), first.GetYear());
    // The last day is the first day number plus the month's length minus one; for February 2024
    // (29 days) that is first + 28.
    return {CDate::FromDayNumber(firstDay),
            CDate::FromDayNumber(firstDay + CDate::DaysInMonth(first.GetMonth(), first.GetYear()) - 1)};
}

void ColourAnniversary(const CTermin& entry, const std::array<PageMonth, 3>& pages, std::uint32_t colour,
                       MiniCalendarColours& colours) {
    for (int page = 0; page < MiniCalendarColours::kPages; ++page) {
        const PageMonth& month = pages[static_cast<std::size_t>(page)];
        const CDate day = AnniversaryIn(entry, month.first, month.last);
        // An empty result, or a date outside this page's month, colours nothing; only the day of
        // month goes to Set, because the page already names the month.
        if (!day.IsEmpty() && day >= month.first && day <= month.last) colours.Set(page, day.GetDay(), colour);
    }
}

void ColourSpan(const CTermin& entry, const std::array<PageMonth, 3>& pages, std::uint32_t colour,
                MiniCalendarColours& colours) {
    // Working in day numbers turns the overlap with each month into a plain integer range; a month
    // the entry misses gives from > to, and the loop below does not run.
    const int start = entry.startDate.DayNumber();
    const int end = entry.LastDay().DayNumber();
    for (int page = 0; page < MiniCalendarColours::kPages; ++page) {
        const PageMonth& month = pages[static_cast<std::size_t>(page)];
        const int first = month.first.DayNumber();
        const int from = std::max(start, first);
        const int to = std::min(end, month.last.DayNumber());
        // day - first + 1 turns a day number back into the day of the month, so the month's first
        // day gives 1.
        for (int day = from; day <= to; ++day) colours.Set(page, day - first + 1, colour);
    }
}

}  // namespace

MonthGridCell MonthGridCellOf(const CDate& date) {
    // The weekday of the month's 1st shifts every day; a month starting on Wednesday (2) puts day
    // 10 at index 11, which is column 4 and row 1.
    const int firstWeekday = CDate::WeekdayOfDayNumber(CDate::DayNumberOf(1, date.GetMonth(), date.GetYear()));
    const int index = firstWeekday + date.GetDay() - 1;  // [0, 36]
    return {index % 7, index / 7};
}

int MonthGridWeekNumber(int month, int year, int row) {
    // Row r shows the week of the day 7 * r days after the 1st; row 5 lies 35 days on and can fall
    // in the next month.
    return CDate::FromDayNumber(CDate::DayNumberOf(1, month, year) + 7 * row).WeekNumber();
}

void MiniCalendarColours::Reset() {
    for (auto& page : days_) page.fill(kBackground);
}

std::uint32_t MiniCalendarColours::At(int page, int day) const {
    // Out-of-range page or day numbers read as the background rather than index the array.
    if (page < 0 || page >= kPages || day < 1 || day > kDays) return kBackground;
    return days_[static_cast<std::size_t>(page)][static_cast<std::size_t>(day - 1)];
}

void MiniCalendarColours::Set(int page, int day, std::uint32_t colour) {
    // Writes outside the three pages or days 1..31 are ignored.
    if (page < 0 || page >= kPages || day < 1 || day > kDays) return;
    days_[static_cast<std::size_t>(page)][static_cast<std::size_t>(day - 1)] = colour;
}

MiniCalendarRange MiniCalendarRange::Around(const CDate& shownMonth) {
    return {MonthOfPage(shownMonth, 0).first, MonthOfPage(shownMonth, 2).last};
}

void ColourDays(const CTerminList& entries, const CDate& shownMonth, const CGruppenListe& groups,
                MiniCalendarColours& colours) {
    // An empty shown month colours nothing and leaves the colours as they were.
    if (shownMonth.IsEmpty()) return;
    const std::array<PageMonth, 3> pages{MonthOfPage(shownMonth, 0), MonthOfPage(shownMonth, 1),
                                         MonthOfPage(shownMonth, 2)};
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CTermin& entry = entries.GetAt(i);
        // Cancelled occurrences and entries without a start date are skipped before any colour is
        // looked up.
        if (entry.occurrenceCancelled || entry.startDate.IsEmpty()) continue;
        const std::uint32_t colour = groups.GetColor(entry.group);
        if (entry.IsAnniversary()) ColourAnniversary(entry, pages, colour, colours);
        else ColourSpan(entry, pages, colour, colours);
    }
}

void LoadDayColours(const CDate& shownMonth, const CGruppenListe& groups, MiniCalendarColours& colours) {
    colours.Reset();
    if (shownMonth.IsEmpty()) return;
    const MiniCalendarRange range = MiniCalendarRange::Around(shownMonth);
    CTerminCache occurrences;
    // The cache spans from the 1st of page 0 to the last day of page 2.
    occurrences.Fill(range.from, range.to, true);
    ColourDays(occurrences.GetList(), shownMonth, groups, colours);
}

}  // namespace orvalo
