/*
 * Gives D-Bus tests a bus of their own and a notification server on it. PrivateBus starts
 * dbus-daemon with a generated configuration listening in its temporary folder and keeps the
 * address the daemon prints; Running is false when no daemon was found or none answered.
 * FakeNotificationServer is then started on that address, registers the notification path and
 * name, and answers GetCapabilities, Notify and CloseNotification while recording the calls under
 * a mutex. HoldAnswers and ReleaseAnswers let a test delay Notify replies, and InvokeAction sends
 * the signal a user's click would.
 */
#pragma once
// A private D-Bus bus for one test (a dbus-daemon of its own, listening in a
// temporary folder) and a notification server on it that records what it is
// asked and shows nothing.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

#include <mutex>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace orvalo::testutil {

class PrivateBus {
public:
    // Without dbus-daemon on the path the constructor returns early and the address stays empty.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) return;
        // No service folders: nothing on this bus is started on demand, least of
        // all a real notification server.
        const std::string config = folder_.Write(
            "bus.conf",
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:dir=" + folder_.Path() + "</listen>"
            "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        // --print-address writes the bus address on a line to standard output; --nofork keeps the
        // daemon this process's child so the destructor can end it.
        daemon_.start(daemon, {QStringLiteral("--config-file=") + QString::fromStdString(config),
                               QStringLiteral("--print-address"), QStringLiteral("--nofork")});
        // Each wait allows up to 10 seconds for more output; the loop ends on the first complete
        // line, or with an empty address if the daemon falls silent or exits.
        while (daemon_.waitForReadyRead(10000)) {
            if (!daemon_.canReadLine()) continue;
            address_ = daemon_.readLine().trimmed().toStdString();
            break;
        }
    }
    ~PrivateBus() {
        // Asked to terminate, the daemon gets up to 5 seconds to exit.
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool Running() const { return !address_.empty(); }
    const std::string& Address() const { return address_; }
    // An address in the same folder where no bus listens.
    std::string NowhereAddress() const { return "unix:path=" + folder_.Path() + "/no-bus"; }

private:
    TempFolder folder_;
    QProcess daemon_;
    std::string address_;
};

// Mirrors the Notify arguments except the id to replace, plus the id the server gave.
struct SentNotification {
    uint id = 0;
    QString appName;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = -1;
};

class FakeNotificationServer : public QDBusVirtualObject {
public:
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";

    // The server advertises actions and body unless a test passes another list.
    explicit FakeNotificationServer(QStringList capabilities = {QStringLiteral("actions"), QStringLiteral("body")})
        : capabilities_(std::move(capabilities)) {}
    ~FakeNotificationServer() override {
        // Nothing to undo if Start was never called.
        if (!connected_) return;
        bus_.unregisterObject(QLatin1String(kPath));
        bus_.unregisterService(QLatin1String(kInterface));
        QDBusConnection::disconnectFromBus(kConnectionName);
    }

    // Takes the server's name on the bus; false when that fails.
    bool Start(const std::string& address) {
        // A named connection, so the destructor can drop it by the same name.
        bus_ = QDBusConnection::connectToBus(QString::fromStdString(address), kConnectionName);
        // Set before the checks so a partly failed Start is still undone in the destructor.
        connected_ = true;
        return bus_.isConnected() && bus_.registerVirtualObject(QLatin1String(kPath), this) &&
               bus_.registerService(QLatin1String(kInterface));
    }

    // The user picks an action of a notification.
    void InvokeAction(uint id, const QString& key) {
        // ActionInvoked carries the notification id and the action key, as a server sends it when
        // the user picks an action.
        QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(kPath), QLatin1String(kInterface),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << key;
        bus_.send(signal);
    }

    // Answers Notify only when ReleaseAnswers is called, as a slow server would.
    void HoldAnswers() { holding_ = true; }
    void ReleaseAnswers() {
        holding_ = false;
        std::vector<QDBusMessage> held;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            // The held replies are swapped out under the lock and sent after it is released.
            held.swap(held_);
        }
        for (const QDBusMessage& message : held) bus_.send(message);
    }

    std::vector<SentNotification> Sent() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A copy, taken under the lock.
        return sent_;
    }
    std::vector<uint> Closed() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return closed_;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QList<QVariant> args = message.arguments();
        // The lock is held for the whole message, so the recorded lists and held replies change
        // together.
        const std::lock_guard<std::mutex> lock(mutex_);
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(capabilities_)));
        } else if (message.member() == QLatin1String("Notify") && args.size() == 8) {
            // Ids start at 41 and count up: the first notification gets 41, the second 42.
            const uint id = static_cast<uint>(sent_.size()) + 41;
            // Argument 1, the id to replace, is not recorded; arguments 0 and 2 to 7 fill the
            // fields in order.
            sent_.push_back({id, args[0].toString(), args[2].toString(), args[3].toString(), args[4].toString(),
                             args[5].toStringList(), qdbus_cast<QVariantMap>(args[6]), args[7].toInt()});
            if (holding_) {
                // Marking the reply delayed keeps Qt from answering the call itself; the stored
                // reply goes out in ReleaseAnswers.
                message.setDelayedReply(true);
                held_.push_back(message.createReply(QVariant(id)));
            } else {
                connection.send(message.createReply(QVariant(id)));
            }
        } else if (message.member() == QLatin1String("CloseNotification") && args.size() == 1) {
            closed_.push_back(args[0].toUInt());
            connection.send(message.createReply());
        } else {
            // Other members, and these with another number of arguments, are reported as not
            // handled.
            return false;
        }
        return true;
    }

private:
    static inline const QString kConnectionName = QStringLiteral("fake-notification-server");

    QStringList capabilities_;
    QDBusConnection bus_{kConnectionName};
    bool connected_ = false;
    bool holding_ = false;
    std::vector<QDBusMessage> held_;  // answers not sent yet
    mutable std::mutex mutex_;
    std::vector<SentNotification> sent_;
    std::vector<uint> closed_;
};

}  // namespace orvalo::testutil
