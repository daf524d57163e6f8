#include "gui/dialogs/reminder_window.h"

#include <QTimer>

#include "gui/dialogs/termin_show_dlg.h"

namespace orvalo {

bool CReminderWindow::ShowReminder(CTermin& record, const CDate& today) {
    // No owner: a hidden main window must not take its reminder window along.
    CTerminShowDlg window(record, today, true, nullptr);
    // Staying on top is not enough when another program has the focus; once
    // the window is up, it asks for the front.
    QTimer::singleShot(0, &window, [&window] {
        window.raise();
        window.activateWindow();
    });
    window.DoModal();
    return window.Changed();
}

void CReminderWindow::RecordSaved(const CTermin&) {
    if (savedHandler_) savedHandler_();
}

}  // namespace orvalo
