#include "gui/app/year_dlg.h"

#include "core/calendar/page_commands.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "core/output/year_print.h"
#include "gui/app/main_frame.h"
#include "gui/app/page_command_ids.h"
#include "gui/app/page_printout.h"
#include "gui/dialogs/termin_dialogs.h"
#include "gui/views/year_calendar_ctrl.h"

namespace orvalo {

CYearDlg::CYearDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

CYearDlg::~CYearDlg() {
    if (view_ != nullptr) GetPageState().yearPageYear = view_->ShownYear();
}

void CYearDlg::OnInitDialog() {
    view_ = new CJahrKalCtrl(this);
    ReplaceControl(kViewId, view_);
    view_->SetContextMenuId(kContextMenuId);
    // The view takes the keys whenever the page has the focus.
    setFocusProxy(view_);
    int& remembered = GetPageState().yearPageYear;
    if (remembered < YearLayout::kFirstYear) remembered = CDate::Today().GetYear();
    view_->SetYear(remembered);
    connect(view_, &CScrollCtrl::doubleClicked, this, [this] { OnDoubleClick(); });
    ConnectView(view_);
    CMainChildDlg::OnInitDialog();
}

void CYearDlg::OnActivatePage() { view_->setFocus(); }

void CYearDlg::RefreshData() {
    // Changed outside the page: the cache no longer matches the file.
    CTerminCache::Get().Clear();
    view_->RefreshData();
}

std::optional<bool> CYearDlg::IsCommandEnabled(int command) const {
    switch (command) {
        case kCmdNewTermin:
        case kCmdNewBirthday:
        case kCmdPrint: return true;
        case kCmdShowDay: return view_ != nullptr && !view_->SelectedDate().IsEmpty();
        // The year shows days, not entries: the commands on a selected entry have nothing to work on.
        case kCmdDetails:
        case kCmdEdit:
        case kCmdDelete:
        case kCmdCopy:
        case kCmdPaste:
        case kCmdCancelOccurrence: return false;
        default: return std::nullopt;
    }
}

bool CYearDlg::OnPageCommand(int command) {
    if (view_ == nullptr) return false;
    switch (command) {
        case kCmdNewTermin: OnNewTermin(); return true;
        case kCmdNewBirthday: OnNewBirthday(); return true;
        case kCmdShowDay: OnShowDay(); return true;
        case kCmdPrint: OnPrint(); return true;
        default: return false;
    }
}

void CYearDlg::InsertAfterEditor(CTermin& record) {
    if (!EditTermin(record, this) || !record.Insert()) return;
    // The new record joins the cache over the range it holds (at least the
    // three years the view laid out); an empty cache is read again anyway.
    CTerminCache& cache = CTerminCache::Get();
    if (!cache.GetFrom().IsEmpty()) cache.AddOccurrences(record, cache.GetFrom(), cache.GetTo());
    view_->RefreshData();
}

void CYearDlg::OnNewTermin() {
    CTermin record = NewYearTermin(view_->SelectedDate(), view_->SelectedMonth(), view_->ShownYear());
    InsertAfterEditor(record);
}

void CYearDlg::OnNewBirthday() {
    CTermin record = NewBirthday(view_->SelectedDate());
    InsertAfterEditor(record);
}

void CYearDlg::PostToFrame(int command) {
    if (CMainFrame* frame = FrameOf(this)) frame->PostCommand(command);
}

void CYearDlg::OnShowDay() {
    const CDate date = view_->SelectedDate();
    if (date.IsEmpty()) return;
    GetPageState().dayPageDate = date;
    PostToFrame(kCmdDayPage);
}

void CYearDlg::OnPrint() {
    CPrintDoc& document = GetPrintDoc();
    document.ClearPrintDoc();
    view_->PrintYear(document, kYearPrintMargins);
    ShowPrintout(this);
}

void CYearDlg::OnDoubleClick() {
    const int month = view_->SelectedMonth();
    if (month != CJahrKalCtrl::kNoMonth) {
        GetPageState().monthPageDate = CDate(1, month, view_->ShownYear());
        PostToFrame(kCmdMonthPage);
    } else {
        OnShowDay();
    }
}

}  // namespace orvalo
