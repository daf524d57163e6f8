/*
 * Runs the appointment list page, a sortable colour list filled by CollectListRows from the mode,
 * period, group and search text kept in the shared ListPageState. The tabs switch between list and
 * search mode, the group box narrows the list, the spin steps the period, and the heading link
 * opens the period chooser or the search prompt. Edits write to the record file first, then
 * rewrite or add a single row, and AfterChange empties the appointment cache that the calendar
 * pages read. rowDates_ maps each row's data number to its date for the date column's sorting and
 * is cleared together with the rows. RegisterListPageCommands lets the frame open the page in
 * either mode from any page.
 */
#include "gui/app/listen_dlg.h"


#include <algorithm>
#include <vector>

#include "core/app/page_navigation.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/list_page.h"
#include "core/calendar/page_commands.h"
#include "core/calendar/termin_cache.h"
#include "core/output/list_page_print.h"
#include "core/util/clock.h"
#include "core/util/language_table.h"
#include "core/util/list_order.h"
#include "core/util/markup_text.h"
#include "core/util/string_table.h"
#include "gui/app/app_hooks.h"
#include "gui/app/main_frame.h"
#include "gui/app/page_command_ids.h"
#include "gui/app/page_printout.h"
#include "gui/dialogs/color_box.h"
#include "gui/dialogs/suchen_dlg.h"
#include "gui/dialogs/termin_dialogs.h"
#include "gui/toolkit/color_list_ctrl.h"
#include "gui/toolkit/message_box.h"
#include "gui/toolkit/my_tab_ctrl.h"
#include "gui/toolkit/period_dialog.h"
#include "gui/toolkit/theme.h"
#include "gui/views/mini_calendar_ctrl.h"

