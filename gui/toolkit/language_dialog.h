#pragma once
// CMySpracheDlg, dialog 24584: the interface language and the date format.
// ChooseLanguage opens it from the "Sprache wählen" command.

#include <array>
#include <string>
#include <vector>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

struct LanguageChoice {
    int language = 0;  // 0 German .. 5 Italian; also the flag image
    std::string name;  // "Deutsch", "English" ...
};

// German and every offered language, in index order.
std::vector<LanguageChoice> LanguageChoices(const std::array<bool, 6>& offered);
// The five date formats, each as today's date in it and the pattern: "13.12.2026 (dd.mm.yyyy)".
std::vector<std::string> DateFormatChoices(const CDate& today);

class CMySpracheDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kLanguageCombo = 49160;
    static constexpr int kFormatCombo = 49159;

    CMySpracheDlg(const std::array<bool, 6>& offered, int language, int dateFormat, QWidget* parent = nullptr);
    int Language() const { return language_; }
    int DateFormat() const { return dateFormat_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::array<bool, 6> offered_;
    int language_;
    int dateFormat_;
};

// Opens the language dialog with the table's offered languages and the
// current choices. On OK stores the chosen language and date format in the
// profile, loads the language again (from the table file) and returns true.
bool ChooseLanguage(const std::string& fileName, QWidget* owner = nullptr);

}  // namespace orvalo
