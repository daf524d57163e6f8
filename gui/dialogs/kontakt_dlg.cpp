/*
 * Lets the user pick a contact from an external source program. ChooseContact makes sure a source
 * is set in the global settings, asking with CKontaktTypDlg while it is -1, then checks that the
 * source's folder still exists and opens CKontaktDlg on it. That dialog searches the source for
 * the held text and lists company, name, street and city, with the contact number as row data; OK
 * returns the number of the selected row. The search text is a function-local static, so it lasts
 * between openings and is searched again at once.
 */
#include "gui/dialogs/kontakt_dlg.h"

#include <vector>

#include "core/app/global_daten.h"
#include "core/contacts/contact_card.h"
#include "core/contacts/contact_lists.h"
#include "core/contacts/source_folder.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/new_button_ctrl.h"
#include "gui/toolkit/new_list_ctrl.h"

namespace orvalo {
namespace {

constexpr int kEnterSearchText = 1056;
constexpr int kContactsNotFound = 1064;
constexpr int kFirstColumnTitle = 2164;  // "Firma", "Name", "Strasse", "Stadt"
constexpr int kBilvaro3NotFound = 1059;
constexpr int kPernikaNotFound = 1060;
constexpr int kHorvikNotFound = 1088;
constexpr Rgb kProgramButtonFace{172, 200, 255};

constexpr int kPernika = 1;
constexpr int kPernika2 = 2;
constexpr int kHorvik = 3;
constexpr int kBilvaro3 = 4;

// A source counts as installed when FindSourceFolder returns a non-empty path for it.
bool Installed(int source) { return !FindSourceFolder(source).empty(); }

}  // namespace

// ---- CKontaktDlg

CKontaktDlg::CKontaktDlg(int source, QWidget* parent) : CNewDialog(kTemplateId, parent), source_(source) {}

std::string& CKontaktDlg::HeldSearchText() {
    static std::string text;
    return text;
}

CNewListCtrl2* CKontaktDlg::List() const { return ControlAs<CNewListCtrl2>(kList); }

void CKontaktDlg::OnInitDialog() {
    if (CNewListCtrl2* list = List()) {
        list->SetColumnCount(4);
        list->SetColumnTitles(kFirstColumnTitle);
        // A one-letter company, a two-word name, a street with its number, a town with its postcode.
        const std::vector<std::string> samples = {"A", "Hans Mustermann", "Musterstraße 123", "12345 Musterstadt"};
        // The sample texts size the four columns starting from column 0.
        list->SetColumnWidths(0, &samples);
    }
    SetText(kSearchEdit, HeldSearchText());
    // A held search text is run again at once, so reopening shows the last results.
    if (!HeldSearchText().empty()) Search();
    // OK starts disabled; Search and selection changes enable it once a row is selected.
    EnableControl(kIdOk, false);
    FocusControl(kSearchEdit);
}

void CKontaktDlg::SearchClicked() {
    // The text is kept even when empty, so the next opening starts with an empty field.
    HeldSearchText() = GetText(kSearchEdit);
    if (HeldSearchText().empty()) {
        ShowMessageId(kEnterSearchText, kMbOk | kMbIconInformation, this);
        FocusControl(kSearchEdit);
        return;
    }
    Search();
}

void CKontaktDlg::Search() {
    CNewListCtrl2* list = List();
    if (list == nullptr) return;
    list->DeleteAllRows();
    for (const ContactRow& found : SearchContacts(source_, HeldSearchText())) {
        // Row data is the contact number, so it stays with its row after sorting.
        const int row = list->InsertRow(EscapeMarkup(found.company), found.image);
        list->SetCellText(row, 1, EscapeMarkup(found.name));
        list->SetCellText(row, 2, EscapeMarkup(found.street));
        list->SetCellText(row, 3, EscapeMarkup(found.city));
        list->SetRowData(row, static_cast<std::uint32_t>(found.number));
    }
    // Sorting uses the source's own column; OK then follows whether a row is selected.
    list->SortRows(ContactSortColumn(source_));
    EnableControl(kIdOk, SelectedRow() >= 0);
}

int CKontaktDlg::RowCount() const { return List() != nullptr ? List()->RowCount() : 0; }

std::string CKontaktDlg::RowText(int row, int column) const {
    return List() != nullptr ? List()->GetCellText(row, column) : std::string();
}

std::uint32_t CKontaktDlg::RowNumber(int row) const { return List() != nullptr ? List()->RowData(row) : 0; }

void CKontaktDlg::SelectRow(int row) {
    if (List() != nullptr) List()->SelectOnly(row);
}

int CKontaktDlg::SelectedRow() const {
    if (List() == nullptr) return -1;
    const std::vector<int> selected = List()->SelectedRows();
    return selected.empty() ? -1 : selected.front();
}

void CKontaktDlg::OnCommand(int id) {
    if (id == kSearchButton) SearchClicked();
}

void CKontaktDlg::OnNotify(int id, ControlEvent event) {
    if (id != kList) return;
    if (event == ControlEvent::SelChange) EnableControl(kIdOk, SelectedRow() >= 0);
    else if (event == ControlEvent::DoubleClick && SelectedRow() >= 0) OnOK();
}

void CKontaktDlg::OnOK() {
    const int row = SelectedRow();
    // Without a selection, OK does nothing and the dialog stays open.
    if (row < 0) return;
    chosen_ = static_cast<std::int32_t>(List()->RowData(row));
    EndDialog(kIdOk);
}

// ---- CKontaktTypDlg

CKontaktTypDlg::CKontaktTypDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

void CKontaktTypDlg::SetUpButton(int id, bool installed, int notFoundText) {
    // Every button gets the face colour, installed or not.
    if (auto* button = ControlAs<CNewButtonCtrl2>(id)) button->SetFaceColor(kProgramButtonFace);
    if (installed) return;
    EnableControl(id, false);
    SetText(id, LoadText(notFoundText));
}

void CKontaktTypDlg::OnInitDialog() {
    SetUpButton(kBilvaro3Button, Installed(kBilvaro3), kBilvaro3NotFound);
    // One button stands for both kPernika2 and kPernika; OnCommand prefers kPernika2 when it is
    // installed.
    SetUpButton(kPernikaButton, Installed(kPernika2) || Installed(kPernika), kPernikaNotFound);
    SetUpButton(kHorvikButton, Installed(kHorvik), kHorvikNotFound);
}

void CKontaktTypDlg::OnCommand(int id) {
    switch (id) {
        case kBilvaro3Button: chosen_ = kBilvaro3; break;
        case kPernikaButton: chosen_ = Installed(kPernika2) ? kPernika2 : kPernika; break;
        case kHorvikButton: chosen_ = kHorvik; break;
        // Other commands leave the dialog open.
        default: return;
    }
    EndDialog(kIdOk);
}

// ---- ChooseContact

std::optional<ChosenContact> ChooseContact(QWidget* owner) {
    CGlobalDaten settings;
    // -1 means no source has been chosen; cancelling the program dialog returns nothing and leaves
    // the setting at -1.
    if (settings.GetKontaktTyp() < 0) {
        CKontaktTypDlg programs(owner);
        if (programs.DoModal() != kIdOk) return std::nullopt;
        settings.SetKontaktTyp(programs.Chosen());
    }
    const int source = settings.GetKontaktTyp();
    if (!Installed(source)) {
        // A source whose folder is gone is reset to -1, so the next call asks for the program
        // again.
        settings.SetKontaktTyp(-1);
        ShowMessageId(kContactsNotFound, kMbOk | kMbIconInformation, owner);
        return std::nullopt;
    }
    CKontaktDlg chooser(source, owner);
    if (chooser.DoModal() != kIdOk) return std::nullopt;
    // A contact added to the program since its list was read.
    ExternalContact known;
    if (!GetContactSource().FindContact(chooser.Chosen(), source, known)) LoadContactList(source);
    // The number from the list row and the source are returned whether or not FindContact found
    // the contact.
    return ChosenContact{chooser.Chosen(), source};
}

}  // namespace orvalo
