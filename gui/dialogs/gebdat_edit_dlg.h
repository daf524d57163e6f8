#pragma once
// CGebdatEditDlg, dialog 163 "Geburtstag": a birthday or other anniversary
// kept by the user, with its group and reminder.

#include <string>

#include "core/util/date.h"
#include "core/util/time_of_day.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CColorBox;
class CTermin;

struct BirthdayEditValues {
    int occasion = 0;  // 0 birthday, 1 other occasion
    CDate date;
    std::string name;
    int group = 4;
    int reminderChoice = 0;
    CDate reminderDate;
    CTimeOfDay reminderTime;
};

class CGebdatEditDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kOccasion = 1110;
    static constexpr int kDate = 1068;
    static constexpr int kDateCal = 1017;
    static constexpr int kName = 1036;
    static constexpr int kGroup = 1032;
    static constexpr int kReminderChoice = 1089;
    static constexpr int kReminderLabel = 1088;
    static constexpr int kReminderDate = 1024;
    static constexpr int kReminderCal = 1025;
    static constexpr int kReminderTime = 1026;

    explicit CGebdatEditDlg(QWidget* parent = nullptr);

    BirthdayEditValues& Values() { return values_; }
    CColorBox* GroupBox() const { return groupBox_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, ControlEvent event) override;

private:
    void ReadControls();
    void ShowValues();
    void GroupChanged();
    void ComputeReminder();

    BirthdayEditValues values_;
    CColorBox* groupBox_ = nullptr;
};

// The birthday editor on a record of kind 2; a new record starts in the group
// of "GebGruppe". On OK the record takes the values and the scheduler is told.
bool EditBirthday(CTermin& record, QWidget* owner);

}  // namespace orvalo
