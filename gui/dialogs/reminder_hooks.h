#pragma once
// The reminder rules and the scheduler as the dialogs call them. The rules
// belong to the calendar core; until they are wired in, an empty hook simply
// leaves the record as it is, so the dialogs stay usable on their own and
// tests can watch exactly what the dialogs ask for.

#include <functional>

#include "core/calendar/termin.h"

namespace orvalo {

struct ReminderHooks {
    // The first reminder moment of a record the editor confirms.
    std::function<void(CTermin&)> initialReminder;
    // What closing a reminder window does to its record.
    std::function<void(CTermin&)> acknowledge;
    // Moves a reminder that has fired to the record's next occurrence.
    std::function<void(CTermin&)> advanceReminder;
    // Moves a moment back by the lead of a reminder choice (1..15).
    std::function<void(CDate&, CTimeOfDay&, int)> applyLead;
    // Moves a moment forward by the delay of a repeat choice (1..15).
    std::function<void(CDate&, CTimeOfDay&, int)> applyRepeatDelay;
    // Tells the scheduler that a record's reminder fields changed.
    std::function<void(const CTermin&)> noteReminder;
};

ReminderHooks& GetReminderHooks();

// Each runs its hook when one is installed.
void InitialReminder(CTermin& record);
void Acknowledge(CTermin& record);
void AdvanceReminder(CTermin& record);
void ApplyLead(CDate& date, CTimeOfDay& time, int choice);
void ApplyRepeatDelay(CDate& date, CTimeOfDay& time, int choice);
void NoteReminder(const CTermin& record);

}  // namespace orvalo
