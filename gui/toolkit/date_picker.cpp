/*
 * Opens dialog 24576, preselects the given date or today, and closes with OK when the calendar
 * reports a click, keeping the clicked day in date_. PickDate copies the day out only after OK and
 * only when it is not empty.
 */
#include "gui/toolkit/date_picker.h"

#include <QCalendarWidget>

namespace orvalo {

CMyKalenderDlg::CMyKalenderDlg(const CDate& date, QWidget* parent) : CNewDialog(24576, parent), date_(date) {}

QCalendarWidget* CMyKalenderDlg::Calendar() const { return ControlAs<QCalendarWidget>(kCalendarId); }

void CMyKalenderDlg::OnInitDialog() {
    QCalendarWidget* calendar = Calendar();
    // The template may lack the calendar; the dialog then opens with nothing preselected.
    if (calendar == nullptr) return;
    const CDate shown = date_.IsEmpty() ? CDate::Today() : date_;
    calendar->setSelectedDate(QDate(shown.GetYear(), shown.GetMonth(), shown.GetDay()));
    calendar->setFocus(Qt::OtherFocusReason);
}

void CMyKalenderDlg::OnNotify(int id, ControlEvent event) {
    QCalendarWidget* calendar = Calendar();
    if (id != kCalendarId || event != ControlEvent::Clicked || calendar == nullptr) return;
    const QDate picked = calendar->selectedDate();
    // CDate takes day, month, year, the reverse of QDate's order.
    date_ = CDate(picked.day(), picked.month(), picked.year());
    EndDialog(kIdOk);
}

bool PickDate(CDate& date, QWidget* parent) {
    CMyKalenderDlg picker(date, parent);
    if (picker.DoModal() != kIdOk || picker.Date().IsEmpty()) return false;
    date = picker.Date();
    return true;
}

}  // namespace orvalo
