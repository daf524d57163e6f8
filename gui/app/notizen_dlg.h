#pragma once
// CNotizenDlg: the notes page of the main window. The notes board fills the
// page below its header picture; the page carries the note commands of menu
// 174, toolbar 173 and the board's context menu 175. Places and stacking
// changed on the board are written when the page goes (also when the program
// ends on it); new, edited and deleted notes are written at once.

#include "gui/app/main_child_dlg.h"

namespace orvalo {

class CNotizCtrl;

class CNotizenDlg : public CMainChildDlg {
    Q_OBJECT

public:
    static constexpr int kTemplateId = 175;
    static constexpr int kMenuId = 174;
    static constexpr int kToolbarId = 173;
    static constexpr int kBoardId = 1085;
    static constexpr int kContextMenuId = 175;

    explicit CNotizenDlg(QWidget* parent = nullptr);
    ~CNotizenDlg() override;

    CNotizCtrl* Board() const { return board_; }

    // The header picture of the page in an interface language.
    static int HeaderPicture(int language);

    bool OnPageCommand(int command) override;
    std::optional<bool> IsCommandEnabled(int command) const override;
    void OnActivatePage() override;

protected:
    void OnInitDialog() override;

private:
    void OnNew();
    void OnEdit();
    void OnDelete();

    CNotizCtrl* board_ = nullptr;
};

}  // namespace orvalo
