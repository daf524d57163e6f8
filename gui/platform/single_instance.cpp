#include "gui/platform/single_instance.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QSocketNotifier>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvalo {
namespace {

const char* const kLockName = "QuorvaneOrvalo200.lock";
const char* const kSocketName = "MSG_QVORVALO";
const char* const kMessageWord = "MSG_QVORVALO";
// No request is that long; a peer that sends more without a line break is cut off.
constexpr int kLongestLine = 64;

// Only the user who runs the program may talk to it.
bool PeerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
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

// False when the path does not fit a socket address.
bool SocketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = path.toLocal8Bit();
    address = {};
    address.sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<int>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace

struct SingleInstance::Connection {
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray pending;
};

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder.isEmpty() ? DefaultFolder() : folder) {}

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
    if (!Listen()) std::fprintf(stderr, "orvalo2: %s: %s\n", SocketPath(folder_).toLocal8Bit().constData(),
                                std::strerror(errno));
    return true;
}

bool SingleInstance::Listen() {
    sockaddr_un address;
    if (!SocketAddress(SocketPath(folder_), address)) {
        errno = ENAMETOOLONG;
        return false;
    }
    // The lock proves no other copy listens, so a socket file left by a crash can go.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(fd, 8) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    serverFd_ = fd;
    serverNotifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(serverNotifier_.get(), &QSocketNotifier::activated, this, &SingleInstance::AcceptConnections);
    return true;
}

void SingleInstance::StopListening() {
    while (!connections_.empty()) Drop(connections_.begin()->first);
    if (serverFd_ < 0) return;
    serverNotifier_.reset();
    ::close(serverFd_);
    serverFd_ = -1;
    ::unlink(SocketPath(folder_).toLocal8Bit().constData());
}

void SingleInstance::Release() {
    StopListening();
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

bool SingleInstance::SendActivation(int code, int contact, const QString& folder) {
    sockaddr_un address;
    if (!SocketAddress(SocketPath(folder.isEmpty() ? DefaultFolder() : folder), address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A copy that hangs must not hang this one.
    const timeval second{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
    const QByteArray line =
        QByteArray(kMessageWord) + ' ' + QByteArray::number(code) + ' ' + QByteArray::number(contact) + '\n';
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (qsizetype done = 0; sent && done < line.size();) {
        const ssize_t written = ::send(fd, line.constData() + done, static_cast<std::size_t>(line.size() - done),
                                       MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        sent = written > 0;
        done += sent ? written : 0;
    }
    ::close(fd);
    return sent;
}

void SingleInstance::AcceptConnections() {
    for (;;) {
        const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (!PeerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(connection->notifier.get(), &QSocketNotifier::activated, this, [this, fd] { ReadRequest(fd); });
        connections_[fd] = std::move(connection);
        ReadRequest(fd);
    }
}

void SingleInstance::ReadRequest(int fd) {
    auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    bool ended = false;
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            found->second->pending.append(buffer, got);
            if (found->second->pending.size() > 4 * kLongestLine) break;  // cut off below
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    for (;;) {
        // Looked up afresh each time: a receiver of the signal may have ended the listening.
        found = connections_.find(fd);
        if (found == connections_.end()) return;
        QByteArray& pending = found->second->pending;
        const qsizetype end = pending.indexOf('\n');
        if (end < 0) {
            if (ended || pending.size() > kLongestLine) Drop(fd);
            return;
        }
        const QByteArray line = pending.left(end + 1);
        pending.remove(0, end + 1);
        int code = 0, contact = 0;
        if (line.size() <= kLongestLine && ParseRequest(line, code, contact)) emit ActivationReceived(code, contact);
    }
}

void SingleInstance::Drop(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    found->second->notifier.reset();
    connections_.erase(found);
    ::close(fd);
}

}  // namespace orvalo
