/*
 * Registers screen-reader describers for the views, the toolkit controls and the options board,
 * then installs the accessibility factory. The board is described as a list of links, one per
 * entry.
 */
#include "gui/app/program_accessibility.h"

#include "core/util/string_table.h"
#include "gui/app/option_ctrl.h"
#include "gui/platform/accessibility.h"
#include "gui/toolkit/control_accessibility.h"
#include "gui/views/view_accessibility.h"

namespace orvalo {
namespace {

constexpr int kOptionsBoardName = 41808;

// Each entry reads as its title, a link that runs the entry's command.
AccessibleViewText DescribeOptions(QWidget& widget) {
    // The cast holds because DescribeOptions is registered only for the class name
    // "orvalo::COptionCtrl".
    auto& board = static_cast<COptionCtrl&>(widget);
    AccessibleViewText text;
    text.name = LoadText(kOptionsBoardName);
    const int scrolled = board.ScrollPos();
    for (int i = 0; i < board.EntryCount(); ++i) {
        const COptionCtrl::Entry& entry = board.GetEntry(i);
        // The link rectangle is moved up by the scroll position to match what is on screen: top
        // 100 with scroll 40 gives 60. A disabled entry is reported through !entry.enabled.
        AccessibleItem item{AccessibleCaption(entry.title), entry.description + " " + AccessibleCaption(entry.link),
                            entry.linkRect.Offset(0, -scrolled), QAccessible::Link, false, !entry.enabled};
        text.items.push_back(std::move(item));
    }
    return text;
}

}  // namespace

void InstallProgramAccessibility() {
    RegisterViewAccessibility();
    RegisterToolkitAccessibility();
    RegisterAccessibleView("orvalo::COptionCtrl", QAccessible::List, DescribeOptions);
    // The factory is installed after all describers are registered.
    InstallAccessibilityFactory();
}

}  // namespace orvalo
