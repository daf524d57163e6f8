#include "core/exchange/ics_series.h"

#include <algorithm>

#include "core/calendar/series.h"

namespace orvalo {
namespace {

// More occurrences than any series has from year 0 to 2100 (a daily one has 767 000).
constexpr int kMaxWalk = 800000;

bool IsLeapDay(const CDate& date) { return date.GetMonth() == 2 && date.GetDay() == 29; }

// The month rule for the stored day: the day itself up to the 28th; from the
// 29th on the month's last day when it is shorter, which is what the
// program's month arithmetic does.
std::string MonthRule(int interval, int storedDay) {
    std::string rule = "FREQ=MONTHLY";
    if (interval > 1) rule += ";INTERVAL=" + std::to_string(interval);
    if (storedDay >= 31) rule += ";BYMONTHDAY=-1";
    else if (storedDay == 30) rule += ";BYMONTHDAY=28,29,30;BYSETPOS=-1";
    else if (storedDay == 29) rule += ";BYMONTHDAY=28,29;BYSETPOS=-1";
    return rule;
}

// The rule that says the record's starts exactly; empty when none does (a
// yearly series from 29 February stays on the 28th from its second year on).
std::string ExactRule(const CTermin& record) {
    switch (record.recurrence) {
        case kRecurrenceDaily: return "FREQ=DAILY";
        case kRecurrenceWeekly: return "FREQ=WEEKLY";
        case kRecurrenceFortnightly: return "FREQ=WEEKLY;INTERVAL=2";
        case kRecurrenceMonthly: return MonthRule(1, record.startDate.GetStoredDay());
        case kRecurrenceQuarterly: return MonthRule(3, record.startDate.GetStoredDay());
        case kRecurrenceHalfYearly: return MonthRule(6, record.startDate.GetStoredDay());
        case kRecurrenceYearly: return IsLeapDay(record.startDate) ? std::string() : "FREQ=YEARLY";
        default: return {};
    }
}

// Whether every occurrence lasts one day, without walking the series: the
// end steps as the start does, so an end on the start day stays there, and
// an end before the start never reaches past it.
bool EveryOccurrenceOneDay(const CTermin& record) {
    return record.endDate.IsEmpty() || record.endDate.PackDate() == record.startDate.PackDate() ||
           record.endDate < record.startDate;
}

int Span(const CDate& start, const CDate& lastDay) { return lastDay.DayNumber() - start.DayNumber(); }

}  // namespace

IcsSeriesForm DescribeSeries(const CTermin& record) {
    IcsSeriesForm form;
    CSeries series(record);
    if (!series.Seek(record.startDate)) return form;
    const int firstSpan = Span(series.Start(), series.LastDay());
    const std::string rule = ExactRule(record);
    const bool walk = rule.empty() || !EveryOccurrenceOneDay(record);
    int count = 1;
    CDate lastStart = series.Start();
    if (walk) {
        while (count < kMaxWalk && series.Advance()) {
            ++count;
            lastStart = series.Start();
            if (rule.empty()) form.listed.push_back(series.Start());
            if (Span(series.Start(), series.LastDay()) != firstSpan) form.differing.push_back({series.Start(), series.LastDay()});
        }
    } else if (series.Advance()) {
        count = 2;
    }
    if (count < 2) {
        form.differing.clear();
        return form;
    }
    form.rule = rule;
    if (!rule.empty()) {
        const CDate lastOfSeries(31, 12, kFirstYearBeyondSeries - 1);
        form.until = !record.recurrenceEnd.IsEmpty() && record.recurrenceEnd < lastOfSeries ? record.recurrenceEnd : lastOfSeries;
        if (count > 2 && form.differing.size() == 1 && form.differing.front().start == lastStart) {
            form.separateLast = form.differing.front();
            form.differing.clear();
            form.until = lastStart.PlusDays(-1);
        }
    }
    // A cancelled date cancels the occurrence it falls on (never the first).
    for (int i = 0; i < record.cancelled.GetSize(); ++i) {
        const CDate date = record.cancelled.GetAt(i);
        if (date.IsEmpty() || !series.Seek(date) || series.Index() == 0 || date < series.Start()) continue;
        form.cancelled.push_back(series.Start());
    }
    std::sort(form.cancelled.begin(), form.cancelled.end(),
              [](const CDate& a, const CDate& b) { return a.DayNumber() < b.DayNumber(); });
    form.cancelled.erase(std::unique(form.cancelled.begin(), form.cancelled.end()), form.cancelled.end());
    return form;
}

std::string AnniversaryRule(const CDate& date) {
    return IsLeapDay(date) ? "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1" : "FREQ=YEARLY";
}

}  // namespace orvalo
