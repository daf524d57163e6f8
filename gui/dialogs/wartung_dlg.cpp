/*
 * Runs the maintenance clean-up. On start the date field gets the first of the month six months
 * back, the done-only box is ticked, the label before the date widens for its translation, and a
 * focus filter rewrites typed dates. CleanUp asks once, or twice when all appointments go up to a
 * cut-off of today or later. It then calls RemoveOld, keeps the count in deleted_ and closes with
 * OK, after which RunMaintenance empties the appointment cache.
 */
#include "gui/dialogs/wartung_dlg.h"

#include <QEvent>

#include "core/calendar/termin_cache.h"
#include "core/calendar/termin_commands.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/simple_ctrls.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kAskAllText = 1084;
constexpr int kAskDoneText = 1085;
constexpr int kRemovedText = 1086;
constexpr int kAskCurrentText = 1087;
constexpr int kMonthsKept = 6;
constexpr int kEnglish = 2;
constexpr const char* kBeforeDateText = "Nur Termine vor dem ";
constexpr int kLabelPadding = 4;

}  // namespace

CWartungDlg::CWartungDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

// Example: month 3 gives 3 - 6 = -3, which is below 1, so 12 is added for month 9 and the year
// drops by one. Month 8 gives month 2 of the same year.
CDate CWartungDlg::DefaultCutOff(const CDate& today) {
    int month = today.GetMonth() - kMonthsKept;
    int year = today.GetYear();
    if (month < 1) {
        month += 12;
        --year;
    }
    return CDate(1, month, year);
}

void CWartungDlg::OnInitDialog() {
    SetDate(kDateEdit, DefaultCutOff(CDate::Today()));
    SetCheck(kOnlyDoneBox, 1);
    // The English sentence ends with the date.
    ShowControl(kAfterDateLabel, GetCurrentLanguage() != kEnglish);
    FitTextBeforeDate();
    if (QWidget* edit = Control(kDateEdit)) edit->installEventFilter(this);
}

bool CWartungDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == Control(kDateEdit)) RewriteDate();
    // The event still goes on to the base class, so the edit loses focus as usual.
    return CNewDialog::eventFilter(watched, event);
}

void CWartungDlg::FitTextBeforeDate() {
    const QString text = ToQString(TranslateText(kBeforeDateText)).trimmed();
    // The label is found by its shown text, not by an id, and only the first match is handled.
    for (auto* label : findChildren<CStaticTextCtrl*>()) {
        if (ToQString(label->Text()).trimmed() != text) continue;
        const int needed = label->fontMetrics().horizontalAdvance(text) + kLabelPadding;
        // The date and what follows it move right, as far as the text needs.
        const int missing = label->x() + needed - ControlRect(kDateEdit).left;
        // Example: a label at x 10 whose text is 96 px wide needs 96 + 4 = 100 px. If the date
        // edit starts at 100, missing is 10, so the edit, the calendar button and the label after
        // the date all move 10 px right. Nothing moves when the text already fits.
        if (missing <= 0) return;
        label->resize(needed, label->height());
        for (int id : {kDateEdit, kCalendarButton, kAfterDateLabel}) {
            const PxRect rect = ControlRect(id);
            SetControlRect(id, {rect.left + missing, rect.top, rect.right + missing, rect.bottom});
        }
        return;
    }
}

// Reads the date and writes it back, so a typed date is shown in the user's format.
void CWartungDlg::RewriteDate() { SetDate(kDateEdit, GetDate(kDateEdit)); }

void CWartungDlg::OnCommand(int id) {
    if (id == kCleanUpButton) {
        CleanUp();
    } else if (id == kCalendarButton) {
        CDate picked = GetDate(kDateEdit);
        if (PickDate(picked, this) && !picked.IsEmpty()) SetDate(kDateEdit, picked);
    }
}

void CWartungDlg::CleanUp() {
    const CDate cutOff = GetDate(kDateEdit);
    if (cutOff.IsEmpty()) {
        // Without a date there is nothing to compare with: nothing is deleted.
        FocusControl(kDateEdit);
        return;
    }
    const bool onlyDone = GetCheck(kOnlyDoneBox) == 1;
    const int flags = kMbOkCancel | kMbDefButton2;
    if (ShowMessage(FormatText(onlyDone ? kAskDoneText : kAskAllText, cutOff.Format()), flags | kMbIconQuestion, this) !=
        kIdOk)
        return;
    // The second question comes only when all appointments go, not just done ones, and the cut-off
    // is today or later.
    if (!onlyDone && CDate::Today() <= cutOff &&
        ShowMessage(FormatText(kAskCurrentText, cutOff.Format()), flags, this) != kIdOk)
        return;
    deleted_ = RemoveOld(cutOff, onlyDone);
    ShowMessage(FormatText(kRemovedText, deleted_), kMbOk | kMbIconInformation, this);
    EndDialog(kIdOk);
}

bool RunMaintenance(QWidget* parent) {
    CWartungDlg dialog(parent);
    if (dialog.DoModal() != kIdOk) return false;
    // Emptied so that no deleted appointment stays in the cache.
    CTerminCache::Get().Clear();
    return true;
}

}  // namespace orvalo
