#pragma once
// CSuchenDlg, dialog 168 "Termine suchen": the text to search the
// appointments for, at least three characters.

#include <optional>
#include <string>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CSuchenDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 168;
    static constexpr int kSearchEdit = 1077;
    static constexpr int kTooShortText = 1046;

    explicit CSuchenDlg(std::string search, QWidget* parent = nullptr);
    const std::string& Search() const { return search_; }

protected:
    void OnInitDialog() override;
    // A text shorter than three characters is refused with a message; the dialog stays open.
    void OnOK() override;

private:
    std::string search_;
};

// Asks for a search text, starting from `search`; nothing on cancel.
std::optional<std::string> AskSearchText(const std::string& search, QWidget* parent);

}  // namespace orvalo