namespace orvalo {

namespace {

constexpr int kColumnTitles = 2096;
constexpr int kListHeading = 1043;
constexpr int kSearchHeading = 1044;
constexpr int kDeleteSeriesQuestion = 1047;
constexpr int kDeleteQuestion = 1048;

// The header picture by interface language (German first).
constexpr int kHeaderBitmaps[] = {166, 211, 212, 216, 220};

Rgb GroupColour(int group) { return Rgb::FromColorRef(CGruppenListe::Get().GetColor(group)); }

// A negative group, stored when the group box has no selection, gives an empty name.
std::string GroupName(int group) { return group < 0 ? std::string() : CGruppenListe::Get().GetName(group); }

}  // namespace

CListenDlg::CListenDlg(QWidget* parent) : CMainChildDlg(kTemplateId, kMenuId, kToolbarId, parent) {
    const int language = GetCurrentLanguage();
    // A language outside 0..4 falls back to the first picture.
    SetHeaderBitmap(kHeaderBitmaps[language >= 0 && language < 5 ? language : 0]);
}

void CListenDlg::OnInitDialog() {
    list_ = new CColorListCtrl(this);
    ReplaceControl(kList, list_);
    list_->SetColumnCount(kListColumns);
    list_->SetColumnTitles(kColumnTitles);
    list_->SetColumnType(kColDate, kSortDate);
    list_->SetColumnType(kColEnd, kSortDate);
    list_->SetColumnType(kColTime, kSortTime);
    // The first column sorts by the dates the rows stand for: a birthday's
    // cell keeps one form whatever the date format, which the format could misread.
    list_->SetColumnComparison(kColDate, [this](std::uint32_t a, std::uint32_t b) {
        const CDate none;
        // Row data beyond rowDates_ counts as an undated row.
        const CDate& first = a < rowDates_.size() ? rowDates_[a] : none;
        const CDate& second = b < rowDates_.size() ? rowDates_[b] : none;
        // Undated rows sort before dated ones.
        if (first.IsEmpty() != second.IsEmpty()) return first.IsEmpty() ? -1 : 1;
        if (first < second) return -1;
        if (second < first) return 1;
        // Equal dates fall back to the rows' data numbers, so the order is total: rows 3 and 7 on
        // the same day always compare as 3 before 7.
        return a < b ? -1 : (a > b ? 1 : 0);
    });
    list_->SetContextMenu(kContextMenuId);
    list_->SetPrepareMenu(true);
    // A selection change makes the frame ask again for the command states, since edit, details and
    // delete need a selected row.
    connect(list_, &CNewListCtrl2::rowSelectionChanged, this, &CMainChildDlg::commandStatesChanged);
    // Posted, as messages would be: a command may replace this page while the list is in its event handler.
    connect(list_, &CNewListCtrl2::rowOpened, this, [this] { RunCommand(kCmdDetails); }, Qt::QueuedConnection);
    connect(list_, &CNewListCtrl2::deleteRequested, this, [this] { RunCommand(kCmdDelete); }, Qt::QueuedConnection);
    connect(
        list_, &CNewListCtrl2::contextMenuRequested, this,
        [this](int menuId, QPoint at) {
            // Shown through the frame; without a frame no menu appears.
            if (CMainFrame* frame = FrameOf(this)) frame->ShowContextMenu(menuId, at);
        },
        Qt::QueuedConnection);
    groupBox_ = new CColorBox(this);
    ReplaceControl(kGroupBox, groupBox_);
    // Filled before SetMode, which then shows or hides the box.
    FillGroupBox();
    setFocusProxy(list_);
    ListPageState& state = GetListPageState();
    EnsureListPeriod(state, CDate::Today());
    CMainChildDlg::OnInitDialog();
    // The base records the layout first; SetMode then hides or disables controls for the mode and
    // fills the table in the remembered mode.
    SetMode(state.mode);
}

void CListenDlg::OnActivatePage() { list_->setFocus(); }

void CListenDlg::FillGroupBox() {
    groupBox_->Fill(CGruppenListe::Get().ComboBoxItems(false, true));
    // A group not found in the box (FindItemData below 0) selects the first item.
    SetCurSel(kGroupBox, std::max(0, FindItemData(kGroupBox, GetListPageState().group)));
}

void CListenDlg::SetMode(int mode) {
    ListPageState& state = GetListPageState();
    if (mode == kSearchMode && state.search.empty()) {
        // A search without text asks for one. When that is cancelled, the page stays in list mode
        // only if it was there already; otherwise it goes on in search mode with the empty text.
        if (const auto search = AskSearchText(state.search, this)) state.search = *search;
        else if (state.mode == kListMode) mode = kListMode;
    }
    state.mode = mode;
    // The tab index equals the mode: 0 list, 1 search.
    if (auto* tabs = ControlAs<CMyTabCtrl>(kTabs)) tabs->SetCurSel(mode);
    // Group box and period arrows apply to list mode only.
    ShowControl(kGroupBox, mode == kListMode);
    EnableControl(kSpin, mode == kListMode);
    Refill();
    UpdateHeading();
}

void CListenDlg::ShowMonth(const CDate& day) {
    // An empty day, such as a mini calendar without a picked month, changes nothing.
    if (day.IsEmpty()) return;
    SetMonthPeriod(GetListPageState(), day);
    SetMode(kListMode);
}

bool CListenDlg::OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) {
    switch (event) {
        case MiniCalendarEvent::PageStart: {
            const CDate& from = GetListPageState().from;
            calendar.SetDrillDown(false);
            // With no period yet, the clock's current year is shown.
            calendar.SetYearMode(from.IsEmpty() ? GetClock().Now().year : from.GetYear());
            return true;
        }
        case MiniCalendarEvent::Picked:
            // Only a pick in month mode lists a month; any other pick is reported as not handled.
            if (calendar.GetMode() != CKalenderCtrl::kMonthMode) return false;
            ShowMonth(calendar.PickedMonth());
            return true;
        // Claimed only when a month is picked; the page takes no further step for the double
        // click.
        case MiniCalendarEvent::DoubleClicked: return !calendar.PickedMonth().IsEmpty();
    }
    return false;
}

std::string CListenDlg::HeadingText() const {
    const ListPageState& state = GetListPageState();
    // The period, the group's name and the search text are shown as typed.
    if (state.mode == kSearchMode) return FormatText(kSearchHeading, EscapeMarkup(state.search));
    return FormatText(kListHeading, EscapeMarkup(ListPeriodText(state.from, state.to)),
                      EscapeMarkup(GroupName(state.group)));
}

void CListenDlg::UpdateHeading() { SetText(kHeading, HeadingText()); }

void CListenDlg::Refill() {
    list_->DeleteAllRows();
    // Cleared with the rows; AddRow grows it again to cover each new row's data number.
    rowDates_.clear();
    for (const ListRow& row : CollectListRows(GetListPageState())) AddRow(row);
    list_->AutoSizeColumns(kColText);
    // The selection went with the rows, so the command states are asked again.
    emit commandStatesChanged();
}

int CListenDlg::AddRow(const ListRow& content) {
    const int row = list_->InsertColorRow(std::string(), GroupColour(content.group));
    // The row is inserted empty, then rowDates_ grows to reach its data slot: a row with data 12
    // makes a vector of 10 entries 13 long, the new slots holding empty dates.
    rowDates_.resize(std::max<std::size_t>(rowDates_.size(), list_->RowData(row) + 1));
    WriteRow(row, content);
    return row;
}

