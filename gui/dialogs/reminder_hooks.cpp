/*
 * Keeps one process-wide ReminderHooks set, created on the first call, and each wrapper forwards
 * to its hook. A hook left empty turns the call into nothing, so callers never need to check.
 */
#include "gui/dialogs/reminder_hooks.h"

namespace orvalo {

ReminderHooks& GetReminderHooks() {
    // As a function-local static, this is the one instance every wrapper and installer sees.
    static ReminderHooks hooks;
    return hooks;
}

void InitialReminder(CTermin& record) {
    if (GetReminderHooks().initialReminder) GetReminderHooks().initialReminder(record);
}

void Acknowledge(CTermin& record) {
    if (GetReminderHooks().acknowledge) GetReminderHooks().acknowledge(record);
}

void AdvanceReminder(CTermin& record) {
    if (GetReminderHooks().advanceReminder) GetReminderHooks().advanceReminder(record);
}

void ApplyLead(CDate& date, CTimeOfDay& time, int choice) {
    if (GetReminderHooks().applyLead) GetReminderHooks().applyLead(date, time, choice);
}

void ApplyRepeatDelay(CDate& date, CTimeOfDay& time, int choice) {
    if (GetReminderHooks().applyRepeatDelay) GetReminderHooks().applyRepeatDelay(date, time, choice);
}

void NoteReminder(const CTermin& record) {
    if (GetReminderHooks().noteReminder) GetReminderHooks().noteReminder(record);
}

}  // namespace orvalo
