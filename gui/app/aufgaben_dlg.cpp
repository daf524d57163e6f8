/*
 * Runs the tasks page. The list control it builds is filled from the task rows read for today, and
 * each row carries its task's record id as row data. Commands from the menu, toolbar or the list's
 * signals all reach OnPageCommand, which hands each to one handler. The handler loads or changes
 * the record, then rewrites, adds or removes just the affected row, or refills the whole list.
 * After a change the page emits commandStatesChanged, so the frame asks IsCommandEnabled and
 * IsCommandChecked again; both depend on the selection.
 */
#include "gui/app/aufgaben_dlg.h"

#include <QEvent>

#include "core/output/task_print.h"
#include "core/util/language_table.h"
#include "core/util/list_order.h"
#include "gui/app/app_hooks.h"
#include "gui/app/main_frame.h"
#include "gui/app/page_printout.h"
#include "gui/dialogs/aufgabe_edit_dlg.h"
#include "gui/toolkit/big_list_ctrl.h"
#include "gui/toolkit/message_box.h"

namespace orvalo {
namespace {

enum TaskCommand : int {
    kCmdNewTask = 32836,
    kCmdEditTask = 32838,
    kCmdDeleteTasks = 32837,
    kCmdTaskDone = 32842,
    kCmdDeleteDoneTasks = 32840,
    kCmdPrint = 32823,
};

constexpr int kDeleteQuestion = 1051;
constexpr int kDeleteDoneQuestion = 1053;
constexpr int kFirstColumnTitle = 2112;  // "Starten", "Aufgabe", "Erledigen bis"
constexpr int kQuestionFlags = kMbOkCancel | kMbIconQuestion | kMbDefButton2;

}  // namespace

CAufgabenDlg::CAufgabenDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {}

int CAufgabenDlg::HeaderBitmapOf(int language) {
    switch (language) {
        case 1: return 205;  // Dutch
        case 2: return 206;  // English
        case 3: return 213;  // French
        case 4: return 217;  // Spanish
        default: return 177;  // German and Italian
    }
}

void CAufgabenDlg::OnInitDialog() {
    // The list is created with the page as its parent and takes the place of control kListId; the
    // command entry points test list_ for nullptr because it exists only from here on.
    list_ = new CBigListCtrl(this);
    ReplaceControl(kListId, list_);
    SetHeaderBitmap(HeaderBitmapOf(GetCurrentLanguage()));
    SetUpList();
    // The filter on the viewport lets eventFilter refit the columns each time the list area is
    // resized.
    list_->viewport()->installEventFilter(this);
    // The list takes the keys whenever the page has the focus.
    setFocusProxy(list_);
    // A new selection changes which commands are enabled and whether "done" is checked, so the
    // frame is asked to re-query them.
    connect(list_, &CNewListCtrl2::rowSelectionChanged, this, &CMainChildDlg::commandStatesChanged);
    // Posted, as messages would be: a command may open a dialog, and the list
    // that asked must not be in the middle of its event handler then.
    connect(list_, &CNewListCtrl2::rowOpened, this, [this] { RunCommand(kCmdEditTask); }, Qt::QueuedConnection);
    connect(list_, &CNewListCtrl2::deleteRequested, this, [this] { RunCommand(kCmdDeleteTasks); },
            Qt::QueuedConnection);
    connect(list_, &CNewListCtrl2::commandChosen, this, [this](int command) { RunCommand(command); },
            Qt::QueuedConnection);
    connect(
        list_, &CNewListCtrl2::contextMenuRequested, this,
        [this](int menuId, QPoint at) {
            if (CMainFrame* frame = FrameOf(this)) frame->ShowContextMenu(menuId, at);
        },
        Qt::QueuedConnection);
    Fill();
    CMainChildDlg::OnInitDialog();
}

void CAufgabenDlg::SetUpList() {
    list_->SetColumnCount(kTaskColumnCount);
    list_->SetColumnTitles(kFirstColumnTitle);
    list_->SetColumnType(kTaskColumnStart, kSortDate);
    list_->SetColumnType(kTaskColumnText, kSortText);
    list_->SetColumnType(kTaskColumnDue, kSortDate);
    list_->SetRowHeight(kRowHeight);
    list_->SetRowIcons(kStateImages);
    list_->SetContextMenu(kContextMenuId);
    list_->SetPrepareMenu(true);
}

void CAufgabenDlg::OnActivatePage() { list_->setFocus(); }

bool CAufgabenDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the viewport refit the columns; every event still goes on to the base
    // filter.
    if (list_ != nullptr && watched == list_->viewport() && event->type() == QEvent::Resize) list_->FitColumns();
    return CMainChildDlg::eventFilter(watched, event);
}

// The rows come in the order of their start dates, so the list needs no sorting.
void CAufgabenDlg::Fill() {
    list_->DeleteAllRows();
    // Every row is built against today's date, the same date OnNew, OnEdit and OnToggleDone pass
    // to BuildTaskRow, so a refill and a single-row update give the same cells.
    for (const TaskRow& row : ReadTaskRows(CDate::Today())) AddRow(row);
    list_->AutoSizeColumns(kTaskColumnText);
    // The old rows, and with them the selection, are gone, so the command states are re-evaluated.
    emit commandStatesChanged();
}

int CAufgabenDlg::AddRow(const TaskRow& row) {
    // InsertRow takes only the start cell and picture; WriteRow then sets every cell and the
    // record id, and also serves to refresh an existing row in place.
    const int position = list_->InsertRow(row.cells[kTaskColumnStart], row.image);
    WriteRow(position, row);
    return position;
}

