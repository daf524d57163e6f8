/*
 * Runs the birthdays page, where a CJahrCtrl month view fills the page and new, edit, delete and
 * print act on the view's selection. Every change goes first to the record file (Insert, Save,
 * Delete), then to the shared birthday cache, then to the view through RefreshData. The shown
 * month is kept in the page state: it is read in OnInitDialog and written back on destruction, so
 * the page reopens on the same month. The command handlers use view_ unchecked, so OnPageCommand
 * refuses every command until OnInitDialog has created the view.
 */
#include "gui/app/gebdat_dlg.h"

#include "core/calendar/page_commands.h"
#include "core/calendar/page_state.h"
#include "core/calendar/birthday_cache.h"
#include "core/output/birthday_month_print.h"
#include "core/output/print_doc.h"
#include "gui/app/app_hooks.h"
#include "gui/app/main_frame.h"
#include "gui/app/page_command_ids.h"
#include "gui/app/page_printout.h"
#include "gui/dialogs/termin_dialogs.h"
#include "gui/toolkit/message_box.h"
#include "gui/views/jahr_ctrl.h"
#include "gui/views/mini_calendar_ctrl.h"

namespace orvalo {

namespace {

constexpr int kAskDeleteBirthday = 1038;

}  // namespace

CGebdatDlg::CGebdatDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

CGebdatDlg::~CGebdatDlg() {
    // Only when OnInitDialog created the view; a page destroyed before that leaves the remembered
    // month as it was.
    if (view_ != nullptr) GetPageState().birthdayPageDate = view_->ShownMonth();
}

void CGebdatDlg::OnInitDialog() {
    // The cache is filled before the view exists, in the same order RefreshData keeps: cache
    // first, then view.
    FillBirthdayCache();
    view_ = new CJahrCtrl(this);
    ReplaceControl(kViewId, view_);
    view_->SetContextMenuId(kContextMenuId);
    // The view takes the keys whenever the page has the focus.
    setFocusProxy(view_);
    CDate& remembered = GetPageState().birthdayPageDate;
    // On the first visit of the run the remembered date is empty; today is written into the page
    // state through the reference.
    if (remembered.IsEmpty()) remembered = CDate::Today();
    view_->SetDate(remembered);
    connect(view_, &CScrollCtrl::doubleClicked, this, [this] { OnDoubleClick(); });
    ConnectView(view_);
    // Called last, so the base records the layout with the view already in the place of control
    // kViewId.
    CMainChildDlg::OnInitDialog();
}

void CGebdatDlg::OnActivatePage() { view_->setFocus(); }

void CGebdatDlg::RefreshData() {
    FillBirthdayCache();
    // The view is redrawn only after the cache has been refilled.
    view_->RefreshData();
}

bool CGebdatDlg::OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) {
    if (view_ == nullptr) return false;
    switch (event) {
        case MiniCalendarEvent::PageStart:
            calendar.SetDrillDown(false);
            // The mini calendar shows the year of the shown month as months, without drilling down
            // to days.
            calendar.SetYearMode(view_->ShownMonth().GetYear());
            return true;
        case MiniCalendarEvent::Picked:
        case MiniCalendarEvent::DoubleClicked:
            // The view stays as it is when the pick is empty or shown already.
            if (!calendar.PickedMonth().IsEmpty()) view_->SetDate(calendar.PickedMonth());
            return true;
    }
    return false;
}

// nullopt leaves the state to the caller; RunCommand without a frame counts it as enabled. Edit
// and delete need a selected item (index 0 or more).
std::optional<bool> CGebdatDlg::IsCommandEnabled(int command) const {
    switch (command) {
        case kCmdNewTermin:
        case kCmdPrint: return true;
        case kCmdEdit:
        case kCmdDelete: return view_ != nullptr && view_->SelectedItem() >= 0;
        default: return std::nullopt;
    }
}

bool CGebdatDlg::OnPageCommand(int command) {
    // Before OnInitDialog no command is handled.
    if (view_ == nullptr) return false;
    switch (command) {
        case kCmdNewTermin: OnNew(); return true;
        case kCmdEdit: OnEdit(); return true;
        case kCmdDelete: OnDelete(); return true;
        case kCmdPrint: OnPrint(); return true;
        default: return false;
    }
}

bool CGebdatDlg::SelectedCopy(CTermin& entry) const {
    const BirthdayMonthItem* selected = view_->SelectedEntry();
    // The copy comes from the cache, not the file; false when nothing is selected or the cached
    // copy fails.
    return selected != nullptr && CachedBirthdayCopy(selected->entry, entry);
}

// ---- commands

void CGebdatDlg::OnNew() {
    // The new birthday starts on the view's selected date.
    CTermin record = NewBirthday(view_->SelectedDate());
    // A cancelled editor or a failed insert changes nothing, neither cache nor view.
    if (!EditTermin(record, this) || !record.Insert()) return;
    AddToBirthdayCache(record);
    view_->SetDate(record.startDate);
    // Day and month come from the start date and the year from the month SetDate left shown, so
    // the selection lands in the shown year whatever year the birthday began.
    view_->Select(record.GetRecordId(), CDate(record.startDate.GetDay(), record.startDate.GetMonth(),
                                              view_->ShownMonth().GetYear()));
    view_->RefreshData();
}

void CGebdatDlg::OnEdit() {
    CTermin record;
    if (!SelectedCopy(record)) return;
    // An external birthday is refused by the editor with its own message.
    if (!record.IsExternal() && !record.Load(record.GetRecordId())) return;
    // A failed save leaves the cache and the view untouched.
    if (!EditTermin(record, this) || !record.Save()) return;
    ReplaceInBirthdayCache(record);
    view_->RefreshData();
}

void CGebdatDlg::OnDelete() {
    CTermin record;
    if (!SelectedCopy(record)) return;
    // Cancel is the default button (kMbDefButton2); any answer but OK stops here.
    if (ShowMessageId(kAskDeleteBirthday, kMbOkCancel | kMbIconQuestion | kMbDefButton2, this) != kIdOk) return;
    // The id is read before Load and also serves to take an external entry out of the cache.
    const std::uint32_t id = record.GetRecordId();
    // An external birthday is not ours to delete: it leaves the page until the next fill.
    if (!record.IsExternal() && (!record.Load(id) || !record.Delete())) return;
    RemoveFromBirthdayCache(id);
    // Selecting id 0 on the same date moves the selection off the removed entry while keeping its
    // day.
    view_->Select(0, view_->SelectedDate());
    view_->RefreshData();
}

void CGebdatDlg::OnPrint() {
    CPrintDoc& document = GetPrintDoc();
    // Cleared first so the printout holds this month only.
    document.ClearPrintDoc();
    view_->PrintBirthdayMonth(document, kBirthdayPrintMargins);
    ShowPrintout(this);
}

void CGebdatDlg::OnDoubleClick() {
    const int command = view_->SelectedItem() >= 0 ? kCmdEdit : kCmdNewTermin;
    // Queued, so the command runs after the view has left its double-click handler; a command may
    // replace this page.
    QMetaObject::invokeMethod(this, [this, command] { RunCommand(command); }, Qt::QueuedConnection);
}

}  // namespace orvalo
