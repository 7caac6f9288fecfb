// Reading a regular file without waiting on whatever else may stand at its path.
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <optional>

namespace tovrak {

namespace {

QString TooLarge(qint64 maxBytes) {
    return QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
}

// Why the file is not one to read, or nullopt when it is.
std::optional<QString> Unfit(const struct stat& st, qint64 maxBytes, LargerFile larger) {
    if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("it is a FIFO");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("it is a device");
    if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a regular file");
    if (larger == LargerFile::Refused && st.st_size > maxBytes) return TooLarge(maxBytes);
    return std::nullopt;
}

RegularFileRead Refused(const QString& why) {
    return {RegularFileRead::Kind::Refused, {}, why};
}

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// Looks at the path before opening it, so that an open never waits on a FIFO nor wakes a device, and again
// at the open file in case the path changed in between. The open does not block either way.
RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes, LargerFile larger) {
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return {};
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        const int e = errno;
        return e == ENOENT || e == ENOTDIR ? RegularFileRead{} : Refused(qt_error_string(e));
    }
    if (auto why = Unfit(st, maxBytes, larger)) return Refused(*why);
    const FdCloser file{::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        const int e = errno;
        return e == ENOENT ? RegularFileRead{} : Refused(qt_error_string(e));
    }
    if (::fstat(file.fd, &st) != 0) return Refused(qt_error_string(errno));
    if (auto why = Unfit(st, maxBytes, larger)) return Refused(*why);
    // The size is checked again as the bytes come, for a file that grows while it is read.
    QByteArray all;
    all.reserve(static_cast<qsizetype>(std::min<qint64>(st.st_size, maxBytes)));
    char chunk[16 * 1024];
    for (;;) {
        const qint64 room = maxBytes + 1 - all.size();
        const ssize_t n = ::read(file.fd, chunk, static_cast<size_t>(std::min<qint64>(room, sizeof chunk)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refused(qt_error_string(errno));
        if (n == 0) break;
        all.append(chunk, n);
        if (all.size() > maxBytes) {
            if (larger == LargerFile::Refused) return Refused(TooLarge(maxBytes));
            all.truncate(static_cast<qsizetype>(maxBytes));
            break;
        }
    }
    return {RegularFileRead::Kind::Read, all, {}};
}

}  // namespace tovrak
