// Runs lobbysim, the stand-in lobby, as a child process in a given runtime folder, feeds it commands on
// standard input and reads its log, while this process keeps handling its own events.
#pragma once

#include <sys/types.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace tovrak::test {

// Handles this process's events until the condition holds or the time is up (real time: sockets between
// processes do not follow the manual clock).
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

class LobbySimProcess {
public:
    // runtimeDir plays $XDG_RUNTIME_DIR for the child.
    explicit LobbySimProcess(QString runtimeDir);
    ~LobbySimProcess();

    // Starts it with the given options and waits until it listens; false when it did not.
    bool Start(const QStringList& args = {});
    void Command(const QString& line);
    // True once a log line equal to line has come (from the start).
    bool WaitForLine(const QString& line, int timeoutMs = 5000);
    bool HasLine(const QString& line);
    QStringList Lines();
    pid_t Pid() const;
    // Waits for it to end by itself; true when it did.
    bool WaitForExit(int timeoutMs = 5000);

private:
    void Collect();

    QString runtimeDir_;
    QProcess process_;
    QByteArray partial_;
    QStringList lines_;
};

}  // namespace tovrak::test
