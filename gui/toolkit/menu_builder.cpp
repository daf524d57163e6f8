/*
 * Builds Qt menus from menu resource item trees. Each command item becomes an action that stores
 * its command id in a dynamic property, and CommandOfAction, FindCommandAction and ShowShortcuts
 * read that id back. Icons come from a 16-pixel image strip, chosen by the image registered for
 * each command. Translation runs after a menu is built, so popup titles are translated along with
 * the items.
 */
#include "gui/toolkit/menu_builder.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>

#include "core/app/command_images.h"
#include "core/util/language_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

// Actions that lack this property, such as separators, submenu actions and foreign actions, read
// back as command 0.
constexpr const char* kCommandProperty = "orvaloCommand";

// Recurses into popups; a command gets an icon only when a strip is loaded and its registered
// image index falls inside the strip.
void AddItems(QMenu& menu, const std::vector<MenuItem>& items, const MenuBuildOptions& options, const ImageStrip& images) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
            case MenuItem::Kind::Separator:
                menu.addSeparator();
                break;
            case MenuItem::Kind::Popup:
                AddItems(*menu.addMenu(ToQString(item.text)), item.items, options, images);
                break;
            case MenuItem::Kind::Command: {
                QAction* action = menu.addAction(ToQString(item.text));
                action->setProperty(kCommandProperty, item.command);
                const int image = images.IsNull() ? -1 : GetCommandImage(item.command);
                if (image >= 0 && image < images.Count()) action->setIcon(QIcon(QPixmap::fromImage(images.ImageAt(image))));
                break;
            }
        }
    }
}

ImageStrip StripOf(const MenuBuildOptions& options) {
    if (options.imageStrip == 0) return {};
    // Without a running application the ratio falls back to 1.0.
    const double ratio = qApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    return ImageStrip(LoadBitmapResource(options.imageStrip, ratio), 16);
}

}  // namespace

std::unique_ptr<QMenu> BuildPopupMenu(const std::vector<MenuItem>& items, QWidget* parent, const MenuBuildOptions& options) {
    auto menu = std::make_unique<QMenu>(parent);
    AddItems(*menu, items, options, StripOf(options));
    // Translation runs after all items exist, so it also reaches the submenu actions' texts.
    if (options.translate) TranslateMenu(menu.get());
    return menu;
}

void FillMenuBar(QMenuBar& bar, const MenuResource& resource, const MenuBuildOptions& options) {
    const ImageStrip images = StripOf(options);
    for (const MenuItem& item : resource.items) {
        // Only top-level popups go on the bar; any other top-level item is skipped.
        if (item.kind != MenuItem::Kind::Popup) continue;
        QMenu* popup = bar.addMenu(ToQString(item.text));
        AddItems(*popup, item.items, options, images);
        if (options.translate) {
            TranslateMenu(popup);
            // The bar's title for the popup is not among the popup's own actions, so it is
            // translated separately.
            popup->setTitle(ToQString(TranslateText(item.text)));
        }
    }
}

int CommandOfAction(const QAction* action) {
    if (action == nullptr) return 0;
    const QVariant value = action->property(kCommandProperty);
    // A missing property gives an invalid value, which reads as 0.
    return value.isValid() ? value.toInt() : 0;
}

// Searches depth first: an action is checked before its own submenu, and the first match wins.
QAction* FindCommandAction(const QMenu& menu, int command) {
    for (QAction* action : menu.actions()) {
        if (CommandOfAction(action) == command) return action;
        if (action->menu() != nullptr)
            if (QAction* found = FindCommandAction(*action->menu(), command)) return found;
    }
    return nullptr;
}

void ShowShortcuts(QMenu& menu, const AcceleratorTable& table) {
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            ShowShortcuts(*action->menu(), table);
            continue;
        }
        const int command = CommandOfAction(action);
        if (command == 0) continue;
        for (const Accelerator& key : table.keys) {
            if (key.command != command) continue;
            // Keys are read in portable form and shown in native form. Only the text before the
            // first tab is kept, so running this again replaces the key column. The first
            // accelerator for a command wins.
            const QKeySequence sequence(ToQString(key.keys), QKeySequence::PortableText);
            const QString shown = sequence.toString(QKeySequence::NativeText);
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + shown);
            break;
        }
    }
}

bool TranslateMenu(QMenu* menu) {
    if (menu == nullptr) return false;
    // With language 0 active or an empty table, the menu is left as it is and the call succeeds.
    if (GetCurrentLanguage() == 0 || GetLanguageTable().RowCount() == 0) return true;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const std::string text = FromQString(action->text());
        if (!text.empty()) action->setText(ToQString(TranslateText(text)));
        if (action->menu() != nullptr && !TranslateMenu(action->menu())) return false;
    }
    return true;
}

}  // namespace orvalo
