/*
 * Runs the appointment editor on a TerminEditValues copy of the record. EditValuesOf and
 * TakeEditValues move the fields into and out of that copy. OnInitDialog fills the lists and shows
 * the values. After that, each command, selection change or focus loss first reads every control
 * back into values_ with ReadControls, adjusts the values, then writes them all out again with
 * ShowValues, which also decides which controls are visible. The open* fields keep the reminder
 * choice, start date and times as they were at opening, and CheckInput and ComputeReminder compare
 * against them. OnOK settles the end date, checks the input, recomputes the reminder only when its
 * inputs changed, and closes with OK.
 */
#include "gui/dialogs/termin_edit_dlg.h"

#include <QEvent>
#include <QPlainTextEdit>

#include <algorithm>

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/reminders.h"
#include "core/calendar/termin.h"
#include "core/contacts/contact_source.h"
#include "core/util/date_edit_text.h"
#include "core/util/string_table.h"
#include "gui/dialogs/color_box.h"
#include "gui/dialogs/gruppe_edit_dlg.h"
#include "gui/dialogs/kontakt_dlg.h"
#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/text_wnd.h"

namespace orvalo {
namespace {

// Recurrence names are consecutive string-table entries starting here, so list index i shows the
// name of recurrence value i; the details window uses the same base.
constexpr int kFirstRecurrenceText = 2048;
// The recurrence list holds the texts kFirstRecurrenceText through kFirstRecurrenceText + 7.
constexpr int kRecurrenceChoices = 8;
constexpr int kTimeMissingText = 1037;
constexpr int kStartDateMissingText = 39950;
constexpr int kEndBeforeStartText = 39720;
constexpr int kContactMenu = 201;
constexpr Rgb kContactBackground{172, 200, 255};

// The fields that show their entry in its normal form once the user leaves them.
constexpr int kNormalisedFields[] = {CTerminEditDlg::kStartDate, CTerminEditDlg::kEndDate, CTerminEditDlg::kStartTime,
                                     CTerminEditDlg::kEndTime, CTerminEditDlg::kLimitDate, CTerminEditDlg::kReminderDate,
                                     CTerminEditDlg::kReminderTime};

// Reads a time field through its edit text, the same form that TimeToEditText writes in
// ShowValues.
CTimeOfDay TimeOf(const CNewDialog& dialog, int id) { return TimeFromEditText(dialog.GetText(id)); }

}  // namespace

// Copies field by field; the record's kind collapses into the single allDay flag, so any kind
// other than kTerminAllDay reads as timed.
TerminEditValues EditValuesOf(const CTermin& record) {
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

// Reverses EditValuesOf: the kind is written back as either kTerminAllDay or kTerminTimed, and
// record fields that TerminEditValues does not carry are left as they were.
void TakeEditValues(CTermin& record, const TerminEditValues& v) {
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

CTerminEditDlg::CTerminEditDlg(QWidget* parent) : CNewDialog(136, parent) {}

void CTerminEditDlg::OnInitDialog() {
    // The colour box has to replace the kGroup control before FillLists runs, because FillLists
    // fills the group list through groupBox_.
    groupBox_ = new CColorBox(this);
    ReplaceControl(kGroup, groupBox_);
    FillLists();
    if (auto* contact = ControlAs<CTextWnd>(kContact)) {
        contact->SetColors(kContactBackground, Rgb(0, 0, 0));
        contact->SetContextMenu(kContactMenu);
    }
    // These copies are taken before any editing, so CheckInput and ComputeReminder later compare
    // against the values the dialog opened with.
    openChoice_ = values_.reminderChoice;
    openStartDate_ = values_.startDate;
    openStartTime_ = values_.startTime;
    openEndTime_ = values_.endTime;
    ShowValues();
    // Only the date and time fields are watched, so eventFilter reacts to focus loss on them
    // alone.
    for (int id : kNormalisedFields)
        if (QWidget* field = Control(id)) field->installEventFilter(this);
    FocusNote();
}

// Typing starts in the note: the all-day box, first in the tab order, would
// take the keys and lose them. Added text goes after what is there.
void CTerminEditDlg::FocusNote() {
    FocusControl(kText);
    if (auto* note = ControlAs<QPlainTextEdit>(kText)) note->moveCursor(QTextCursor::End);
}

void CTerminEditDlg::FillLists() {
    // The item data of each reminder and recurrence entry equals its index, so ReadControls can
    // store the current selection directly as the value.
    for (int i = 0; i < kReminderChoiceCount; ++i) AddItem(kReminderChoice, ReminderChoiceText(i), i);
    FillGroupBox(*this, kGroup, *groupBox_, values_.group);
    for (int i = 0; i < kRecurrenceChoices; ++i) AddItem(kRecurrence, LoadText(kFirstRecurrenceText + i), i);
}

void CTerminEditDlg::ReadControls() {
    values_.allDay = GetCheck(kAllDay) != 0;
    values_.startDate = GetDate(kStartDate);
    values_.endDate = GetDate(kEndDate);
    values_.startTime = TimeOf(*this, kStartTime);
    values_.endTime = TimeOf(*this, kEndTime);
    values_.text = GetText(kText);
    // With no selection (-1), or item data outside the group slots 0 to kSlotCount-1, the previous
    // group stays in values_.
    const int group = GetCurSel(kGroup) < 0 ? -1 : GetItemData(kGroup, GetCurSel(kGroup));
    if (group >= 0 && group < CGruppenListe::kSlotCount) values_.group = group;
    values_.done = GetCheck(kDone) != 0;
    // No selection (-1) is stored as 0, and the same holds for the reminder choice below.
    values_.recurrence = std::max(0, GetCurSel(kRecurrence));
    values_.recurrenceEnd = GetDate(kLimitDate);
    values_.reminderChoice = std::max(0, GetCurSel(kReminderChoice));
    values_.reminderDate = GetDate(kReminderDate);
    values_.reminderTime = TimeOf(*this, kReminderTime);
}

void CTerminEditDlg::ShowValues() {
    SetCheck(kAllDay, values_.allDay ? 1 : 0);
    SetDate(kStartDate, values_.startDate);
    SetDate(kEndDate, values_.endDate);
    SetText(kStartTime, TimeToEditText(values_.startTime));
    SetText(kEndTime, TimeToEditText(values_.endTime));
    // The note is replaced only when its text differs, so a refresh leaves an unchanged note as it
    // is.
    if (GetText(kText) != values_.text) SetText(kText, values_.text);
    SetCurSel(kGroup, FindItemData(kGroup, values_.group));
    SetCheck(kDone, values_.done ? 1 : 0);
    SetCurSel(kRecurrence, values_.recurrence);
    SetDate(kLimitDate, values_.recurrenceEnd);
    SetCurSel(kReminderChoice, values_.reminderChoice);
    SetDate(kReminderDate, values_.reminderDate);
    SetText(kReminderTime, TimeToEditText(values_.reminderTime));
    RefreshContact();
    ApplyVisibility();
}

void CTerminEditDlg::ApplyVisibility() {
    // Reminder date and time show only for the explicit-date choice. Start and end times show only
    // for timed entries, the end date only for all-day ones, and the limit only when the
    // recurrence is not 0.
    const bool onDate = values_.reminderChoice == kReminderExplicit;
    for (int id : {kReminderDate, kReminderCal, kReminderTime, kReminderLabel}) ShowControl(id, onDate);
    ShowControl(kStartTime, !values_.allDay);
    ShowControl(kEndTime, !values_.allDay);
    for (int id : {kEndDate, kEndCal, kEndLabel}) ShowControl(id, values_.allDay);
    for (int id : {kLimitLabel, kLimitDate, kLimitCal}) ShowControl(id, values_.recurrence > 0);
}

void CTerminEditDlg::RefreshContact() {
    std::string text;
    ExternalContact contact;
    // Shows empty text when there is no contact or the source no longer finds it. The remove
    // button follows contactNumber alone, so it stays visible for a contact that cannot be found.
    if (values_.contactNumber > 0 && GetContactSource().FindContact(values_.contactNumber, values_.contactSource, contact))
        text = contact.name;
    SetText(kContact, text);
    ShowControl(kRemoveContact, values_.contactNumber > 0);
}

void CTerminEditDlg::ChooseContactClicked() {
    // Reading first keeps values_ up to date with the other fields; cancelling the chooser leaves
    // the contact unchanged.
    ReadControls();
    const std::optional<ChosenContact> chosen = ChooseContact(this);
    if (!chosen) return;
    values_.contactNumber = chosen->number;
    values_.contactSource = chosen->source;
    RefreshContact();
}

void CTerminEditDlg::AllDayClicked() {
    ReadControls();
    // Switching to all-day with no end date gives a one-day span.
    if (values_.allDay && values_.endDate.IsEmpty()) values_.endDate = values_.startDate;
    // Switching to timed with no start time proposes the next full hour plus half an hour. For
    // example, at 14:20 this gives 15:00-15:30. During hour 23 it stays 23:00-23:30, so the hour
    // does not wrap past midnight.
    if (!values_.allDay && values_.startTime.IsEmpty()) {
        const int now = CTimeOfDay::Now().GetHour();
        const int hour = now == 23 ? 23 : now + 1;
        values_.startTime = CTimeOfDay(hour, 0);
        values_.endTime = CTimeOfDay(hour, 30);
    }
    ShowValues();
}

void CTerminEditDlg::PickStartDate() {
    ReadControls();
    CDate picked = values_.startDate;
    if (!PickDate(picked, this)) return;
    // An end equal to the old start moves with it, which keeps one-day spans. Otherwise only an
    // end before the new start is pulled up to it. For example, start and end on the 3rd, picking
    // the 5th, gives an end on the 5th. Start 3rd and end 10th, picking the 5th, keeps the 10th;
    // picking the 12th gives the 12th.
    if (values_.startDate == values_.endDate) values_.endDate = picked;
    else if (!values_.endDate.IsEmpty() && values_.endDate < picked) values_.endDate = picked;
    values_.startDate = picked;
    ShowValues();
}

void CTerminEditDlg::PickInto(CDate& date) {
    // The date refers to a member of values_. ReadControls must run first, so the picker starts
    // from the field's current text and ShowValues does not lose the other fields' edits.
    ReadControls();
    CDate picked = date;
    if (!PickDate(picked, this)) return;
    date = picked;
    ShowValues();
}

void CTerminEditDlg::LeaveField(int id) {
    ReadControls();
    // Leaving the start time proposes an end 30 minutes later when the end is empty or not after
    // the start. For example, a start of 9:45 with an end of 9:00 gives an end of 10:15. Leaving
    // any watched field rewrites all fields in their normal form.
    if (id == kStartTime && (values_.endTime.IsEmpty() || values_.endTime <= values_.startTime) &&
        !values_.startTime.IsEmpty()) {
        values_.endTime = values_.startTime;
        values_.endTime.AddMinutes(30);
    }
    ShowValues();
}

// The previous group comes back when the new group is not made.
void CTerminEditDlg::GroupChanged() {
    // When TakeNewGroupChoice returns false, the selection is read into values_ as usual.
    if (!TakeNewGroupChoice(*this, kGroup, *groupBox_, values_.group)) ReadControls();
}

void CTerminEditDlg::ReminderChoiceChanged() {
    ReadControls();
    // A proposal is made only when the reminder date is empty. The date is the start date. For
    // all-day entries the time is empty; otherwise it is 30 minutes before the start, except that
    // a start in hour 0 is not moved back, so the reminder stays on the start date.
    if (values_.reminderDate.IsEmpty()) {
        values_.reminderDate = values_.startDate;
        values_.reminderTime = values_.allDay ? CTimeOfDay() : values_.startTime;
        if (!values_.allDay && values_.startTime.GetHour() > 0) values_.reminderTime.SubtractMinutes(30);
    }
    ShowValues();
}

void CTerminEditDlg::OnCommand(int id) {
    switch (id) {
        case kAllDay: AllDayClicked(); break;
        case kStartCal: PickStartDate(); break;
        case kEndCal: PickInto(values_.endDate); break;
        case kLimitCal: PickInto(values_.recurrenceEnd); break;
        case kReminderCal: PickInto(values_.reminderDate); break;
        case kChooseContact: ChooseContactClicked(); break;
        case kRemoveContact:
            // Clearing sets contactNumber to 0, the no-contact value; contactSource keeps its old
            // value.
            ReadControls();
            values_.contactNumber = 0;
            RefreshContact();
            break;
        default: break;
    }
}

void CTerminEditDlg::OnNotify(int id, ControlEvent event) {
    if (event != ControlEvent::SelChange) return;
    if (id == kGroup) GroupChanged();
    else if (id == kRecurrence || id == kReminderChoice) {
        if (id == kReminderChoice) ReminderChoiceChanged();
        else {
            ReadControls();
            ApplyVisibility();
        }
    }
}

bool CTerminEditDlg::eventFilter(QObject* watched, QEvent* event) {
    // Normalises after focus leaves a watched field; the event always continues to the base
    // filter, so it is never consumed here.
    if (event->type() == QEvent::FocusOut) {
        for (int id : kNormalisedFields)
            if (Control(id) == watched) LeaveField(id);
    }
    return CNewDialog::eventFilter(watched, event);
}

// The missing start date is refused too: an appointment without a date
// appears on no day and could not be found again.
bool CTerminEditDlg::CheckInput() {
    if (values_.startDate.IsEmpty()) {
        ShowMessageId(kStartDateMissingText, kMbOk, this);
        FocusControl(kStartDate);
        return false;
    }
    // Timed entries need both times; focus goes to the empty one, checking the start first.
    if (!values_.allDay && (values_.startTime.IsEmpty() || values_.endTime.IsEmpty())) {
        ShowMessageId(kTimeMissingText, kMbOk, this);
        FocusControl(values_.startTime.IsEmpty() ? kStartTime : kEndTime);
        return false;
    }
    // The question is asked only when the end, other than 0:00, is before the start and the times
    // differ from the opening ones. Any answer but Yes keeps the dialog open.
    if (!values_.allDay && EndsAfterMidnight() && EndTimeChanged() &&
        ShowMessageId(kEndBeforeStartText, kMbYesNo | kMbIconQuestion, this) != kIdYes) {
        FocusControl(kEndTime);
        return false;
    }
    return true;
}

// An end of 0:00 is the end of the day, not the next day's.
bool CTerminEditDlg::EndsAfterMidnight() const {
    // For example, 22:00-1:00 counts as running past midnight, while 22:00-0:00 does not.
    return values_.endTime < values_.startTime && values_.endTime != CTimeOfDay(0, 0);
}

// An end before the start is asked about once: an appointment opened with
// one that runs past midnight is not asked about again while its times stay.
bool CTerminEditDlg::EndTimeChanged() const {
    return values_.startTime != openStartTime_ || values_.endTime != openEndTime_;
}

void CTerminEditDlg::ComputeReminder() {
    // The reminder is recomputed only when the choice, start date or start time changed since
    // opening; otherwise the stored reminder date and time are kept, including ones picked by
    // hand.
    if (values_.reminderChoice == openChoice_ && values_.startDate == openStartDate_ &&
        values_.startTime == openStartTime_)
        return;
    // The calculation runs on a scratch record, so only the reminder date and time come back into
    // values_.
    CTermin record;
    TakeEditValues(record, values_);
    InitialReminder(record);
    values_.reminderDate = record.reminderDate;
    values_.reminderTime = record.reminderTime;
}

void CTerminEditDlg::OnOK() {
    ReadControls();
    // Only all-day entries keep their own end date. Timed entries, and all-day ones with an empty
    // or earlier end, end on the start day; for example, an all-day 3rd-1st becomes 3rd-3rd.
    if (!values_.allDay || values_.endDate.IsEmpty() || values_.endDate < values_.startDate)
        values_.endDate = values_.startDate;
    // The corrected values are shown before any message from CheckInput appears.
    ShowValues();
    if (!CheckInput()) return;
    // Runs after validation, so a refused input leaves the reminder as it was.
    ComputeReminder();
    EndDialog(kIdOk);
}

}  // namespace orvalo
