/*
 * Builds the twelve entries of the month menu and runs the period dialog. The dialog's period_ is
 * copied from the two date edits by ReadEdits and back into them by RefreshEdits. Each command
 * reads the edits before it changes the period, so dates the user typed survive. A chosen month
 * fills period_, refreshes the edits and closes the dialog with OK. ChoosePeriod copies a caller's
 * period in before DoModal and copies it back out afterwards.
 */
#include "gui/toolkit/period_dialog.h"

#include <QAction>

#include <cstdio>

#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kMenuMonths = 12;
constexpr int kLastDay = 31;

}  // namespace

std::vector<MonthMenuEntry> MonthMenuEntries(const CDate& today) {
    std::vector<MonthMenuEntry> entries;
    // back runs from 11 down to 0, so the oldest month comes first. With today in March 2026, back
    // 11 gives 3 - 11 = -8, which the loop below turns into April 2025.
    for (int back = kMenuMonths - 1; back >= 0; --back) {
        int month = today.GetMonth() - back;
        int year = today.GetYear();
        while (month < 1) {
            month += 12;
            --year;
        }
        MonthMenuEntry entry;
        char text[96];
        // MonthName takes the month counted from 0, hence month - 1.
        std::snprintf(text, sizeof text, "%s %04d", CDate::MonthName(month - 1).c_str(), year);
        entry.text = text;
        entry.monthsBack = back;
        entry.month = month;
        entry.year = year;
        // The first entry never gets a separator. With today in March 2026, January 2026 gets one
        // because the entry before it is December 2025.
        entry.separatorBefore = !entries.empty() && entries.back().year != year;
        entries.push_back(entry);
    }
    return entries;
}

CMyZeitraumDlg::CMyZeitraumDlg(QWidget* parent) : CNewDialog(24577, parent) {
    const CDate today = CDate::Today();
    period_.from = CDate(1, today.GetMonth(), today.GetYear());
    period_.to = today;
}

void CMyZeitraumDlg::OnInitDialog() { RefreshEdits(); }

void CMyZeitraumDlg::ReadEdits() {
    period_.from = GetDate(kFromEdit);
    period_.to = GetDate(kToEdit);
}

void CMyZeitraumDlg::RefreshEdits() {
    SetDate(kFromEdit, period_.from);
    SetDate(kToEdit, period_.to);
}

std::unique_ptr<QMenu> CMyZeitraumDlg::BuildMonthMenu() {
    auto menu = std::make_unique<QMenu>(this);
    for (const MonthMenuEntry& entry : MonthMenuEntries(CDate::Today())) {
        if (entry.separatorBefore) menu->addSeparator();
        menu->addAction(ToQString(entry.text))->setData(entry.monthsBack);
    }
    return menu;
}

// Rebuilds the entries from today's date. A monthsBack with no entry changes nothing and leaves
// the dialog open.
void CMyZeitraumDlg::ChooseMonth(int monthsBack) {
    for (const MonthMenuEntry& entry : MonthMenuEntries(CDate::Today())) {
        if (entry.monthsBack != monthsBack) continue;
        period_.from = CDate(1, entry.month, entry.year);
        period_.to = CDate(kLastDay, entry.month, entry.year);  // Set clamps the day to the month
        RefreshEdits();
        EndDialog(kIdOk);
        return;
    }
}

void CMyZeitraumDlg::OnCommand(int id) {
    if (id == kFromCalendar || id == kToCalendar) {
        // Reads the edits first, so that RefreshEdits below does not overwrite a date typed into
        // the other edit.
        ReadEdits();
        CDate& target = id == kFromCalendar ? period_.from : period_.to;
        CDate picked = target;
        // A cancelled pick, or an empty date, keeps the old date.
        if (PickDate(picked) && !picked.IsEmpty()) target = picked;
        RefreshEdits();
    } else if (id == kMonthButton) {
        QWidget* button = Control(kMonthButton);
        if (button == nullptr) return;
        std::unique_ptr<QMenu> menu = BuildMonthMenu();
        // The menu opens just below the button. exec returns null when it is dismissed, and then
        // nothing happens.
        if (QAction* chosen = menu->exec(button->mapToGlobal(QPoint(0, button->height()))))
            ChooseMonth(chosen->data().toInt());
    }
}

void CMyZeitraumDlg::OnOK() {
    ReadEdits();
    EndDialog(kIdOk);
}

bool ChoosePeriod(DatePeriod& period, QWidget* parent) {
    CMyZeitraumDlg dialog(parent);
    // Empty dates leave the defaults set by the constructor, the first of the month up to today.
    if (!period.from.IsEmpty()) dialog.Period().from = period.from;
    if (!period.to.IsEmpty()) dialog.Period().to = period.to;
    if (dialog.DoModal() != kIdOk) return false;
    if (!dialog.Period().from.IsEmpty()) period.from = dialog.Period().from;
    period.to = dialog.Period().to;
    return true;
}

}  // namespace orvalo
