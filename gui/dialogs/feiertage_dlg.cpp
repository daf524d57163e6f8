#include "gui/dialogs/feiertage_dlg.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "core/app/global_daten.h"
#include "core/calendar/feiertage.h"
#include "core/calendar/holiday_catalogue.h"
#include "core/util/string_table.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kRegionHintText = 29042;
constexpr int kDateColumnText = 29400;
constexpr int kNameColumnText = 29401;

}  // namespace

// ---- CMyFeierAuswahlDlg

CMyFeierAuswahlDlg::CMyFeierAuswahlDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

void CMyFeierAuswahlDlg::OnInitDialog() {
    for (int index = 0; index < kHolidayCount; ++index)
        AddItem(kHolidayCombo, LoadText(HolidayNameId(index)), index);
    SetCurSel(kHolidayCombo, FindItemData(kHolidayCombo, 0));
}

void CMyFeierAuswahlDlg::OnOK() {
    const int selected = GetCurSel(kHolidayCombo);
    if (selected >= 0) chosen_ = GetItemData(kHolidayCombo, selected);
    EndDialog(kIdOk);
}

// ---- CMyFeiertageDlg

CMyFeiertageDlg::CMyFeiertageDlg(CFeiertage& holidays, int year, QWidget* parent)
    : CNewDialog(kTemplateId, parent), holidays_(holidays), year_(year) {}

void CMyFeiertageDlg::OnInitDialog() {
    for (int region = 0; region < kRegionCount; ++region) AddItem(kRegionCombo, LoadText(RegionNameId(region)), region);
    SetCurSel(kRegionCombo, FindItemData(kRegionCombo, holidays_.GetRegion()));
    if (auto* list = ControlAs<QTreeWidget>(kList)) {
        list->setHeaderLabels({ToQString(LoadText(kDateColumnText)), ToQString(LoadText(kNameColumnText))});
        list->header()->setStretchLastSection(true);
        list->setColumnWidth(0, list->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")));
    }
    FillList();
}

void CMyFeiertageDlg::FillList() {
    auto* list = ControlAs<QTreeWidget>(kList);
    if (list == nullptr) return;
    list->clear();
    holidays_.ComputeYear(year_);
    for (int i = 0; i < holidays_.GetCount(); ++i) {
        auto* row = new QTreeWidgetItem(list, {ToQString(holidays_.GetDate(i).Format()), ToQString(holidays_.GetName(i))});
        row->setData(0, Qt::UserRole, holidays_.GetIndex(i));
    }
    EnableControl(kRemoveButton, false);
}

int CMyFeiertageDlg::RowCount() const {
    const auto* list = ControlAs<QTreeWidget>(kList);
    return list != nullptr ? list->topLevelItemCount() : 0;
}

int CMyFeiertageDlg::RowHoliday(int row) const {
    const auto* list = ControlAs<QTreeWidget>(kList);
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : -1;
}

std::string CMyFeiertageDlg::RowText(int row, int column) const {
    const auto* list = ControlAs<QTreeWidget>(kList);
    const QTreeWidgetItem* item = list != nullptr ? list->topLevelItem(row) : nullptr;
    return item != nullptr ? FromQString(item->text(column)) : std::string();
}

void CMyFeiertageDlg::SelectRow(int row) {
    if (auto* list = ControlAs<QTreeWidget>(kList)) list->setCurrentItem(list->topLevelItem(row));
}

int CMyFeiertageDlg::SelectedRow() const {
    const auto* list = ControlAs<QTreeWidget>(kList);
    if (list == nullptr) return -1;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.front());
}

void CMyFeiertageDlg::ReadRegion() {
    const int selected = GetCurSel(kRegionCombo);
    if (selected >= 0) holidays_.SetRegion(GetItemData(kRegionCombo, selected));
}

void CMyFeiertageDlg::TakeOverRegion() {
    ReadRegion();
    ShowMessageId(kRegionHintText, kMbOk | kMbIconInformation, this);
    holidays_.SetDefaultList();
    FillList();
}

void CMyFeiertageDlg::AddHoliday() {
    CMyFeierAuswahlDlg chooser(this);
    if (chooser.DoModal() != kIdOk) return;
    // A holiday already listed stays where it is.
    if (holidays_.Append(chooser.Chosen())) FillList();
}

void CMyFeiertageDlg::RemoveSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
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
    if (dialog.DoModal() != kIdOk) {
        holidays.ParseSetting(before);
        return false;
    }
    settings.SetFeiertageS(holidays.FormatSetting());
    return true;
}

}  // namespace orvalo
