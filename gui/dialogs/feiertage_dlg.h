#pragma once
// The holiday dialogs: CMyFeiertageDlg (24588 "Feiertage einstellen") edits
// the region and the list of a CFeiertage; CMyFeierAuswahlDlg (24591
// "Feiertag") picks one holiday of the catalogue to add.

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CFeiertage;
class CNewListCtrl2;

class CMyFeierAuswahlDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 24591;
    static constexpr int kHolidayCombo = 49164;

    explicit CMyFeierAuswahlDlg(QWidget* parent = nullptr);
    // The catalogue index chosen with OK.
    int Chosen() const { return chosen_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    int chosen_ = 0;
};

class CMyFeiertageDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 24588;
    static constexpr int kRegionCombo = 49169;
    static constexpr int kTakeOverButton = 49176;
    static constexpr int kList = 49164;
    static constexpr int kAddButton = 49172;
    static constexpr int kRemoveButton = 49168;

    // Edits the holidays in place; the year gives the dates the list shows.
    CMyFeiertageDlg(CFeiertage& holidays, int year, QWidget* parent = nullptr);

    // The list as shown: one row per listed holiday, its catalogue index.
    int RowCount() const;
    int RowHoliday(int row) const;
    std::string RowText(int row, int column) const;
    void SelectRow(int row);

    // The buttons, as a click runs them.
    void TakeOverRegion();
    void AddHoliday();
    void RemoveSelected();

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, ControlEvent event) override;
    void OnOK() override;

private:
    void ReadRegion();
    CNewListCtrl2* List() const;
    void FillList();
    int SelectedRow() const;

    CFeiertage& holidays_;
    int year_;
};

// Command "Feiertage einstellen": the dialog on the process-wide holidays;
// OK writes the new selection into "FeiertageS", cancel puts the old one back.
// True after OK.
bool ChooseHolidays(QWidget* owner);

}  // namespace orvalo
