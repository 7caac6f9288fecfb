// Finding windows by title and exchanging window messages over Unix sockets in a per-user folder; see the
// README for the wire form a lobby implements.
#include "platform/WindowLink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>

namespace tovrak {

namespace {

constexpr int kMessageBytes = 12;
constexpr int kAnswerBytes = 4;

void PutLe32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t GetLe32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// A file descriptor closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            Reset();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    ~Fd() { Reset(); }
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    void Reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

bool FillAddress(const QByteArray& path, sockaddr_un* addr) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof addr->sun_path)) return false;
    std::memcpy(addr->sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

// The credentials the kernel recorded for the other end when it connected or listened.
bool PeerCred(int fd, ucred* cred) {
    socklen_t len = sizeof *cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, cred, &len) == 0 && len == sizeof *cred;
}

timeval ToTimeval(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

bool WriteAll(int fd, const unsigned char* data, int size) {
    int done = 0;
    while (done < size) {
        const ssize_t n = ::send(fd, data + done, static_cast<size_t>(size - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<int>(n);
    }
    return true;
}

// A socket file that nobody accepts on any more is what a window that is gone leaves behind.
bool SocketIsLive(const QByteArray& path) {
    sockaddr_un addr;
    if (!FillAddress(path, &addr)) return false;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0) return false;
    int rc;
    do {
        rc = ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    } while (rc != 0 && errno == EINTR);
    // A full backlog (EAGAIN) still means somebody listens.
    return rc == 0 || errno == EAGAIN;
}

}  // namespace

QString WindowFolderFor(const QByteArray& xdgRuntimeDir, uid_t uid) {
    // A relative value is to be ignored, as the base-directory rules say.
    if (xdgRuntimeDir.startsWith('/'))
        return QFile::decodeName(xdgRuntimeDir) + QStringLiteral("/tovrak-windows");
    return QStringLiteral("/tmp/tovrak-windows-%1").arg(uid);
}

QString DefaultWindowFolder() {
    return WindowFolderFor(qgetenv("XDG_RUNTIME_DIR"), ::geteuid());
}

bool PrepareWindowFolder(const QString& folder, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    auto failErrno = [&](const char* what) {
        return fail(QStringLiteral("cannot %1 %2: %3")
                        .arg(QLatin1String(what), folder, QString::fromLocal8Bit(std::strerror(errno))));
    };
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return failErrno("create");
    // In /tmp anybody may have made the folder first, or put a link there; only a folder that is really ours
    // can be trusted. The folder is opened without following a link, so what is checked and closed is the
    // folder itself.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return failErrno("inspect");
    if (S_ISLNK(st.st_mode)) return fail(QStringLiteral("%1 is a symbolic link").arg(folder));
    if (!S_ISDIR(st.st_mode)) return fail(QStringLiteral("%1 is not a folder").arg(folder));
    const Fd dir(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() < 0 || ::fstat(dir.Get(), &st) != 0) return failErrno("open");
    if (st.st_uid != ::geteuid()) return fail(QStringLiteral("%1 belongs to another user").arg(folder));
    if ((st.st_mode & 07777) != 0700 && ::fchmod(dir.Get(), 0700) != 0)
        return fail(QStringLiteral("cannot close %1 to other users: %2")
                        .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

QString WindowSocketName(const QString& title) {
    return QString::fromLatin1(QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// ---------------------------------------------------------------------------------------------------------
// Listener

struct WindowListener::Impl {
    // One incoming connection: it carries one message, and is answered and closed once that is handled.
    struct Incoming {
        Fd fd;
        std::array<unsigned char, kMessageBytes> bytes{};
        int have = 0;
        std::unique_ptr<QSocketNotifier> readable;
        std::unique_ptr<QTimer> deadline;
        bool Complete() const { return have == kMessageBytes; }
    };

    QString title;
    QString path;
    QByteArray pathBytes;
    dev_t dev = 0;
    ino_t ino = 0;
    Fd listenFd;
    std::unique_ptr<QSocketNotifier> acceptable;
    std::deque<std::unique_ptr<Incoming>> queue;
    WindowProc proc;
    uid_t peerUid = 0;
    int readTimeoutMs = 0;
    // Cleared when the listener goes, so that a procedure that ends its own listener is noticed.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    ~Impl() {
        *alive = false;
        for (auto& in : queue) Retire(in.get());
        queue.clear();
        // A procedure may end its own listener from inside the accept signal.
        if (acceptable) {
            acceptable->setEnabled(false);
            acceptable.release()->deleteLater();
        }
        // The file may meanwhile be another listener's under the same title; leave that one alone.
        struct stat st {};
        if (::lstat(pathBytes.constData(), &st) == 0 && st.st_dev == dev && st.st_ino == ino)
            ::unlink(pathBytes.constData());
    }

    void OnAcceptable() {
        const std::shared_ptr<bool> guard = alive;
        for (;;) {
            const int raw = ::accept4(listenFd.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (raw < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                break;
            }
            Fd fd(raw);
            ucred cred{};
            if (!PeerCred(fd.Get(), &cred) || cred.uid != peerUid) {
                qWarning("window link: dropped a peer of user %u at \"%s\"", unsigned(cred.uid),
                         qPrintable(title));
                continue;
            }
            auto in = std::make_unique<Incoming>();
            in->fd = std::move(fd);
            Incoming* raw_in = in.get();
            queue.push_back(std::move(in));
            if (!ReadSome(raw_in)) {
                Drop(raw_in);
                continue;
            }
            if (!raw_in->Complete()) Watch(raw_in);
        }
        if (*guard) Dispatch();
    }

    // Reads what is there; false when the peer hung up or failed before the whole message came.
    static bool ReadSome(Incoming* in) {
        while (!in->Complete()) {
            const ssize_t n =
                ::read(in->fd.Get(), in->bytes.data() + in->have, size_t(kMessageBytes - in->have));
            if (n > 0) {
                in->have += static_cast<int>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return true;
            } else {
                return false;
            }
        }
        return true;
    }

    void Watch(Incoming* in) {
        in->readable = std::make_unique<QSocketNotifier>(in->fd.Get(), QSocketNotifier::Read);
        QObject::connect(in->readable.get(), &QSocketNotifier::activated, [this, in] {
            const std::shared_ptr<bool> guard = alive;
            if (!ReadSome(in)) {
                Drop(in);
            } else if (in->Complete()) {
                Retire(in);
            }
            if (*guard) Dispatch();
        });
        // A peer that begins a message and stops would hold up every message behind it.
        in->deadline = std::make_unique<QTimer>();
        in->deadline->setSingleShot(true);
        QObject::connect(in->deadline.get(), &QTimer::timeout, [this, in] {
            const std::shared_ptr<bool> guard = alive;
            Drop(in);
            if (*guard) Dispatch();
        });
        in->deadline->start(readTimeoutMs);
    }

    // Silences the connection's notifier and timer before its socket closes. Their signal may be the one
    // running now, so Qt deletes them later.
    static void Retire(Incoming* in) {
        if (in->readable) {
            in->readable->setEnabled(false);
            in->readable.release()->deleteLater();
        }
        if (in->deadline) {
            in->deadline->stop();
            in->deadline.release()->deleteLater();
        }
    }

    void Drop(Incoming* in) {
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->get() == in) {
                Retire(in);
                queue.erase(it);
                return;
            }
        }
    }

    // Hands complete messages to the procedure in arrival order; an incomplete one at the head holds the
    // rest back until it completes or is dropped.
    void Dispatch() {
        const std::shared_ptr<bool> guard = alive;
        while (!queue.empty() && queue.front()->Complete()) {
            std::unique_ptr<Incoming> in = std::move(queue.front());
            queue.pop_front();
            Retire(in.get());
            const WindowMessage m{GetLe32(&in->bytes[0]), GetLe32(&in->bytes[4]), GetLe32(&in->bytes[8])};
            std::uint32_t result = 0;
            try {
                // A copy: the procedure may end this listener, and with it the stored one, while it runs.
                const WindowProc call = proc;
                if (call) result = call(m);
            } catch (...) {
                qCritical("window link: the procedure of \"%s\" failed", qPrintable(title));
            }
            // A poster has hung up already; the answer then simply goes nowhere.
            unsigned char answer[kAnswerBytes];
            PutLe32(answer, result);
            (void)::send(in->fd.Get(), answer, kAnswerBytes, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (!*guard) return;
        }
    }
};

WindowListener::WindowListener(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
WindowListener::~WindowListener() = default;
const QString& WindowListener::Title() const {
    return d_->title;
}
const QString& WindowListener::SocketPath() const {
    return d_->path;
}

// ---------------------------------------------------------------------------------------------------------
// Link

// The kernel reports a peer's effective user id, so that is the one compared.
WindowLink::WindowLink(QString folder) : peerUid(::geteuid()), folder_(std::move(folder)) {}

QString WindowLink::SocketPath(const QString& title) const {
    return folder_ + QLatin1Char('/') + WindowSocketName(title);
}

std::unique_ptr<WindowListener> WindowLink::Listen(const QString& title, WindowProc proc,
                                                   QString* error) const {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<WindowListener>();
    };
    if (!PrepareWindowFolder(folder_, error)) return nullptr;
    auto d = std::make_unique<WindowListener::Impl>();
    d->title = title;
    d->path = SocketPath(title);
    d->pathBytes = QFile::encodeName(d->path);
    d->proc = std::move(proc);
    d->peerUid = peerUid;
    d->readTimeoutMs = readTimeoutMs;
    sockaddr_un addr;
    if (!FillAddress(d->pathBytes, &addr))
        return fail(QStringLiteral("socket path too long: %1").arg(d->path));

    struct stat st {};
    if (::lstat(d->pathBytes.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return fail(QStringLiteral("%1 is not a socket").arg(d->path));
        if (SocketIsLive(d->pathBytes))
            return fail(QStringLiteral("a window titled \"%1\" exists").arg(title));
        ::unlink(d->pathBytes.constData());
    }

    d->listenFd = Fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (d->listenFd.Get() < 0)
        return fail(QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (::bind(d->listenFd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        // EADDRINUSE: another window took the title between the check and now.
        return fail(QStringLiteral("cannot listen at %1: %2")
                        .arg(d->path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (::lstat(d->pathBytes.constData(), &st) == 0) {
        d->dev = st.st_dev;
        d->ino = st.st_ino;
    }
    ::chmod(d->pathBytes.constData(), 0600);
    if (::listen(d->listenFd.Get(), SOMAXCONN) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(d->pathBytes.constData());
        return fail(QStringLiteral("cannot listen at %1: %2").arg(d->path, why));
    }
    d->acceptable = std::make_unique<QSocketNotifier>(d->listenFd.Get(), QSocketNotifier::Read);
    WindowListener::Impl* raw = d.get();
    QObject::connect(d->acceptable.get(), &QSocketNotifier::activated, [raw] { raw->OnAcceptable(); });
    return std::unique_ptr<WindowListener>(new WindowListener(std::move(d)));
}

int WindowLink::Connect(const QString& title, pid_t* peerPid) const {
    // A window in a folder that is not safely ours is no window of ours.
    if (!PrepareWindowFolder(folder_, nullptr)) return -1;
    sockaddr_un addr;
    if (!FillAddress(QFile::encodeName(SocketPath(title)), &addr)) return -1;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.Get() < 0) return -1;
    // Connecting to a Unix socket returns at once unless the listener's backlog is full.
    const timeval tv = ToTimeval(connectTimeoutMs);
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    int rc;
    do {
        rc = ::connect(fd.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) return -1;
    // Only a window of our own user is a window we talk to.
    ucred cred{};
    if (!PeerCred(fd.Get(), &cred) || cred.uid != peerUid) return -1;
    if (peerPid) *peerPid = cred.pid;
    return fd.Release();
}

bool WindowLink::FindWindow(const QString& title) const {
    Fd fd(Connect(title, nullptr));
    return fd.Get() >= 0;
}

bool WindowLink::PostMessage(const QString& title, const WindowMessage& message) const {
    Fd fd(Connect(title, nullptr));
    if (fd.Get() < 0) return false;
    unsigned char bytes[kMessageBytes];
    PutLe32(bytes, message.message);
    PutLe32(bytes + 4, message.wParam);
    PutLe32(bytes + 8, message.lParam);
    return WriteAll(fd.Get(), bytes, kMessageBytes);
}

WindowLink::SendResult WindowLink::SendMessage(const QString& title, const WindowMessage& message) const {
    pid_t peerPid = 0;
    Fd fd(Connect(title, &peerPid));
    if (fd.Get() < 0) return {SendStatus::NoWindow, 0};
    unsigned char bytes[kMessageBytes];
    PutLe32(bytes, message.message);
    PutLe32(bytes + 4, message.wParam);
    PutLe32(bytes + 8, message.lParam);
    if (!WriteAll(fd.Get(), bytes, kMessageBytes)) return {SendStatus::NoAnswer, 0};

    const bool ownWindow = peerPid == ::getpid() && QCoreApplication::instance();
    unsigned char answer[kAnswerBytes];
    int have = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (have < kAnswerBytes) {
        const qint64 left = sendTimeoutMs - elapsed.elapsed();
        if (left <= 0) return {SendStatus::NoAnswer, 0};
        pollfd p{fd.Get(), POLLIN, 0};
        const int rc = ::poll(&p, 1, ownWindow ? std::min<qint64>(left, 5) : static_cast<int>(left));
        if (rc < 0 && errno != EINTR) return {SendStatus::NoAnswer, 0};
        if (rc <= 0) {
            if (ownWindow) QCoreApplication::processEvents(QEventLoop::AllEvents);
            continue;
        }
        const ssize_t n = ::read(fd.Get(), answer + have, size_t(kAnswerBytes - have));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {SendStatus::NoAnswer, 0};
        have += static_cast<int>(n);
    }
    return {SendStatus::Answered, GetLe32(answer)};
}

}  // namespace tovrak
