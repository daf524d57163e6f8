#pragma once
// CUebernahmeDlg, dialog 195 "Datenübernahme": takes the data of the previous
// program generation over from its working folder. Before anything changes
// it asks (1073, naming the backup of the current data it writes first);
// after the import it tells that the program ends now (1065) and closes with OK.

#include <string>

#include "core/app/version1_import.h"
#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CUebernahmeDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 195;
    static constexpr int kFolderEdit = 1108;
    static constexpr int kStartButton = 1109;

    explicit CUebernahmeDlg(QWidget* parent = nullptr);

    // "Übernahme starten": checks the folder, asks, imports, tells and closes
    // with OK; after a refusal or a failure the dialog stays open.
    void StartImport();
    const Version1ImportResult& Result() const { return result_; }

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    Version1ImportResult result_;
};

// Command "Datenübernahme": the dialog, then the question about the old
// program's autostart entry. True when the data was replaced: the caller
// then ends the program so that the next start reads the new data.
bool RunVersion1ImportWithDialogs(QWidget* parent);

// After an import: offers to take the old program out of the desktop's
// autostart (1076) when an entry of it is there.
void OfferRemovingVersion1Autostart(QWidget* parent);

// The automatic offer: when the old program's folder is found, asks (1067)
// whether to import now. True for Yes.
bool AskForVersion1Import(QWidget* parent);

}  // namespace orvalo
