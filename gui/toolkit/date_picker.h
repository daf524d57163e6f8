#pragma once
// CMyKalenderDlg, dialog 24576: the date picker behind every "<cal>" button.
// A month calendar fills it; the first day the user picks closes it with OK.

#include "gui/toolkit/new_dialog.h"

class QCalendarWidget;

namespace orvalo {

class CMyKalenderDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kCalendarId = 49152;

    // Shows the date, or today when it is empty.
    explicit CMyKalenderDlg(const CDate& date, QWidget* parent = nullptr);
    const CDate& Date() const { return date_; }
    QCalendarWidget* Calendar() const;

protected:
    void OnInitDialog() override;
    void OnNotify(int id, ControlEvent event) override;

private:
    CDate date_;
};

// Lets the user pick a date; a non-empty date is preselected. On OK the
// picked date replaces it and the result is true.
bool PickDate(CDate& date, QWidget* parent = nullptr);

}  // namespace orvalo
