/*
 * Edits one task through dialog 173 by copying its fields into a TaskEditValues block, letting the
 * controls change that block, and copying it back only on OK. ReadControls pulls the controls into
 * values_ and ShowValues pushes values_ back into them.
 */
#include "gui/dialogs/aufgabe_edit_dlg.h"

#include "core/calendar/aufgabe.h"
#include "gui/toolkit/date_picker.h"

namespace orvalo {

CAufgabeEditDlg::CAufgabeEditDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

void CAufgabeEditDlg::OnInitDialog() { ShowValues(); }

void CAufgabeEditDlg::ReadControls() {
    values_.text = GetText(kText);
    values_.important = GetCheck(kImportant) == 1;
    values_.done = GetCheck(kDone) == 1;
    values_.startDate = GetDate(kStart);
    values_.dueDate = GetDate(kDue);
}

void CAufgabeEditDlg::ShowValues() {
    // The text control is left untouched when it already holds the same text.
    if (GetText(kText) != values_.text) SetText(kText, values_.text);
    SetCheck(kImportant, values_.important ? 1 : 0);
    SetCheck(kDone, values_.done ? 1 : 0);
    SetDate(kStart, values_.startDate);
    SetDate(kDue, values_.dueDate);
}

void CAufgabeEditDlg::OnCommand(int id) {
    if (id != kStartCal && id != kDueCal) return;
    // ShowValues sets every control from values_, so without this read the user's edits in the
    // other controls would be replaced by the old values.
    ReadControls();
    if (PickDate(id == kStartCal ? values_.startDate : values_.dueDate, this)) ShowValues();
}

void CAufgabeEditDlg::OnOK() {
    ReadControls();
    EndDialog(kIdOk);
}

bool EditAufgabe(CAufgabe& task, QWidget* owner) {
    CAufgabeEditDlg dialog(owner);
    TaskEditValues& v = dialog.Values();
    v.text = task.text;
    v.important = task.important;
    v.done = task.done;
    v.startDate = task.startDate;
    v.dueDate = task.dueDate;
    // Any result other than kIdOk leaves the task exactly as it came in.
    if (dialog.DoModal() != kIdOk) return false;
    task.text = v.text;
    task.important = v.important;
    task.done = v.done;
    task.startDate = v.startDate;
    task.dueDate = v.dueDate;
    return true;
}

}  // namespace orvalo
