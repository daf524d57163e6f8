#include "gui/app/program_wiring.h"

#include "core/calendar/reminder_scheduler.h"
#include "core/calendar/termin.h"
#include "core/calendar/termin_cache.h"
#include "gui/app/app_hooks.h"
#include "gui/app/main_frame.h"
#include "gui/app/trace.h"
#include "gui/dialogs/reminder_window.h"
#include "gui/dialogs/termin_dialogs.h"

namespace orvalo {
namespace {

// An appointment for a contact starts today; the user fills in the rest.
bool EditContactTermin(CMainFrame& frame, int source, int contact) {
    CTermin record;
    record.startDate = record.endDate = CDate::Today();
    record.contactSource = source;
    record.contactNumber = contact;
    TraceLine("contact editor", source, contact);
    if (!EditTermin(record, &frame) || !record.Insert()) return false;
    CTerminCache::Get().Clear();
    // The editor told the scheduler before the record had an id.
    NoteReminder(record);
    return true;
}

}  // namespace

void WireProgram() {
    static CReminderWindow reminderWindow;
    reminderWindow.SetSavedHandler(RefreshShownPages);
    ReminderScheduler::Get().SetPresenter(&reminderWindow);
    SetReminderCheck([] { ReminderScheduler::Get().CheckReminders(); });
    SetContactStartHandler(EditContactTermin);
}

}  // namespace orvalo
