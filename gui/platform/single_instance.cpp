/*
 * Lets one copy of the program per user act as the primary copy. TryClaim picks a folder that only
 * this user can enter, takes an exclusive flock on a lock file there and listens on a Unix socket
 * beside it. Other copies write one request line to that socket through HandOver or
 * SendActivation. The primary accepts only peers with its own uid, buffers each connection's
 * bytes, parses complete lines and emits ActivationReceived for each valid one. Release, also run
 * by the destructor, drops the connections and removes the socket before it unlocks.
 */
#include "gui/platform/single_instance.h"

#include <QByteArray>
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

#include "core/util/string_table.h"

namespace orvalo {
namespace {

const char* const kLockName = "QuorvaneOrvalo200.lock";
const char* const kSocketName = "MSG_QVORVALO";
const char* const kMessageWord = "MSG_QVORVALO";
// No request is that long; a peer that sends more without a line break is cut off.
constexpr int kLongestLine = 64;
constexpr int kNotPrivateText = 39550;
constexpr int kNoPrivateFolderText = 39551;

// Only the user who runs the program may talk to it.
bool PeerIsThisUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // SO_PEERCRED gives the uid of the connecting process; when it cannot be read, the peer counts
    // as someone else.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == getuid();
}

// "MSG_QVORVALO <code> <contact>"; anything else is ignored.
bool ParseRequest(const QByteArray& line, int& code, int& contact) {
    // trimmed drops the line break; "MSG_QVORVALO 3 17\n" gives code 3 and contact 17, while a
    // doubled space makes an empty fourth word and is rejected.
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
    // sun_path needs room for the terminating NUL, which is already there because the address was
    // zeroed.
    if (bytes.size() >= static_cast<int>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

QByteArray Local(const QString& path) { return path.toLocal8Bit(); }

// A folder of this user that nobody else may enter. `followLink`: whether a
// link to such a folder will do (the desktop's runtime folder) or the path
// itself must be the folder (the program's own folder in a shared place).
bool IsPrivateFolder(const QString& folder, bool followLink, bool exactly0700) {
    struct stat info{};
    const QByteArray path = Local(folder);
    // stat follows a link to the folder, and lstat judges the path itself.
    const int result = followLink ? ::stat(path.constData(), &info) : ::lstat(path.constData(), &info);
    if (result != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
    // With exactly0700 only mode 0700 passes; otherwise any mode without group or other bits
    // passes, so 0500 passes and 0750 fails.
    return exactly0700 ? (info.st_mode & 07777) == 0700 : (info.st_mode & 0077) == 0;
}

// The program's own folder in a shared place such as /tmp.
QString OwnFolder(const QString& parent) { return QStringLiteral("%1/orvalo2-%2").arg(parent).arg(getuid()); }

// lstat, so a dangling link still counts as existing.
bool Exists(const QString& path) {
    struct stat info{};
    return ::lstat(Local(path).constData(), &info) == 0;
}

// Writes one request line to the socket in the folder.
bool Send(int code, int contact, const QString& folder) {
    sockaddr_un address;
    if (!SocketAddress(SingleInstance::SocketPath(folder), address)) return false;
    // A blocking socket; the send timeout below bounds how long writing can wait.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // A copy that hangs must not hang this one.
    const timeval second{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
    const QByteArray line =
        QByteArray(kMessageWord) + ' ' + QByteArray::number(code) + ' ' + QByteArray::number(contact) + '\n';
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Partial writes are continued, an interrupted send is retried, and a send that writes nothing
    // or fails ends with false.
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

}  // namespace

// One accepted peer: its read notifier and the bytes received that have not yet formed a complete
// line.
struct SingleInstance::Connection {
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray pending;
};

// An empty folder means XDG_RUNTIME_DIR; an empty fallback parent means TMPDIR, or /tmp when that
// is unset.
SingleInstance::SingleInstance(const QString& folder, QObject* parent, const QString& fallbackParent)
    : QObject(parent),
      requested_(folder.isEmpty() ? DefaultFolder() : folder),
      fallbackParent_(fallbackParent.isEmpty() ? TempParent() : fallbackParent) {}

SingleInstance::~SingleInstance() { Release(); }

QString SingleInstance::DefaultFolder() { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

QString SingleInstance::TempParent() {
    const QString folder = qEnvironmentVariable("TMPDIR");
    return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

QString SingleInstance::PrivateFolder(const QString& folder, const QString& fallbackParent) {
    // The requested folder is used when, following links, it is this user's directory with no
    // group or other access.
    if (!folder.isEmpty() && IsPrivateFolder(folder, true, false)) return folder;
    const QString own = OwnFolder(fallbackParent);
    // Made private from the start; a folder that someone else made, or a
    // link planted in its place, is never used.
    if (::mkdir(Local(own).constData(), 0700) != 0 && errno != EEXIST) return {};
    return IsPrivateFolder(own, false, true) ? own : QString();
}

QString SingleInstance::LockPath(const QString& folder) { return folder + '/' + kLockName; }

QString SingleInstance::SocketPath(const QString& folder) { return folder + '/' + kSocketName; }

SingleInstance::Claim SingleInstance::TryClaim() {
    // When IsPrimary already holds, nothing is redone.
    if (IsPrimary()) return Claim::Primary;
    // Lock and socket only where nobody else can reach them.
    folder_ = PrivateFolder(requested_, fallbackParent_);
    if (folder_.isEmpty()) {
        std::fprintf(stderr, "%s\n", FormatText(kNoPrivateFolderText, Local(requested_).toStdString(),
                                                  Local(OwnFolder(fallbackParent_)).toStdString()).c_str());
        return Claim::NoFolder;
    }
    // The warning appears only when the requested folder exists but was passed over, not when it
    // was unset or missing.
    if (folder_ != requested_ && !requested_.isEmpty() && Exists(requested_))
        std::fprintf(stderr, "%s\n", FormatText(kNotPrivateText, Local(requested_).toStdString(),
                                                  Local(folder_).toStdString()).c_str());
    const QByteArray lockPath = Local(LockPath(folder_));
    // O_NOFOLLOW refuses a link planted at the lock path.
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "orvalo2: %s: %s\n", lockPath.constData(), std::strerror(errno));
        return Claim::NoFolder;
    }
    // A non-blocking exclusive lock: when another copy holds it, this one is HeldByOther. The lock
    // goes away when its descriptor closes, so a crashed copy frees it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Claim::HeldByOther;
    }
    // The descriptor stays open while this copy is primary, because closing it would drop the
    // lock.
    lockFd_ = fd;
    // A listening failure is only reported: this copy stays primary, but other copies cannot reach
    // it.
    if (!Listen()) std::fprintf(stderr, "orvalo2: %s: %s\n", SocketPath(folder_).toLocal8Bit().constData(),
                                std::strerror(errno));
    return Claim::Primary;
}

bool SingleInstance::Listen() {
    sockaddr_un address;
    if (!SocketAddress(SocketPath(folder_), address)) {
        // Set so that the caller's strerror names the reason.
        errno = ENAMETOOLONG;
        return false;
    }
    // The lock proves no other copy listens, so a socket file left by a crash can go.
    ::unlink(address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // The socket is made owner-only; up to 8 connections may wait to be accepted.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, S_IRWXU) != 0 || ::listen(fd, 8) != 0) {
        // Saved because close may change errno.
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
    // Nothing more to undo when this copy never listened.
    if (serverFd_ < 0) return;
    serverNotifier_.reset();
    ::close(serverFd_);
    serverFd_ = -1;
    ::unlink(SocketPath(folder_).toLocal8Bit().constData());
}

void SingleInstance::Release() {
    // The socket goes before the lock: once the lock is free, another copy may claim it and bind a
    // new socket, which this unlink would then remove.
    StopListening();
    if (lockFd_ >= 0) {
        ::flock(lockFd_, LOCK_UN);
        ::close(lockFd_);
        lockFd_ = -1;
    }
}

// False when TryClaim never found a folder.
bool SingleInstance::HandOver(int code, int contact) const { return !folder_.isEmpty() && Send(code, contact, folder_); }

// For a copy without an instance; the folder is found the same way as in TryClaim.
bool SingleInstance::SendActivation(int code, int contact, const QString& folder) {
    const QString found = PrivateFolder(folder.isEmpty() ? DefaultFolder() : folder, TempParent());
    return !found.isEmpty() && Send(code, contact, found);
}


void SingleInstance::AcceptConnections() {
    // The server socket is non-blocking, so accepting continues until nothing is waiting.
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
        // The lambda captures the descriptor, not the connection, and ReadRequest looks it up
        // again on every call.
        connect(connection->notifier.get(), &QSocketNotifier::activated, this, [this, fd] { ReadRequest(fd); });
        connections_[fd] = std::move(connection);
        // Read at once, since the request may already have arrived.
        ReadRequest(fd);
    }
}

void SingleInstance::ReadRequest(int fd) {
    auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    bool ended = false;
    // Reads up to 256 bytes at a time and stops once more than 4 * 64 = 256 bytes are waiting, so
    // one peer cannot fill memory.
    char buffer[256];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            found->second->pending.append(buffer, got);
            if (found->second->pending.size() > 4 * kLongestLine) break;  // cut off below
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 means the peer closed; any error other than "no data now" also ends the
        // connection.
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
            // Without a line break, the connection is dropped when the peer has closed or more
            // than 64 bytes are waiting; 65 bytes without a break are dropped.
            if (ended || pending.size() > kLongestLine) Drop(fd);
            return;
        }
        const QByteArray line = pending.left(end + 1);
        pending.remove(0, end + 1);
        int code = 0, contact = 0;
        // Lines longer than 64 bytes, line break included, are consumed but ignored.
        if (line.size() <= kLongestLine && ParseRequest(line, code, contact)) emit ActivationReceived(code, contact);
    }
}

void SingleInstance::Drop(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    // The notifier goes before the descriptor is closed, so it never watches a closed descriptor.
    found->second->notifier.reset();
    connections_.erase(found);
    ::close(fd);
}

}  // namespace orvalo
