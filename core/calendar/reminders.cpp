#include "core/calendar/reminders.h"

#include "core/calendar/series.h"
#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kLeadMinutes[] = {1, 5, 10, 15, 30, 60, 120, 180, 240};
constexpr int kLeadDays[] = {1, 2, 3, 4, 7, 14};

// Occurrences that cannot remind (cancelled, or started before the day
// looked for) are skipped at most this often; a record with more of them in
// a row is damaged and stops reminding instead of holding the timer up.
constexpr int kMaxOccurrencesSkipped = 100000;
// A birthday reminder moves on a year at a time; no date goes beyond 2100.
constexpr int kMaxBirthdayYears = 2101;

bool IsMinuteLead(int choice) { return choice >= kReminderFirstLead && choice <= kReminderLastMinuteLead; }
bool IsDayLead(int choice) { return choice >= kReminderFirstDayLead && choice <= kReminderLastLead; }

// Positions the series on its first occurrence that starts on or after
// `from` and is not cancelled; false when the series ends first.
bool FirstTakingPlaceFrom(CSeries& series, const CDate& from) {
    if (!series.Seek(from)) return false;
    for (int skipped = 0; skipped < kMaxOccurrencesSkipped; ++skipped) {
        if (!(series.Start() < from) && !series.IsCancelled()) return true;
        if (!series.Advance()) return false;
    }
    return false;
}

// How many days a lead reminder lies before the day of its occurrence, read
// from the stored reminder: the day lead, or one day when a minute lead
// reached back over midnight.
int DaysBeforeOccurrence(const CTermin& record) {
    const int choice = record.reminderChoice;
    if (IsDayLead(choice)) return ReminderLeadDays(choice);
    if (IsMinuteLead(choice) && !record.reminderTime.IsEmpty() &&
        record.reminderTime.GetMinutes() + ReminderLeadMinutes(choice) >= kMinutesPerDay)
        return 1;
    return 0;
}

void AdvanceBirthday(CTermin& record, const CDate& today) {
    const CDate old = record.reminderDate;
    CDate next = old;
    for (int years = 0; years < kMaxBirthdayYears; ++years) {
        if (!next.Set(next.GetDay(), next.GetMonth(), next.GetYear() + 1)) break;
        // Years the program was not running are passed over: each is shown once at most.
        if (next >= today) {
            record.reminderDate = next;
            record.reminderTime.Clear();
            return;
        }
    }
    record.reminderDate.Clear();
    record.reminderTime.Clear();
}

// A lead reminder belongs to an occurrence: the series is stepped, not the
// reminder date, so that month lengths, cancelled days and the end of the
// series are those of the occurrences themselves.
void AdvanceLeadReminder(CTermin& record, const CDate& today) {
    const int offset = DaysBeforeOccurrence(record);
    CDate from = record.reminderDate.PlusDays(offset + 1);
    const CDate earliest = today.PlusDays(offset);
    if (from < earliest) from = earliest;
    CSeries series(record);
    if (FirstTakingPlaceFrom(series, from)) record.reminderDate = series.Start().MinusDays(offset);
    else record.reminderDate.Clear();
}

// A typed reminder date is stepped like an occurrence of its own.
void AdvanceExplicitReminder(CTermin& record, const CDate& today) {
    CTermin anchor;
    anchor.recurrence = record.recurrence;
    anchor.recurrenceEnd = record.recurrenceEnd;
    anchor.cancelled = record.cancelled;
    anchor.startDate = anchor.endDate = record.reminderDate;
    CDate from = record.reminderDate.PlusDays(1);
    if (from < today) from = today;
    CSeries series(anchor);
    if (FirstTakingPlaceFrom(series, from)) record.reminderDate = series.Start();
    else record.reminderDate.Clear();
}

}  // namespace

int ReminderLeadMinutes(int choice) {
    return IsMinuteLead(choice) ? kLeadMinutes[choice - kReminderFirstLead] : 0;
}

int ReminderLeadDays(int choice) { return IsDayLead(choice) ? kLeadDays[choice - kReminderFirstDayLead] : 0; }

std::string ReminderChoiceText(int choice) {
    return choice >= 0 && choice < kReminderChoiceCount ? LoadText(kFirstReminderChoiceText + choice) : std::string();
}

std::string RepeatChoiceText(int choice) {
    return choice >= 0 && choice < kReminderChoiceCount ? LoadText(kFirstRepeatChoiceText + choice) : std::string();
}

void ApplyLead(CDate& date, CTimeOfDay& time, int choice) {
    if (IsMinuteLead(choice)) {
        const int lead = ReminderLeadMinutes(choice);
        if (time.IsEmpty()) time.Set(0, 0);
        if (time.GetMinutes() < lead) date.SubtractDays(1);
        time.SubtractMinutes(lead);
    } else if (IsDayLead(choice)) {
        date.SubtractDays(ReminderLeadDays(choice));
    }
}

