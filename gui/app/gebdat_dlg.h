#pragma once
// CGebdatDlg: the birthdays page of the main window. The birthday month view
// fills the page; the page fills the shared cache with every birthday and
// carries the commands of menu 162 and of the view's context menu 163: new,
// edit, delete and print.

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CJahrCtrl;
class CTermin;

class CGebdatDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 164;
    static constexpr int kMenuId = 162;
    static constexpr int kToolbarId = 155;
    static constexpr int kViewId = 1069;
    static constexpr int kContextMenuId = 163;

    explicit CGebdatDlg(QWidget* parent = nullptr);
    // The shown month becomes the month the page comes back to.
    ~CGebdatDlg() override;

    CJahrCtrl* View() const { return view_; }

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    void OnActivatePage() override;
    void RefreshData() override;
    // The mini calendar shows the months of the shown year; a picked month is shown.
    bool OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) override;

protected:
    void OnInitDialog() override;

private:
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnPrint();
    void OnDoubleClick();
    // The selected entry as the cache holds it; false when none is selected.
    bool SelectedCopy(CTermin& entry) const;

    CJahrCtrl* view_ = nullptr;
};

}  // namespace orvalo
