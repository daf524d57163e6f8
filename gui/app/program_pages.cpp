#include "gui/app/program_pages.h"

#include <memory>

#include "core/app/page_navigation.h"
#include "gui/app/app_hooks.h"
#include "gui/app/day_dlg.h"
#include "gui/app/option_dlg.h"

namespace orvalo {

void RegisterProgramPages() {
    RegisterPageFactory(kPageDay, [](QWidget* parent) { return std::make_unique<CDayDlg>(parent); });
    RegisterPageFactory(kPageOptions, [](QWidget* parent) { return std::make_unique<COptionDlg>(parent); });
}

}  // namespace orvalo
