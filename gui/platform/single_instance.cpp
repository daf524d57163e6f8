#include "gui/platform/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace orvalo {
namespace {

const char* const kLockName = "QuorvaneOrvalo200.lock";
const char* const kSocketName = "MSG_QVORVALO";
const char* const kMessageWord = "MSG_QVORVALO";

// Only the user who runs the program may talk to it.
bool PeerIsThisUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

// "MSG_QVORVALO <code> <contact>"; anything else is ignored.
bool ParseRequest(const QByteArray& line, int& code, int& contact) {
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 3 || words[0] != kMessageWord) return false;
    bool codeOk = false, contactOk = false;
    code = words[1].toInt(&codeOk);
    contact = words[2].toInt(&contactOk);
    return codeOk && contactOk;
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder.isEmpty() ? DefaultFolder() : folder) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
}

SingleInstance::~SingleInstance() { Release(); }

QString SingleInstance::DefaultFolder() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QStringLiteral("/tmp/orvalo2-%1").arg(getuid());
        ::mkdir(folder.toLocal8Bit().constData(), 0700);
    }
    return folder;
}

QString SingleInstance::LockPath(const QString& folder) { return folder + '/' + kLockName; }

QString SingleInstance::SocketPath(const QString& folder) { return folder + '/' + kSocketName; }

bool SingleInstance::TryBecomePrimary() {
    if (IsPrimary()) return true;
    // A private folder: refuse one that others could write into.
    struct stat info{};
    const QByteArray folder = folder_.toLocal8Bit();
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
        (info.st_mode & 0077) != 0) {
        std::fprintf(stderr, "orvalo2: %s is not a private folder of this user\n", folder.constData());
        return false;
    }
    const QByteArray lockPath = LockPath(folder_).toLocal8Bit();
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    // The lock proves no other copy listens, so a socket file left by a crash can go.
    QLocalServer::removeServer(SocketPath(folder_));
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(SocketPath(folder_)))
        std::fprintf(stderr, "orvalo2: %s\n", server_.errorString().toLocal8Bit().constData());
    return true;
}

void SingleInstance::Release() {
    server_.close();
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

bool SingleInstance::SendActivation(int code, int contact, const QString& folder) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(folder.isEmpty() ? DefaultFolder() : folder));
    if (!socket.waitForConnected(1000)) return false;
    socket.write(QByteArray(kMessageWord) + ' ' + QByteArray::number(code) + ' ' + QByteArray::number(contact) + '\n');
    const bool sent = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        if (socket->bytesAvailable() > 0) ReadRequest(socket);
    }
}

void SingleInstance::ReadRequest(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        int code = 0, contact = 0;
        if (ParseRequest(socket->readLine(64), code, contact)) emit ActivationReceived(code, contact);
    }
    if (socket->bytesAvailable() > 64) socket->abort();  // no line that long is ever sent
}

}  // namespace orvalo
