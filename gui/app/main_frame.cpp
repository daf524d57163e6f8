/*
 * Implements the main window. It puts the navigation bar and the page host side by side, and sets
 * up the status bar with its progress pane, the menu bar, the frame's shortcut keys, the tray icon
 * and the reminder timer. Menus, toolbar, shortcuts, tray, navigation list and context menus all
 * hand their commands to OnCommand, which offers each command to the page, then to registered
 * frame commands, then to RunFrameOwnCommand. Page changes go through navigation_, which calls
 * CreatePage to build, install and wire the new page; AfterPageChange then updates the bar's
 * visibility and the command states. Shutdown is guarded so that it runs once, whether reached
 * from ExitProgram or from the destructor.
 */
#include "gui/app/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include "core/app/command_images.h"
#include "core/app/global_daten.h"
#include "core/calendar/gruppen_liste.h"
#include "core/calendar/page_state.h"
#include "core/calendar/termin_cache.h"
#include "core/util/language_table.h"
#include "core/util/string_table.h"
#include "gui/app/app_hooks.h"
#include "gui/app/beenden_dlg.h"
#include "gui/app/command_texts.h"
#include "gui/app/ie4_bar.h"
#include "gui/app/main_child_dlg.h"
#include "gui/app/main_child_frame.h"
#include "gui/app/main_dlg_bar.h"
#include "gui/app/manual.h"
#include "gui/app/status_progress.h"
#include "gui/app/trace.h"
#include "gui/app/tray_icon.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/platform/qt_translations.h"
#include "gui/toolkit/about_dialog.h"
#include "gui/toolkit/language_dialog.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/theme.h"
#include "gui/toolkit/widget_helpers.h"
#include "gui/views/day_ctrl.h"
#include "gui/views/mini_calendar_ctrl.h"

namespace orvalo {
namespace {

// Search is opened by its own page, not by the generic page mapping in RunFrameOwnCommand.
constexpr int kSearchCommand = 32822;
constexpr int kRebarColourSlot = 35;
constexpr int kIdleText = 57344;

// A colour written for style sheets: {10,20,30} gives "rgb(10,20,30)".
QString Css(Rgb colour) { return QStringLiteral("rgb(%1,%2,%3)").arg(colour.r).arg(colour.g).arg(colour.b); }

// The menus' colours come from the theme: text area, text, greyed text,
// highlight frame and fill, separator line.
QString MenuStyleSheet() {
    // Argument %2 serves both the normal and the selected item text, and the menu bar's selected
    // item reuses the menu highlight, so both look alike.
    return QStringLiteral(
               "QMenu { background: %1; color: %2; }"
               "QMenu::item { padding: 3px 24px 3px 28px; }"
               "QMenu::item:selected { background: %3; border: 1px solid %4; color: %2; }"
               "QMenu::item:disabled { color: %5; }"
               "QMenu::separator { height: 1px; background: %6; margin: 4px 8px 4px 32px; }"
               "QMenuBar::item:selected { background: %3; border: 1px solid %4; }")
        .arg(Css(GetThemeColor(28)), Css(GetThemeColor(30)), Css(GetThemeColor(33)), Css(GetThemeColor(32)),
             Css(GetThemeColor(31)), Css(GetThemeColor(34)));
}

// Visits every leaf action of a menu and of its submenus, depth first. Actions whose command is 0
// are skipped, so the visitor sees only command items.
template <class Visit>
void ForEachCommandAction(QMenu& menu, const Visit& visit) {
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) ForEachCommandAction(*action->menu(), visit);
        else if (const int command = CommandOfAction(action); command != 0) visit(action, command);
    }
}

}  // namespace

