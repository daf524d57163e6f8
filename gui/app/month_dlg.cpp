/*
 * Runs the month page of the main window, with a month view whose selection drives the appointment
 * commands. Records are loaded, edited and written through the record's own Load, Insert and Save,
 * then pushed into the shared appointment cache that other pages also read, and the view is
 * refreshed. The page shares the remembered month, the day-page date and the copied record id with
 * other pages through the page state. OnInitDialog must run before any command, since it creates
 * the view the handlers use.
 */
#include "gui/app/month_dlg.h"

#include "core/app/global_daten.h"
#include "core/calendar/month_layout.h"
#include "core/calendar/page_commands.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "core/calendar/termin_commands.h"
#include "core/output/month_print.h"
#include "gui/app/main_frame.h"
#include "gui/app/page_command_ids.h"
#include "gui/app/page_printout.h"
#include "gui/dialogs/termin_dialogs.h"
#include "gui/toolkit/message_box.h"
#include "gui/views/mini_calendar_ctrl.h"
#include "gui/views/month_ctrl.h"

namespace orvalo {

CTextDlg::CTextDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

CTextDlg::~CTextDlg() {
    // The guard covers a page destroyed before OnInitDialog created the view.
    if (view_ != nullptr) GetPageState().monthPageDate = view_->ShownMonth();
}

void CTextDlg::OnInitDialog() {
    view_ = new CMonthCtrl(this);
    ReplaceControl(kViewId, view_);
    view_->SetContextMenuId(kContextMenuId);
    // The view takes the keys whenever the page has the focus.
    setFocusProxy(view_);
    CDate& remembered = GetPageState().monthPageDate;
    // On the first visit nothing is remembered yet, so the page opens on today's month and keeps
    // that as the remembered date.
    if (remembered.IsEmpty()) remembered = CDate::Today();
    view_->SetDate(remembered);
    connect(view_, &CScrollCtrl::doubleClicked, this, [this] { OnDoubleClick(); });
    ConnectView(view_);
    CMainFrame* frame = FrameOf(this);
    // Without a frame the offer is still marked as made, but nothing is posted. With a frame it
    // runs only when the frame writes settings.
    if (frame == nullptr || frame->WritesSettings()) MarkAutoImportOffered(frame);
    CMainChildDlg::OnInitDialog();
}

void CTextDlg::MarkAutoImportOffered(CMainFrame* frame) {
    // The import of the previous generation's data is offered once per
    // installation, on the first visit of this page; the main window asks
    // only when that generation's folder is found.
    CGlobalDaten settings;
    // Any value other than 0 means the offer was already made. The flag is set before the command
    // is posted, so a second page visit never posts it again.
    if (settings.GetAutoUebernahme() != 0) return;
    settings.SetAutoUebernahme(1);
    if (frame != nullptr) frame->PostCommand(kCmdOfferImport);
}

void CTextDlg::OnActivatePage() { view_->setFocus(); }

bool CTextDlg::OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) {
    if (view_ == nullptr) return false;
    switch (event) {
        case MiniCalendarEvent::PageStart:
            calendar.SetDrillDown(false);
            // The year shown is read from the view, so it follows whatever month the view last
            // showed.
            calendar.SetYearMode(view_->ShownMonth().GetYear());
            return true;
        case MiniCalendarEvent::DoubleClicked:
            // The view stays as it is when the pick is empty or shown already.
            if (!calendar.PickedMonth().IsEmpty()) view_->SetDate(calendar.PickedMonth());
            return true;
        // Returning false leaves a single pick unhandled; only a double click moves the view.
        case MiniCalendarEvent::Picked: return false;
    }
    return false;
}

std::optional<bool> CTextDlg::IsCommandEnabled(int command) const {
    // SelectedItem below 0 means no entry is selected, so the entry commands stay disabled until
    // one is chosen.
    const bool itemSelected = view_ != nullptr && view_->SelectedItem() >= 0;
    switch (command) {
        case kCmdNewTermin:
        case kCmdNewBirthday:
        case kCmdPrint:
        case kCmdPaste:  // the handler checks
        case kCmdCancelOccurrence: return true;
        case kCmdDetails:
        case kCmdEdit:
        case kCmdDelete:
        case kCmdCopy: return itemSelected;
        case kCmdShowDay: return view_ != nullptr && !view_->SelectedDate().IsEmpty();
        // No answer for commands the page does not own.
        default: return std::nullopt;
    }
}

bool CTextDlg::OnPageCommand(int command) {
    // Commands that arrive before the view exists are reported as not handled.
    if (view_ == nullptr) return false;
    switch (command) {
        case kCmdNewTermin: OnNewTermin(); return true;
        case kCmdNewBirthday: OnNewBirthday(); return true;
        case kCmdDetails: OnDetails(); return true;
        case kCmdEdit: OnEdit(); return true;
        case kCmdDelete: OnDelete(); return true;
        case kCmdCancelOccurrence: OnCancelOccurrence(); return true;
        case kCmdCopy: OnCopy(); return true;
        case kCmdPaste: OnPaste(); return true;
        case kCmdShowDay: OnShowDay(); return true;
        case kCmdPrint: OnPrint(); return true;
        default: return false;
    }
}

// ---- refresh through the shared cache

