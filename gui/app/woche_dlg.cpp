/*
 * Shows the week page around a CWocheCtrl view. Commands are enabled and dispatched by id. Each
 * change loads or creates a CTermin, runs an editor, then saves or inserts the record. The shared
 * CTerminCache is then updated for the weeks around the shown Monday, and the view redraws from
 * it. Copy and paste pass a record id through the page state. Showing a day and printing hand over
 * to the main window by posted commands.
 */
#include "gui/app/woche_dlg.h"

#include "core/calendar/page_commands.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "core/calendar/termin_commands.h"
#include "gui/app/main_frame.h"
#include "gui/app/page_command_ids.h"
#include "gui/app/page_printout.h"
#include "gui/dialogs/termin_dialogs.h"
#include "gui/toolkit/message_box.h"
#include "gui/views/mini_calendar_ctrl.h"
#include "gui/views/woche_ctrl.h"

namespace orvalo {

namespace {

// The weeks the view draws: the shown one and its neighbours.
struct CachedWeeks {
    CDate from;
    CDate to;
};

// For Monday m: from m-7, the previous Monday, to m+13, the Sunday after next. That is 21 days, so
// the cache covers the neighbouring weeks too.
CachedWeeks WeeksAround(const CDate& monday) { return {monday.MinusDays(7), monday.PlusDays(13)}; }

}  // namespace

CWocheDlg::CWocheDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

void CWocheDlg::OnInitDialog() {
    view_ = new CWocheCtrl(this);
    ReplaceControl(kViewId, view_);
    view_->SetContextMenuId(kContextMenuId);
    // The view takes the keys whenever the page has the focus.
    setFocusProxy(view_);
    // A double click in the view picks a command; see OnDoubleClick.
    connect(view_, &CScrollCtrl::doubleClicked, this, [this] { OnDoubleClick(); });
    ConnectView(view_);
    CMainChildDlg::OnInitDialog();
}

// Each time the page is shown again, the keys go back to the view.
void CWocheDlg::OnActivatePage() { view_->setFocus(); }

void CWocheDlg::RefreshData() {
    // Changed outside the page: the cache no longer matches the file.
    CTerminCache::Get().Clear();
    view_->RefreshData();
}

void CWocheDlg::ShowWeekOf(const CDate& day) {
    // An empty date leaves the week unchanged.
    if (day.IsEmpty()) return;
    // The cache is cleared before moving, so the new week is read from the file.
    CTerminCache::Get().Clear();
    view_->SetDate(day);
    view_->RefreshData();
}

bool CWocheDlg::OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) {
    // view_ is null until OnInitDialog has run; the event then counts as unhandled.
    if (view_ == nullptr) return false;
    switch (event) {
        case MiniCalendarEvent::PageStart:
            calendar.SetDrillDown(true);
            // Starts at the week page's remembered date, or today when none is stored.
            calendar.SetDate(GetPageState().weekPageDate.IsEmpty() ? CDate::Today() : GetPageState().weekPageDate);
            return true;
        case MiniCalendarEvent::DoubleClicked:
            // Nothing happens while no day is picked.
            ShowWeekOf(calendar.PickedDay());
            return true;
        // Returned as unhandled; this page does not react to a single pick.
        case MiniCalendarEvent::Picked: return false;
    }
    return false;
}

std::optional<bool> CWocheDlg::IsCommandEnabled(int command) const {
    // Checks view_ for null, as this may be asked before OnInitDialog.
    const bool entrySelected = view_ != nullptr && view_->SelectedEntry() >= 0;
    switch (command) {
        case kCmdNewTermin:
        case kCmdNewBirthday:
        case kCmdPrint:
        case kCmdShowDay: return true;
        case kCmdDetails:
        case kCmdEdit:
        case kCmdDelete:
        case kCmdCopy: return entrySelected;
        case kCmdPaste:
            // Paste needs a copied record id and a selected weekday cell.
            return GetPageState().copiedTerminId != 0 && view_ != nullptr && view_->SelectedWeekday() >= 0;
        // A command of the month page that this page has no use for.
        case kCmdCancelOccurrence: return false;
        // Other commands get no answer here.
        default: return std::nullopt;
    }
}

bool CWocheDlg::OnPageCommand(int command) {
    // Without a view no command is handled.
    if (view_ == nullptr) return false;
    switch (command) {
        case kCmdNewTermin: OnNewTermin(); return true;
        case kCmdNewBirthday: OnNewBirthday(); return true;
        case kCmdDetails: OnDetails(); return true;
        case kCmdEdit: OnEdit(); return true;
        case kCmdDelete: OnDelete(); return true;
        case kCmdCopy: OnCopy(); return true;
        case kCmdPaste: OnPaste(); return true;
        case kCmdShowDay: OnShowDay(); return true;
        case kCmdPrint: OnPrint(); return true;
        default: return false;
    }
}

