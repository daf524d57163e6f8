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

TerminEditValues ValuesOf(const CTermin& record) {
    TerminEditValues v;
    v.allDay = record.kind == kTerminAllDay;
    v.startDate = record.startDate;
    v.endDate = record.endDate;
    v.startTime = record.startTime;
    v.endTime = record.endTime;
    v.reminderChoice = record.reminderChoice;
    v.reminderDate = record.reminderDate;
    v.reminderTime = record.reminderTime;
    v.text = record.text.str();
    v.recurrence = record.recurrence;
    v.recurrenceEnd = record.recurrenceEnd;
    v.group = record.group;
    v.contactNumber = record.contactNumber;
    v.contactSource = record.contactSource;
    v.done = record.done;
    return v;
}

void TakeValues(CTermin& record, const TerminEditValues& v) {
    record.kind = v.allDay ? kTerminAllDay : kTerminTimed;
    record.startDate = v.startDate;
    record.endDate = v.endDate;
    record.startTime = v.startTime;
    record.endTime = v.endTime;
    record.reminderChoice = v.reminderChoice;
    record.reminderDate = v.reminderDate;
    record.reminderTime = v.reminderTime;
    record.text = v.text;
    record.recurrence = v.recurrence;
    record.recurrenceEnd = v.recurrenceEnd;
    record.group = v.group;
    record.contactNumber = v.contactNumber;
    record.contactSource = v.contactSource;
    record.done = v.done;
}

// A repeat that lies after the newly set reminder would only come too late.
void DropStaleRepeat(CTermin& record) {
    if (record.reminderChoice > 0 && record.repeatChoice > 0 && record.reminderDate < record.repeatDate) {
        record.repeatChoice = 0;
        record.repeatDate = CDate();
        record.repeatTime.Clear();
    }
}

bool EditAppointment(CTermin& record, QWidget* owner) {
    const bool isNew = !record.IsStored();
    if (isNew) record.group = CGlobalDaten().GetLastGroup();
    CTerminEditDlg dialog(owner);
    dialog.Values() = ValuesOf(record);
    if (dialog.DoModal() != kIdOk) return false;
    TakeValues(record, dialog.Values());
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
