#pragma once
// The D-Bus connection that desktop notifications go over: the desktop's
// session bus unless a test points them elsewhere. A bus is never started
// for the purpose: no notification server would listen on it.

#include <QDBusConnection>

#include <optional>
#include <string>

namespace orvalo {

// The connection, made on first use and kept; not connected when there is no
// bus (the reminders then show their window alone).
QDBusConnection NotificationBus();

// Points the notifications at the bus at `address` ("" for none), or back at
// the desktop's session bus (nullopt). The next NotificationBus() connects anew.
void SetNotificationBusAddress(std::optional<std::string> address);

// The desktop's session bus: DBUS_SESSION_BUS_ADDRESS, else the user's bus
// socket "bus" in XDG_RUNTIME_DIR; empty when there is neither.
std::string DesktopSessionBusAddress();

}  // namespace orvalo
