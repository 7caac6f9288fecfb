// Reading a file that a user may have replaced by anything: only a regular file (or a link to one) is read,
// and nothing waits on a FIFO or wakes a device on the way.
#pragma once

#include <QByteArray>
#include <QString>

namespace tovrak {

struct RegularFileRead {
    enum class Kind {
        Read,     // `bytes` holds the file
        Absent,   // nothing at the path
        Refused,  // something not to read (a FIFO, a device, a folder, a file too large); `why` says what
    };
    Kind kind = Kind::Absent;
    QByteArray bytes;
    QString why;
};

// What a file larger than the limit gives: refused, or its first maxBytes bytes.
enum class LargerFile { Refused, Cut };

RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes, LargerFile larger);

}  // namespace tovrak
