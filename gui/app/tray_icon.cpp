/*
 * Wraps a QSystemTrayIcon. Its icon, tooltip and context menu come from resources, and Retranslate
 * rebuilds the tooltip and menu. Menu choices and a double click both come out as commandTriggered
 * carrying a command id. Whether a tray exists can be decided by a probe that tests set.
 */
#include "gui/app/tray_icon.h"

#include <QMenu>

#include "core/util/string_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {
namespace {

// Holds the probe in a function-local static, so SetTrayProbe and IsTrayAvailable share it.
std::function<bool()>& TrayProbe() {
    static std::function<bool()> probe;
    return probe;
}

}  // namespace

// A set probe decides alone; an empty one defers to Qt's own check.
bool CTrayIcon::IsTrayAvailable() { return TrayProbe() ? TrayProbe()() : QSystemTrayIcon::isSystemTrayAvailable(); }

void CTrayIcon::SetTrayProbe(std::function<bool()> probe) { TrayProbe() = std::move(probe); }

QIcon CTrayIcon::ProgramIcon() {
    QIcon icon;
    // Adds the 1x and 2x bitmaps; any that fail to load are skipped, so the icon may end up with
    // fewer sizes or none.
    for (const double ratio : {1.0, 2.0}) {
        const Bitmap bitmap = LoadBitmapResource(kIconId, ratio);
        if (!bitmap.IsNull()) icon.addPixmap(QPixmap::fromImage(bitmap.Image()));
    }
    return icon;
}

CTrayIcon::CTrayIcon(QObject* parent) : QObject(parent) {
    icon_.setIcon(ProgramIcon());
    Retranslate();
    connect(&icon_, &QSystemTrayIcon::activated, this, &CTrayIcon::OnActivated);
}

void CTrayIcon::Retranslate() {
    icon_.setToolTip(ToQString(LoadText(kIconId)));
    std::unique_ptr<QMenu> menu;
    // Uses the first top-level item's submenu, with command images; a missing or empty resource
    // gives an empty menu.
    if (const MenuResource* resource = FindMenuResource(kMenuId); resource != nullptr && !resource->items.empty())
        menu = BuildPopupMenu(resource->items.front().items, nullptr, {true, kCommandImagesBitmap});
    else
        menu = std::make_unique<QMenu>();
    // An action without a command (0) emits nothing.
    connect(menu.get(), &QMenu::triggered, this, [this](QAction* action) {
        if (const int command = CommandOfAction(action); command != 0) emit commandTriggered(command);
    });
    // The new menu is attached before menu_ takes it, so the old menu is destroyed only once the
    // icon no longer points to it.
    icon_.setContextMenu(menu.get());
    menu_ = std::move(menu);
}

CTrayIcon::~CTrayIcon() { Remove(); }

void CTrayIcon::Add() {
    // added_ is set even without a tray, so IsAdded can be true while nothing is visible.
    added_ = true;
    if (IsTrayAvailable()) icon_.show();
}

void CTrayIcon::Remove() {
    added_ = false;
    icon_.hide();
}

void CTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    // Other activation reasons, such as a single click, emit nothing.
    if (reason == QSystemTrayIcon::DoubleClick) emit commandTriggered(kShowCommand);
}

}  // namespace orvalo
