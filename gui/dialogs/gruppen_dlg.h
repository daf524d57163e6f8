#pragma once
// CGruppenDlg, dialog 144 "Termingruppen": the list of groups with new,
// change (also a double click) and delete. The dialog edits the table it is
// given; its caller saves the table when Changed() says so.

#include <functional>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CGruppenListe;
class CColorList;

// Whether any stored appointment uses the group; the groups dialog asks once more before deleting such a group.
bool GroupInUse(int group);

class CGruppenDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kList = 1041;
    static constexpr int kNewButton = 1042;
    static constexpr int kChangeButton = 1043;
    static constexpr int kDeleteButton = 49174;

    explicit CGruppenDlg(CGruppenListe& groups, QWidget* parent = nullptr);

    bool Changed() const { return changed_; }
    CColorList* List() const { return list_; }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, ControlEvent event) override;

private:
    void NewGroup();
    void ChangeGroup();
    void DeleteGroup();
    int SelectedSlot() const;

    CGruppenListe& groups_;
    CColorList* list_ = nullptr;
    bool changed_ = false;
};

// The command "Termingruppen": reloads the table, opens the dialog and saves
// the table when something changed. False when the table cannot be read or saved.
bool ManageGroups(QWidget* owner);

}  // namespace orvalo
