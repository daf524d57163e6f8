#pragma once
// CProblemDlg, dialog 199: the data folder cannot be written at start. It
// names the folder, what is wrong with it (missing, not a folder, not
// writable and why) and how to put it right.
// "Trotzdem weiter" (1) starts anyway, "Programm beenden" (2, the default)
// ends; the manual button opens the manual and leaves the dialog open.

#include <string>

#include "core/app/startup_files.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CProblemDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 199;
    static constexpr int kManualButton = 1119;
    static constexpr int kCauseText = 1001;
    static constexpr int kRemedyText = 1002;

    // The data folder of this start, checked now.
    explicit CProblemDlg(QWidget* parent = nullptr);
    CProblemDlg(const std::string& folder, const DataFolderCheck& check, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    std::string folder_;
    DataFolderCheck check_;
};

}  // namespace orvalo
