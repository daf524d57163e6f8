/*
 * Picks the editor for a calendar record by its kind: external birthdays are refused with a
 * message, anniversaries go to the birthday editor, and everything else goes to the appointment
 * editor. The details window hands over to this same path when an edit is requested.
 */
#include "gui/dialogs/termin_dialogs.h"

#include "core/app/global_daten.h"
#include "core/calendar/reminder_scheduler.h"
#include "gui/dialogs/gebdat_edit_dlg.h"
#include "gui/dialogs/termin_edit_dlg.h"
#include "gui/dialogs/termin_show_dlg.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kExternalBirthdayText = 1061;

// A repeat that lies after the newly set reminder would only come too late.
void DropStaleRepeat(CTermin& record) {
    // Only dates are compared, so a repeat later on the same day as the reminder is kept.
    if (record.reminderChoice > 0 && record.repeatChoice > 0 && record.reminderDate < record.repeatDate) {
        record.repeatChoice = 0;
        record.repeatDate = CDate();
        record.repeatTime.Clear();
    }
}

bool EditAppointment(CTermin& record, QWidget* owner) {
    const bool isNew = !record.IsStored();
    // A new record starts in the group last used, and only new records update that setting on OK.
    if (isNew) record.group = CGlobalDaten().GetLastGroup();
    CTerminEditDlg dialog(owner);
    dialog.Values() = EditValuesOf(record);
    if (dialog.DoModal() != kIdOk) return false;
    TakeEditValues(record, dialog.Values());
    // The stale repeat is dropped before NoteReminder, so the scheduler sees the final reminder
    // fields.
    DropStaleRepeat(record);
    NoteReminder(record);
    if (isNew) CGlobalDaten().SetLastGroup(record.group);
    return true;
}

}  // namespace

bool EditTermin(CTermin& record, QWidget* owner) {
    if (record.kind == kTerminExternalBirthday) {
        ShowMessageId(kExternalBirthdayText, kMbOk | kMbIconInformation, owner);
        return false;
    }
    if (record.kind == kTerminAnniversary) return EditBirthday(record, owner);
    return EditAppointment(record, owner);
}

bool ShowTerminDetails(CTermin& record, QWidget* owner, const CDate& date, bool reminderMode) {
    CTerminShowDlg dialog(record, date, reminderMode, owner);
    dialog.DoModal();
    if (dialog.EditRequested()) return EditTermin(record, owner);
    return dialog.Changed();
}

}  // namespace orvalo
