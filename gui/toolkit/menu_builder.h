#pragma once
// Menus from the menu resources: each command item becomes an action that
// carries its command id, popups become submenus, and the texts follow the
// interface language.

#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <vector>

#include "gui/toolkit/resource_templates.h"

namespace orvalo {

struct MenuBuildOptions {
    bool translate = true;   // run TranslateMenu over the result
    int imageStrip = 0;      // bitmap of 16-pixel images for the commands' registered images; 0: no images
};

// A popup menu of the items (a context menu is the first popup of its resource).
std::unique_ptr<QMenu> BuildPopupMenu(const std::vector<MenuItem>& items, QWidget* parent = nullptr,
                                      const MenuBuildOptions& options = {});
// Adds the resource's popups to the menu bar.
void FillMenuBar(QMenuBar& bar, const MenuResource& resource, const MenuBuildOptions& options = {});

// The command id of an action built here; 0 for separators, popups and foreign actions.
int CommandOfAction(const QAction* action);
// The first action of the menu or its submenus with the command id, or nullptr.
QAction* FindCommandAction(const QMenu& menu, int command);

// Shows the table's key of each command at the right of its item, as menus
// show shortcuts, in the words of the interface language ("Strg+N"). Display
// only: the table's own shortcuts run the commands. Run it after the texts
// are final; an item keeps one key column however often it runs.
void ShowShortcuts(QMenu& menu, const AcceleratorTable& table);

// Replaces every item text of the menu and its submenus by its translation
// into the current interface language; separators are skipped. Does nothing
// (and succeeds) with German active or no table loaded. False for a missing menu.
bool TranslateMenu(QMenu* menu);

}  // namespace orvalo
