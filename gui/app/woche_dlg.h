#pragma once
// CWocheDlg: the week page of the main window. The week view fills the page;
// the page carries the appointment commands of menu 155, toolbar 155 and the
// view's context menu 154 for the selected day of the shown week, and keeps
// the shared occurrence cache up to date after each change it makes.

#include <cstdint>

#include "core/util/date.h"
#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CWocheCtrl;
class CTermin;

class CWocheDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 166;
    static constexpr int kMenuId = 155;
    static constexpr int kToolbarId = 155;
    static constexpr int kViewId = 1070;
    static constexpr int kContextMenuId = 154;

    explicit CWocheDlg(QWidget* parent = nullptr);

    CWocheCtrl* View() const { return view_; }

    // The week of a day picked elsewhere (the mini calendar): read afresh from the file.
    void ShowWeekOf(const CDate& day);

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    void OnActivatePage() override;
    void RefreshData() override;
    // The mini calendar shows the month of the shown week; its double click shows the picked day's week.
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
    void OnShowDay();
    void OnPrint();
    void OnDoubleClick();
    // The selected record, loaded; false when there is none.
    bool LoadSelected(CTermin& record) const;
    void InsertAfterEditor(CTermin& record);
    // A record that is new to the file, or changed in it, enters the cache of the three weeks.
    void ShowInserted(const CTermin& record);
    void ShowChanged(const CTermin& record);

    CWocheCtrl* view_ = nullptr;
};

}  // namespace orvalo
