#include "core/app/page_navigation.h"

namespace orvalo {

bool PageNavigation::ShowPage(int index, bool fromHistory, const CreatePage& create) {
    if (index != current_ && !fromHistory) history_.push_back(current_);
    if (!create(index)) return false;
    current_ = index;
    return true;
}

bool PageNavigation::Back(const CreatePage& create) {
    if (history_.empty()) return false;
    const int index = history_.back();
    history_.pop_back();
    return ShowPage(index, true, create);
}

void PageNavigation::ShowStartPage(int lastChild, const CreatePage& create) {
    // A start has nothing behind it to go back to, except that the year page,
    // which hides the navigation bar, leads back to the month page.
    history_.clear();
    const int page = StartPage(lastChild);
    if (ShowPage(page, true, create)) {
        if (page == kPageYear) history_.push_back(kPageMonth);
        return;
    }
    // A page this version cannot create: start as if the day page had been named.
    if (page != kPageDay) ShowPage(kPageDay, true, create);
}

void PageNavigation::Reset() {
    current_ = kPageMonth;
    history_.clear();
}

int PageNavigation::PageOfCommand(int command) {
    switch (command) {
        case 32784: return kPageMonth;
        case 32773: return kPageOptions;
        case 32802: case 32808: return kPageDay;
        case 32815: return kPageBirthdays;
        case 32806: return kPageYear;
        case 32804: return kPageWeek;
        case 32820: case 32822: return kPageList;
        case 32833: return kPagePrint;
        case 32835: return kPageTasks;
        case 32846: return kPageNotes;
        default: return -1;
    }
}

CloseAction DecideCloseAction(int beendenHinweis, int beendenOption) {
    if (beendenHinweis == 0 && beendenOption == 1) return CloseAction::Exit;
    return beendenHinweis == 1 ? CloseAction::HideWithHint : CloseAction::Hide;
}

}  // namespace orvalo
