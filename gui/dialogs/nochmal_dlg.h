#pragma once
// CNochmalDlg, dialog 185 "Nochmal erinnern": when the reminder should come
// back. Date and time show only for the choice "nochmal am:".

#include "core/calendar/reminders.h"
#include "core/calendar/termin.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CNochmalDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kChoice = 1089;
    static constexpr int kDateLabel = 1088;
    static constexpr int kDate = 1068;
    static constexpr int kDateCal = 1025;
    static constexpr int kTime = 1134;
    static constexpr int kOnDate = kReminderExplicit;

    explicit CNochmalDlg(int choice, QWidget* parent = nullptr);

    int Choice() const { return choice_; }
    const CDate& Date() const { return date_; }
    const CTimeOfDay& Time() const { return time_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, ControlEvent event) override;

private:
    void ReadControls();
    void ShowValues();

    int choice_;
    CDate date_;
    CTimeOfDay time_;
};

// The repeat dialog on a reminder's record, preset with the setting "Nochmal".
// On OK the choice is remembered, the reminder acknowledged and the repeat
// moment set; true then (the caller saves the record).
bool RemindAgain(CTermin& record, QWidget* owner);

}  // namespace orvalo