void CListenDlg::WriteRow(int row, const ListRow& content) {
    for (int column = 0; column < kListColumns; ++column)
        list_->SetCellText(row, column, EscapeMarkup(content.cells[static_cast<std::size_t>(column)]));
    list_->SetRowColour(row, GroupColour(content.group));
    // The record id behind the row, read back by LoadSelected and OnDelete, where 0 counts as no
    // record.
    list_->SetRowValue(row, content.recordId);
    // Shared by AddRow and the edits, so an edited date also changes the row's sort position.
    if (const std::uint32_t slot = list_->RowData(row); slot < rowDates_.size()) rowDates_[slot] = content.date;
}

void CListenDlg::OnCommand(int id) {
    // A click on the heading's link arrives as a command of the heading control.
    if (id == kHeading) OnHeadingLink();
}

void CListenDlg::OnNotify(int id, ControlEvent event) {
    ListPageState& state = GetListPageState();
    if (id == kTabs && event == ControlEvent::SelChange) {
        if (auto* tabs = ControlAs<CMyTabCtrl>(kTabs)) SetMode(tabs->GetCurSel());
    } else if (id == kGroupBox && event == ControlEvent::SelChange) {
        const int sel = GetCurSel(kGroupBox);
        // No selection stores -1.
        state.group = sel < 0 ? -1 : GetItemData(kGroupBox, sel);
        Refill();
        UpdateHeading();
    } else if (id == kSpin && (event == ControlEvent::StepBack || event == ControlEvent::StepForward)) {
        // StepBack passes 1 and StepForward -1; only a period that StepListPeriod reports as
        // changed is refilled, through SetMode.
        if (state.mode == kListMode && StepListPeriod(state, event == ControlEvent::StepBack ? 1 : -1))
            SetMode(kListMode);
    }
}

void CListenDlg::OnHeadingLink() {
    ListPageState& state = GetListPageState();
    if (state.mode == kSearchMode) {
        OnSearch();
        return;
    }
    DatePeriod period{state.from, state.to};
    // A cancelled chooser leaves the period and the table as they are.
    if (!ChoosePeriod(period, this)) return;
    state.from = period.from;
    state.to = period.to;
    Refill();
    UpdateHeading();
}

void CListenDlg::OnSearch() {
    ListPageState& state = GetListPageState();
    const auto search = AskSearchText(state.search, this);
    if (!search) return;
    state.search = *search;
    SetMode(kSearchMode);
}

std::optional<bool> CListenDlg::IsCommandEnabled(int command) const {
    // Worked out once for all the commands below.
    const bool selected = list_ != nullptr && list_->GetNextSelected(nullptr) >= 0;
    switch (command) {
        case kCmdNewTermin:
        case kCmdNewBirthday:
        case kCmdPrint:
        case kCmdSearch:
        case kCmdList: return true;
        case kCmdEdit:
        case kCmdDetails:
        case kCmdDelete: return selected;
        // Commands of the calendar pages that a list of records has no use for.
        case kCmdCopy:
        case kCmdPaste:
        case kCmdShowDay:
        case kCmdCancelOccurrence: return false;
        default: return std::nullopt;
    }
}

bool CListenDlg::OnPageCommand(int command) {
    // Before OnInitDialog no command is handled.
    if (list_ == nullptr) return false;
    switch (command) {
        case kCmdNewTermin: OnNew(kTerminTimed); return true;
        case kCmdNewBirthday: OnNew(kTerminAnniversary); return true;
        case kCmdEdit: OnEdit(); return true;
        case kCmdDetails: OnDetails(); return true;
        case kCmdDelete: OnDelete(); return true;
        case kCmdPrint: OnPrint(); return true;
        case kCmdSearch: OnSearch(); return true;
        case kCmdList: SetMode(kListMode); return true;
        default: return false;
    }
}

void CListenDlg::AfterChange() {
    // The calendar pages read from the cache; it no longer matches the file.
    CTerminCache::Get().Clear();
    emit commandStatesChanged();
}

bool CListenDlg::LoadSelected(CTermin& record, int& row) const {
    // The current row wins when it is selected, else the first selected row, so with several
    // selected the focused one is used.
    row = list_->currentIndex().isValid() && list_->topLevelItem(list_->currentIndex().row())->isSelected()
              ? list_->currentIndex().row()
              : list_->GetNextSelected(nullptr);
    if (row < 0) return false;
    const std::uint32_t id = list_->GetRowValue(row);
    // Row value 0 or a failed load gives false; row is set either way.
    return id > 0 && record.Load(id);
}

