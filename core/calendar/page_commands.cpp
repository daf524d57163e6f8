/*
 * Builds the records the calendar pages hand on: new entries for the day, week and month pages,
 * and pasted copies of a source record. New entries turn an empty day into today. Each paste takes
 * every field from the source through CopyEntry, then moves the dates (and, on the day page, the
 * times) to the target. Finally it reworks the reminder, so the copy reminds of its own moment
 * rather than the source's.
 */
#include "core/calendar/page_commands.h"

#include <algorithm>

#include "core/calendar/day_layout.h"
#include "core/calendar/reminders.h"

namespace orvalo {
namespace {

// 1439, the latest minute a pasted timed copy may end at, which keeps it on its slot's day.
constexpr int kLastMinuteOfDay = 23 * 60 + 59;

CDate DayOrToday(const CDate& day) { return day.IsEmpty() ? CDate::Today() : day; }

// Slot 19: 19 / 2 = 9 and 19 % 2 * 30 = 30, giving 09:30.
CTimeOfDay SlotTime(int slot) { return CTimeOfDay(slot / 2, slot % 2 * 30); }

bool IsHalfHourSlot(int slot) { return slot >= 0 && slot < DayLayout::kSlots; }

int PastedMinutes(const CTermin& source, int slot) {
    // An all-day-like source has no times to measure: slots 46 and 47 (hour 23) get 1 minute,
    // every other slot gets 30.
    if (source.IsAllDayLike()) return slot / 2 == 23 ? 1 : 30;
    const int wanted = source.endTime.MinutesBetween(source.startTime);
    // A two-hour source pasted into slot 44 (22:00) wants 120 minutes, but 1439 - 1320 = 119, so
    // it ends at 23:59.
    const int minutes = std::min(wanted, kLastMinuteOfDay - SlotTime(slot).GetMinutes());
    // A source length of zero or less still yields a one-minute copy.
    return minutes > 0 ? minutes : 1;
}

// A pasted copy reminds relative to its new moment, as the editor would work it out.
void RecomputeReminder(CTermin& copy) {
    // Choice 0 means no reminder, so the copied reminder fields stay as they are.
    if (copy.reminderChoice == 0) return;
    if (copy.kind == kTerminAnniversary) InitialBirthdayReminder(copy);
    else InitialReminder(copy);
}

}  // namespace

CTermin NewDayTermin(const CDate& day, int slot) {
    CTermin termin;
    termin.startDate = DayOrToday(day);
    termin.endDate = termin.startDate;
    if (IsHalfHourSlot(slot)) {
        termin.kind = kTerminTimed;
        termin.startTime = SlotTime(slot);
        termin.endTime = termin.startTime;
        termin.endTime.AddMinutes(30);
    } else {
        termin.kind = kTerminAllDay;
    }
    return termin;
}

CTermin NewBirthday(const CDate& day) {
    CTermin termin;
    termin.kind = kTerminAnniversary;
    termin.startDate = DayOrToday(day);
    termin.endDate = termin.startDate;
    return termin;
}

bool PasteIntoDay(const CTermin& source, const CDate& day, int slot, CTermin& copy) {
    if (!IsHalfHourSlot(slot) && slot != DayLayout::kAllDaySlot) return false;
    copy.CopyEntry(source);
    copy.startDate = day;
    copy.endDate = day;
    if (slot == DayLayout::kAllDaySlot) {
        // A source spanning three days (LastDay minus start is 2) ends on day + 2; a negative span
        // counts as 0.
        if (source.IsAllDayLike()) copy.endDate = day.PlusDays(std::max(0, source.LastDay().DaysSince(source.startDate)));
        else copy.kind = kTerminAllDay;
        copy.startTime.Clear();
        copy.endTime.Clear();
    } else {
        copy.kind = kTerminTimed;
        copy.startTime = SlotTime(slot);
        copy.endTime = copy.startTime;
        copy.endTime.AddMinutes(PastedMinutes(source, slot));
    }
    RecomputeReminder(copy);
    return true;
}

CTermin NewMonthTermin(const CDate& day) {
    CTermin termin;
    termin.kind = kTerminTimed;
    termin.startDate = DayOrToday(day);
    termin.endDate = termin.startDate;
    return termin;
}

bool PasteOntoDate(const CTermin& source, const CDate& day, CTermin& copy) {
    // Unlike the New functions, an empty day is refused rather than taken as today.
    if (day.IsEmpty()) return false;
    copy.CopyEntry(source);
    copy.startDate = day;
    copy.endDate = day;
    if (source.IsAllDayLike()) copy.endDate = day.PlusDays(std::max(0, source.LastDay().DaysSince(source.startDate)));
    RecomputeReminder(copy);
    return true;
}

CTermin NewWeekTermin(const CDate& day) {
    CTermin termin;
    termin.kind = kTerminTimed;
    termin.startDate = DayOrToday(day);
    termin.endDate = termin.startDate;
    return termin;
}

// No check on day: an empty day goes straight into the copy.
CTermin PasteOntoDay(const CTermin& source, const CDate& day) {
    CTermin copy;
    copy.CopyEntry(source);
    copy.startDate = day;
    copy.endDate = source.IsAllDayLike() ? day.PlusDays(std::max(0, source.LastDay().DaysSince(source.startDate))) : day;
    RecomputeReminder(copy);
    return copy;
}

}  // namespace orvalo
