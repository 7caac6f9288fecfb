// The real program run as the lobby starts it, beside lobbysim and tablesim: headless, silent, in a runtime
// folder of the test's own, with the lobby's command line.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tovrak::test {

// The environment of the program beside a lobbysim in `runtimeDir`: offscreen, the dummy sound driver.
inline QProcessEnvironment ClientEnvironment(const QString& runtimeDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    return env;
}

// The lobby's command line for player1 (key "devkey") at table 一号桌 on 127.0.0.1:`port`, connecting
// directly (mode 0).
inline QString TableCommandLine(int port) {
    return QStringLiteral("player1$devkey$127.0.0.1$%1$一号桌$0$").arg(port);
}

// Starts bin/tovrak in `env` with the one argument `commandLine`, its output merged; whether it started.
inline bool StartClient(QProcess& client, const QProcessEnvironment& env, const QString& commandLine) {
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tovrak"), {commandLine});
    return client.waitForStarted(5000);
}

// How many of `lines` are `line` (lobbysim's log, say).
inline int CountOf(const QStringList& lines, const QString& line) {
    return static_cast<int>(lines.count(line));
}

}  // namespace tovrak::test
