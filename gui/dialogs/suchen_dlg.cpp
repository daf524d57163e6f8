/*
 * Asks for a search text, with the edit starting at the previous search. OnOK keeps the dialog
 * open with a message until IsSearchTextLongEnough accepts the text. AskSearchText returns the
 * accepted text, or nothing on cancel.
 */
#include "gui/dialogs/suchen_dlg.h"

#include <utility>

#include "core/calendar/list_page.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {

CSuchenDlg::CSuchenDlg(std::string search, QWidget* parent)
    : CNewDialog(kTemplateId, parent), search_(std::move(search)) {}

void CSuchenDlg::OnInitDialog() {
    SetText(kSearchEdit, search_);
    FocusControl(kSearchEdit);
}

void CSuchenDlg::OnOK() {
    const std::string text = GetText(kSearchEdit);
    if (!IsSearchTextLongEnough(text)) {
        ShowMessageId(kTooShortText, kMbIconInformation, this);
        FocusControl(kSearchEdit);
        return;
    }
    // search_ changes only after the check passes.
    search_ = text;
    EndDialog(kIdOk);
}

std::optional<std::string> AskSearchText(const std::string& search, QWidget* parent) {
    CSuchenDlg dialog(search, parent);
    if (dialog.DoModal() != kIdOk) return std::nullopt;
    return dialog.Search();
}

}  // namespace orvalo