void CAufgabenDlg::WriteRow(int position, const TaskRow& row) {
    list_->SetCellTextImage(position, kTaskColumnStart, row.cells[kTaskColumnStart], row.image);
    list_->SetCellText(position, kTaskColumnText, row.cells[kTaskColumnText]);
    list_->SetCellText(position, kTaskColumnDue, row.cells[kTaskColumnDue]);
    list_->SetRowData(position, row.recordId);
}

std::uint32_t CAufgabenDlg::FirstSelectedId() const {
    const std::vector<int> selected = list_->SelectedRows();
    // Row data holds the record id, so 0 stands for no selection; only the first selected row
    // counts.
    return selected.empty() ? 0 : list_->RowData(selected.front());
}

std::vector<TaskRow> CAufgabenDlg::ShownRows() const {
    std::vector<TaskRow> rows;
    // Rows are rebuilt from the cell texts in the list's current order, so the printout follows
    // what is on screen; only record id and cells are filled in.
    for (int r = 0; r < list_->RowCount(); ++r) {
        TaskRow row;
        row.recordId = list_->RowData(r);
        for (int c = 0; c < kTaskColumnCount; ++c) row.cells[c] = list_->CellText(r, c);
        rows.push_back(row);
    }
    return rows;
}

std::optional<bool> CAufgabenDlg::IsCommandEnabled(int command) const {
    // New, delete-done and print need no selection; edit, delete and done need at least one
    // selected row; any other command gets nullopt and is left to the frame.
    const bool selected = list_ != nullptr && !list_->SelectedRows().empty();
    switch (command) {
        case kCmdNewTask:
        case kCmdDeleteDoneTasks:
        case kCmdPrint: return true;
        case kCmdEditTask:
        case kCmdDeleteTasks:
        case kCmdTaskDone: return selected;
        default: return std::nullopt;
    }
}

std::optional<bool> CAufgabenDlg::IsCommandChecked(int command) const {
    if (command != kCmdTaskDone) return std::nullopt;
    CAufgabe task;
    const std::uint32_t id = list_ != nullptr ? FirstSelectedId() : 0;
    // The done mark comes from the stored record, not the row; no selection or a failed load shows
    // it unchecked.
    return id != 0 && task.Load(id) && task.done;
}

bool CAufgabenDlg::OnPageCommand(int command) {
    if (list_ == nullptr) return false;
    switch (command) {
        case kCmdNewTask: OnNew(); return true;
        case kCmdEditTask: OnEdit(); return true;
        case kCmdDeleteTasks: OnDelete(); return true;
        case kCmdTaskDone: OnToggleDone(); return true;
        case kCmdDeleteDoneTasks: OnDeleteDone(); return true;
        case kCmdPrint: OnPrint(); return true;
        default: return false;
    }
}

void CAufgabenDlg::OnNew() {
    CAufgabe task;
    // Nothing is added when the editor is cancelled or the insert fails; otherwise the new row is
    // selected alone and scrolled into view.
    if (!EditAufgabe(task, this) || !task.Insert()) return;
    const int position = AddRow(BuildTaskRow(task, CDate::Today()));
    list_->SelectOnly(position);
    list_->EnsureVisible(position, true);
}

void CAufgabenDlg::OnEdit() {
    const std::uint32_t id = FirstSelectedId();
    CAufgabe task;
    // Stops at the first failure: no selection, record not loadable, editor cancelled or save
    // failed; the row is rewritten only if it is still in the list.
    if (id == 0 || !task.Load(id) || !EditAufgabe(task, this) || !task.Save()) return;
    if (const int position = list_->FindRow(id); position >= 0) WriteRow(position, BuildTaskRow(task, CDate::Today()));
    emit commandStatesChanged();
}

void CAufgabenDlg::OnDelete() {
    std::vector<std::uint32_t> ids;
    // Every selected id is collected before asking, and only the ids DeleteTasks hands back lose
    // their rows, so a task it did not delete stays shown.
    for (int row : list_->SelectedRows()) ids.push_back(list_->RowData(row));
    if (ids.empty() || ShowMessageId(kDeleteQuestion, kQuestionFlags, this) != kIdOk) return;
    for (std::uint32_t id : DeleteTasks(ids))
        if (const int position = list_->FindRow(id); position >= 0) list_->DeleteRow(position);
    emit commandStatesChanged();
}

void CAufgabenDlg::OnToggleDone() {
    CAufgabe task;
    const std::uint32_t id = FirstSelectedId();
    // ToggleTaskDone fills task with the stored result, and the row is rebuilt from that.
    if (id == 0 || !ToggleTaskDone(id, task)) return;
    if (const int position = list_->FindRow(id); position >= 0) WriteRow(position, BuildTaskRow(task, CDate::Today()));
    emit commandStatesChanged();
}

void CAufgabenDlg::OnDeleteDone() {
    if (ShowMessageId(kDeleteDoneQuestion, kQuestionFlags, this) != kIdOk) return;
    DeleteDoneTasks();
    // Done tasks can sit anywhere in the list, so the page is refilled instead of removing rows
    // one by one.
    Fill();
}

void CAufgabenDlg::OnPrint() {
    CPrintDoc& document = GetPrintDoc();
    // The shared print document is emptied, filled from the rows as shown, and then the print
    // preview page opens.
    document.ClearPrintDoc();
    PrintTaskRows(document, ShownRows());
    ShowPrintout(this);
}

}  // namespace orvalo
