#pragma once
// CDayDlg: the day page of the main window. The day view fills the page; the
// page carries the appointment commands of menu 155, toolbar 155 and the
// view's context menu 154 for the shown day.

#include <cstdint>

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CDayCtrl;
class CTermin;

class CDayDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 146;
    static constexpr int kMenuId = 155;
    static constexpr int kToolbarId = 155;
    static constexpr int kViewId = 1053;
    static constexpr int kContextMenuId = 154;

    explicit CDayDlg(QWidget* parent = nullptr);
    // The shown day becomes the day the page comes back to.
    ~CDayDlg() override;

    CDayCtrl* View() const { return view_; }

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    void OnActivatePage() override;
    void RefreshData() override { Refresh(); }
    // The mini calendar shows the month of the shown day; its double click shows the picked day.
    bool OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) override;

protected:
    void OnInitDialog() override;

private:
    void OnNewTermin();
    void OnNewBirthday();
    void OnEdit();
    void OnDetails();
    void OnDelete();
    void OnCopy();
    void OnPaste();
    void OnPrint();
    void OnDoubleClick();
    // The selected record, loaded; false when there is none.
    bool LoadSelected(CTermin& record) const;
    void InsertAfterEditor(CTermin& record);
    void Refresh();

    CDayCtrl* view_ = nullptr;
};

}  // namespace orvalo
