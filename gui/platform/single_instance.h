#pragma once
// One running copy per user. The first copy holds an exclusive lock on a file
// in the user's private runtime folder and listens on a local socket beside
// it; a second start finds the lock taken, hands its request (code and
// contact number) over the socket and ends. Plain Unix sockets under Qt's
// socket notifiers: Qt Network and the libraries beneath it would cost every
// start more than this whole class.

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

namespace orvalo {

// The codes a second start or another program may send.
enum ActivationCode { kActivateShow = 1, kActivateExit = 2, kActivateContact = 3 };

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // folder: where lock and socket live; empty means the user's runtime folder.
    explicit SingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening. False when another copy holds it
    // (or the folder cannot be used, which is reported on stderr).
    bool TryBecomePrimary();
    // Gives the lock up and stops listening.
    void Release();
    bool IsPrimary() const { return lockFd_ >= 0; }

    // Delivers the request to the running copy without waiting for an answer
    // beyond the hand-over itself. False when no copy listens.
    static bool SendActivation(int code, int contact, const QString& folder = QString());

    // $XDG_RUNTIME_DIR, else /tmp/orvalo2-<uid>; created with mode 0700.
    static QString DefaultFolder();
    static QString LockPath(const QString& folder);
    static QString SocketPath(const QString& folder);

signals:
    void ActivationReceived(int code, int contact);

private:
    struct Connection;

    bool Listen();
    void StopListening();
    void AcceptConnections();
    void ReadRequest(int fd);
    void Drop(int fd);

    QString folder_;
    int lockFd_ = -1;
    int serverFd_ = -1;
    std::unique_ptr<QSocketNotifier> serverNotifier_;
    std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace orvalo
