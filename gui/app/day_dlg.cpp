/*
 * Runs the day page. A day view built in OnInitDialog shows one date; that date is taken from the
 * shared page state and written back by the destructor, so a re-created page returns to the same
 * day. Commands act on the view's selected appointment or selected time slot. They load the record
 * by id, pass it through an editor or helper, store it and call Refresh, which reloads the view
 * and empties the appointment cache the other pages read. Copy keeps only the record id in the
 * page state; paste loads that record when used.
 */
#include "gui/app/day_dlg.h"

#include "core/calendar/page_commands.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "core/calendar/termin_commands.h"
#include "core/output/day_print.h"
#include "gui/app/main_frame.h"
#include "gui/app/page_command_ids.h"
#include "gui/app/page_printout.h"
#include "gui/dialogs/termin_dialogs.h"
#include "gui/toolkit/message_box.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/mini_calendar_ctrl.h"

namespace orvalo {

CDayDlg::CDayDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

CDayDlg::~CDayDlg() {
    if (view_ != nullptr) GetPageState().dayPageDate = view_->Date(1);
}

void CDayDlg::OnInitDialog() {
    view_ = new CDayCtrl(this);
    ReplaceControl(kViewId, view_);
    view_->SetContextMenuId(kContextMenuId);
    // The view takes the keys whenever the page has the focus.
    setFocusProxy(view_);
    const WorkingHours hours = ReadWorkingHours();
    view_->SetWorkingHours(hours.begin, hours.end);
    CDate& remembered = GetPageState().dayPageDate;
    // An empty remembered date becomes today; through the reference the page state keeps it as
    // well.
    if (remembered.IsEmpty()) remembered = CDate::Today();
    view_->SetDate(remembered);
    connect(view_, &CScrollCtrl::doubleClicked, this, [this] { OnDoubleClick(); });
    ConnectView(view_);
    CMainChildDlg::OnInitDialog();
}

void CDayDlg::OnActivatePage() { view_->setFocus(); }

bool CDayDlg::OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) {
    if (view_ == nullptr) return false;
    switch (event) {
        case MiniCalendarEvent::PageStart:
            // The mini calendar opens on the month of the shown date and drills down to days.
            calendar.SetDrillDown(true);
            calendar.SetDate(view_->Date(1));
            return true;
        case MiniCalendarEvent::DoubleClicked:
            // The view stays as it is when the pick is empty or shown already.
            if (!calendar.PickedDay().IsEmpty()) view_->SetDate(calendar.PickedDay());
            return true;
        // A single pick is not taken here and is left to the caller.
        case MiniCalendarEvent::Picked: return false;
    }
    return false;
}

std::optional<bool> CDayDlg::IsCommandEnabled(int command) const {
    const bool itemSelected = view_ != nullptr && view_->SelectedItem() >= 0;
    switch (command) {
        case kCmdNewTermin:
        case kCmdNewBirthday:
        case kCmdPrint:
        case kCmdToday: return true;
        case kCmdDetails:
        case kCmdEdit:
        case kCmdDelete:
        case kCmdCopy: return itemSelected;
        // Paste needs a copied id and a selected slot; whether the copied record still loads is
        // checked only in OnPaste.
        case kCmdPaste: return GetPageState().copiedTerminId != 0 && view_ != nullptr && view_->SelectedSlot() >= 0;
        // Commands of the other calendar pages that this page has no use for.
        case kCmdShowDay:
        case kCmdCancelOccurrence: return false;
        default: return std::nullopt;
    }
}

bool CDayDlg::OnPageCommand(int command) {
    if (view_ == nullptr) return false;
    switch (command) {
        case kCmdNewTermin: OnNewTermin(); return true;
        case kCmdNewBirthday: OnNewBirthday(); return true;
        case kCmdDetails: OnDetails(); return true;
        case kCmdEdit: OnEdit(); return true;
        case kCmdDelete: OnDelete(); return true;
        case kCmdCopy: OnCopy(); return true;
        case kCmdPaste: OnPaste(); return true;
        case kCmdPrint: OnPrint(); return true;
        case kCmdToday: view_->SetDate(CDate::Today()); return true;
        default: return false;
    }
}

void CDayDlg::Refresh() {
    view_->RefreshData();
    // The other pages read from the cache; it no longer matches the file.
    CTerminCache::Get().Clear();
}

bool CDayDlg::LoadSelected(CTermin& record) const {
    const std::int64_t id = view_->GetSelectedTerminId();
    // A negative id means nothing is selected; only a non-negative one is narrowed to the 32-bit
    // id Load takes.
    return id >= 0 && record.Load(static_cast<std::uint32_t>(id));
}

void CDayDlg::InsertAfterEditor(CTermin& record) {
    // Cancelling the editor leaves both the file and the view untouched.
    if (!EditTermin(record, this)) return;
    record.Insert();
    Refresh();
}

void CDayDlg::OnNewTermin() {
    // The new appointment starts from the shown date and the selected slot, which is negative when
    // no slot is selected.
    CTermin record = NewDayTermin(view_->Date(1), view_->SelectedSlot());
    InsertAfterEditor(record);
}

void CDayDlg::OnNewBirthday() {
    CTermin record = NewBirthday(view_->Date(1));
    InsertAfterEditor(record);
}

void CDayDlg::OnEdit() {
    CTermin record;
    if (!LoadSelected(record) || !EditTermin(record, this)) return;
    record.Save();
    Refresh();
}

void CDayDlg::OnDetails() {
    CTermin record;
    // The details dialog can change the record too; it is saved only when the dialog reports true.
    if (!LoadSelected(record) || !ShowTerminDetails(record, this, view_->Date(1), false)) return;
    record.Save();
    Refresh();
}

void CDayDlg::OnDelete() {
    const std::int64_t id = view_->GetSelectedTerminId();
    if (id < 0) return;
    MessageBoxQuestions questions(this);
    // DeleteOrCancel gets the shown date and puts its questions through message boxes; when it
    // reports no change, nothing is refreshed.
    if (!DeleteOrCancel(static_cast<std::uint32_t>(id), view_->Date(1), questions).changed) return;
    // The item selection is cleared, keeping the slot, before the refresh so it does not point at
    // the removed appointment.
    view_->Select(-1, view_->SelectedSlot());
    Refresh();
}

void CDayDlg::OnCopy() {
    CTermin record;
    if (LoadSelected(record)) GetPageState().copiedTerminId = record.GetRecordId();
}

void CDayDlg::OnPaste() {
    const std::uint32_t copied = GetPageState().copiedTerminId;
    CTermin source;
    // The copied record may have been deleted since it was copied; then the paste does nothing.
    if (copied == 0 || !source.Load(copied)) return;
    CTermin copy;
    // PasteIntoDay builds a separate record for the shown date and slot from the source; the copy
    // is inserted as a new record and the source stays as it was.
    if (!PasteIntoDay(source, view_->Date(1), view_->SelectedSlot(), copy)) return;
    copy.Insert();
    Refresh();
}

void CDayDlg::OnPrint() {
    CPrintDoc& document = GetPrintDoc();
    document.ClearPrintDoc();
    view_->PrintDay(document, kDayPrintMargins);
    ShowPrintout(this);
}

void CDayDlg::OnDoubleClick() {
    const int command = view_->SelectedItem() >= 0 ? kCmdDetails : kCmdNewTermin;
    // Posted rather than run at once, so a dialog the command opens does not start inside the
    // view's double-click handling.
    QMetaObject::invokeMethod(this, [this, command] { RunCommand(command); }, Qt::QueuedConnection);
}

}  // namespace orvalo
