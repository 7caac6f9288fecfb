// Runs the tablesim executable for a test: writes the script to a file, starts the server on a free port,
// waits for it to end and reads back the frames it recorded.
#include "support/TableSimProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

namespace tovrak::test {

// Kills rather than asks, since a test that fails early can leave the script playing. process_ is
// declared after dir_ and so is destroyed first: the folder with the script and the record goes
// only after the process.
TableSimProcess::~TableSimProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

bool TableSimProcess::Start(const QString& script, int timeoutMs) {
    QFile file(dir_.filePath(QStringLiteral("script.tss")));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(script.toUtf8());
    // Closing flushes the script to disk before the new process opens it by name.
    file.close();

    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 leaves the choice of a free port to the system, so the number is known only from the
    // line the process prints.
    process_.start(program_, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--record"),
                              dir_.filePath(QStringLiteral("record.txt")), file.fileName()});
    if (!process_.waitForStarted(timeoutMs)) {
        output_ += QStringLiteral("cannot start ") + program_;
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        // waitForReadyRead is false after 100 ms of silence as well as at the end of the process;
        // only the end gives up before the timeout.
        if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(100)) {
            output_ += QString::fromUtf8(process_.readAll());
            if (process_.state() == QProcess::NotRunning) return false;
        } else {
            output_ += QString::fromUtf8(process_.readAll());
        }
        // Matches against all the text so far, because the line may arrive in pieces.
        const auto m = listening.match(output_);
        if (m.hasMatch()) {
            port_ = static_cast<quint16>(m.captured(1).toUInt());
            return true;
        }
    }
    return false;
}

int TableSimProcess::Finish(int timeoutMs) {
    // waitForFinished is false for a process that has ended already.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs)) {
        process_.kill();
        process_.waitForFinished(3000);
        output_ += QString::fromUtf8(process_.readAll());
        return -1;
    }
    output_ += QString::fromUtf8(process_.readAll());
    // An exit code means something only after a normal exit, so a crash gives -1 just as a timeout
    // does.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString TableSimProcess::Output() {
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}

std::vector<ServerFrame> TableSimProcess::Recorded() const {
    std::vector<ServerFrame> frames;
    QFile file(dir_.filePath(QStringLiteral("record.txt")));
    if (!file.open(QIODevice::ReadOnly)) return frames;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype at = line.indexOf("hex=");
        // Lines without a hex field are passed over.
        if (at < 0) continue;
        const QByteArray bytes = QByteArray::fromHex(line.mid(at + 4));
        // The copy below reads exactly FrameSize bytes, so a line that decodes to any other length
        // is skipped.
        if (bytes.size() != FrameSize) continue;
        ServerFrame f;
        std::copy_n(reinterpret_cast<const std::uint8_t*>(bytes.constData()), FrameSize, f.begin());
        frames.push_back(f);
    }
    return frames;
}

}  // namespace tovrak::test
