#include "gui/app/program_pages.h"

#include "gui/app/app_hooks.h"

namespace orvalo {

void RegisterProgramPages() {
    // No page has been built yet: the frame shows its own menu, the
    // navigation bar and an empty client area.
}

}  // namespace orvalo
