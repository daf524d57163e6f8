#pragma once
// CWartungDlg, dialog 202 "Wartung": deletes the one-off appointments that
// ended before a cut-off date, by default only those marked done. The dialog
// ends with OK after a clean-up; the caller then empties the appointment cache.

#include "core/util/date.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CWartungDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 202;
    static constexpr int kDateEdit = 1127;
    static constexpr int kCalendarButton = 1129;
    static constexpr int kOnlyDoneBox = 1082;
    static constexpr int kCleanUpButton = 1130;
    static constexpr int kAfterDateLabel = 1135;

    explicit CWartungDlg(QWidget* parent = nullptr);

    // The first day of the month six months before today's month.
    static CDate DefaultCutOff(const CDate& today);
    // How many appointments the last clean-up deleted (-1: none ran).
    int Deleted() const { return deleted_; }

    // "Jetzt aufräumen": asks, deletes, tells the count and closes with OK.
    void CleanUp();

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    // Leaving the date edit shows a typed date in the user's format.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RewriteDate();
    // A translation of the text before the date that needs more room pushes the date along.
    void FitTextBeforeDate();

    int deleted_ = -1;
};

// Command "Wartung": runs the dialog and empties the appointment cache after
// a clean-up. True when appointments may have been deleted.
bool RunMaintenance(QWidget* parent);

}  // namespace orvalo
