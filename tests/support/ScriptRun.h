// The client in process on a real socket against tablesim playing one of the scripts of
// tools/tablesim/scripts/; the client's clock is the manual one, moved a tick at a time while both sides run.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <stdexcept>

#include "platform/SocketControl.h"
#include "protocol/LoginFrame.h"
#include "support/LobbySimProcess.h"
#include "support/SessionClient.h"
#include "support/TableSimProcess.h"

namespace tovrak::test {

class ScriptRun {
public:
    explicit ScriptRun(const QString& script, bool lobby = true, const QByteArray& account = "alice",
                       SessionClient::Pictures pictures = SessionClient::Pictures::Fake)
        : ScriptRun(ScriptText{ReadScript(script)}, lobby, account, pictures) {}

    // A script the test writes itself (one that names a port it listens on, say).
    struct ScriptText {
        QString text;
    };
    explicit ScriptRun(const ScriptText& script, bool lobby = true, const QByteArray& account = "alice",
                       SessionClient::Pictures pictures = SessionClient::Pictures::Fake)
        : s(SessionClient::Socket::Real, pictures) {
        if (lobby) s.OpenLobby();
        if (!server.Start(script.text))
            throw std::runtime_error("tablesim: " + server.Output().toStdString());
        s.c.connection.LoginFrame = BuildLoginFrame(account, "K3Y-9");
        s.c.Winsock1->RemoteHost = QStringLiteral("127.0.0.1");
        s.c.Winsock1->RemotePort = server.Port();
        s.c.Winsock1->Connect();
        s.c.scheduler.Arm(Task::Connect);
        s.StartScheduler();
    }

    // Ticks while the script plays, until it ends (or the client does), running `afterTick` (a player
    // acting, say) after every tick; tablesim's exit code.
    int Play(int realMs = 30000, const std::function<void()>& afterTick = nullptr) {
        QElapsedTimer t;
        t.start();
        while (server.Running() && !s.trt.Ended() && t.elapsed() < realMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            // About a tick a real millisecond: the client's minutes pass in the server's seconds, and its
            // keep-alives do not pile up faster than a closing connection is noticed.
            QThread::usleep(500);
            s.Tick();
            if (afterTick) afterTick();
        }
        return server.Finish(5000);
    }

    // Ticks until done() holds, or realMs have passed: on a busy machine the last frames of a script may
    // still wait in the receive ring when tablesim ends.
    bool TickUntil(const std::function<bool()>& done, int realMs = 10000) {
        return PumpUntil(
            [&] {
                s.Tick();
                return done();
            },
            realMs);
    }

    static QString ReadScript(const QString& script) {
        QFile file(QStringLiteral(TOVRAK_SOURCE_DIR "/tools/tablesim/scripts/") + script);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no script " + script.toStdString());
        return QString::fromUtf8(file.readAll());
    }

    SessionClient s;
    TableSimProcess server{QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim")};
};

}  // namespace tovrak::test
