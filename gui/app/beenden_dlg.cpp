#include "gui/app/beenden_dlg.h"

#include "core/util/string_table.h"

namespace orvalo {
namespace {

constexpr int kMinimizedText = 39555;

}  // namespace

CBeendenDlg::CBeendenDlg(QWidget* parent, bool toTray) : CNewDialog(kTemplateId, parent), toTray_(toTray) {}

void CBeendenDlg::OnInitDialog() {
    if (toTray_) return;
    // No icon to point at: the text that says where the window went takes the picture's place too.
    SetText(kWhereText, LoadText(kMinimizedText));
    const PxRect text = ControlRect(kWhereText);
    SetControlRect(kWhereText, {text.left, text.top, text.right, ControlRect(kIconPicture).bottom});
    ShowControl(kIconPicture, false);
}

void CBeendenDlg::OnCommand(int id) {
    if (id == kExitNow) EndDialog(kExitNow);
}

}  // namespace orvalo
