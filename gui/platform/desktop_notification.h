#pragma once
// One desktop notification (org.freedesktop.Notifications) for as long as the
// object lives. Nothing here waits for the server: the calls go out
// asynchronously and their answers arrive through the event loop. Without a
// bus or a server nothing is shown and nothing is reported, since the
// notification only accompanies a window of the program.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace orvalo {

struct NotificationAction {
    std::string key;    // what actionChosen reports
    std::string label;  // what the button says
};

struct NotificationContent {
    std::string summary;  // plain text
    std::string body;     // plain text
    std::vector<NotificationAction> actions;
};

class DesktopNotification : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotification(QDBusConnection bus, QObject* parent = nullptr);
    // Takes the notification off the screen.
    ~DesktopNotification() override;
    DesktopNotification(const DesktopNotification&) = delete;
    DesktopNotification& operator=(const DesktopNotification&) = delete;

    // Asks the server what it can show, then sends the notification; the
    // actions go along only when the server shows actions. Once per object.
    void Show(const NotificationContent& content);
    // Takes it off the screen, also when the server has not answered yet.
    void Close();

    // The server's number of the notification; 0 until it has answered.
    uint Id() const;

signals:
    void actionChosen(const QString& key);

private slots:
    void OnActionInvoked(uint id, const QString& key);
    void OnNotificationClosed(uint id, uint reason);

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The application name, icon and desktop entry the notifications carry.
inline constexpr const char* kNotifyingProgram = "Orvalo2";
// The icon and the desktop entry share the installed application id.
inline constexpr const char* kNotifyingIcon = "de.quorvane.orvalo2";

}  // namespace orvalo
