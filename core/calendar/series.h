#pragma once
// CSeries: the occurrences of one recurring appointment, computed straight
// from the record instead of stepped one by one from its first date, so a
// daily series that began years ago costs no more than one that begins
// today. Every occurrence is exactly the one CTermin::Step reaches after as
// many steps: day steps by day arithmetic, month steps by month arithmetic on
// the stored day, yearly steps through CDate::Set (29 February becomes the
// 28th and stays there).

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
    // Moves to the following occurrence; false when the series has ended.
    bool Advance();

    // The occurrence's dates as Step leaves them (the end may be empty).
    const CDate& Start() const { return start_; }
    const CDate& End() const { return end_; }
    // The occurrence's last day: its end, or its start for an empty end or one before the start.
    CDate LastDay() const;
    // Whether a cancelled date falls on the occurrence (never on the first one).
    bool IsCancelled();
    // Steps from the record's own dates to this occurrence.
    int Index() const { return index_; }

private:
    // Dates of occurrence k; false when the walk never gets there.
    bool Compute(int k, CDate& start, CDate& end) const;
    // The lowest k from which Seek has to look: every earlier occurrence ends before from.
    int FirstCandidate(const CDate& from) const;

    const CTermin& record_;
    int index_ = -1;
    CDate start_;
    CDate end_;
    bool cancelledKnown_ = false;
    bool cancelled_ = false;
    bool cancelledSorted_ = false;
    std::vector<int> cancelledDays_;  // day numbers, ascending (built on first need)
};

// Every day of from..to on which the entry takes place (the days for which
// OccursIn(day, day) holds), ascending. A cancelled occurrence counts.
std::vector<CDate> DaysTakingPlace(const CTermin& entry, const CDate& from, const CDate& to);

}  // namespace orvalo
