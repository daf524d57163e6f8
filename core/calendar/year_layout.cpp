#include "core/calendar/year_layout.h"

#include <algorithm>

#include "core/calendar/feiertage.h"
#include "core/calendar/gruppen_liste.h"

namespace orvalo {
namespace {

void ClearPage(YearLayout& layout, int page) {
    for (auto& month : layout.days[static_cast<std::size_t>(page)]) month.fill(YearDay{});
}

void MarkHolidays(YearLayout& layout, int page) {
    const int year = layout.YearOfPage(page);
    CFeiertage& holidays = CFeiertage::Get();
    holidays.ComputeYear(year);
    for (int position = 0; position < holidays.GetCount(); ++position) {
        const CDate date = holidays.GetDate(position);
        if (!date.IsEmpty() && date.GetYear() == year) layout.Day(page, date.GetMonth(), date.GetDay()).holiday = true;
    }
}

// A birthday takes its day in every year; 29 February falls on the 28th in the other years.
void MarkAnniversary(const CDate& date, std::int32_t group, YearLayout& layout) {
    const int month = date.GetMonth();
    for (int page = 0; page < YearLayout::kPages; ++page) {
        const int day = std::min(date.GetDay(), CDate::DaysInMonth(month, layout.YearOfPage(page)));
        layout.Day(page, month, day).group = group;
    }
}

void MarkDays(const CDate& first, const CDate& lastDay, std::int32_t group, const YearRange& range, YearLayout& layout) {
    // Only the days within the three years are walked, however long the entry.
    const CDate start = std::max(first, range.from);
    const CDate last = std::min(lastDay, range.to);
    for (CDate day = start; day <= last; day.AddDays(1))
        layout.Day(day.GetYear() - layout.YearOfPage(0), day.GetMonth(), day.GetDay()).group = group;
}

}  // namespace

int ClampShownYear(int year) { return std::clamp(year, YearLayout::kFirstYear, YearLayout::kLastYear); }

YearRange YearsAround(int shownYear) {
    const int year = ClampShownYear(shownYear);
    return {CDate(1, 1, year - 1), CDate(31, 12, year + 1)};
}

void LayoutYears(const CTerminList& entries, int shownYear, YearLayout& layout) {
    layout.shownYear = ClampShownYear(shownYear);
    for (int page = 0; page < YearLayout::kPages; ++page) {
        ClearPage(layout, page);
        MarkHolidays(layout, page);
    }
    const YearRange range = YearsAround(layout.shownYear);
    // The dates come from the list and the rest from the shared record, so
    // no entry is copied: a three-year cache holds a great many of them.
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CDate start = entries.StartDateAt(i);
        if (start.IsEmpty()) continue;
        const CTermin& record = entries.RecordAt(i);
        if (record.IsAnniversary()) MarkAnniversary(start, record.group, layout);
        else MarkDays(start, CTermin::LastDayOf(start, entries.EndDateAt(i)), record.group, range, layout);
    }
}

std::uint32_t YearDayNumberColour(const YearDay& day, std::uint32_t groupColour) {
    const std::uint32_t black = PackRgb(0, 0, 0);
    const std::uint32_t colour = day.group < 0 ? black : ContrastTextColor(groupColour);
    return colour == black && day.holiday ? year_colours::kHolidayNumber : colour;
}

}  // namespace orvalo