// Command images are assigned before InstallMenu below builds the menu bar with images.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    SetCommandImage(kCmdAbout, 22);
    SetCommandImage(kCmdManual, 39);
    SetCommandImage(49157, 26);
    setWindowTitle(ToQString(LoadText(kFrameResource)));
    setWindowIcon(CTrayIcon::ProgramIcon());

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar is initialised before its width is fixed, so the fixed width is the one its template
    // gives. The page host gets stretch factor 1 and takes all the remaining width.
    bar_ = new CMainDlgBar(central);
    bar_->Initialize();
    bar_->setFixedWidth(bar_->width());
    child_ = new CMainChildFrame(central);
    layout->addWidget(bar_);
    layout->addWidget(child_, 1);
    setCentralWidget(central);
    // Runs after the page host exists, because it sets that host's minimum size.
    UpdateMinimumSize();
    connect(bar_, &CMainDlgBar::commandChosen, this, [this](int command) { OnCommand(command); });
    // Picks reach only the shown page and are dropped when there is none. Double clicks have a
    // fallback in OnMiniCalendarDoubleClick.
    connect(bar_->Calendar(), &CKalenderCtrl::picked, this, [this] {
        if (CMainChildDlg* page = Page()) page->OnMiniCalendar(*bar_->Calendar(), MiniCalendarEvent::Picked);
    });
    connect(bar_->Calendar(), &CScrollCtrl::doubleClicked, this, [this] { OnMiniCalendarDoubleClick(); });

    progressPane_ = new QLabel(this);
    progressPane_->setObjectName(QStringLiteral("pane%1").arg(StatusProgress::kPaneId));
    progressPane_->setMinimumWidth(160);
    statusBar()->addPermanentWidget(progressPane_);
    statusBar()->showMessage(ToQString(LoadText(kIdleText)));
    // Table progress is shown in this pane until Shutdown clears the hook.
    progress_ = std::make_unique<StatusProgress>(progressPane_);
    SetTableProgress(progress_.get());

    menuBar()->setStyleSheet(MenuStyleSheet());
    // Actions inside the menu bar's menus also reach this handler; an action without a command id
    // is ignored.
    connect(menuBar(), &QMenuBar::triggered, this, [this](QAction* action) {
        if (const int command = CommandOfAction(action); command != 0) OnCommand(command);
    });
    // The frame's own menu comes first; CreatePage replaces it with each page's menu.
    InstallMenu(kFrameResource);
    InstallAccelerators();

    tray_ = std::make_unique<CTrayIcon>();
    connect(tray_.get(), &CTrayIcon::commandTriggered, this, [this](int command) { OnCommand(command); });

    // Reminders are checked every kReminderPeriodMs (15 000 ms) from construction on, whether or
    // not the window is shown.
    timer_.setInterval(kReminderPeriodMs);
    connect(&timer_, &QTimer::timeout, this, [] { RunReminderCheck(); });
    timer_.start();
}

CMainFrame::~CMainFrame() { Shutdown(); }

CMainChildDlg* CMainFrame::Page() const { return child_->Page(); }

// The order matters. The page is installed in the host first, then the toolbar and menu are built
// from its ids, and only then does it get OnActivatePage and the calendar's PageStart, so it finds
// its menu and toolbar in place. A failed creation, or a page without a template, returns false
// and leaves the previous page shown.
bool CMainFrame::CreatePage(int index) {
    std::unique_ptr<CMainChildDlg> created = CreateRegisteredPage(index, child_);
    if (created == nullptr || !child_->SetPage(std::move(created), "")) return false;
    CMainChildDlg* page = child_->Page();
    // Selection changes of the page refresh the menu and toolbar states; the connection ends when
    // SetPage destroys the page.
    connect(page, &CMainChildDlg::commandStatesChanged, this, [this] { UpdateCommandStates(); });
    InstallToolbar(page);
    InstallMenu(page->MenuId());
    page->OnActivatePage();
    page->OnMiniCalendar(*bar_->Calendar(), MiniCalendarEvent::PageStart);
    // The page may come after a change of the records (a new appointment for a contact).
    bar_->Calendar()->RefreshData();
    return true;
}

bool CMainFrame::ShowPage(int index, bool fromHistory) {
    if (!navigation_.ShowPage(index, fromHistory, [this](int i) { return CreatePage(i); })) {
        UpdateCommandStates();  // the history has grown all the same
        return false;
    }
    AfterPageChange();
    return true;
}

