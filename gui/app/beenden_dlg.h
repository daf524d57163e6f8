#pragma once
// CBeendenDlg, dialog 192: the hint shown when the window goes to the
// notification area, with "&Jetzt beenden" to end the program instead.

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CBeendenDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 192;
    static constexpr int kDontShowAgain = 1068;
    static constexpr int kExitNow = 1070;

    explicit CBeendenDlg(QWidget* parent = nullptr);

    // What the user chose; valid once the dialog has ended.
    bool DontShowAgain() const { return GetCheck(kDontShowAgain) == 1; }
    static bool WantsExit(int result) { return result == kExitNow; }

protected:
    void OnCommand(int id) override;
};

}  // namespace orvalo
