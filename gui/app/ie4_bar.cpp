/*
 * Builds a page's toolbar from a toolbar resource: each nonzero entry becomes a button and each
 * zero entry a separator. A button's image comes from the page's own bitmap strip by button
 * position, else from the shared command image strip by the command's image index. Every button
 * gets one width, a share of the screen width, and is widened where its label needs more. Commands
 * listed in dropDowns get a popup menu. A button click or menu choice reaches the owner only as
 * commandTriggered with the command number, and Button finds a button again by its object name.
 */
#include "gui/app/ie4_bar.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

#include "core/app/command_images.h"
#include "gui/app/command_texts.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

constexpr int kImageWidth = 22;
constexpr Rgb kMagenta{255, 0, 255};

int ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

// Linear search of the (button, menu) pairs: the first match wins, and 0 means no drop-down, which
// AddDropDown ignores.
int MenuOf(const std::vector<std::pair<int, int>>& dropDowns, int command) {
    for (const auto& [button, menu] : dropDowns)
        if (button == command) return menu;
    return 0;
}

}  // namespace

int CIE4Bar::ButtonWidth(int screenWidth, int buttons, int separators) {
    // Without a known screen or with no buttons the width is 50.
    if (screenWidth <= 0 || buttons <= 0) return 50;
    // Each separator and one margin take 8 pixels and the buttons share the rest, clamped to
    // 30..100. A 1920-wide screen with 10 buttons and 2 separators gives (1920 - 16 - 8) / 10 =
    // 189, clamped to 100; an 800-wide screen with 20 buttons and 4 separators gives 760 / 20 =
    // 38.
    return std::clamp((screenWidth - 8 * separators - 8) / buttons, 30, 100);
}

CIE4Bar::CIE4Bar(const ToolbarResource& resource, const std::vector<std::pair<int, int>>& dropDowns, QWidget* parent)
    : QToolBar(parent), resourceId_(resource.id) {
    setObjectName(QStringLiteral("toolbar%1").arg(kToolbarId));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Bitmaps load at the application's pixel ratio, or 1.0 when there is no application object.
    const double ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    // The page's own strip when it has one, else each command's registered image.
    const Bitmap own = LoadBitmapResource(resource.bitmap, ratio);
    // The page strip is cut into 22-pixel images with magenta passed along; a page without its own
    // bitmap gets a null strip.
    const ImageStrip pageImages = own.IsNull() ? ImageStrip() : ImageStrip(own, kImageWidth, kMagenta);
    const ImageStrip commandImages(LoadBitmapResource(kCommandImagesBitmap, ratio), 16);
    // Separators are the zero entries and the rest are buttons; both counts feed ButtonWidth.
    const int separators = static_cast<int>(std::count(resource.buttons.begin(), resource.buttons.end(), 0));
    const int buttons = static_cast<int>(resource.buttons.size()) - separators;
    const int width = ButtonWidth(ScreenWidth(), buttons, separators);
    // position counts buttons only, so the n-th page image belongs to the n-th button whatever
    // separators lie between.
    int position = 0;
    for (const int command : resource.buttons) {
        if (command == 0) {
            addSeparator();
            continue;
        }
        QImage image;
        // Past the end of the page strip the command's registered image is tried; with neither,
        // the button gets an empty image.
        if (!pageImages.IsNull() && position < pageImages.Count()) image = pageImages.ImageAt(position);
        else if (const int index = GetCommandImage(command); index >= 0 && index < commandImages.Count())
            image = commandImages.ImageAt(index);
        AddButton(command, image, width, MenuOf(dropDowns, command));
        ++position;
    }
}

void CIE4Bar::AddButton(int command, const QImage& image, int width, int dropDownMenu) {
    // The label serves as text and tooltip, the prompt as status tip, and the action's data
    // carries the command.
    auto* action = new QAction(QIcon(QPixmap::fromImage(image)), ToQString(CommandLabel(command)), this);
    action->setToolTip(ToQString(CommandLabel(command)));
    action->setStatusTip(ToQString(CommandPrompt(command)));
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { emit commandTriggered(command); });
    addAction(action);
    auto* button = qobject_cast<QToolButton*>(widgetForAction(action));
    // Without a tool button from the toolbar, the action keeps no name, drop-down or fixed width.
    if (button == nullptr) return;
    // This name is what Button searches for.
    button->setObjectName(QStringLiteral("button%1").arg(command));
    AddDropDown(button, dropDownMenu);
    // The share of the screen is the usual width; a label that needs more
    // (longer in some languages) widens its button rather than being cut.
    const int fitted = std::max(width, button->sizeHint().width());
    button->setMinimumWidth(fitted);
    // Equal minimum and maximum fix the width.
    button->setMaximumWidth(fitted);
}

void CIE4Bar::AddDropDown(QToolButton* button, int dropDownMenu) {
    const MenuResource* menu = dropDownMenu != 0 ? FindMenuResource(dropDownMenu) : nullptr;
    if (menu == nullptr || menu->items.empty()) return;
    // When the menu's first item is a popup, its items form the drop-down; otherwise all the
    // menu's items do.
    const MenuItem& popup = menu->items.front();
    QMenu* dropDown = BuildPopupMenu(popup.kind == MenuItem::Kind::Popup ? popup.items : menu->items, button,
                                     {true, kCommandImagesBitmap})
                          .release();
    connect(dropDown, &QMenu::triggered, this, [this](QAction* chosen) {
        // Items without a command (id 0) emit nothing.
        if (const int id = CommandOfAction(chosen); id != 0) emit commandTriggered(id);
    });
    button->setMenu(dropDown);
    // With MenuButtonPopup a click on the button runs its command and only the arrow opens the
    // menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

QToolButton* CIE4Bar::Button(int command) const {
    // nullptr when no button carries the command, also when AddButton found no tool button to
    // name.
    return findChild<QToolButton*>(QStringLiteral("button%1").arg(command));
}

}  // namespace orvalo
