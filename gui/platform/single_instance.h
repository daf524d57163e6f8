#pragma once
// One running copy per user. The first copy holds an exclusive lock on a file
// in the user's private runtime folder and listens on a local socket beside
// it; a second start finds the lock taken, hands its request (code and
// contact number) over the socket and ends. The folder must be private to
// the user; where the runtime folder is not, lock and socket move to a
// private folder of the program's own in the temporary folder. Plain Unix sockets under Qt's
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
    // What TryClaim found.
    enum class Claim {
        Primary,      // this copy holds the lock
        HeldByOther,  // another copy runs: hand the request over
        NoFolder,     // neither the folder nor the fallback is private (reported on stderr)
    };

    // folder: where lock and socket live; empty means the user's runtime
    // folder. fallbackParent: where the program's own private folder is made
    // when that folder is not private; empty means TempParent().
    explicit SingleInstance(const QString& folder = QString(), QObject* parent = nullptr,
                            const QString& fallbackParent = QString());
    ~SingleInstance() override;

    // Finds the private folder, takes the lock and starts listening.
    Claim TryClaim();
    bool TryBecomePrimary() { return TryClaim() == Claim::Primary; }
    // Gives the lock up and stops listening.
    void Release();
    bool IsPrimary() const { return lockFd_ >= 0; }
    // The folder lock and socket live in; empty until TryClaim found one.
    QString Folder() const { return folder_; }
    // Hands the request to the copy that holds the lock in Folder(); false
    // when none answers.
    bool HandOver(int code, int contact) const;

    // Delivers the request to the running copy without waiting for an answer
    // beyond the hand-over itself. False when no copy listens. The folder is
    // found as TryClaim finds it.
    static bool SendActivation(int code, int contact, const QString& folder = QString());

    // $XDG_RUNTIME_DIR (may be empty).
    static QString DefaultFolder();
    // $TMPDIR, else /tmp.
    static QString TempParent();
    // The folder when it is a folder of this user that nobody else may
    // enter; else the program's own folder "orvalo2-<uid>" below the
    // fallback parent, created with mode 0700 and used only when it is a
    // real folder (no link) of this user with mode 0700; else empty.
    static QString PrivateFolder(const QString& folder, const QString& fallbackParent);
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

    QString requested_;
    QString fallbackParent_;
    QString folder_;
    int lockFd_ = -1;
    int serverFd_ = -1;
    std::unique_ptr<QSocketNotifier> serverNotifier_;
    std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace orvalo
