#include "gui/app/beenden_dlg.h"

namespace orvalo {

CBeendenDlg::CBeendenDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

void CBeendenDlg::OnCommand(int id) {
    if (id == kExitNow) EndDialog(kExitNow);
}

}  // namespace orvalo
