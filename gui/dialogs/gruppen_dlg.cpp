/*
 * The groups dialog lists the used slots of a CGruppenListe. Each row keeps its slot number as
 * item data and its colour in the CColorList. New, change and delete edit the table in memory and
 * update only the affected row; changed_ records that one of them succeeded, and ManageGroups
 * saves only then.
 */
#include "gui/dialogs/gruppen_dlg.h"

#include "core/calendar/gruppen_liste.h"
#include "core/calendar/termin.h"
#include "gui/dialogs/color_list.h"
#include "gui/dialogs/gruppe_edit_dlg.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

constexpr int kAskDeleteText = 1026;
constexpr int kAskDeleteUsedText = 1027;

}  // namespace

bool GroupInUse(int group) {
    // Walks the stored records with NextRecord; a match calls EndEnumeration before returning
    // early.
    CTermin record;
    while (record.NextRecord()) {
        if (record.group == group) {
            record.EndEnumeration();
            return true;
        }
    }
    return false;
}

CGruppenDlg::CGruppenDlg(CGruppenListe& groups, QWidget* parent) : CNewDialog(144, parent), groups_(groups) {}

void CGruppenDlg::OnInitDialog() {
    list_ = new CColorList(this);
    ReplaceControl(kList, list_);
    list_->Fill(groups_.ListBoxItems());
}

int CGruppenDlg::SelectedSlot() const {
    const int row = GetCurSel(kList);
    // Rows map to slots through item data; returns -1 with no selection.
    return row < 0 ? -1 : GetItemData(kList, row);
}

void CGruppenDlg::OnCommand(int id) {
    if (id == kNewButton) NewGroup();
    else if (id == kChangeButton) ChangeGroup();
    else if (id == kDeleteButton) DeleteGroup();
}

void CGruppenDlg::OnNotify(int id, ControlEvent event) {
    if (id == kList && event == ControlEvent::DoubleClick) ChangeGroup();
}

void CGruppenDlg::NewGroup() {
    const int slot = groups_.FindFree();
    if (slot < 0 || !EditGroup(groups_, slot, this)) return;
    // The new row is appended at the end of the list and gets the slot's colour.
    const int row = AddItem(kList, groups_.GetName(slot), slot);
    list_->SetItemColor(row, groups_.GetColor(slot));
    SetCurSel(kList, row);
    changed_ = true;
}

void CGruppenDlg::ChangeGroup() {
    const int row = GetCurSel(kList);
    const int slot = SelectedSlot();
    if (slot < 0 || !EditGroup(groups_, slot, this)) return;
    // Row and slot come from the same selection, so that row's text and colour follow the edit.
    list_->item(row)->setText(QString::fromStdString(groups_.GetName(slot)));
    list_->SetItemColor(row, groups_.GetColor(slot));
    changed_ = true;
}

void CGruppenDlg::DeleteGroup() {
    const int row = GetCurSel(kList);
    const int slot = SelectedSlot();
    if (slot < 0) return;
    // Two confirmations, both defaulting to cancel: one for any deletion, a second when a stored
    // appointment still uses the group.
    if (ShowMessageId(kAskDeleteText, kMbOkCancel | kMbDefButton2 | kMbIconQuestion, this) != kIdOk) return;
    if (GroupInUse(slot) &&
        ShowMessageId(kAskDeleteUsedText, kMbOkCancel | kMbDefButton2 | kMbIconWarning, this) != kIdOk)
        return;
    // Clearing the name frees the slot, so FindFree can hand it out again.
    groups_.SetName(slot, "");
    list_->RemoveItem(row);
    changed_ = true;
}

bool ManageGroups(QWidget* owner) {
    CGruppenListe& groups = CGruppenListe::Get();
    // A table that cannot be loaded opens no dialog.
    if (!groups.Load()) return false;
    CGruppenDlg dialog(groups, owner);
    dialog.DoModal();
    if (!dialog.Changed()) return false;
    return groups.Save();
}

}  // namespace orvalo
