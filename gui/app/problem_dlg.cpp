#include "gui/app/problem_dlg.h"

#include "gui/app/manual.h"

namespace orvalo {

CProblemDlg::CProblemDlg(QWidget* parent) : CNewDialog(kTemplateId, parent) {}

void CProblemDlg::OnCommand(int id) {
    if (id == kManualButton) OpenManual("", this);
}

}  // namespace orvalo