void CListenDlg::OnNew(int kind) {
    const ListPageState& state = GetListPageState();
    // A new record starts on the period's first day, or today when there is no period.
    const CDate day = state.from.IsEmpty() ? CDate::Today() : state.from;
    CTermin record = kind == kTerminAnniversary ? NewBirthday(day) : CTermin();
    // Anything but a birthday starts as a timed appointment of that one day.
    if (kind != kTerminAnniversary) {
        record.kind = kTerminTimed;
        record.startDate = day;
        record.endDate = day;
    }
    if (!EditTermin(record, this) || !record.Insert()) return;
    // Only list mode gets the new row, which becomes the only selected one; in search mode no row
    // is added.
    if (state.mode == kListMode) list_->SelectOnly(AddRow(MakeListRow(record, state)));
    AfterChange();
}

void CListenDlg::OnEdit() {
    CTermin record;
    int row = -1;
    if (!LoadSelected(record, row) || !EditTermin(record, this) || !record.Save()) return;
    // The same row is rewritten in place rather than refilling the table.
    WriteRow(row, MakeListRow(record, GetListPageState()));
    AfterChange();
}

void CListenDlg::OnDetails() {
    CTermin record;
    int row = -1;
    if (!LoadSelected(record, row) || !ShowTerminDetails(record, this, record.startDate, false)) return;
    // External records are not saved; AfterChange runs whenever the details dialog returned true,
    // whether or not anything was saved.
    if (!record.IsExternal() && record.Save()) WriteRow(row, MakeListRow(record, GetListPageState()));
    AfterChange();
}

void CListenDlg::OnDelete() {
    const std::vector<int> rows = list_->SelectedRows();
    if (rows.empty()) return;
    // If any selected row has text in its repeat column, the series question is asked instead.
    const bool series = std::any_of(rows.begin(), rows.end(),
                                    [this](int row) { return !list_->GetCellText(row, kColRepeat).empty(); });
    const int question = series ? kDeleteSeriesQuestion : kDeleteQuestion;
    if (ShowMessageId(question, kMbOkCancel | kMbIconQuestion | kMbDefButton2, this) != kIdOk) return;
    // From the last row up, so that the positions of the rows still to go stay.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const std::uint32_t id = list_->GetRowValue(*row);
        CTermin record;
        // Rows with no id or with a record that no longer loads stay in the table.
        if (id == 0 || !record.Load(id)) continue;
        // External birthdays are not stored: their rows go until the next refill.
        if (!record.IsExternal()) record.Delete();
        list_->DeleteRow(*row);
    }
    AfterChange();
}

void CListenDlg::OnPrint() {
    const ListPageState& state = GetListPageState();
    ListPrintTable table;
    // The printout copies what the table shows: header texts, alignments and cell text, in the
    // table's row order.
    for (int column = 0; column < list_->ColumnCount(); ++column)
        table.columns.push_back({list_->headerItem()->text(column).toStdString(), list_->ColumnAlign(column)});
    for (int row = 0; row < list_->RowCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < list_->ColumnCount(); ++column) cells.push_back(list_->CellText(row, column));
        table.rows.push_back(std::move(cells));
    }
    // Group rows take the theme's list header fill and text colours.
    table.groupBack = PrintColorOf(GetThemeColor(kThemeListHeaderFill).ToColorRef());
    table.groupText = PrintColorOf(GetThemeColor(kThemeListHeaderText).ToColorRef());
    CPrintDoc& document = GetPrintDoc();
    document.ClearPrintDoc();
    // An empty list prints nothing; the preview still opens, showing an empty page.
    PrintList(document, table, ListPrintTitle(state), kListPrintMargins);
    ShowPrintout(this);
}

void RegisterListPageCommands() {
    RegisterFrameCommand(kCmdList, [](CMainFrame& frame) {
        // The mode is set before ShowPage, so a page created there starts in list mode through
        // OnInitDialog.
        GetListPageState().mode = kListMode;
        frame.ShowPage(kPageList);
        return true;
    });
    RegisterFrameCommand(kCmdSearch, [](CMainFrame& frame) {
        ListPageState& state = GetListPageState();
        const auto search = AskSearchText(state.search, &frame);
        // Cancelled: the command still counts as handled and no page is shown.
        if (!search) return true;
        state.search = *search;
        // With the text already stored, SetMode in the page does not ask again.
        state.mode = kSearchMode;
        frame.ShowPage(kPageList);
        return true;
    });
}

}  // namespace orvalo
