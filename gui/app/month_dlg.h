#pragma once
// CTextDlg: the month page of the main window. The month view fills the
// page; the page carries the appointment commands of menu 155, toolbar 155
// and the view's context menu 154 for the selected day and entry.

#include <cstdint>

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CMainFrame;
class CMonthCtrl;
class CTermin;

class CTextDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 130;
    static constexpr int kMenuId = 155;
    static constexpr int kToolbarId = 155;
    static constexpr int kViewId = 1013;
    static constexpr int kContextMenuId = 154;

    explicit CTextDlg(QWidget* parent = nullptr);
    // The shown month becomes the month the page comes back to.
    ~CTextDlg() override;

    CMonthCtrl* View() const { return view_; }

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    void OnActivatePage() override;
    void RefreshData() override;
    // The mini calendar shows the months of the shown year and picks a month
    // (no drill-down); its double click shows the picked month.
    bool OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) override;

protected:
    void OnInitDialog() override;

private:
    void OnNewTermin();
    void OnNewBirthday();
    void OnEdit();
    void OnDetails();
    void OnDelete();
    void OnCancelOccurrence();
    void OnCopy();
    void OnPaste();
    void OnShowDay();
    void OnPrint();
    void OnDoubleClick();
    // The selected record, loaded; false when there is none.
    bool LoadSelected(CTermin& record) const;
    void InsertAfterEditor(CTermin& record);
    // The cache after a record was added or changed, then the view.
    void RefreshAdded(const CTermin& record);
    void RefreshChanged(const CTermin& record);
    void RefreshAll();
    // The once-per-installation step of the first visit: the offer to import
    // the previous generation's data, posted to the frame when there is one.
    static void MarkAutoImportOffered(CMainFrame* frame);

    CMonthCtrl* view_ = nullptr;
};

}  // namespace orvalo
