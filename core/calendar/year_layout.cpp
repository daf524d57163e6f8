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
void MarkAnniversary(const CTermin& entry, YearLayout& layout) {
    const int month = entry.startDate.GetMonth();
    for (int page = 0; page < YearLayout::kPages; ++page) {
        const int day = std::min(entry.startDate.GetDay(), CDate::DaysInMonth(month, layout.YearOfPage(page)));
        layout.Day(page, month, day).group = entry.group;
    }
}

void MarkDays(const CTermin& entry, const YearRange& range, YearLayout& layout) {
    // Only the days within the three years are walked, however long the entry.
    const CDate start = std::max(entry.startDate, range.from);
    const CDate last = std::min(entry.LastDay(), range.to);
    for (CDate day = start; day <= last; day.AddDays(1))
        layout.Day(day.GetYear() - layout.YearOfPage(0), day.GetMonth(), day.GetDay()).group = entry.group;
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
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CTermin& entry = entries.GetAt(i);
        if (entry.startDate.IsEmpty()) continue;
        if (entry.IsAnniversary()) MarkAnniversary(entry, layout);
        else MarkDays(entry, range, layout);
    }
}

std::uint32_t YearDayNumberColour(const YearDay& day, std::uint32_t groupColour) {
    const std::uint32_t black = PackRgb(0, 0, 0);
    const std::uint32_t colour = day.group < 0 ? black : ContrastTextColor(groupColour);
    return colour == black && day.holiday ? year_colours::kHolidayNumber : colour;
}

}  // namespace orvalo
