#pragma once
// CListenDlg: the appointment list page. Its first tab lists the
// appointments of a period (one row per record, optionally one group only),
// its second the result of a text search over all appointments. Mode,
// period, group and search text outlive the page for the whole run.
//
// Keys: in the table the arrows, Home/End and the page keys move, Shift and
// Ctrl extend the selection, Enter shows the details of the row and Delete
// deletes the selected rows; the arrow keys on the period arrows step the period.

#include <cstdint>
#include <optional>
#include <vector>

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CColorListCtrl;
class CColorBox;
class CTermin;
struct ListRow;

class CListenDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 167;
    static constexpr int kMenuId = 155;
    static constexpr int kToolbarId = 155;
    static constexpr int kContextMenuId = 154;
    static constexpr int kTabs = 1072;
    static constexpr int kHeading = 1067;
    static constexpr int kSpin = 1074;
    static constexpr int kGroupBox = 1075;
    static constexpr int kList = 1041;

    explicit CListenDlg(QWidget* parent = nullptr);

    CColorListCtrl* List() const { return list_; }

    // Switches to the list (0) or the search (1) and fills the table; a search
    // without a search text asks for one first, and stays on the list when
    // that is cancelled.
    void SetMode(int mode);
    // The whole month of the day in list mode (a month chosen in the mini calendar).
    void ShowMonth(const CDate& day);
    // The table anew from the record file.
    void Refill();
    // The heading's markup as shown.
    std::string HeadingText() const;

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    void OnActivatePage() override;
    void RefreshData() override { Refill(); }
    // The calendar shows the months of the period's year; a month clicked there is listed.
    bool OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) override;

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, ControlEvent event) override;

private:
    void OnSearch();
    void OnHeadingLink();
    void OnNew(int kind);
    void OnEdit();
    void OnDetails();
    void OnDelete();
    void OnPrint();
    void UpdateHeading();
    void FillGroupBox();
    int AddRow(const ListRow& row);
    void WriteRow(int row, const ListRow& content);
    // The record of the focused selected row, loaded; false when there is none.
    bool LoadSelected(CTermin& record, int& row) const;
    void AfterChange();

    CColorListCtrl* list_ = nullptr;
    // The date each row is sorted by, by the rows' data (their insertion number).
    std::vector<CDate> rowDates_;
    CColorBox* groupBox_ = nullptr;
};

// The list page's frame commands: "Terminliste" shows the list, "Suchen"
// asks for a search text first (on any page).
void RegisterListPageCommands();

}  // namespace orvalo
