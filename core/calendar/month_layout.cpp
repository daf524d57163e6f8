/*
 * Builds the month view's arrangement of three months and the texts and colours around it.
 * LayoutMonths sets each page's first day and weekday and clears its slots, then walks the entries
 * in list order. Each entry's days, clipped to MonthsAround, are mapped to a page by their
 * distance in months and passed to PlaceOnDay. PlaceOnDay finds the day's cell through
 * MonthLayout::CellOfDay and fills a line through FillItem and ColourItem. Titles, season colours,
 * holiday names and the day list come from separate helpers that read only their arguments and the
 * shared holiday list.
 */
#include "core/calendar/month_layout.h"

#include <algorithm>

#include "core/calendar/birthdays.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"
#include "core/util/cp1252.h"
#include "core/util/text_format.h"

namespace orvalo {
namespace {

constexpr std::uint32_t kSeasonColours[4] = {PackRgb(197, 252, 122), PackRgb(254, 197, 1), PackRgb(255, 140, 90),
                                             PackRgb(123, 177, 251)};

// A running month count, so the difference of two dates gives their distance in months across a
// year end: January 2026 minus December 2025 is 1.
int MonthIndex(const CDate& date) { return date.GetYear() * 12 + date.GetMonth() - 1; }

// The day a birthday or anniversary takes in the range: its day and month in
// the year of the range's first month, or in the next year for January and
// February when the range starts in November or December.
CDate MovedIntoRange(const CDate& stored, const MonthRange& range) {
    int year = range.from.GetYear();
    // For a range from December 2025 to February 2026, a birthday on 10 January takes the year of
    // the range's end, 2026, rather than 2025.
    if (range.from.GetMonth() >= 11 && stored.GetMonth() <= 2) year = range.to.GetYear();
    // The day is capped at the month's length, so 29 February becomes 28 February in a year that
    // is not a leap year.
    return CDate(std::min(stored.GetDay(), CDate::DaysInMonth(stored.GetMonth(), year)), stored.GetMonth(), year);
}

void ColourItem(const CTermin& entry, const CGruppenListe& groups, CMonthItem& item) {
    // Done entries take the fixed grey colours whatever their group or cancellation.
    if (entry.done) {
        item.fill = month_colours::kDoneFill;
        item.text = month_colours::kDoneText;
        return;
    }
    item.fill = groups.GetColor(entry.group);
    // The text colour is derived after lightening, so it contrasts with the fill that is actually
    // drawn.
    if (entry.occurrenceCancelled) item.fill = LightenColor(item.fill);
    item.text = ContrastTextColor(item.fill);
}

void FillItem(const CTermin& entry, const CDate& day, const CGruppenListe& groups, CMonthItem& item) {
    item.recordId = entry.GetRecordId();
    // Among anniversaries, only occasion 0 counts as a birthday.
    item.birthday = entry.IsAnniversary() && entry.occasion == 0;
    // The age is taken in the year of the day the item is placed on.
    item.title = FirstCharacters(TitleWithAge(entry, day.GetYear()), MonthLayout::kMaxTitleCharacters);
    item.cancelled = entry.occurrenceCancelled;
    item.done = entry.done;
    ColourItem(entry, groups, item);
}

// Puts the entry on the day's first free line; a full day only takes its picked record.
void PlaceOnDay(const CTermin& entry, const CDate& day, int page, const PickedRecords& picked,
                const CGruppenListe& groups, MonthLayout& layout) {
    const int cell = layout.CellOfDay(page, day.GetDay());
    // A cell outside the 42 of the grid places nothing.
    if (cell < 0 || cell >= MonthLayout::kCells) return;
    const int first = cell * MonthLayout::kLines;
    for (int line = 0; line < MonthLayout::kLines; ++line) {
        CMonthItem& item = layout.Slot(page, first + line);
        if (item.IsEmpty()) {
            FillItem(entry, day, groups, item);
            return;
        }
    }
    CMonthItem& third = layout.Slot(page, first + MonthLayout::kLines - 1);
    // Picks only apply to the shown month (page 1) and are indexed by day - 1. The line is cleared
    // first so that no field of the displaced item survives the refill.
    if (page == 1 && entry.GetRecordId() == picked[static_cast<std::size_t>(day.GetDay() - 1)]) {
        third = CMonthItem{};
        FillItem(entry, day, groups, third);
    }
    // The more flag is set on a full day even when the picked record has just taken the line.
    third.more = true;
}

}  // namespace

MonthRange MonthsAround(const CDate& shown) {
    CDate from(1, shown.GetMonth(), shown.GetYear());
    // The range starts on the 1st of the month before the shown one.
    from.AddMonths(-1, 0);
    CDate to(1, shown.GetMonth(), shown.GetYear());
    to.AddMonths(1, 0);
    // The range ends on the last day of the month after.
    to.SetDay(to.DaysInMonth());
    return {from, to};
}

// March to May give 0, June to August 1, September to November 2; December gives (12 - 3) / 3 = 3,
// and January and February fall to 3.
int SeasonOf(int month) { return month >= 3 && month <= 12 ? (month - 3) / 3 : 3; }

// A season outside 0..3 is clamped to the nearest one instead of reading past the table.
std::uint32_t SeasonColour(int season) { return kSeasonColours[std::clamp(season, 0, 3)]; }

std::string MonthTitle(const CDate& month) {
    // The year is printed with at least four digits, padded with zeros.
    return FormatPrintf("%s %04d", {CDate::MonthName(month.GetMonth() - 1), static_cast<long long>(month.GetYear())});
}

std::string WeekdayAbbreviation(int weekday) { return FirstCharacters(CDate::WeekdayName(weekday), 2); }

std::array<std::string, 32> HolidayNamesOfMonth(int month, int year) {
    std::array<std::string, 32> names;
    CFeiertage& holidays = CFeiertage::Get();
    // The shared holiday list is computed for the year before its positions are read.
    holidays.ComputeYear(year);
    for (int position = 0; position < holidays.GetCount(); ++position) {
        const CDate date = holidays.GetDate(position);
        if (date.GetMonth() == month && date.GetYear() == year)
            names[static_cast<std::size_t>(date.GetDay())] = holidays.GetName(position);
    }
    return names;
}

void LayoutMonths(const CTerminList& entries, const CDate& shown, const PickedRecords& picked,
                  const CGruppenListe& groups, MonthLayout& layout) {
    const MonthRange range = MonthsAround(shown);
    for (int page = 0; page < MonthLayout::kPages; ++page) {
        CDate first = range.from;
        first.AddMonths(page, 0);
        // Each page's first day, weekday and slots are reset, so nothing from an earlier layout
        // stays on the pages.
        layout.months[static_cast<std::size_t>(page)] = first;
        layout.firstWeekday[static_cast<std::size_t>(page)] = first.DayOfWeek();
        layout.items[static_cast<std::size_t>(page)].fill(CMonthItem{});
    }
    const int firstMonth = MonthIndex(range.from);
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CTermin& entry = entries.GetAt(i);
        if (entry.startDate.IsEmpty()) continue;
        CDate start = entry.IsAnniversary() ? MovedIntoRange(entry.startDate, range) : entry.startDate;
        // Only all-day entries take several days; every other entry shows on its start day alone.
        CDate end = entry.kind == kTerminAllDay ? entry.LastDay() : start;
        // Days outside the three months land on no page; a long entry is walked only where it shows.
        if (start < range.from) start = range.from;
        if (end > range.to) end = range.to;
        for (CDate day = start; day <= end; day.AddDays(1)) {
            // The page is the month distance from the range's first month, so a day in the month
            // after lands on page 2.
            const int page = MonthIndex(day) - firstMonth;
            if (page >= 0 && page < MonthLayout::kPages) PlaceOnDay(entry, day, page, picked, groups, layout);
        }
    }
}

std::vector<DayListEntry> DayListEntries(const CTerminList& entries, const CDate& day) {
    std::vector<DayListEntry> list;
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CTermin& entry = entries.GetAt(i);
        // OccursIn with the same day as both bounds asks whether the entry takes place on that
        // single day.
        if (entry.OccursIn(day, day))
            list.push_back({entry.GetRecordId(), entry.GetTitle(), entry.group, entry.occurrenceCancelled});
    }
    return list;
}

}  // namespace orvalo
