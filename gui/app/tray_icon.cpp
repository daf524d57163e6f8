#include "gui/app/tray_icon.h"

#include <QMenu>

#include "core/util/string_table.h"
#include "gui/platform/bitmap_resources.h"
#include "gui/toolkit/menu_builder.h"
#include "gui/toolkit/widget_helpers.h"

namespace orvalo {

QIcon CTrayIcon::ProgramIcon() {
    QIcon icon;
    for (const double ratio : {1.0, 2.0}) {
        const Bitmap bitmap = LoadBitmapResource(kIconId, ratio);
        if (!bitmap.IsNull()) icon.addPixmap(QPixmap::fromImage(bitmap.Image()));
    }
    return icon;
}

CTrayIcon::CTrayIcon(QObject* parent) : QObject(parent) {
    icon_.setIcon(ProgramIcon());
    icon_.setToolTip(ToQString(LoadText(kIconId)));
    if (const MenuResource* resource = FindMenuResource(kMenuId); resource != nullptr && !resource->items.empty())
        menu_ = BuildPopupMenu(resource->items.front().items, nullptr, {true, kCommandImagesBitmap});
    else
        menu_ = std::make_unique<QMenu>();
    connect(menu_.get(), &QMenu::triggered, this, [this](QAction* action) {
        if (const int command = CommandOfAction(action); command != 0) emit commandTriggered(command);
    });
    icon_.setContextMenu(menu_.get());
    connect(&icon_, &QSystemTrayIcon::activated, this, &CTrayIcon::OnActivated);
}

CTrayIcon::~CTrayIcon() { Remove(); }

void CTrayIcon::Add() {
    added_ = true;
    if (QSystemTrayIcon::isSystemTrayAvailable()) icon_.show();
}

void CTrayIcon::Remove() {
    added_ = false;
    icon_.hide();
}

void CTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) emit commandTriggered(kShowCommand);
}

}  // namespace orvalo
