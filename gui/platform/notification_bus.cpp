#include "gui/platform/notification_bus.h"

#include <cstdlib>
#include <filesystem>

namespace orvalo {
namespace {

const QString kConnectionName = QStringLiteral("orvalo2-notifications");

struct BusChoice {
    std::optional<std::string> address;  // nullopt: the desktop's session bus
    bool connectTried = false;
};

BusChoice& Choice() {
    static BusChoice choice;
    return choice;
}

// A D-Bus address value: bytes outside a small safe set are written as %XX.
std::string EscapeAddressValue(const std::string& value) {
    static const char* const kHex = "0123456789abcdef";
    std::string escaped;
    for (const unsigned char c : value) {
        const bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
        if (safe) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

}  // namespace

std::string DesktopSessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0')
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return {};
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code error;
    if (!std::filesystem::is_socket(socket, error)) return {};
    return "unix:path=" + EscapeAddressValue(socket.string());
}

QDBusConnection NotificationBus() {
    BusChoice& choice = Choice();
    // One attempt per address: a bus that is not there at the first reminder
    // is not looked for at every later one.
    if (!choice.connectTried) {
        choice.connectTried = true;
        const std::string address = choice.address ? *choice.address : DesktopSessionBusAddress();
        if (!address.empty()) return QDBusConnection::connectToBus(QString::fromStdString(address), kConnectionName);
    }
    return QDBusConnection(kConnectionName);
}

void SetNotificationBusAddress(std::optional<std::string> address) {
    BusChoice& choice = Choice();
    if (choice.connectTried) QDBusConnection::disconnectFromBus(kConnectionName);
    choice.address = std::move(address);
    choice.connectTried = false;
}

}  // namespace orvalo
