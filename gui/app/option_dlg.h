#pragma once
// COptionDlg: the options page (page 1). Its board lists the option entries;
// a link, the page's menu and its toolbar run the same commands: settings,
// groups, holidays, backup, restore, the import of version-1 data, the
// maintenance, and the exchange of the calendar with other programs.

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class COptionCtrl;

// One entry of the board: its "title|description|link" text, picture and command.
struct OptionEntry {
    int textId;
    int image;
    int command;
};

class COptionDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 145;
    static constexpr int kMenuId = 129;
    static constexpr int kToolbarId = 129;
    static constexpr int kBoardId = 1048;
    static constexpr int kPicturesBitmap = 147;

    enum Command : int {
        kCmdSettings = 32854,
        kCmdGroups = 32774,
        kCmdHolidays = 32811,
        kCmdBackup = 32776,
        kCmdRestore = 32778,
        kCmdImportV1 = 32862,
        kCmdOfferImportV1 = 32864,  // posted to the main window by the month page
        kCmdMaintenance = 32877,
        kCmdImportCalendar = 32950,
        kCmdExportCalendar = 32951,
    };

    explicit COptionDlg(QWidget* parent = nullptr);

    // Registers the main window's command 32864: when the old program's
    // folder is found and the user wants it, this page opens and starts the import.
    static void RegisterImportOffer();

    // The header picture of an interface language (0 German ... 5 Italian).
    static int HeaderBitmap(int language);

    COptionCtrl* Board() const { return board_; }
    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;

protected:
    void OnInitDialog() override;

private:
    // Ends the program so that the next start reads the changed data or folder.
    void EndProgram();

    COptionCtrl* board_ = nullptr;
};

}  // namespace orvalo
