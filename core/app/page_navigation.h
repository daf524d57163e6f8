#pragma once
// Which page the main window shows and the history behind "Zurück". The
// window supplies the step that really creates a page; this class keeps the
// rules: a page shown from the menu pushes the page it replaces, showing the
// current page again re-creates it without touching the history, and a page
// that cannot be created changes nothing but the history entry already pushed.

#include <functional>
#include <vector>

namespace orvalo {

enum PageIndex {
    kPageMonth = 0,
    kPageOptions = 1,
    kPageDay = 2,
    kPageBirthdays = 3,
    kPageYear = 4,
    kPageWeek = 5,
    kPageList = 6,
    kPagePrint = 7,
    kPageTasks = 8,
    kPageNotes = 9,
};
constexpr int kPageCount = 10;

class PageNavigation {
public:
    using CreatePage = std::function<bool(int index)>;

    int Current() const { return current_; }
    const std::vector<int>& History() const { return history_; }
    bool CanGoBack() const { return !history_.empty(); }

    // Shows the page; false when it could not be created (the current page stays).
    bool ShowPage(int index, bool fromHistory, const CreatePage& create);
    // Pops the last page and shows it; false when the history is empty.
    bool Back(const CreatePage& create);
    // Start-up: the history starts empty; after a start on the year page it
    // holds the month page. A page that cannot be created gives the start on the day page.
    void ShowStartPage(int lastChild, const CreatePage& create);
    void Reset();

    // The year page needs the whole width; every other page shows the navigation bar.
    static bool ShowsNavigationBar(int index) { return index != kPageYear; }
    // "LastChild" outside 0..9 opens the month page.
    static int StartPage(int lastChild) { return lastChild < 0 || lastChild >= kPageCount ? kPageMonth : lastChild; }
    // The page a menu command opens, or -1.
    static int PageOfCommand(int command);

private:
    int current_ = kPageMonth;
    std::vector<int> history_;
};

// What the close box (and command "Beenden" that hides) does with the settings
// "BeendenHinweis" and "BeendenOption".
enum class CloseAction {
    Exit,          // no hint wanted and closing ends the program
    Hide,          // hide the window silently
    HideWithHint,  // hide the window and show the closing hint
};
CloseAction DecideCloseAction(int beendenHinweis, int beendenOption);

}  // namespace orvalo