// AfterPageChange runs even when no start page could be built, so the bar and the states follow
// navigation_.Current().
void CMainFrame::ShowStartPage(int lastChild) {
    navigation_.ShowStartPage(lastChild, [this](int i) { return CreatePage(i); });
    AfterPageChange();
}

bool CMainFrame::Back() {
    // The history entry is used up even when its page cannot be created.
    if (!navigation_.Back([this](int i) { return CreatePage(i); })) {
        UpdateCommandStates();
        return false;
    }
    AfterPageChange();
    return true;
}

void CMainFrame::AfterPageChange() {
    // The navigation bar is shown or hidden according to the index navigation_ now holds. The
    // title is loaded again, so a new language shows here too.
    bar_->setVisible(PageNavigation::ShowsNavigationBar(navigation_.Current()));
    setWindowTitle(ToQString(LoadText(kFrameResource)));
    UpdateCommandStates();
}

// An unknown menu id falls back to the frame's menu, and if that is missing too the menu bar stays
// as it is. Each top-level menu is decorated now and refreshed again every time it is about to
// open.
void CMainFrame::InstallMenu(int menuId) {
    const MenuResource* resource = FindMenuResource(menuId);
    if (resource == nullptr) resource = FindMenuResource(kFrameResource);
    if (resource == nullptr) return;
    menuBar()->clear();
    FillMenuBar(*menuBar(), *resource, {true, kCommandImagesBitmap});
    for (QAction* top : menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (menu == nullptr) continue;
        DecorateMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuStates(menu); });
    }
}

// The page's own texts, the status prompts and the enabled states.
void CMainFrame::DecorateMenu(QMenu* menu) {
    // The page may be null: then only the prompts and the states are set. Shortcut labels come
    // from the same accelerator table that InstallAccelerators binds.
    const CMainChildDlg* page = Page();
    ForEachCommandAction(*menu, [page](QAction* action, int command) {
        if (page != nullptr)
            if (const auto text = page->MenuText(command)) action->setText(ToQString(TranslateText(*text)));
        action->setStatusTip(ToQString(CommandPrompt(command)));
    });
    if (const AcceleratorTable* keys = FindAcceleratorTable(kFrameResource)) ShowShortcuts(*menu, *keys);
    UpdateMenuStates(menu);
}

// Only the first popup of the resource is used; an unknown or empty resource gives nullptr.
std::unique_ptr<QMenu> CMainFrame::BuildContextMenu(int menuId) {
    const MenuResource* resource = FindMenuResource(menuId);
    if (resource == nullptr || resource->items.empty()) return nullptr;
    std::unique_ptr<QMenu> menu = BuildPopupMenu(resource->items.front().items, this, {true, kCommandImagesBitmap});
    DecorateMenu(menu.get());
    return menu;
}

void CMainFrame::ShowContextMenu(int menuId, const QPoint& globalPosition) {
    const std::unique_ptr<QMenu> menu = BuildContextMenu(menuId);
    if (menu == nullptr) return;
    // exec blocks until the menu closes. A dismissed menu returns null and nothing runs, and the
    // menu is destroyed when the function returns.
    if (const QAction* chosen = menu->exec(globalPosition))
        if (const int command = CommandOfAction(chosen); command != 0) OnCommand(command);
}

// Toolbar and status-bar items are always check items that show the frame's own state. Any other
// item becomes checkable only when the page answers; an item the page leaves at nullopt keeps its
// previous check state.
void CMainFrame::UpdateMenuStates(QMenu* menu) {
    ForEachCommandAction(*menu, [this](QAction* action, int command) {
        action->setEnabled(IsCommandEnabled(command));
        if (command == kCmdToolbar || command == kCmdStatusBar) {
            action->setCheckable(true);
            action->setChecked(command == kCmdToolbar ? toolbarVisible_ : statusBar()->isVisible());
        } else if (const CMainChildDlg* page = Page()) {
            if (const auto checked = page->IsCommandChecked(command)) {
                action->setCheckable(true);
                action->setChecked(*checked);
            }
        }
    });
}