void ApplyRepeatDelay(CDate& date, CTimeOfDay& time, int choice) {
    if (IsMinuteLead(choice)) {
        const int delay = ReminderLeadMinutes(choice);
        if (time.IsEmpty()) time.Set(0, 0);
        if (time.GetMinutes() >= kMinutesPerDay - delay) date.AddDays(1);
        time.AddMinutes(delay);
    } else if (IsDayLead(choice)) {
        date.AddDays(ReminderLeadDays(choice));
    }
}

void InitialReminder(CTermin& record) {
    if (record.IsAnniversary()) {
        InitialBirthdayReminder(record);
        return;
    }
    const int choice = record.reminderChoice;
    if (choice < kReminderFirstLead || choice > kReminderLastLead) {
        if (choice != kReminderExplicit) {
            record.reminderDate.Clear();
            record.reminderTime.Clear();
        }
        return;
    }
    const CDate today = CDate::Today();
    CDate date = record.startDate;
    CTimeOfDay time = record.startTime.IsEmpty() ? CTimeOfDay(0, 0) : record.startTime;
    if (!date.IsEmpty() && record.IsRecurring()) {
        CSeries series(record);
        if (FirstTakingPlaceFrom(series, today)) date = series.Start();
        else date.Clear();  // the series is over: nothing left to remind of
    }
    if (date.IsEmpty()) {
        record.reminderDate.Clear();
        record.reminderTime.Clear();
        return;
    }
    ApplyLead(date, time, choice);
    record.reminderDate = date;
    record.reminderTime = time;
    if (record.IsRecurring() && date < today) AdvanceReminder(record);
}

void InitialBirthdayReminder(CTermin& record) {
    const int choice = record.reminderChoice;
    if (choice == kReminderExplicit) return;
    if (choice < kReminderFirstLead || choice > kReminderLastLead || record.startDate.IsEmpty()) {
        record.reminderDate.Clear();
        record.reminderTime.Clear();
        return;
    }
    const CDate today = CDate::Today();
    CDate date;
    date.Set(record.startDate.GetDay(), record.startDate.GetMonth(), today.GetYear());
    if (date <= today) date.AddPeriod(0, 0, 1);
    CTimeOfDay time(0, 0);
    ApplyLead(date, time, choice);
    record.reminderDate = date;
    record.reminderTime = time;
}

void AdvanceReminder(CTermin& record) {
    if (record.reminderDate.IsEmpty()) return;
    if (record.reminderChoice == kReminderNone) {
        record.reminderDate.Clear();
        return;
    }
    const CDate today = CDate::Today();
    if (record.kind == kTerminAnniversary) AdvanceBirthday(record, today);
    else if (!record.IsRecurring()) return;
    else if (record.reminderChoice >= kReminderFirstLead && record.reminderChoice <= kReminderLastLead)
        AdvanceLeadReminder(record, today);
    else AdvanceExplicitReminder(record, today);
}

bool Acknowledge(CTermin& record) {
    if (record.repeatChoice > 0) record.repeatChoice = kReminderNone;
    else if (record.IsRecurring() || record.IsAnniversary()) AdvanceReminder(record);
    else record.reminderChoice = kReminderNone;
    return true;
}

void AcknowledgeDone(CTermin& record) {
    if (!record.IsRecurring()) record.done = true;
    Acknowledge(record);
}

void RemindAgain(CTermin& record, int repeatChoice, const CDate& date, const CTimeOfDay& time) {
    Acknowledge(record);
    const CDate today = CDate::Today();
    if ((record.IsRecurring() || record.IsAnniversary()) && record.reminderChoice >= kReminderFirstLead &&
        !record.reminderDate.IsEmpty() && record.reminderDate <= today)
        AdvanceReminder(record);
    record.repeatChoice = repeatChoice;
    if (repeatChoice == kReminderExplicit) {
        record.repeatDate = date;
        record.repeatTime = time;
    } else if (repeatChoice >= kReminderFirstLead && repeatChoice <= kReminderLastLead) {
        record.repeatDate = today;
        record.repeatTime = CTimeOfDay::Now();
        ApplyRepeatDelay(record.repeatDate, record.repeatTime, repeatChoice);
    }
}

bool ReminderCandidate(const CTermin& record, CDate& date, CTimeOfDay& time) {
    if (record.repeatChoice > 0) {
        date = record.repeatDate;
        time = record.repeatTime;
    } else if (record.reminderChoice > 0) {
        date = record.reminderDate;
        time = record.reminderTime;
    } else {
        return false;
    }
    return !date.IsEmpty();
}

bool MomentBefore(const CDate& date, const CTimeOfDay& time, const CDate& otherDate, const CTimeOfDay& otherTime) {
    return date < otherDate || (date == otherDate && time < otherTime);
}

bool MomentHasCome(const CDate& date, const CTimeOfDay& time) {
    const CDate today = CDate::Today();
    if (today > date) return true;
    return today == date && (time.IsEmpty() || CTimeOfDay::Now() >= time);
}

}  // namespace orvalo