// A record added or changed is written into the cache over the whole range
// the cache holds (at least the view's three months, which its last layout
// filled), so that every page reading the cache sees it. An empty cache is
// read again by the next layout anyway.
void CTextDlg::RefreshAdded(const CTermin& record) {
    CTerminCache& cache = CTerminCache::Get();
    // An empty start date means the cache holds no range yet.
    if (!cache.GetFrom().IsEmpty()) {
        cache.AddOccurrences(record, cache.GetFrom(), cache.GetTo());
        // The added occurrences are appended, so the cache is sorted again before any page reads
        // it.
        cache.Sort();
    }
    view_->RefreshData();
}

void CTextDlg::RefreshChanged(const CTermin& record) {
    CTerminCache& cache = CTerminCache::Get();
    if (!cache.GetFrom().IsEmpty()) cache.Update(record, cache.GetFrom(), cache.GetTo());
    view_->RefreshData();
}

void CTextDlg::RefreshAll() {
    // RefreshAll fills the cache again over the months around the shown one instead of patching
    // it. Delete uses it because it only removes records, which the add and update paths do not
    // do.
    const MonthRange range = MonthsAround(view_->ShownMonth());
    CTerminCache::Get().Fill(range.from, range.to, true);
    view_->RefreshData();
}

void CTextDlg::RefreshData() { RefreshAll(); }

// ---- commands

bool CTextDlg::LoadSelected(CTermin& record) const {
    const std::int64_t id = view_->GetSelectedTerminId();
    // The id is checked for a negative value before the cast, so -1 (no selection) never turns
    // into a large unsigned id.
    return id >= 0 && record.Load(static_cast<std::uint32_t>(id));
}

void CTextDlg::InsertAfterEditor(CTermin& record) {
    // Nothing is inserted when the editor is cancelled, and the cache is not touched when the
    // insert fails.
    if (!EditTermin(record, this) || !record.Insert()) return;
    RefreshAdded(record);
}

void CTextDlg::OnNewTermin() {
    CTermin record = NewMonthTermin(view_->SelectedDate());
    InsertAfterEditor(record);
}

void CTextDlg::OnNewBirthday() {
    CTermin record = NewBirthday(view_->SelectedDate());
    InsertAfterEditor(record);
}

void CTextDlg::OnEdit() {
    CTermin record;
    if (!LoadSelected(record) || !EditTermin(record, this)) return;
    record.Save();
    RefreshChanged(record);
}

void CTextDlg::OnDetails() {
    CTermin record;
    // The details dialog returns true only for a change, so a merely viewed record is not saved
    // again.
    if (!LoadSelected(record) || !ShowTerminDetails(record, this, view_->SelectedDate(), false)) return;
    record.Save();
    RefreshChanged(record);
}

void CTextDlg::OnDelete() {
    const std::int64_t id = view_->GetSelectedTerminId();
    if (id < 0) return;
    MessageBoxQuestions questions(this);
    if (!DeleteOrCancel(static_cast<std::uint32_t>(id), view_->SelectedDate(), questions).changed) return;
    // The selection is cleared but the day is kept, since the deleted entry's index no longer
    // points at anything.
    view_->Select(CMonthCtrl::kNoSelection, view_->SelectedDate());
    RefreshAll();
}

void CTextDlg::OnCancelOccurrence() {
    CTermin record;
    const CDate date = view_->SelectedDate();
    // Only a recurring record with a selected day can lose a single occurrence; the others return
    // without a change.
    if (date.IsEmpty() || !LoadSelected(record) || !record.IsRecurring()) return;
    if (!record.CancelOccurrence(date) || !record.Save()) return;
    RefreshChanged(record);
}

void CTextDlg::OnCopy() {
    CTermin record;
    // Only the record id is kept, so a paste later loads the record as it is stored at that time.
    if (LoadSelected(record)) GetPageState().copiedTerminId = record.GetRecordId();
}

void CTextDlg::OnPaste() {
    const std::uint32_t copied = GetPageState().copiedTerminId;
    CTermin source;
    // An id of 0 means nothing was copied. A record deleted since the copy fails to load, and
    // nothing is pasted.
    if (copied == 0 || !source.Load(copied)) return;
    CTermin copy;
    if (!PasteOntoDate(source, view_->SelectedDate(), copy) || !copy.Insert()) return;
    RefreshAdded(copy);
}

void CTextDlg::OnShowDay() {
    const CDate date = view_->SelectedDate();
    if (date.IsEmpty()) return;
    GetPageState().dayPageDate = date;
    // The date goes into the page state first, so the day page finds it when the posted command
    // switches pages.
    if (CMainFrame* frame = FrameOf(this)) frame->PostCommand(kCmdDayPage);
}

void CTextDlg::OnPrint() {
    CPrintDoc& document = GetPrintDoc();
    // The print document is shared, so earlier content is cleared before the month is drawn into
    // it.
    document.ClearPrintDoc();
    view_->PrintMonth(document, kMonthPrintMargins);
    ShowPrintout(this);
}

void CTextDlg::OnDoubleClick() {
    const int command = view_->SelectedItem() >= 0 ? kCmdDetails : kCmdNewTermin;
    // The queued call runs the command after the view's double-click signal has returned, not
    // while the view is still handling the click.
    QMetaObject::invokeMethod(this, [this, command] { RunCommand(command); }, Qt::QueuedConnection);
}

}  // namespace orvalo
