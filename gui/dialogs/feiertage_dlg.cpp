/*
 * Two dialogs edit the process-wide holiday settings. The holiday dialog shows the region and, for
 * one year, the date and name of each listed holiday; its add button opens the chooser, which
 * offers every catalogue holiday and hands back the chosen index. Every change goes straight into
 * the CFeiertage object and is followed by FillList, which recomputes the year and rebuilds all
 * rows. ChooseHolidays loads the stored setting first and keeps its text form, so cancel can parse
 * that text back and only OK leaves the changes in place.
 */
#include "gui/dialogs/feiertage_dlg.h"

#include "core/app/global_daten.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/holiday_catalogue.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/new_list_ctrl.h"

namespace orvalo {
namespace {

constexpr int kRegionHintText = 29042;
constexpr int kFirstColumnText = 29400;  // "Datum", then "Feiertag"
constexpr int kNameColumn = 1;

}  // namespace

// ---- CMyFeierAuswahlDlg

CMyFeierAuswahlDlg::CMyFeierAuswahlDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

void CMyFeierAuswahlDlg::OnInitDialog() {
    // Each entry carries its catalogue index as item data, and the first selection is found by
    // data, here index 0, rather than by position.
    for (int index = 0; index < kHolidayCount; ++index)
        AddItem(kHolidayCombo, LoadText(HolidayNameId(index)), index);
    SetCurSel(kHolidayCombo, FindItemData(kHolidayCombo, 0));
}

void CMyFeierAuswahlDlg::OnOK() {
    const int selected = GetCurSel(kHolidayCombo);
    // With nothing selected, chosen_ keeps its previous value (0 unless set before) and the dialog
    // still closes with OK.
    if (selected >= 0) chosen_ = GetItemData(kHolidayCombo, selected);
    EndDialog(kIdOk);
}

// ---- CMyFeiertageDlg

CMyFeiertageDlg::CMyFeiertageDlg(CFeiertage& holidays, int year, QWidget* parent)
    : CNewDialog(kTemplateId, parent), holidays_(holidays), year_(year) {}

void CMyFeiertageDlg::OnInitDialog() {
    for (int region = 0; region < kRegionCount; ++region) AddItem(kRegionCombo, LoadText(RegionNameId(region)), region);
    // The current region is selected through its data value, which is the loop index given to
    // AddItem above.
    SetCurSel(kRegionCombo, FindItemData(kRegionCombo, holidays_.GetRegion()));
    // The list is set up only when the control exists as a CNewListCtrl2; FillList and the row
    // helpers make the same check and fall back to empty results.
    if (CNewListCtrl2* list = List()) {
        list->SetColumnCount(2);
        list->SetColumnTitles(kFirstColumnText);
        list->SetColumnWidths(kNameColumn, nullptr);
    }
    FillList();
}

CNewListCtrl2* CMyFeiertageDlg::List() const { return ControlAs<CNewListCtrl2>(kList); }

// Each row carries its list position: the same holiday may be listed twice in a stored setting.
void CMyFeiertageDlg::FillList() {
    CNewListCtrl2* list = List();
    if (list == nullptr) return;
    list->DeleteAllRows();
    // Dates depend on the year, so they are recomputed on every fill before GetDate is read.
    holidays_.ComputeYear(year_);
    for (int i = 0; i < holidays_.GetCount(); ++i) {
        const int row = list->InsertRow(EscapeMarkup(holidays_.GetDate(i).Format()));
        list->SetCellText(row, kNameColumn, EscapeMarkup(holidays_.GetName(i)));
        // Row data is the position i in the holiday list, not the catalogue index; RowHoliday
        // turns it back with GetIndex.
        list->SetRowData(row, static_cast<std::uint32_t>(i));
    }
    list->AutoSizeColumns(kNameColumn);
    // A rebuilt list has no selection, so remove stays disabled until a SelChange notification
    // reports a selected row.
    EnableControl(kRemoveButton, false);
}

int CMyFeiertageDlg::RowCount() const { return List() != nullptr ? List()->RowCount() : 0; }

int CMyFeiertageDlg::RowHoliday(int row) const {
    // Returns -1 for a missing list or a row outside 0..RowCount()-1.
    if (List() == nullptr || row < 0 || row >= RowCount()) return -1;
    return holidays_.GetIndex(static_cast<int>(List()->RowData(row)));
}

std::string CMyFeiertageDlg::RowText(int row, int column) const {
    return List() != nullptr ? List()->GetCellText(row, column) : std::string();
}

void CMyFeiertageDlg::SelectRow(int row) {
    if (List() != nullptr) List()->SelectOnly(row);
}

int CMyFeiertageDlg::SelectedRow() const {
    if (List() == nullptr) return -1;
    const std::vector<int> selected = List()->SelectedRows();
    return selected.empty() ? -1 : selected.front();
}

void CMyFeiertageDlg::ReadRegion() {
    const int selected = GetCurSel(kRegionCombo);
    if (selected >= 0) holidays_.SetRegion(GetItemData(kRegionCombo, selected));
}

void CMyFeiertageDlg::TakeOverRegion() {
    // The combo's region is stored before the hint is shown and SetDefaultList replaces the listed
    // holidays.
    ReadRegion();
    ShowMessageId(kRegionHintText, kMbOk | kMbIconInformation, this);
    holidays_.SetDefaultList();
    FillList();
}

void CMyFeiertageDlg::AddHoliday() {
    CMyFeierAuswahlDlg chooser(this);
    // A cancelled chooser changes nothing.
    if (chooser.DoModal() != kIdOk) return;
    // A holiday already listed stays where it is.
    if (holidays_.Append(chooser.Chosen())) FillList();
}

void CMyFeiertageDlg::RemoveSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
    // The row's catalogue index goes to Remove; the list is then rebuilt, so row numbers
    // afterwards can differ.
    holidays_.Remove(RowHoliday(row));
    FillList();
}

void CMyFeiertageDlg::OnCommand(int id) {
    if (id == kTakeOverButton) TakeOverRegion();
    else if (id == kAddButton) AddHoliday();
    else if (id == kRemoveButton) RemoveSelected();
}

void CMyFeiertageDlg::OnNotify(int id, ControlEvent event) {
    if (id == kList && event == ControlEvent::SelChange) EnableControl(kRemoveButton, SelectedRow() >= 0);
}

void CMyFeiertageDlg::OnOK() {
    // Only "Übernehmen" replaces the list; OK keeps the region shown.
    ReadRegion();
    EndDialog(kIdOk);
}

bool ChooseHolidays(QWidget* owner) {
    CFeiertage& holidays = CFeiertage::Get();
    CGlobalDaten settings;
    holidays.ParseSetting(settings.GetFeiertageS());
    const std::string before = holidays.FormatSetting();
    CMyFeiertageDlg dialog(holidays, CDate::Today().GetYear(), owner);
    // Parsing the saved text back undoes region changes, additions and removals made in the
    // dialog.
    if (dialog.DoModal() != kIdOk) {
        holidays.ParseSetting(before);
        return false;
    }
    // Only after OK is the setting written, in the text form that FormatSetting gives.
    settings.SetFeiertageS(holidays.FormatSetting());
    return true;
}

}  // namespace orvalo