void CMainFrame::UpdateMinimumSize() {
    // The day page asks the most of the space: its title in one line and a
    // few hours. The window's layout adds the bars around the page.
    child_->setMinimumSize(CDayCtrl::MinimumViewSize());
}

// removeToolBar only detaches the toolbar; the delete frees it, and the reset pointer lets
// InstallToolbar make a new one.
void CMainFrame::RemoveToolbar() {
    if (toolbar_ == nullptr) return;
    removeToolBar(toolbar_);
    delete toolbar_;
    toolbar_ = nullptr;
}

// A toolbar with the page's resource id is kept across page changes, and a different id removes
// it. A page with id 0 or an unknown resource ends up with no toolbar. A new toolbar takes the
// page's drop-downs and the current visibility toggle.
void CMainFrame::InstallToolbar(const CMainChildDlg* page) {
    const int id = page != nullptr ? page->ToolbarId() : 0;
    if (toolbar_ != nullptr && toolbar_->ResourceId() != id) RemoveToolbar();
    const ToolbarResource* resource = id != 0 ? FindToolbarResource(id) : nullptr;
    if (toolbar_ != nullptr || resource == nullptr) return;
    toolbar_ = new CIE4Bar(*resource, page->DropDowns(), this);
    toolbar_->setStyleSheet(QStringLiteral("QToolBar { background: %1; border: none; }")
                                .arg(Css(GetThemeColor(kRebarColourSlot))));
    addToolBar(Qt::TopToolBarArea, toolbar_);
    toolbar_->setVisible(toolbarVisible_);
    connect(toolbar_, &CIE4Bar::commandTriggered, this, [this](int command) { OnCommand(command); });
}

// Toolbar actions carry their command id in data(); actions whose id is 0 are skipped.
void CMainFrame::UpdateCommandStates() {
    for (QAction* top : menuBar()->actions())
        if (QMenu* menu = top->menu()) UpdateMenuStates(menu);
    if (toolbar_ == nullptr) return;
    for (QAction* action : toolbar_->actions())
        if (const int command = action->data().toInt(); command != 0) action->setEnabled(IsCommandEnabled(command));
}

void CMainFrame::RefreshData() {
    // Pages without records of their own read them through the cache.
    CTerminCache::Get().Clear();
    // The cache is cleared first, so the page and the calendar read fresh records.
    if (CMainChildDlg* page = Page()) page->RefreshData();
    bar_->Calendar()->RefreshData();
    UpdateCommandStates();
}

// Each accelerator becomes a window-wide shortcut bound to OnCommand, so it passes the same
// enabled check as a menu item. The shortcuts are made once, here in the constructor.
void CMainFrame::InstallAccelerators() {
    const AcceleratorTable* table = FindAcceleratorTable(kFrameResource);
    if (table == nullptr) return;
    for (const Accelerator& key : table->keys) {
        auto* shortcut = new QShortcut(QKeySequence(ToQString(key.keys)), this);
        const int command = key.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { OnCommand(command); });
    }
}

// The page's answer wins. Otherwise Back depends on the history and every other command is
// enabled: if the page answers nullopt for kCmdBack and the history is empty, Back is disabled.
bool CMainFrame::IsCommandEnabled(int command) const {
    if (const CMainChildDlg* page = Page())
        if (const auto enabled = page->IsCommandEnabled(command)) return *enabled;
    if (command == kCmdBack) return navigation_.CanGoBack();
    return true;
}

// Disabled commands stop here, so shortcuts and posted commands obey the same states as menus. The
// first handler that returns true ends the chain, and only a handled command refreshes the states
// and the calendar.
void CMainFrame::OnCommand(int command) {
    if (!IsCommandEnabled(command)) return;
    if (child_->RouteCommand(command) || RunFrameCommand(command, *this) || RunFrameOwnCommand(command)) {
        UpdateCommandStates();
        // A command may have changed appointments: the day colours are read again when next drawn.
        bar_->Calendar()->RefreshData();
    }
}

