#pragma once
// CBeendenDlg, dialog 192: the hint shown when the window goes to the
// notification area, with "&Jetzt beenden" to end the program instead. On a
// desktop without a notification area the window is minimised instead, and
// the hint says so in place of the icon's picture.

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CBeendenDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 192;
    static constexpr int kDontShowAgain = 1068;
    static constexpr int kExitNow = 1070;
    static constexpr int kWhereText = 1071;
    static constexpr int kIconPicture = 1072;

    explicit CBeendenDlg(QWidget* parent = nullptr, bool toTray = true);

    // What the user chose; valid once the dialog has ended.
    bool DontShowAgain() const { return GetCheck(kDontShowAgain) == 1; }
    static bool WantsExit(int result) { return result == kExitNow; }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    bool toTray_;
};

}  // namespace orvalo
