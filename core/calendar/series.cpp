#include "core/calendar/series.h"

#include <algorithm>

namespace orvalo {
namespace {

// No series has more steps than there are days from year 0 to the end of
// 2100; a walk that gets this far has met a record the rules do not expect.
constexpr int kMaxSeriesSteps = 800000;

int StepDays(int recurrence) {
    switch (recurrence) {
        case kRecurrenceDaily: return 1;
        case kRecurrenceWeekly: return 7;
        case kRecurrenceFortnightly: return 14;
        default: return 0;
    }
}

int StepMonths(int recurrence) {
    switch (recurrence) {
        case kRecurrenceMonthly: return 1;
        case kRecurrenceQuarterly: return 3;
        case kRecurrenceHalfYearly: return 6;
        default: return 0;
    }
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int MonthIndex(const CDate& date) { return date.GetYear() * 12 + date.GetMonth() - 1; }

// Orders dates as the calendar does, and is cheaper than a day number.
int CalendarOrder(const CDate& date) { return MonthIndex(date) * 32 + date.GetDay(); }

// The year CDate::Set gives a date one year on: a two-digit year is widened first.
int YearAfter(int year) {
    CDate probe;
    return probe.Set(1, 1, year + 1) ? probe.GetYear() : year + 1;
}

// What j yearly steps (Set with the clamped day, the month and the next
// year) make of a date; false when Set refuses the year. Once a step has met
// a February with 28 days the day stays at most 28: of two consecutive years
// at least one is no leap year.
bool YearlyAfter(const CDate& date, int j, CDate& out) {
    out = date;
    if (j == 0) return true;
    int day = date.GetDay();
    if (date.GetMonth() == 2 && j >= 2) day = std::min(day, 28);
    const int year = YearAfter(date.GetYear()) + (j - 1);
    return out.Set(day, date.GetMonth(), year);
}

// How many yearly steps succeed at most before Set refuses the year.
int YearlyStepsPossible(const CDate& date) {
    const int first = YearAfter(date.GetYear());
    return std::max(0, 2100 - first + 1);
}

bool EndsBefore(const CDate& start, const CDate& end, const CDate& from) {
    const CDate& last = end.IsEmpty() || end < start ? start : end;
    return last < from;
}

}  // namespace

CSeries::CSeries(const CTermin& record) : record_(record) {
    seriesLastStart_ = CalendarOrder(CDate(31, 12, kFirstYearBeyondSeries - 1));
    if (!record.recurrenceEnd.IsEmpty()) seriesLastStart_ = std::min(seriesLastStart_, CalendarOrder(record.recurrenceEnd));
    lastStart_ = seriesLastStart_;
}

CDate CSeries::LastDay() const { return end_.IsEmpty() || end_ < start_ ? start_ : end_; }

bool CSeries::Compute(int k, CDate& start, CDate& end) const {
    start = record_.startDate;
    end = record_.endDate;
    if (start.IsEmpty() || k < 0 || k > kMaxSeriesSteps) return false;
    if (k == 0) return true;
    if (const int days = StepDays(record_.recurrence); days > 0) {
        start.AddDays(k * days);
        end.AddDays(k * days);
    } else if (const int months = StepMonths(record_.recurrence); months > 0) {
        start.AddMonths(k * months, 0);
        end.AddMonths(k * months, 0);
    } else if (record_.recurrence == kRecurrenceYearly) {
        // A year Set refuses ends the series: the date could not move on.
        if (!YearlyAfter(record_.startDate, k, start)) return false;
        // The end date simply stays where its last possible step left it.
        if (!end.IsEmpty()) YearlyAfter(record_.endDate, std::min(k, YearlyStepsPossible(record_.endDate)), end);
    } else {
        return false;
    }
    return CalendarOrder(start) <= seriesLastStart_;
}

int CSeries::FirstCandidate(const CDate& from) const {
    if (from.IsEmpty()) return 0;
    const CDate& start = record_.startDate;
    const CDate& end = record_.endDate;
    // Every occurrence but the last ends before the next one starts (see
    // Settle), so at most one step after its start: SeekLastBefore finds the
    // last one when it lies before the result.
    if (const int days = StepDays(record_.recurrence); days > 0) {
        // Occurrence k ends on its start + min(span, days - 1), exactly.
        const int span = end.IsEmpty() ? 0 : std::max(0, end.DayNumber() - start.DayNumber());
        const int last = start.DayNumber() + std::min(span, days - 1);
        const int gap = from.DayNumber() - last;  // within +-800000: both dates lie in years 0..2100
        return gap <= 0 ? 0 : std::min((gap + days - 1) / days, kMaxSeriesSteps + 1);
    }
    if (const int months = StepMonths(record_.recurrence); months > 0) {
        // Occurrence k ends in month index `latest + k * months` at the latest,
        // so every k up to the result ends in a month before from's.
        int latest = end.IsEmpty() ? MonthIndex(start) : std::max(MonthIndex(start), MonthIndex(end));
        latest = std::min(latest, MonthIndex(start) + months);
        return std::max(0, FloorDiv(MonthIndex(from) - latest - 1, months));
    }
    if (record_.recurrence == kRecurrenceYearly) {
        // Two-digit years are widened by the first step; start at the beginning then.
        if (start.GetYear() < 100 || (!end.IsEmpty() && end.GetYear() < 100)) return 0;
        int latest = end.IsEmpty() ? start.GetYear() : std::max(start.GetYear(), end.GetYear());
        latest = std::min(latest, start.GetYear() + 1);
        return std::max(0, from.GetYear() - latest - 1);
    }
    return 0;
}

void CSeries::Settle(int k, const CDate& start, const CDate& steppedEnd) {
    index_ = k;
    start_ = start;
    steppedEnd_ = steppedEnd;
    end_ = steppedEnd;
    startOrder_ = CalendarOrder(start);
    cancelledKnown_ = false;
    if (end_.IsEmpty() || !(start_ < end_)) return;
    // An occurrence that reaches the next one's start would list the record
    // twice on the days they share: it ends the day before instead.
    CDate nextStart;
    CDate nextEnd;
    if (Compute(k + 1, nextStart, nextEnd) && !(end_ < nextStart))
        end_ = CDate::FromDayNumber(std::max(start_.DayNumber(), nextStart.DayNumber() - 1));
}

bool CSeries::SeekLastBefore(int k, const CDate& from) {
    CDate start;
    CDate end;
    if (!Compute(0, start, end)) return false;
    // Occurrences exist from 0 up to the last one, so halving finds it.
    int exists = 0;
    int missing = k;
    while (missing - exists > 1) {
        const int middle = exists + (missing - exists) / 2;
        (Compute(middle, start, end) ? exists : missing) = middle;
    }
    Compute(exists, start, end);
    Settle(exists, start, end);
    if (!EndsBefore(start_, end_, from)) return true;
    index_ = -1;
    return false;
}

bool CSeries::Seek(const CDate& from) {
    lastStart_ = seriesLastStart_;
    index_ = -1;
    cancelledKnown_ = false;
    const int first = FirstCandidate(from);
    for (int k = first, guard = 0; guard <= kMaxSeriesSteps; ++k, ++guard) {
        CDate start;
        CDate end;
        if (!Compute(k, start, end)) {
            index_ = -1;
            // The series ended before the first candidate: its last occurrence
            // keeps its whole length and may still reach from.
            return k == first && k > 0 && SeekLastBefore(k, from);
        }
        Settle(k, start, end);
        if (!EndsBefore(start_, end_, from)) return true;
    }
    index_ = -1;
    return false;
}

bool CSeries::Seek(const CDate& from, const CDate& to) {
    if (to.IsEmpty() || to < from || !Seek(from)) return false;
    lastStart_ = std::min(seriesLastStart_, CalendarOrder(to));
    if (startOrder_ <= lastStart_) return true;
    index_ = -1;
    return false;
}

bool CSeries::Advance() {
    if (index_ < 0 || index_ >= kMaxSeriesSteps) return false;
    CDate start = start_;
    CDate end = steppedEnd_;
    // Day and month steps add up, so the next occurrence is one step from
    // this one; yearly steps need the rule for 29 February.
    if (const int days = StepDays(record_.recurrence); days > 0) {
        start.AddDays(days);
        end.AddDays(days);
    } else if (const int months = StepMonths(record_.recurrence); months > 0) {
        start.AddMonths(months, 0);
        end.AddMonths(months, 0);
    } else if (!Compute(index_ + 1, start, end)) {
        index_ = -1;
        return false;
    }
    if (CalendarOrder(start) > lastStart_) {
        index_ = -1;
        return false;
    }
    Settle(index_ + 1, start, end);
    return true;
}

bool CSeries::IsCancelled() {
    if (index_ <= 0 || record_.cancelled.GetSize() == 0) return false;
    if (cancelledKnown_) return cancelled_;
    if (!cancelledSorted_) {
        for (int i = 0; i < record_.cancelled.GetSize(); ++i) {
            const CDate date = record_.cancelled.GetAt(i);
            if (!date.IsEmpty()) cancelledDays_.push_back(CalendarOrder(date));
        }
        std::sort(cancelledDays_.begin(), cancelledDays_.end());
        cancelledSorted_ = true;
    }
    // A cancelled date on the start day, or anywhere from start to a (non-empty) end.
    const auto at = std::lower_bound(cancelledDays_.begin(), cancelledDays_.end(), startOrder_);
    cancelled_ = at != cancelledDays_.end() && (*at == startOrder_ || (!end_.IsEmpty() && *at <= CalendarOrder(end_)));
    cancelledKnown_ = true;
    return cancelled_;
}

std::vector<CDate> DaysTakingPlace(const CTermin& entry, const CDate& from, const CDate& to) {
    std::vector<CDate> days;
    if (from.IsEmpty() || to.IsEmpty() || entry.startDate.IsEmpty() || to < from) return days;
    if (entry.IsAnniversary()) {
        for (int year = from.GetYear(); year <= to.GetYear(); ++year) {
            CDate day;
            if (day.Set(entry.startDate.GetDay(), entry.startDate.GetMonth(), year) && day >= from && day <= to)
                days.push_back(day);
        }
        return days;
    }
    const auto addSpan = [&](const CDate& start, const CDate& last) {
        CDate day = start < from ? from : start;
        for (const int end = std::min(last.DayNumber(), to.DayNumber()); day.DayNumber() <= end; day.AddDays(1))
            days.push_back(CDate::FromDayNumber(day.DayNumber()));
    };
    if (!entry.IsRecurring()) {
        addSpan(entry.startDate, entry.LastDay());
        return days;
    }
    CSeries series(entry);
    if (series.Seek(from, to)) {
        do addSpan(series.Start(), series.LastDay());
        while (series.Advance());
    }
    // Occurrences longer than the step overlap; each day counts once.
    std::sort(days.begin(), days.end(), [](const CDate& a, const CDate& b) { return a.DayNumber() < b.DayNumber(); });
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

}  // namespace orvalo
