#pragma once
// The reminder window as the scheduler shows due reminders: the details
// window in reminder mode, on top of everything, even while the main window
// sits hidden in the tray.

#include "core/calendar/reminder_scheduler.h"

namespace orvalo {

class CReminderWindow : public ReminderPresenter {
public:
    bool ShowReminder(CTermin& record, const CDate& today) override;
};

}  // namespace orvalo
