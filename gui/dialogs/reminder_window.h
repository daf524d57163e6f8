#pragma once
// The reminder window as the scheduler shows due reminders: the details
// window in reminder mode, on top of everything, even while the main window
// sits hidden in the tray. A desktop notification goes along with it; the
// window stays in charge: the notification's actions do what its buttons do,
// and closing the window takes the notification away.

#include <functional>

#include "core/calendar/reminder_scheduler.h"
#include "gui/platform/desktop_notification.h"

namespace orvalo {

// The keys of the notification's actions.
inline constexpr const char* kDetailsAction = "details";
inline constexpr const char* kFiveMinutesAction = "remind-in-5-minutes";
inline constexpr const char* kDoneAction = "done";

// What the notification of a record's reminder on `today` says: the title,
// the day and time of the occurrence, and the actions the window allows.
NotificationContent ReminderNotificationContent(const CTermin& record, const CDate& today);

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
