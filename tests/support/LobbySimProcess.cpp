// Runs lobbysim as a child process and reads its log.
#include "support/LobbySimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace tovrak::test {

// The condition is tested before the time, so one that already holds succeeds even with a timeout
// of 0. The short sleep keeps the loop from spinning when no events are due.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition()) {
        if (elapsed.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

LobbySimProcess::LobbySimProcess(QString runtimeDir) : runtimeDir_(std::move(runtimeDir)) {}

LobbySimProcess::~LobbySimProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool LobbySimProcess::Start(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_);
    process_.setProcessEnvironment(env);
    // Errors of the child go to this process's own error output, so standard output holds nothing
    // but the log that Collect splits.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(TOVRAK_BINARY_DIR "/bin/lobbysim"), args);
    if (!process_.waitForStarted(5000)) return false;
    // Also stops waiting when the child ends, so a failed start does not use up the full timeout.
    // The first log line decides: anything but "listening ..." counts as a failure.
    return PumpUntil([this] {
               Collect();
               return !lines_.isEmpty() || process_.state() == QProcess::NotRunning;
           }) &&
           !lines_.isEmpty() && lines_.front().startsWith(QLatin1String("listening "));
}

// Returns once the bytes are written or a second has passed, not when the command has taken
// effect; wait for a log line to know that.
void LobbySimProcess::Command(const QString& line) {
    process_.write((line + QLatin1Char('\n')).toUtf8());
    process_.waitForBytesWritten(1000);
}

void LobbySimProcess::Collect() {
    process_.waitForReadyRead(0);
    partial_ += process_.readAllStandardOutput();
    qsizetype nl;
    // Of "a\nb", "a" becomes a line and "b" stays in partial_ until its newline comes. Decoding
    // whole lines only also keeps a UTF-8 character split between two reads intact.
    while ((nl = partial_.indexOf('\n')) >= 0) {
        lines_ << QString::fromUtf8(partial_.left(nl));
        partial_.remove(0, nl + 1);
    }
}

bool LobbySimProcess::HasLine(const QString& line) {
    Collect();
    // Searches the log from its start, so a line that was logged before matches at once, even when
    // a new occurrence is meant.
    return lines_.contains(line);
}

bool LobbySimProcess::WaitForLine(const QString& line, int timeoutMs) {
    return PumpUntil([&] { return HasLine(line); }, timeoutMs);
}

QStringList LobbySimProcess::Lines() {
    Collect();
    return lines_;
}

pid_t LobbySimProcess::Pid() const {
    return static_cast<pid_t>(process_.processId());
}

// Does not ask the child to stop; whatever makes it end has to come first.
bool LobbySimProcess::WaitForExit(int timeoutMs) {
    return PumpUntil([this] { return process_.state() == QProcess::NotRunning; }, timeoutMs);
}

}  // namespace tovrak::test
