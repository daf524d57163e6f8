#pragma once
// The contact chooser: CKontaktTypDlg (186 "Kontaktauswahl") asks which
// sibling program supplies the contacts, CKontaktDlg (183 "Kontakt
// durchsuchen") searches that program's contacts and picks one.

#include <cstdint>
#include <optional>
#include <string>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CNewListCtrl2;

class CKontaktDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 183;
    static constexpr int kSearchEdit = 1036;
    static constexpr int kSearchButton = 1077;
    static constexpr int kList = 1041;

    explicit CKontaktDlg(int source, QWidget* parent = nullptr);

    // The number of the contact chosen with OK.
    std::int32_t Chosen() const { return chosen_; }

    // The list as shown.
    int RowCount() const;
    std::string RowText(int row, int column) const;
    std::uint32_t RowNumber(int row) const;
    void SelectRow(int row);

    // The search text is kept for the next opening, as long as the program runs.
    static std::string& HeldSearchText();

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, ControlEvent event) override;
    void OnOK() override;

private:
    CNewListCtrl2* List() const;
    void SearchClicked();
    void Search();
    int SelectedRow() const;

    int source_;
    std::int32_t chosen_ = 0;
};

class CKontaktTypDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 186;
    static constexpr int kBilvaro3Button = 1101;
    static constexpr int kPernikaButton = 1102;
    static constexpr int kHorvikButton = 1103;

    explicit CKontaktTypDlg(QWidget* parent = nullptr);

    // The source chosen with OK.
    int Chosen() const { return chosen_; }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    // Enabled in the programs' colour when the source is installed, else
    // disabled with the text that says it was not found.
    void SetUpButton(int id, bool installed, int notFoundText);

    int chosen_ = -1;
};

struct ChosenContact {
    std::int32_t number = 0;
    int source = 0;
};

// Lets the user pick a contact: asks for the program first while none is set
// ("KontaktTyp" -1); nothing when the user cancels or the program is not
// installed (which also resets "KontaktTyp" and says so).
std::optional<ChosenContact> ChooseContact(QWidget* owner);

}  // namespace orvalo