// The page decides first. Otherwise the last pick decides: a day opens the day page on that day,
// and a month opens the month page. An empty pick or any other kind of pick does nothing.
void CMainFrame::OnMiniCalendarDoubleClick() {
    CKalenderCtrl& calendar = *bar_->Calendar();
    if (CMainChildDlg* page = Page(); page != nullptr && page->OnMiniCalendar(calendar, MiniCalendarEvent::DoubleClicked))
        return;
    if (calendar.LastPick() == CKalenderCtrl::kDayPicked && !calendar.PickedDay().IsEmpty()) {
        GetPageState().dayPageDate = calendar.PickedDay();
        ShowPage(kPageDay);
    } else if (calendar.LastPick() == CKalenderCtrl::kMonthPicked && !calendar.PickedMonth().IsEmpty()) {
        GetPageState().monthPageDate = calendar.PickedMonth();
        ShowPage(kPageMonth);
    }
}

bool CMainFrame::RunFrameOwnCommand(int command) {
    // From another page "Heute" opens the day page on today (the day page handles it itself).
    if (command == kCmdToday) GetPageState().dayPageDate = CDate::Today();
    // Search needs its dialog first; the list page brings both and registers the command.
    if (const int page = PageNavigation::PageOfCommand(command); page >= 0 && command != kSearchCommand) {
        // Any command that maps to a page opens that page, so kCmdToday from another page lands on
        // the date set just above.
        ShowPage(page);
        return true;
    }
    // Unknown commands return false, so OnCommand skips the refresh.
    switch (command) {
        case kCmdBack: Back(); return true;
        case kCmdHide: CloseToTray(); return true;
        case kCmdShow: ShowFrame(); return true;
        case kCmdLanguage: OnLanguage(); return true;
        case kCmdAbout: CMyInfoDlg(this).DoModal(); return true;
        case kCmdManual: OpenManual(ManualSuffix(GetCurrentLanguage()), this); return true;
        case kCmdExit: ExitProgram(); return true;
        // The toggle is kept even while no toolbar exists, and InstallToolbar applies it to the
        // next toolbar.
        case kCmdToolbar:
            toolbarVisible_ = !toolbarVisible_;
            if (toolbar_ != nullptr) toolbar_->setVisible(toolbarVisible_);
            return true;
        case kCmdStatusBar: statusBar()->setVisible(!statusBar()->isVisible()); return true;
        default: return false;
    }
}

// Queued on the event loop, so the caller returns first. When the command runs it still has to
// pass IsCommandEnabled.
void CMainFrame::PostCommand(int command) {
    QMetaObject::invokeMethod(this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
}

// window() climbs to the top-level widget; only a CMainFrame there counts, otherwise the result is
// nullptr.
CMainFrame* FrameOf(QWidget* widget) { return widget != nullptr ? qobject_cast<CMainFrame*>(widget->window()) : nullptr; }

void RefreshShownPages() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<CMainFrame*>(window)) frame->RefreshData();
}

