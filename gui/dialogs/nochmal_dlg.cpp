/*
 * Runs the repeat-reminder dialog, which has a choice list filled from RepeatChoiceText plus a
 * date, a calendar button and a time that show only while the choice is kOnDate. ReadControls and
 * ShowValues move values between the controls and the members, so each selection change or
 * calendar pick re-reads and then re-shows, which toggles the date controls. RemindAgain presets
 * the choice from the stored setting and, on OK, saves the new choice and passes date and time on.
 */
#include "gui/dialogs/nochmal_dlg.h"

#include <algorithm>

#include "core/app/global_daten.h"
#include "core/calendar/reminders.h"
#include "core/util/date_edit_text.h"
#include "core/util/string_table.h"
#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kDateAndTimeMissingText = 1089;
constexpr int kMomentPastText = 39722;

}  // namespace

CNochmalDlg::CNochmalDlg(int choice, QWidget* parent)
    : CNewDialog(185, parent), choice_(choice >= 0 && choice < kReminderChoiceCount ? choice : 0) {}

void CNochmalDlg::OnInitDialog() {
    for (int i = 0; i < kReminderChoiceCount; ++i) AddItem(kChoice, RepeatChoiceText(i), i);
    ShowValues();
}

void CNochmalDlg::ReadControls() {
    // A negative result from GetCurSel when no row is selected is clamped to choice 0.
    choice_ = std::max(0, GetCurSel(kChoice));
    date_ = GetDate(kDate);
    time_ = TimeFromEditText(GetText(kTime));
}

void CNochmalDlg::ShowValues() {
    SetCurSel(kChoice, choice_);
    SetDate(kDate, date_);
    SetText(kTime, TimeToEditText(time_));
    for (int id : {kDateLabel, kDate, kDateCal, kTime}) ShowControl(id, choice_ == kOnDate);
}

void CNochmalDlg::OnCommand(int id) {
    if (id != kDateCal) return;
    ReadControls();
    if (PickDate(date_, this)) ShowValues();
}

void CNochmalDlg::OnNotify(int id, ControlEvent event) {
    if (id != kChoice || event != ControlEvent::SelChange) return;
    ReadControls();
    ShowValues();
}

void CNochmalDlg::OnOK() {
    ReadControls();
    if (choice_ == kOnDate && (date_.IsEmpty() || time_.IsEmpty())) {
        ShowMessageId(kDateAndTimeMissingText, kMbOk, this);
        // Focus goes to the empty field, with the date checked first.
        FocusControl(date_.IsEmpty() ? kDate : kTime);
        return;
    }
    // A moment that has come already would remind again at once.
    if (choice_ == kOnDate && MomentHasCome(date_, time_)) {
        ShowMessageId(kMomentPastText, kMbOk, this);
        FocusControl(date_ < CDate::Today() ? kDate : kTime);
        return;
    }
    EndDialog(kIdOk);
}

bool RemindAgain(CTermin& record, QWidget* owner) {
    CNochmalDlg dialog(CGlobalDaten().GetNochmal(), owner);
    if (dialog.DoModal() != kIdOk) return false;
    CGlobalDaten().SetNochmal(dialog.Choice());
    RemindAgain(record, dialog.Choice(), dialog.Date(), dialog.Time());
    return true;
}

}  // namespace orvalo
