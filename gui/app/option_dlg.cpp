/*
 * Shows the options page: a board built from kOptionEntries, one line per entry with its text,
 * picture and command. Choosing an entry queues its command to RunCommand rather than running it
 * inside the board's signal. OnPageCommand runs the dialog that belongs to each command.
 * Afterwards it either refreshes the shown pages or asks the main window to end the program.
 * RegisterImportOffer adds a main-window command that shows this page and then posts the version-1
 * import to it.
 */
#include "gui/app/option_dlg.h"

#include "core/app/page_navigation.h"
#include "core/util/language_table.h"
#include "gui/app/app_hooks.h"
#include "gui/app/main_frame.h"
#include "gui/app/option_ctrl.h"
#include "gui/dialogs/backup_dialogs.h"
#include "gui/dialogs/calendar_exchange_dialogs.h"
#include "gui/dialogs/feiertage_dlg.h"
#include "gui/dialogs/gruppen_dlg.h"
#include "gui/dialogs/option_sheet.h"
#include "gui/dialogs/uebernahme_dlg.h"
#include "gui/dialogs/wartung_dlg.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/theme.h"

namespace orvalo {
namespace {

// The board's entries in their order; an entry more is a line more.
constexpr OptionEntry kOptionEntries[] = {
    {1062, 4, COptionDlg::kCmdSettings},
    {1028, 0, COptionDlg::kCmdGroups},
    {1035, 3, COptionDlg::kCmdHolidays},
    {1029, 1, COptionDlg::kCmdBackup},
    {1030, 2, COptionDlg::kCmdRestore},
    {1066, 5, COptionDlg::kCmdImportV1},
    {1083, 6, COptionDlg::kCmdMaintenance},
    {41374, 7, COptionDlg::kCmdImportCalendar},
    {41375, 8, COptionDlg::kCmdExportCalendar},
};

// Header pictures by interface language: German, Dutch, English, French, Spanish, Italian.
constexpr int kHeaderBitmaps[] = {145, 209, 210, 215, 219, 145};

}  // namespace

COptionDlg::COptionDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

// An index outside the table falls back to the first picture: language 6 or -1 both give
// kHeaderBitmaps[0], 145.
int COptionDlg::HeaderBitmap(int language) {
    return language >= 0 && language < static_cast<int>(std::size(kHeaderBitmaps)) ? kHeaderBitmaps[language]
                                                                                     : kHeaderBitmaps[0];
}

void COptionDlg::OnInitDialog() {
    SetHeaderBitmap(HeaderBitmap(GetCurrentLanguage()));
    board_ = new COptionCtrl(this);
    ReplaceControl(kBoardId, board_);
    board_->SetBackground(GetThemeColor(kThemePageBack));
    board_->SetPictures(ImageStrip(LoadBitmapResource(kPicturesBitmap, devicePixelRatioF()), COptionCtrl::kPictureSize));
    for (const OptionEntry& entry : kOptionEntries) {
        const int index = board_->AddEntry(entry.textId, entry.image, entry.command);
        // A negative index from AddEntry is skipped. This class's IsCommandEnabled answers nullopt
        // for every command, so value_or(true) leaves each entry enabled.
        if (index >= 0) board_->EnableEntry(index, IsCommandEnabled(entry.command).value_or(true));
    }
    // Posted, as the original posts the command to the main window: it may replace this page.
    connect(board_, &COptionCtrl::commandChosen, this,
            [this](int command) { QMetaObject::invokeMethod(this, [this, command] { RunCommand(command); }, Qt::QueuedConnection); });
    // The base class's set-up runs last, after the board is in place and its signal is connected.
    CMainChildDlg::OnInitDialog();
}

// No opinion on any command; callers apply their own default, as value_or(true) does above.
std::optional<bool> COptionDlg::IsCommandEnabled(int) const { return std::nullopt; }

void COptionDlg::RegisterImportOffer() {
    // The handler returns true on every path, including when the user declines or the page cannot
    // be shown.
    RegisterFrameCommand(kCmdOfferImportV1, [](CMainFrame& frame) {
        if (!AskForVersion1Import(&frame)) return true;
        // The import is posted only once ShowPage succeeds, so kCmdImportV1 is handled after the
        // options page is current.
        if (frame.ShowPage(kPageOptions)) frame.PostCommand(kCmdImportV1);
        return true;
    });
}

void COptionDlg::EndProgram() {
    // Without a frame nothing happens; with one, the exit command is posted rather than run from
    // inside this handler.
    if (CMainFrame* frame = FrameOf(this)) frame->PostCommand(CMainFrame::kCmdExit);
}

bool COptionDlg::OnPageCommand(int command) {
    switch (command) {
        case kCmdSettings:
            // A true result ends the program. Any other result still refreshes the shown pages,
            // whereas groups and holidays refresh only on true.
            if (RunOptionSheet(this)) EndProgram();
            else RefreshShownPages();
            return true;
        case kCmdGroups:
            if (ManageGroups(this)) RefreshShownPages();
            return true;
        case kCmdHolidays:
            if (ChooseHolidays(this)) RefreshShownPages();
            return true;
        // The backup's result is not used, and no page is refreshed, since the shown data is
        // unchanged.
        case kCmdBackup: BackupDataWithDialogs(this); return true;
        case kCmdRestore:
            if (RestoreDataWithDialogs(this)) EndProgram();
            return true;
        // A finished import ends the program, as a restore does.
        case kCmdImportV1:
            if (RunVersion1ImportWithDialogs(this)) EndProgram();
            return true;
        case kCmdMaintenance:
            if (RunMaintenance(this)) RefreshShownPages();
            return true;
        case kCmdImportCalendar:
            if (ImportCalendarWithDialogs(this)) RefreshShownPages();
            return true;
        // Exporting leaves the data as it is, so nothing is refreshed.
        case kCmdExportCalendar: ExportCalendarWithDialogs(this); return true;
        // Commands not in this list return false, so the caller can handle them.
        default: return false;
    }
}

}  // namespace orvalo
