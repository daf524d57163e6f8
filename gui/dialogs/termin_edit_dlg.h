#pragma once
// CTerminEditDlg, dialog 136 "Termin": the editor of timed and all-day
// appointments. It works on its own copy of the values; EditTermin copies
// them from and back into the record. The note field starts with the focus.
// An end time before the start time is stored only when the user confirms
// that the appointment runs past midnight; the record keeps one date, so the
// day shows it from its start.

#include <string>

#include "core/util/date.h"
#include "core/util/time_of_day.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CColorBox;
class CTermin;

struct TerminEditValues {
    bool allDay = false;
    CDate startDate;
    CTimeOfDay startTime;
    CDate endDate;
    CTimeOfDay endTime;
    std::string text;
    int group = 0;
    bool done = false;
    int contactNumber = 0;  // 0: no contact
    int contactSource = 0;
    int recurrence = 0;
    CDate recurrenceEnd;
    int reminderChoice = 0;
    CDate reminderDate;
    CTimeOfDay reminderTime;
};

// The editor's values of a record, and the record's fields from them.
TerminEditValues EditValuesOf(const CTermin& record);
void TakeEditValues(CTermin& record, const TerminEditValues& values);

class CTerminEditDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kStartDate = 1015;
    static constexpr int kEndDate = 1016;
    static constexpr int kStartCal = 1017;
    static constexpr int kEndCal = 1018;
    static constexpr int kStartTime = 1019;
    static constexpr int kEndTime = 1020;
    static constexpr int kText = 1023;
    static constexpr int kReminderDate = 1024;
    static constexpr int kReminderCal = 1025;
    static constexpr int kReminderTime = 1026;
    static constexpr int kRecurrence = 1027;
    static constexpr int kEndLabel = 1029;
    static constexpr int kLimitLabel = 1030;
    static constexpr int kAllDay = 1031;
    static constexpr int kGroup = 1032;
    static constexpr int kChooseContact = 1033;
    static constexpr int kContact = 1035;
    static constexpr int kLimitCal = 1036;
    static constexpr int kLimitDate = 1051;
    static constexpr int kDone = 1082;
    static constexpr int kReminderLabel = 1088;
    static constexpr int kReminderChoice = 1089;
    static constexpr int kRemoveContact = 1123;

    explicit CTerminEditDlg(QWidget* parent = nullptr);

    TerminEditValues& Values() { return values_; }
    CColorBox* GroupBox() const { return groupBox_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, ControlEvent event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillLists();
    void ReadControls();
    void ShowValues();
    void ApplyVisibility();
    void RefreshContact();
    void ChooseContactClicked();
    void AllDayClicked();
    void PickStartDate();
    void PickInto(CDate& date);
    void LeaveField(int id);
    void GroupChanged();
    void ReminderChoiceChanged();
    bool CheckInput();
    bool EndsAfterMidnight() const;
    bool EndTimeChanged() const;
    void FocusNote();
    void ComputeReminder();

    TerminEditValues values_;
    int openChoice_ = 0;
    CDate openStartDate_;
    CTimeOfDay openStartTime_;
    CTimeOfDay openEndTime_;
    CColorBox* groupBox_ = nullptr;
};

}  // namespace orvalo
