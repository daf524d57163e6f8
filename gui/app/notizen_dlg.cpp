/*
 * Runs the notes page, whose board control shows notes loaded from storage at start. New, edited
 * and deleted notes are written to storage at once, and the board is told of each change through
 * BoardChanged. Positions changed by moving notes on the board are written only by the destructor
 * through SaveBoardChanges.
 */
#include "gui/app/notizen_dlg.h"

#include <iterator>

#include "core/calendar/notiz.h"
#include "core/calendar/notiz_board.h"
#include "core/util/language_table.h"
#include "gui/app/main_frame.h"
#include "gui/dialogs/notiz_edit_dlg.h"
#include "gui/toolkit/message_box.h"
#include "gui/views/notiz_ctrl.h"

namespace orvalo {
namespace {

enum NotesCommand : int {
    kCmdNew = 32847,
    kCmdEdit = 32848,
    kCmdDelete = 32849,
};

constexpr int kBoardFullText = 1054;
constexpr int kDeleteQuestionText = 1055;
constexpr int kNewNoteAt = 100;

}  // namespace

CNotizenDlg::CNotizenDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {
    // The picture is chosen once, for the language current when the page is built.
    SetHeaderBitmap(HeaderPicture(GetCurrentLanguage()));
}

CNotizenDlg::~CNotizenDlg() {
    // The notes' places and stacking on the board are written here, also when the program closes
    // on this page.
    if (board_ != nullptr) SaveBoardChanges(board_->Board());
}

int CNotizenDlg::HeaderPicture(int language) {
    // German, Dutch, English, French, Spanish; Italian shows the German picture.
    constexpr int kPictures[] = {178, 207, 208, 214, 218, 178};
    // A language number outside the table gets the first picture; index 5 repeats it too.
    return language >= 0 && language < static_cast<int>(std::size(kPictures)) ? kPictures[language] : kPictures[0];
}

void CNotizenDlg::OnInitDialog() {
    board_ = new CNotizCtrl(this);
    ReplaceControl(kBoardId, board_);
    board_->SetContextMenuId(kContextMenuId);
    setFocusProxy(board_);
    // Every stored note is placed on the board before the view is connected and the base setup
    // runs.
    board_->Board().PlaceAll(LoadNotes());
    ConnectView(board_);
    CMainChildDlg::OnInitDialog();
}

void CNotizenDlg::OnActivatePage() { board_->setFocus(); }

std::optional<bool> CNotizenDlg::IsCommandEnabled(int command) const {
    switch (command) {
        case kCmdNew: return true;
        case kCmdEdit:
        case kCmdDelete: return board_ != nullptr && board_->Board().Selected() >= 0;
        default: return std::nullopt;
    }
}

bool CNotizenDlg::OnPageCommand(int command) {
    if (board_ == nullptr) return false;
    switch (command) {
        case kCmdNew: OnNew(); return true;
        case kCmdEdit: OnEdit(); return true;
        case kCmdDelete: OnDelete(); return true;
        default: return false;
    }
}

void CNotizenDlg::OnNew() {
    NotizBoard& board = board_->Board();
    // A full board refuses a new note before the editor opens, so no record is written that the
    // board could not show.
    if (board.IsFull()) {
        ShowMessageId(kBoardFullText, kMbOk, this);
        return;
    }
    CNotiz note;
    // Each new note starts at the same point, 100 by 100, before the editor opens.
    note.x = kNewNoteAt;
    note.y = kNewNoteAt;
    // The note joins the board only after the editor is confirmed and the insert succeeds, so the
    // board never shows a note that is not stored.
    if (!EditNotiz(note, this) || !note.Insert()) return;
    board.AddNote(note);
    board_->BoardChanged();
}

void CNotizenDlg::OnEdit() {
    NotizBoard& board = board_->Board();
    const int slot = board.Selected();
    CNotiz note;
    if (slot < 0 || !note.Load(board.Slot(slot).recordId)) return;
    // A move not written yet stays when the note is saved with its new text.
    board.ReadSlot(slot, note);
    if (!EditNotiz(note, this) || !note.Save()) return;
    // The edited note is placed back into the same slot, keeping its stacking position.
    board.Place(note, slot);
    board_->BoardChanged();
}

void CNotizenDlg::OnDelete() {
    NotizBoard& board = board_->Board();
    const int slot = board.Selected();
    if (slot < 0) return;
    // The second button, Cancel, is the default, so pressing Enter does not delete.
    if (ShowMessageId(kDeleteQuestionText, kMbOkCancel | kMbIconQuestion | kMbDefButton2, this) != kIdOk) return;
    CNotiz note;
    if (!note.Load(board.Slot(slot).recordId) || !note.Delete()) return;
    // The slot is removed only after the stored note was deleted, so a failed delete leaves the
    // board as it was.
    board.RemoveSlot(slot);
    board_->BoardChanged();
}

}  // namespace orvalo
