#pragma once
// CMainChildDlg: the base of the main window's pages. A page is a child dialog
// built from its template; it names its menu and toolbar, may give toolbar
// buttons a drop-down menu, and stretches its controls with the window by the
// layout it records when it opens. Enter and Escape never close a page.

#include <QPoint>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/toolkit/new_dialog.h"

namespace orvalo {

class CKalenderCtrl;

// What happens on the navigation bar's mini calendar, as the shown page hears it.
enum class MiniCalendarEvent {
    PageStart,      // the page has just been shown: it sets the calendar up as it needs it
    Picked,         // a day or a month was picked (a click or an arrow key)
    DoubleClicked,  // a double click or Enter: the page shows the pick
};

class CMainChildDlg : public CNewDialog {
    Q_OBJECT

public:
    static constexpr int kMaxDropDowns = 10;
    static constexpr int kMaxLayoutControls = 199;

    struct LayoutEntry {
        int id = 0;
        QWidget* widget = nullptr;
        PxRect rect;
        bool keepHeight = false;  // combo boxes
        bool keepSize = false;    // pictures
    };

    CMainChildDlg(int dialogId, int menuId, int toolbarId, QWidget* parent = nullptr);
    CMainChildDlg(DialogTemplate dialogTemplate, int menuId, int toolbarId, QWidget* parent = nullptr);

    int MenuId() const { return menuId_; }
    int ToolbarId() const { return toolbarId_; }

    // A toolbar button whose arrow opens the first popup of a menu resource.
    // False for the eleventh and for a button without a menu.
    bool AddDropDown(int command, int menuId);
    const std::vector<std::pair<int, int>>& DropDowns() const { return dropDowns_; }

    // Commands reach the page before the frame: true when the page handled it.
    virtual bool OnPageCommand(int command) {
        (void)command;
        return false;
    }
    // Whether a command is available; nullopt leaves the decision to the frame.
    virtual std::optional<bool> IsCommandEnabled(int command) const {
        (void)command;
        return std::nullopt;
    }
    // Whether a menu item shows a check mark; nullopt: the item is no check item.
    virtual std::optional<bool> IsCommandChecked(int command) const {
        (void)command;
        return std::nullopt;
    }
    // A text of the page's own for a menu item (German; the frame translates it).
    virtual std::optional<std::string> MenuText(int command) const {
        (void)command;
        return std::nullopt;
    }
    // Runs when the frame has installed the page, its menu and its toolbar.
    virtual void OnActivatePage() {}
    // Shows the records as the file holds them after a change made outside the page.
    virtual void RefreshData() {}
    // The mini calendar talks to the shown page through this one hook. True
    // when the page acted on the event; a double click that the page leaves
    // alone opens the day or month page on the pick.
    virtual bool OnMiniCalendar(CKalenderCtrl& calendar, MiniCalendarEvent event) {
        (void)calendar;
        (void)event;
        return false;
    }

    // The drawing area: the place of control 1000 at the current size (empty: none).
    PxRect BackgroundRect() const { return PanelRect(); }
    const std::vector<LayoutEntry>& Layout() const { return layout_; }

    // A recorded rectangle at another client size.
    static PxRect ScaledRect(const LayoutEntry& entry, PxSize recorded, PxSize now);

signals:
    // What IsCommandEnabled answers may have changed (the selection moved).
    void commandStatesChanged();

protected:
    void OnOK() override {}
    void OnCancel() override {}
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

    // Runs a command as the frame's menus do (a page outside a frame runs it itself).
    void RunCommand(int command);

    // Wires a page's view (or board) as every page wants it: its selection
    // updates the command states, and its commands and context menus are
    // posted, as messages would be, because a command may replace this page
    // and the view that asked must not be in the middle of its event handler.
    template <class View>
    void ConnectView(View* view) {
        connect(view, &View::selectionChanged, this, &CMainChildDlg::commandStatesChanged);
        if constexpr (requires { &View::commandRequested; })
            connect(view, &View::commandRequested, this, [this](int command) { RunCommand(command); },
                    Qt::QueuedConnection);
        connect(view, &View::contextMenuRequested, this, [this](int menuId, QPoint at) { ShowContextMenu(menuId, at); },
                Qt::QueuedConnection);
    }

private:
    void ShowContextMenu(int menuId, QPoint globalPosition);
    void RecordLayout();
    void ApplyLayout();

    int menuId_;
    int toolbarId_;
    std::vector<std::pair<int, int>> dropDowns_;
    std::vector<LayoutEntry> layout_;
    PxSize recordedClient_{};
    PxRect recordedPanel_{};
};

}  // namespace orvalo
