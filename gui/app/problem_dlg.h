#pragma once
// CProblemDlg, dialog 199: the data folder cannot be written at start.
// "Trotzdem weiter" (1) starts anyway, "Programm beenden" (2, the default)
// ends; the manual button opens the manual and leaves the dialog open.

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CProblemDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 199;
    static constexpr int kManualButton = 1119;

    explicit CProblemDlg(QWidget* parent = nullptr);

protected:
    void OnCommand(int id) override;
};

}  // namespace orvalo
