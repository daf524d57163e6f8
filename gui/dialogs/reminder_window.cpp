#include "gui/dialogs/reminder_window.h"

#include <QTimer>

#include "core/calendar/birthdays.h"
#include "core/calendar/reminders.h"
#include "core/util/string_table.h"
#include "core/util/text_format.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "gui/platform/notification_bus.h"

namespace orvalo {
namespace {

constexpr int kDateHeadText = 1094;
constexpr int kDetailsActionText = 41720;
constexpr int kFiveMinutesActionText = 41721;
constexpr int kDoneActionText = 41722;
constexpr int kFiveMinutesRepeat = 2;  // "in 5 Minuten"

std::string Weekday(const CDate& date) { return CDate::WeekdayName(date.DayOfWeek()); }

// "Dienstag, den 15.03.2011, 11:00-11:30 Uhr", as the window's date line says it.
std::string OccurrenceLine(const CTermin& record, const OccurrenceDates& dates) {
    if (record.IsAllDayLike() && dates.start != dates.end)
        return FormatPrintf("%s, %s - %s, %s",
                            {Weekday(dates.start), dates.start.Format(), Weekday(dates.end), dates.end.Format()});
    const std::string head = FormatText(kDateHeadText, Weekday(dates.start), dates.start.Format());
    if (record.IsAllDayLike() || record.startTime.IsEmpty()) return head;
    if (record.endTime.IsEmpty()) return head + ", " + record.startTime.Format();
    return FormatPrintf("%s, %02d:%02d-%s", {head, static_cast<long long>(record.startTime.GetHour()),
                                             static_cast<long long>(record.startTime.GetMinute()),
                                             record.endTime.Format()});
}

void RunAction(CTerminShowDlg& window, const QString& key) {
    if (key == QLatin1String(kDetailsAction)) {
        window.raise();
        window.activateWindow();
    } else if (key == QLatin1String(kFiveMinutesAction)) {
        window.RemindAgainFromOutside(kFiveMinutesRepeat);
    } else if (key == QLatin1String(kDoneAction)) {
        window.MarkDoneFromOutside();
    }
}

}  // namespace

NotificationContent ReminderNotificationContent(const CTermin& record, const CDate& today) {
    const OccurrenceDates dates = DetailsOccurrence(record, today);
    NotificationContent content{TitleWithAge(record, dates.start.GetYear()), OccurrenceLine(record, dates), {}};
    content.actions.push_back({kDetailsAction, LoadText(kDetailsActionText)});
    content.actions.push_back({kFiveMinutesAction, LoadText(kFiveMinutesActionText)});
    if (CanBeMarkedDone(record)) content.actions.push_back({kDoneAction, LoadText(kDoneActionText)});
    return content;
}

bool CReminderWindow::ShowReminder(CTermin& record, const CDate& today) {
    // No owner: a hidden main window must not take its reminder window along.
    CTerminShowDlg window(record, today, true, nullptr);
    // Staying on top is not enough when another program has the focus; once
    // the window is up, it asks for the front.
    QTimer::singleShot(0, &window, [&window] {
        window.raise();
        window.activateWindow();
    });
    // Declared after the window, it ends first: off the screen as soon as the window has closed.
    DesktopNotification notification(NotificationBus());
    QObject::connect(&notification, &DesktopNotification::actionChosen, &window,
                     [&window](const QString& key) { RunAction(window, key); });
    notification.Show(ReminderNotificationContent(record, today));
    window.DoModal();
    return window.Changed();
}

void CReminderWindow::RecordSaved(const CTermin&) {
    if (savedHandler_) savedHandler_();
}

}  // namespace orvalo
