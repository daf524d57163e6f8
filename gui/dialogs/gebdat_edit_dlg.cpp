/*
 * A modal editor for a birthday or other anniversary. EditBirthday copies a CTermin's fields into
 * BirthdayEditValues, the dialog shows them and reads them back, and on OK the record takes the
 * edited values. values_ is the working copy: ReadControls moves control contents into it and
 * ShowValues moves it back, so handlers read first, change values_, then show. The group box is a
 * CColorBox that replaces the template control and offers a new-group entry.
 */
#include "gui/dialogs/gebdat_edit_dlg.h"

#include <algorithm>

#include "core/app/global_daten.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/reminder_scheduler.h"
#include "core/calendar/reminders.h"
#include "core/calendar/termin.h"
#include "core/util/date_edit_text.h"
#include "core/util/string_table.h"
#include "gui/dialogs/color_box.h"
#include "gui/dialogs/gruppe_edit_dlg.h"
#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kFirstOccasionText = 1098;
constexpr int kDateMissingText = 1039;
constexpr int kNameMissingText = 1040;

}  // namespace

CGebdatEditDlg::CGebdatEditDlg(QWidget* parent) : CNewDialog(163, parent) {}

void CGebdatEditDlg::OnInitDialog() {
    groupBox_ = new CColorBox(this);
    ReplaceControl(kGroup, groupBox_);
    // Two consecutive texts give the occasion entries, with data 0 and 1 matching the values of
    // occasion.
    for (int i = 0; i < 2; ++i) AddItem(kOccasion, LoadText(kFirstOccasionText + i), i);
    FillGroupBox(*this, kGroup, *groupBox_, values_.group);
    for (int i = 0; i < kReminderChoiceCount; ++i) AddItem(kReminderChoice, ReminderChoiceText(i), i);
    ShowValues();
}

void CGebdatEditDlg::ReadControls() {
    // No selection counts as 0, both here and for the reminder choice below.
    values_.occasion = std::max(0, GetCurSel(kOccasion));
    values_.date = GetDate(kDate);
    values_.name = GetText(kName);
    const int group = GetCurSel(kGroup) < 0 ? -1 : GetItemData(kGroup, GetCurSel(kGroup));
    // A value outside 0..kSlotCount-1, as with no selection (-1), leaves the previous group in
    // values_.
    if (group >= 0 && group < CGruppenListe::kSlotCount) values_.group = group;
    values_.reminderChoice = std::max(0, GetCurSel(kReminderChoice));
    values_.reminderDate = GetDate(kReminderDate);
    values_.reminderTime = TimeFromEditText(GetText(kReminderTime));
}

void CGebdatEditDlg::ShowValues() {
    SetCurSel(kOccasion, values_.occasion);
    SetDate(kDate, values_.date);
    // The name edit is written only when its text differs from values_.name.
    if (GetText(kName) != values_.name) SetText(kName, values_.name);
    SetCurSel(kGroup, FindItemData(kGroup, values_.group));
    SetCurSel(kReminderChoice, values_.reminderChoice);
    SetDate(kReminderDate, values_.reminderDate);
    SetText(kReminderTime, TimeToEditText(values_.reminderTime));
    // The label, date, calendar button and time of an explicit reminder are visible only while
    // that choice is selected.
    for (int id : {kReminderLabel, kReminderDate, kReminderCal, kReminderTime})
        ShowControl(id, values_.reminderChoice == kReminderExplicit);
}

void CGebdatEditDlg::GroupChanged() {
    // When new group was chosen, TakeNewGroupChoice has already set values_.group and refilled the
    // box; for any other entry the controls are read to pick up the chosen group.
    if (!TakeNewGroupChoice(*this, kGroup, *groupBox_, values_.group)) ReadControls();
}

void CGebdatEditDlg::OnCommand(int id) {
    if (id != kDateCal && id != kReminderCal) return;
    ReadControls();
    // Controls are read first, so the picker starts from the typed date and ShowValues keeps the
    // other edits; when PickDate returns false nothing is shown again.
    if (PickDate(id == kDateCal ? values_.date : values_.reminderDate, this)) ShowValues();
}

void CGebdatEditDlg::OnNotify(int id, ControlEvent event) {
    if (event != ControlEvent::SelChange) return;
    if (id == kGroup) {
        GroupChanged();
    } else if (id == kReminderChoice) {
        ReadControls();
        // With no reminder date yet, switching the choice fills in the event's date and clears the
        // time, so the explicit fields start from the anniversary.
        if (values_.reminderDate.IsEmpty()) {
            values_.reminderDate = values_.date;
            values_.reminderTime.Clear();
        }
        ShowValues();
    }
}

// The next birthday after today, at midnight, moved back by the lead.
// The birthday's next reminder as the stored record will compute it.
void CGebdatEditDlg::ComputeReminder() {
    // A temporary anniversary record gets the date and reminder fields; the reminder date and time
    // it holds afterwards are copied back into values_.
    CTermin record;
    record.kind = kTerminAnniversary;
    record.startDate = values_.date;
    record.reminderChoice = values_.reminderChoice;
    record.reminderDate = values_.reminderDate;
    record.reminderTime = values_.reminderTime;
    InitialBirthdayReminder(record);
    values_.reminderDate = record.reminderDate;
    values_.reminderTime = record.reminderTime;
}

void CGebdatEditDlg::OnOK() {
    ReadControls();
    // OK is refused for an empty date, then for an empty name, in that order, with a message and
    // focus on that field; the dialog stays open.
    if (values_.date.IsEmpty()) {
        ShowMessageId(kDateMissingText, kMbOk, this);
        FocusControl(kDate);
        return;
    }
    if (values_.name.empty()) {
        ShowMessageId(kNameMissingText, kMbOk, this);
        FocusControl(kName);
        return;
    }
    ComputeReminder();
    EndDialog(kIdOk);
}

bool EditBirthday(CTermin& record, QWidget* owner) {
    CGebdatEditDlg dialog(owner);
    BirthdayEditValues& v = dialog.Values();
    v.occasion = record.occasion;
    v.date = record.startDate;
    v.name = record.text.str();
    // A record not stored yet takes the default group from the global settings; a stored one keeps
    // its own.
    v.group = record.IsStored() ? record.group : CGlobalDaten().GetGebGruppe();
    v.reminderChoice = record.reminderChoice;
    v.reminderDate = record.reminderDate;
    v.reminderTime = record.reminderTime;
    if (dialog.DoModal() != kIdOk) return false;
    // A birthday is saved as a single day with no recurrence and no recurrence end, whatever the
    // record held before.
    record.startDate = record.endDate = v.date;
    record.occasion = v.occasion;
    record.text = v.name;
    record.group = v.group;
    record.recurrence = kRecurrenceNone;
    record.recurrenceEnd = CDate();
    record.reminderChoice = v.reminderChoice;
    record.reminderDate = v.reminderDate;
    record.reminderTime = v.reminderTime;
    // NoteReminder runs only after every reminder field of the record is set.
    NoteReminder(record);
    return true;
}

}  // namespace orvalo
