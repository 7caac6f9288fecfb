// One running table client per user: an flock on a file in the user's own window folder.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/WindowLink.h"

namespace tovrak {

InstanceLock::~InstanceLock() {
    Release();
}

void InstanceLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

InstanceLock::Result InstanceLock::Acquire(const QString& folder, QString* error) {
    if (fd_ >= 0) return Result::Acquired;
    if (!PrepareWindowFolder(folder, error)) return Result::Unavailable;
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("instance.lock")));
    // No link is followed and the descriptor does not pass to programs we start.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("cannot open the instance lock: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Result::HeldElsewhere;
        if (error)
            *error = QStringLiteral("cannot lock the instance lock: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(e)));
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Acquired;
}

}  // namespace tovrak
