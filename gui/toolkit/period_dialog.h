#pragma once
// CMyZeitraumDlg, dialog 24577: chooses a period by two date edits, two
// calendar buttons and the "Monat" menu of the last twelve months.

#include <QMenu>

#include <memory>
#include <string>
#include <vector>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

struct DatePeriod {
    CDate from;
    CDate to;
};

// One entry of the "Monat" menu.
struct MonthMenuEntry {
    std::string text;       // "Februar 2026"
    int monthsBack = 0;     // 0 is the current month
    int month = 0;          // 1..12
    int year = 0;
    bool separatorBefore = false;  // the year changes here
};

// Eleven months before today's month up to today's month, oldest first.
std::vector<MonthMenuEntry> MonthMenuEntries(const CDate& today);

class CMyZeitraumDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kFromEdit = 49153;
    static constexpr int kToEdit = 49154;
    static constexpr int kFromCalendar = 49155;
    static constexpr int kToCalendar = 49156;
    static constexpr int kMonthButton = 49157;

    // From the first day of the current month to today.
    explicit CMyZeitraumDlg(QWidget* parent = nullptr);

    DatePeriod& Period() { return period_; }

    // The "Monat" menu; each action carries its months back as data.
    std::unique_ptr<QMenu> BuildMonthMenu();
    // What choosing the month `monthsBack` months back does: the whole month, then OK.
    void ChooseMonth(int monthsBack);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnOK() override;

private:
    void ReadEdits();
    void RefreshEdits();

    DatePeriod period_;
};

// Opens the period chooser on the period (empty dates keep the defaults).
// On OK the from-date is copied back unless it is empty; the to-date always.
bool ChoosePeriod(DatePeriod& period, QWidget* parent = nullptr);

}  // namespace orvalo