void CMainFrame::ShowFrame() {
    // Without a window manager nobody maximises the window: give it the screen first.
    if (!isVisible() && screen() != nullptr) setGeometry(screen()->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    TraceLine("window shown");
}

void CMainFrame::CloseToTray() {
    // The stored hint flag and close option decide. Exit is posted, so this method returns before
    // the program ends.
    CGlobalDaten settings;
    const CloseAction action = DecideCloseAction(settings.GetBeendenHinweis(), settings.GetBeendenOption());
    if (action == CloseAction::Exit) {
        PostCommand(kCmdExit);
        return;
    }
    // Without a notification area a hidden window could only come back by
    // another start: it is minimised instead.
    const bool toTray = CTrayIcon::IsTrayAvailable();
    if (toTray) hide();
    else showMinimized();
    TraceLine(toTray ? "window hidden" : "window minimized");
    // Only HideWithHint shows the dialog, and only after the window is already hidden or
    // minimised. Its check box turns the hint off for later closes, and its result may still end
    // the program.
    if (action != CloseAction::HideWithHint) return;
    CBeendenDlg dialog(this, toTray);
    const int result = dialog.DoModal();
    if (dialog.DontShowAgain()) settings.SetBeendenHinweis(0);
    if (CBeendenDlg::WantsExit(result)) PostCommand(kCmdExit);
}

// Code 2 ends the program. Any other code shows the window, and code 3 then queues the contact
// editor with source 2, so that it opens after the window is shown.
void CMainFrame::OnActivation(int code, int contact) {
    TraceLine("activation", code);
    if (code == 2) {
        PostCommand(kCmdExit);
        return;
    }
    ShowFrame();
    if (code == 3)
        QMetaObject::invokeMethod(this, [this, contact] { ContactTermin(2, contact); }, Qt::QueuedConnection);
}

// The page is re-created only when RunContactStart returns true and a page is shown.
void CMainFrame::ContactTermin(int source, int contact) {
    if (RunContactStart(*this, source, contact) && Page() != nullptr) ShowPage(CurrentPage());
}

void CMainFrame::AddTrayIcon() { tray_->Add(); }

// Before the first paint, the check waits for paintEvent. A hidden window, or one already painted,
// schedules it at once.
void CMainFrame::CheckRemindersWhenShown() {
    // A window that is shown but never painted still gets its check from the reminder timer.
    if (isVisible() && !painted_) checkAfterPaint_ = true;
    else PostStartCheck();
}

void CMainFrame::PostStartCheck() {
    // A zero-interval single shot runs the check after the current event, so the caller returns
    // first.
    QTimer::singleShot(0, this, [] {
        RunReminderCheck();
        TraceLine("start checked");
    });
}

void CMainFrame::OnLanguage() {
    if (!orvalo::ChooseLanguage("lang_termin.ini", this)) return;
    InstallQtTranslations(GetCurrentLanguage());
    // The language command's image index follows the chosen language: 41 plus its number.
    SetCommandImage(kCmdLanguage, 41 + GetCurrentLanguage());
    // The default group names are texts of the interface language.
    CGruppenListe::Get().Load();
    bar_->RebuildList();
    // Month and weekday names, and the group colours, are the new language's.
    bar_->Calendar()->RefreshData();
    // Labels, tooltips and prompts are fixed when the toolbar is made: the
    // page's toolbar is made anew with the page.
    RemoveToolbar();
    statusBar()->showMessage(ToQString(LoadText(kIdleText)));
    if (tray_ != nullptr) tray_->Retranslate();
    // Titles are longer in some languages.
    UpdateMinimumSize();
    // Re-creating the current page builds its menu and toolbar again in the new language. Without
    // a page only the frame's menu is rebuilt.
    if (Page() != nullptr) ShowPage(CurrentPage());
    else InstallMenu(kFrameResource);
    setWindowTitle(ToQString(LoadText(kFrameResource)));
}

void CMainFrame::ExitProgram() {
    // exiting_ blocks a second run and lets closeEvent accept the close afterwards. exitRequested
    // is emitted last, after Shutdown.
    if (exiting_) return;
    exiting_ = true;
    Shutdown();
    hide();
    TraceLine("exit");
    emit exitRequested();
}

void CMainFrame::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    timer_.stop();
    if (tray_ != nullptr) tray_->Remove();
    // The current page index is stored while navigation_ still holds it, before the page and the
    // history are cleared below.
    if (storeLastChild_) CGlobalDaten().SetLastChild(navigation_.Current());
    child_->SetPage(nullptr, "");
    navigation_.Reset();
    SetTableProgress(nullptr);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Once the program is exiting the close is accepted. Any other close becomes a posted
    // kCmdHide, which goes through CloseToTray and may still end the program.
    if (exiting_) {
        event->accept();
        return;
    }
    // The close box only hides the window, so that reminders keep coming.
    event->ignore();
    PostCommand(kCmdHide);
}

void CMainFrame::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    // Only the first paint counts: it emits firstPainted once and, if CheckRemindersWhenShown has
    // been waiting for it, posts the start check.
    if (painted_) return;
    painted_ = true;
    TraceLine("painted");
    emit firstPainted();
    if (checkAfterPaint_) {
        checkAfterPaint_ = false;
        PostStartCheck();
    }
}

}  // namespace orvalo
