#pragma once
// CMainFrame: the program's only top-level window. Menu bar, the page toolbar
// in the top band, the navigation bar at the left, one page in the client
// area, the status bar; the history behind "Zurück", the notification-area
// icon, the reminder timer and the requests of later starts.
//
// Closing the window only hides it (the program keeps reminding); the
// program ends through command 57665, after which exitRequested is emitted.

#include <QMainWindow>
#include <QTimer>

#include <memory>

#include "core/app/page_navigation.h"

class QLabel;

namespace orvalo {

class CIE4Bar;
class CMainChildDlg;
class CMainChildFrame;
class CMainDlgBar;
class CTrayIcon;
class StatusProgress;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kFrameResource = 128;
    static constexpr int kReminderPeriodMs = 15000;

    enum Command : int {
        kCmdBack = 32779,
        kCmdToday = 32808,
        kCmdHide = 32856,
        kCmdShow = 32858,
        kCmdLanguage = 32879,
        kCmdAbout = 57664,
        kCmdManual = 40004,
        kCmdExit = 57665,
        kCmdToolbar = 59392,
        kCmdStatusBar = 59393,
    };

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Shows the page of the index (a new object every time). False when it
    // cannot be created; the shown page stays.
    bool ShowPage(int index, bool fromHistory = false);
    // Start-up: the page "LastChild" names (after the year page, "Zurück" leads to the month page).
    void ShowStartPage(int lastChild);
    bool Back();
    int CurrentPage() const { return navigation_.Current(); }
    const PageNavigation& Navigation() const { return navigation_; }
    CMainChildDlg* Page() const;

    // Runs a command as the menus, toolbar, keys and the navigation list do:
    // the page first, then registered frame commands, then the frame.
    void OnCommand(int command);
    bool IsCommandEnabled(int command) const;
    // Toolbar buttons and menu items take the enabled states IsCommandEnabled gives now.
    void UpdateCommandStates();
    // After a change made outside the page (a reminder window): the page
    // shows what the file holds, and the command states follow.
    void RefreshData();
    // Runs the command once the current event is handled, as a posted message would.
    void PostCommand(int command);
    // The first popup of the menu resource in the look of the frame's menus,
    // its items enabled as the active page says; nullptr for an unknown menu.
    std::unique_ptr<QMenu> BuildContextMenu(int menuId);
    // Opens it at the screen position; the chosen command runs as from the menu bar.
    void ShowContextMenu(int menuId, const QPoint& globalPosition);

    // Shows, raises and activates the window, maximised.
    void ShowFrame();
    // The close procedure: hide (with or without the hint) or end.
    void CloseToTray();
    // A request of a later start: 2 ends, 3 also opens the editor for the contact.
    void OnActivation(int code, int contact);
    // Opens the appointment editor for a contact, then re-creates the page.
    void ContactTermin(int source, int contact);
    void AddTrayIcon();
    // The first reminder check of a start, just after the window has been
    // painted (at once when it starts hidden): it reads every appointment, and
    // the window should not wait for that.
    void CheckRemindersWhenShown();
    // Off for renderings that must not write the settings.
    void SetStoreLastChild(bool store) { storeLastChild_ = store; }
    // Timer stopped, icon removed, "LastChild" stored, page removed. Runs once.
    void Shutdown();

    CMainDlgBar* NavigationBar() const { return bar_; }
    CMainChildFrame* ChildFrame() const { return child_; }
    CIE4Bar* PageToolbar() const { return toolbar_; }
    CTrayIcon* TrayIcon() const { return tray_.get(); }
    const QTimer& ReminderTimer() const { return timer_; }

signals:
    void exitRequested();
    void firstPainted();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool CreatePage(int index);
    void AfterPageChange();
    void InstallMenu(int menuId);
    void InstallToolbar(const CMainChildDlg* page);
    void RemoveToolbar();
    void UpdateMinimumSize();
    void InstallAccelerators();
    void UpdateMenuStates(QMenu* menu);
    bool RunFrameOwnCommand(int command);
    void DecorateMenu(QMenu* menu);
    void OnLanguage();
    // A double click that the page leaves alone opens the day or month page on the pick.
    void OnMiniCalendarDoubleClick();
    void ExitProgram();
    void PostStartCheck();

    PageNavigation navigation_;
    CMainChildFrame* child_ = nullptr;
    CMainDlgBar* bar_ = nullptr;
    CIE4Bar* toolbar_ = nullptr;
    QLabel* progressPane_ = nullptr;
    std::unique_ptr<StatusProgress> progress_;
    std::unique_ptr<CTrayIcon> tray_;
    QTimer timer_;
    bool exiting_ = false;
    bool shutDown_ = false;
    bool painted_ = false;
    bool checkAfterPaint_ = false;
    bool toolbarVisible_ = true;
    bool storeLastChild_ = true;
};

// The frame that hosts the widget, or nullptr.
CMainFrame* FrameOf(QWidget* widget);
// RefreshData on every main window.
void RefreshShownPages();

}  // namespace orvalo