bool CWocheDlg::LoadSelected(CTermin& record) const {
    const std::uint32_t id = view_->GetSelectedTerminId();
    // Id 0 means no entry is selected, and no load is tried.
    return id != 0 && record.Load(id);
}

void CWocheDlg::ShowInserted(const CTermin& record) {
    const CachedWeeks weeks = WeeksAround(view_->Monday());
    // Adds just this record's occurrences inside the cached window instead of clearing the whole
    // cache.
    CTerminCache::Get().AddOccurrences(record, weeks.from, weeks.to);
    view_->RefreshData();
}

void CWocheDlg::ShowChanged(const CTermin& record) {
    const CachedWeeks weeks = WeeksAround(view_->Monday());
    CTerminCache::Get().Update(record, weeks.from, weeks.to);
    view_->RefreshData();
}

void CWocheDlg::InsertAfterEditor(CTermin& record) {
    // If the editor is cancelled or the insert fails, the view stays as it was.
    if (!EditTermin(record, this) || !record.Insert()) return;
    ShowInserted(record);
}

void CWocheDlg::OnNewTermin() {
    CTermin record = NewWeekTermin(view_->SelectedDate());
    InsertAfterEditor(record);
}

void CWocheDlg::OnNewBirthday() {
    CTermin record = NewBirthday(view_->SelectedDate());
    InsertAfterEditor(record);
}

void CWocheDlg::OnEdit() {
    CTermin record;
    if (!LoadSelected(record) || !EditTermin(record, this)) return;
    // Saved only after the editor returned true.
    record.Save();
    ShowChanged(record);
}

void CWocheDlg::OnDetails() {
    CTermin record;
    // The details dialog returning true counts as a change, which is then saved.
    if (!LoadSelected(record) || !ShowTerminDetails(record, this, view_->SelectedDate(), false)) return;
    record.Save();
    ShowChanged(record);
}

void CWocheDlg::OnDelete() {
    const std::uint32_t id = view_->GetSelectedTerminId();
    if (id == 0) return;
    MessageBoxQuestions questions(this);
    // DeleteOrCancel can remove the whole record or change it, for instance by cancelling the
    // selected day's occurrence; the result tells which.
    const DeleteOrCancelResult result = DeleteOrCancel(id, view_->SelectedDate(), questions);
    if (!result.changed) return;
    if (result.deleted) {
        // The selection is cleared before the record leaves the cache, so no cell still points at
        // it.
        view_->SelectCell(-1, -1);
        CTerminCache::Get().RemoveRecord(id);
        view_->RefreshData();
        return;
    }
    CTermin record;
    // After a change the record is reloaded; if that fails, RefreshData clears the whole cache.
    if (record.Load(id)) ShowChanged(record);
    else RefreshData();
}

void CWocheDlg::OnCopy() {
    CTermin record;
    // Only the id is kept; paste reloads the record, so later edits to it carry over.
    if (LoadSelected(record)) GetPageState().copiedTerminId = record.GetRecordId();
}

void CWocheDlg::OnPaste() {
    const std::uint32_t copied = GetPageState().copiedTerminId;
    CTermin source;
    // Nothing happens when the copied record can no longer be loaded.
    if (copied == 0 || view_->SelectedWeekday() < 0 || !source.Load(copied)) return;
    // The copy is placed on the selected day of this week.
    CTermin copy = PasteOntoDay(source, view_->SelectedDate());
    if (copy.Insert()) ShowInserted(copy);
}

void CWocheDlg::OnShowDay() {
    // The date is stored before the command is posted, so the day page opens on it.
    GetPageState().dayPageDate = view_->SelectedDate();
    if (CMainFrame* frame = FrameOf(this)) frame->PostCommand(kCmdDayPage);
}

void CWocheDlg::OnPrint() {
    CPrintDoc& document = GetPrintDoc();
    // Cleared first so that no earlier printout remains in the document.
    document.ClearPrintDoc();
    view_->PrintWeek(document, kWeekPrintMargins);
    ShowPrintout(this);
}

void CWocheDlg::OnDoubleClick() {
    // A selected entry opens its details; an empty cell starts a new appointment.
    const int command = view_->SelectedEntry() >= 0 ? kCmdDetails : kCmdNewTermin;
    // Queued, so the command runs after the click's own handling has returned.
    QMetaObject::invokeMethod(this, [this, command] { RunCommand(command); }, Qt::QueuedConnection);
}

}  // namespace orvalo
