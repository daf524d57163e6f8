#include "gui/platform/desktop_notification.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace orvalo {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A server that does not answer within this time shows nothing. The calls
// never block, so the time only bounds how long an answer is waited for.
constexpr int kReplyTimeoutMs = 10000;
// Shown until the program takes it off: the window it accompanies stays open
// until the user closes it.
constexpr int kNeverExpires = 0;

QDBusMessage MethodCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// Calls a method of the server; `answered` runs with the reply once it has come.
void CallAsync(QDBusConnection& bus, const QDBusMessage& call, std::function<void(const QDBusMessage&)> answered) {
    // Parented to the application, so that an answer still on its way when
    // the notification is gone is taken care of and freed.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kReplyTimeoutMs), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         if (!finished->isError()) answered(finished->reply());
                     });
}

QStringList ActionList(const std::vector<NotificationAction>& actions) {
    QStringList list;
    for (const NotificationAction& action : actions)
        list << QString::fromStdString(action.key) << QString::fromStdString(action.label);
    return list;
}

}  // namespace

struct DesktopNotification::State {
    QDBusConnection bus;
    uint id = 0;
    bool shown = false;   // Show has been called
    bool closed = false;  // the owner is done with it
};

DesktopNotification::DesktopNotification(QDBusConnection bus, QObject* parent)
    : QObject(parent), state_(std::make_shared<State>(State{std::move(bus)})) {}

DesktopNotification::~DesktopNotification() { Close(); }

uint DesktopNotification::Id() const { return state_->id; }

void DesktopNotification::Show(const NotificationContent& content) {
    if (state_->shown || state_->closed || !state_->bus.isConnected()) return;
    state_->shown = true;
    // Any sender: the server's number picks out our notification.
    state_->bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                        SLOT(OnActionInvoked(uint, QString)));
    state_->bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                        SLOT(OnNotificationClosed(uint, uint)));

    const std::shared_ptr<State> state = state_;
    CallAsync(state->bus, MethodCall(QStringLiteral("GetCapabilities")), [state, content](const QDBusMessage& reply) {
        if (state->closed || reply.arguments().isEmpty()) return;
        const bool showsActions = reply.arguments().at(0).toStringList().contains(QStringLiteral("actions"));
        QVariantMap hints;
        // The program plays its own reminder sound, as the user set it.
        hints.insert(QStringLiteral("suppress-sound"), true);
        hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kNotifyingIcon));
        QDBusMessage notify = MethodCall(QStringLiteral("Notify"));
        notify << QString::fromLatin1(kNotifyingProgram) << uint(0) << QString::fromLatin1(kNotifyingIcon)
               << QString::fromStdString(content.summary) << QString::fromStdString(content.body)
               << (showsActions ? ActionList(content.actions) : QStringList()) << hints << kNeverExpires;
        CallAsync(state->bus, notify, [state](const QDBusMessage& answer) {
            if (answer.arguments().isEmpty()) return;
            state->id = answer.arguments().at(0).toUInt();
            // Closed while the server was still answering: off the screen now.
            if (state->closed) {
                QDBusMessage close = MethodCall(QStringLiteral("CloseNotification"));
                close << state->id;
                state->bus.send(close);
            }
        });
    });
}

void DesktopNotification::Close() {
    if (state_->closed) return;
    state_->closed = true;
    if (state_->id == 0) return;  // not shown, or closed once the server answers
    QDBusMessage close = MethodCall(QStringLiteral("CloseNotification"));
    close << state_->id;
    state_->bus.send(close);
}

void DesktopNotification::OnActionInvoked(uint id, const QString& key) {
    if (id != 0 && id == state_->id && !state_->closed) emit actionChosen(key);
}

void DesktopNotification::OnNotificationClosed(uint id, uint) {
    // Gone from the screen (dismissed, expired or after an action): nothing to close any more.
    if (id != 0 && id == state_->id) state_->id = 0;
}

}  // namespace orvalo
