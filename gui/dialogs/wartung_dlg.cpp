#include "gui/dialogs/wartung_dlg.h"

#include <QLineEdit>

#include "core/calendar/termin_cache.h"
#include "core/calendar/termin_commands.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/toolkit/date_picker.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kAskAllText = 1084;
constexpr int kAskDoneText = 1085;
constexpr int kRemovedText = 1086;
constexpr int kAskCurrentText = 1087;
constexpr int kMonthsKept = 6;
constexpr int kEnglish = 2;

}  // namespace

CWartungDlg::CWartungDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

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
    if (auto* edit = ControlAs<QLineEdit>(kDateEdit))
        connect(edit, &QLineEdit::editingFinished, this, [this] { RewriteDate(); });
}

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
    CTerminCache::Get().Clear();
    return true;
}

}  // namespace orvalo
