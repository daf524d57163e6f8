#pragma once
// The reminder rules of one record: where its next reminder lies, how it
// moves on after it has been shown, and what the reminder window does to it.
// A record stores the absolute moment of its next reminder (reminder date and
// time) and, when the user asked to be reminded again, the repeat moment.
// "Today" and "now" come from GetClock().

#include <cstdint>
#include <string>

#include "core/calendar/termin.h"
#include "core/util/date.h"
#include "core/util/time_of_day.h"

namespace orvalo {

// Reminder choices (texts 2128..2144) and repeat choices (2180..2196).
enum ReminderChoice : std::int32_t {
    kReminderNone = 0,
    kReminderFirstLead = 1,
    kReminderLastMinuteLead = 9,  // 1 minute .. 4 hours
    kReminderFirstDayLead = 10,   // 1 day .. 2 weeks
    kReminderLastLead = 15,
    kReminderExplicit = 16,  // "Erinnern am:" / "nochmal am:": a typed date and time
};
constexpr int kReminderChoiceCount = 17;
constexpr int kFirstReminderChoiceText = 2128;
constexpr int kFirstRepeatChoiceText = 2180;

// The lead of a reminder choice (equally the delay of a repeat choice) in
// minutes for choices 1..9, in days for 10..15; 0 for any other choice.
int ReminderLeadMinutes(int choice);
int ReminderLeadDays(int choice);

// The combo box texts of the two choice lists, in choice order.
std::string ReminderChoiceText(int choice);
std::string RepeatChoiceText(int choice);

// Moves a moment back by the lead of reminder choice 1..15; other choices
// leave it alone. A lead in minutes that reaches over midnight moves the date
// back one day. An empty time counts as 00:00.
void ApplyLead(CDate& date, CTimeOfDay& time, int choice);
// Moves a moment on by the delay of repeat choice 1..15 ("in 5 Minuten" at
// 23:57 is 00:02 of the next day; "morgen" keeps the time).
void ApplyRepeatDelay(CDate& date, CTimeOfDay& time, int choice);

// The first reminder of an appointment, as its editor stores it when the
// choice, the start date or the start time changed. A recurring appointment
// reminds of its first occurrence from today on that takes place (cancelled
// ones do not remind); one whose series has ended keeps its choice but gets
// no reminder date. Choice 16 keeps the typed moment. Birthdays and
// anniversaries (kind 2) take InitialBirthdayReminder.
void InitialReminder(CTermin& record);
// Birthdays remind of their next anniversary after today, counted from 00:00.
void InitialBirthdayReminder(CTermin& record);

// Moves a reminder that has been shown on to the next occurrence: birthdays
// one year on (time cleared), recurring appointments to their next occurrence
// that takes place, whose reminder lies today or later and after the old one
// (no reminder date once the series has ended). A one-off keeps its reminder.
void AdvanceReminder(CTermin& record);

// What closing a reminder window does to the record: a pending repeat is
// done with; otherwise a recurring entry or a birthday moves on and a one-off
// stops reminding. The record always counts as changed.
bool Acknowledge(CTermin& record);

// "Erledigt" in a reminder window. A series acknowledges the occurrence shown
// (its reminder moves on to the next one) and keeps its done flag, which
// stands for every date of the series; any other entry is marked done and
// acknowledged.
void AcknowledgeDone(CTermin& record);

// "Nochmal erinnern" confirmed with a repeat choice: the reminder that was
// shown is done with, and the repeat lies at the typed moment (choice 16) or
// now plus the delay (1..15). The caller saves and tells the scheduler.
void RemindAgain(CTermin& record, int repeatChoice, const CDate& date, const CTimeOfDay& time);

// The moment at which a record wants to remind: its pending repeat, else its
// reminder; false when it has none (no choice or an empty date).
bool ReminderCandidate(const CTermin& record, CDate& date, CTimeOfDay& time);
// Whether a moment comes before another: by date, then by time (an empty time
// before 00:00).
bool MomentBefore(const CDate& date, const CTimeOfDay& time, const CDate& otherDate, const CTimeOfDay& otherTime);
// Whether a moment has come: an earlier day, or today at or after its time.
bool MomentHasCome(const CDate& date, const CTimeOfDay& time);

}  // namespace orvalo
