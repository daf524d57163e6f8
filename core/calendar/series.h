#pragma once
// CSeries: the occurrences of one recurring appointment, computed straight
// from the record instead of stepped one by one from its first date, so a
// daily series that began years ago costs no more than one that begins
// today. Every occurrence is exactly the one CTermin::Step reaches after as
// many steps: day steps by day arithmetic, month steps by month arithmetic on
// the stored day, yearly steps through CDate::Set (29 February becomes the
// 28th and stays there).
//
// An occurrence that would last until the next one starts (a daily series
// with a two-day span, or a record whose start date is damaged and lies
// decades before its end) ends the day before the next occurrence: a
// series takes place at most once on any day. The last occurrence keeps
// its whole length.

#include <vector>

#include "core/calendar/termin.h"
#include "core/util/date.h"

namespace orvalo {

class CSeries {
public:
    // The record must stay alive and unchanged while the series is used;
    // its recurrence must be 1 to 7.
    explicit CSeries(const CTermin& record);

    // Moves to the first occurrence that ends on or after `from` (a series
    // reaches no occurrence before it). False when the series ends first.
    bool Seek(const CDate& from);
    // The same for the occurrences that take place in from..to: Seek moves
    // to the first of them and Advance stops after the last.
    bool Seek(const CDate& from, const CDate& to);
    // Moves to the following occurrence; false when the series has ended.
    bool Advance();

    // The occurrence's dates as Step leaves them (the end may be empty), the
    // end cut back to the day before the next occurrence's start.
    const CDate& Start() const { return start_; }
    const CDate& End() const { return end_; }
    // The occurrence's last day: its end, or its start for an empty end or one before the start.
    CDate LastDay() const;
    // Whether a cancelled date falls on the occurrence (never on the first one).
    bool IsCancelled();
    // Steps from the record's own dates to this occurrence.
    int Index() const { return index_; }

private:
    // Dates of occurrence k as Step leaves them; false when the walk never gets there.
    bool Compute(int k, CDate& start, CDate& end) const;
    // Makes occurrence k (whose stepped dates are given) the current one, its end cut back.
    void Settle(int k, const CDate& start, const CDate& steppedEnd);
    // The last occurrence before k, when it reaches from (its end is never cut back).
    bool SeekLastBefore(int k, const CDate& from);
    // The lowest k from which Seek has to look: every earlier occurrence ends before from.
    int FirstCandidate(const CDate& from) const;

    const CTermin& record_;
    // Occurrences start on or before this date (as a CalendarOrder number):
    // the recurrence end, the end of 2100, and the end of a range sought.
    int lastStart_;
    int seriesLastStart_;
    int index_ = -1;
    int startOrder_ = 0;
    CDate start_;
    CDate steppedEnd_;  // the end as Step leaves it: the next step starts from it
    CDate end_;
    bool cancelledKnown_ = false;
    bool cancelled_ = false;
    bool cancelledSorted_ = false;
    std::vector<int> cancelledDays_;  // the dates in calendar order (built on first need)
};

// Every day of from..to on which the entry takes place (the days for which
// OccursIn(day, day) holds), ascending. A cancelled occurrence counts.
std::vector<CDate> DaysTakingPlace(const CTermin& entry, const CDate& from, const CDate& to);

}  // namespace orvalo
