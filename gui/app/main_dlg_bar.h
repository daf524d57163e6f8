#pragma once
// CMainDlgBar: the navigation bar at the left of the main window. The mini
// calendar sits at its top (control 32813); below it, in the place of the
// hidden control 1050, the list of functions: one group per popup of menu 152,
// each item a command with its image. Choosing an item sends its command.

#include <QTreeWidget>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CKalenderCtrl;

class CMainDlgBar : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 132;
    static constexpr int kCalendarId = 32813;
    static constexpr int kListPlaceId = 1050;
    static constexpr int kListId = 40002;
    static constexpr int kFunctionsMenu = 152;

    explicit CMainDlgBar(QWidget* parent = nullptr);

    // Fills the list again from menu 152 (after a change of language). The
    // bar's least height then shows the calendar and every function at once.
    void RebuildList();
    QTreeWidget* List() const { return list_; }
    CKalenderCtrl* Calendar() const { return calendar_; }

signals:
    void commandChosen(int command);

protected:
    void OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void resizeEvent(QResizeEvent* event) override;

private:
    void StretchList();
    // Every row of the list, one below the other.
    int ListContentHeight() const;

    QTreeWidget* list_ = nullptr;
    CKalenderCtrl* calendar_ = nullptr;
};

}  // namespace orvalo
