#pragma once
// CAufgabeEditDlg, dialog 173 "Aufgabe": the text, marks and dates of one task.

#include <string>

#include "core/util/date.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CAufgabe;

struct TaskEditValues {
    std::string text;
    bool important = false;
    bool done = false;
    CDate startDate;
    CDate dueDate;
};

class CAufgabeEditDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 173;
    static constexpr int kText = 1023;
    static constexpr int kImportant = 1081;
    static constexpr int kStart = 1080;
    static constexpr int kStartCal = 1083;
    static constexpr int kDue = 1016;
    static constexpr int kDueCal = 1084;
    static constexpr int kDone = 1082;

    explicit CAufgabeEditDlg(QWidget* parent = nullptr);

    TaskEditValues& Values() { return values_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

private:
    // An empty or unreadable date text reads as no date, without a message.
    void ReadControls();
    void ShowValues();

    TaskEditValues values_;
};

// The editor on the task; on OK the task takes the values and true comes
// back, on cancel the task stays as it was.
bool EditAufgabe(CAufgabe& task, QWidget* owner);

}  // namespace orvalo
