#pragma once
// The reminder window as the scheduler shows due reminders: the details
// window in reminder mode, on top of everything, even while the main window
// sits hidden in the tray.

#include <functional>

#include "core/calendar/reminder_scheduler.h"

namespace orvalo {

class CReminderWindow : public ReminderPresenter {
public:
    bool ShowReminder(CTermin& record, const CDate& today) override;
    void RecordSaved(const CTermin& record) override;

    // What runs once a record the window changed is saved (the program
    // refreshes its pages); empty: nothing.
    void SetSavedHandler(std::function<void()> handler) { savedHandler_ = std::move(handler); }

private:
    std::function<void()> savedHandler_;
};

}  // namespace orvalo
