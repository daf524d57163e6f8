/*
 * Maps each page id to a factory that creates that page's dialog under the given parent. Two pages
 * also register extra commands right after their factory: the options page adds the version-1
 * import offer, and the list page adds its list commands.
 */
#include "gui/app/program_pages.h"

#include <memory>

#include "core/app/page_navigation.h"
#include "gui/app/app_hooks.h"
#include "gui/app/aufgaben_dlg.h"
#include "gui/app/day_dlg.h"
#include "gui/app/notizen_dlg.h"
#include "gui/app/listen_dlg.h"
#include "gui/app/option_dlg.h"
#include "gui/app/woche_dlg.h"
#include "gui/app/month_dlg.h"
#include "gui/app/year_dlg.h"
#include "gui/app/gebdat_dlg.h"
#include "gui/app/drucken_dlg.h"

namespace orvalo {

void RegisterProgramPages() {
    RegisterPageFactory(kPageDay, [](QWidget* parent) { return std::make_unique<CDayDlg>(parent); });
    RegisterPageFactory(kPageNotes, [](QWidget* parent) { return std::make_unique<CNotizenDlg>(parent); });
    RegisterPageFactory(kPageOptions, [](QWidget* parent) { return std::make_unique<COptionDlg>(parent); });
    // Adds the main-window command that opens the options page and starts the import.
    COptionDlg::RegisterImportOffer();
    RegisterPageFactory(kPageTasks, [](QWidget* parent) { return std::make_unique<CAufgabenDlg>(parent); });
    RegisterPageFactory(kPageList, [](QWidget* parent) { return std::make_unique<CListenDlg>(parent); });
    // The list page's commands are registered alongside its factory.
    RegisterListPageCommands();
    // The month page id is served by CTextDlg.
    RegisterPageFactory(kPageMonth, [](QWidget* parent) { return std::make_unique<CTextDlg>(parent); });
    RegisterPageFactory(kPageWeek, [](QWidget* parent) { return std::make_unique<CWocheDlg>(parent); });
    RegisterPageFactory(kPageYear, [](QWidget* parent) { return std::make_unique<CYearDlg>(parent); });
    RegisterPageFactory(kPageBirthdays, [](QWidget* parent) { return std::make_unique<CGebdatDlg>(parent); });
    RegisterPageFactory(kPagePrint, [](QWidget* parent) { return std::make_unique<CDruckenDlg>(parent); });
}

}  // namespace orvalo
