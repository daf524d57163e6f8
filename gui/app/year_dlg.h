#pragma once
// CYearDlg: the year page of the main window. The year calendar fills the
// page (the navigation bar is hidden here, so it has the whole width); the
// page carries the commands of menu 155 that make sense for a year: a new
// appointment on the selected day or over the selected month, a new
// birthday, the selected day on the day page, and printing. A double click
// (or Enter) opens the month page on a selected month name or the day page
// on a selected day.

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CJahrKalCtrl;
class CTermin;

class CYearDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 165;
    static constexpr int kMenuId = 155;
    static constexpr int kToolbarId = 155;
    static constexpr int kViewId = 1069;
    static constexpr int kContextMenuId = 164;

    explicit CYearDlg(QWidget* parent = nullptr);
    // The shown year becomes the year the page comes back to.
    ~CYearDlg() override;

    CJahrKalCtrl* View() const { return view_; }

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    void OnActivatePage() override;
    void RefreshData() override;

protected:
    void OnInitDialog() override;

private:
    void OnNewTermin();
    void OnNewBirthday();
    void OnShowDay();
    void OnPrint();
    void OnDoubleClick();
    void InsertAfterEditor(CTermin& record);
    void PostToFrame(int command);

    CJahrKalCtrl* view_ = nullptr;
};

}  // namespace orvalo
