// Runs Debian's microsocks on 127.0.0.1 for a test.
#include "support/MicrosocksProcess.h"

#include <signal.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace tovrak::test {

namespace {

// Listening on port 0 lets the system pick an unused port. The probe closes on return, which
// leaves that port for microsocks to bind; 0 means the listen failed.
quint16 FreePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

bool Accepts(quint16 port) {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, port);
    const bool up = s.waitForConnected(200);
    s.abort();
    return up;
}

}  // namespace

MicrosocksProcess::~MicrosocksProcess() {
    Stop();
}

bool MicrosocksProcess::Start(const QString& user, const QString& password) {
    port_ = FreePort();
    if (port_ == 0) {
        error_ = QStringLiteral("no free port");
        return false;
    }
    QStringList args{QStringLiteral("-i"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                     QString::number(port_)};
    // An empty user leaves out both options, so a password given alone is ignored.
    if (!user.isEmpty()) args << QStringLiteral("-u") << user << QStringLiteral("-P") << password;
    // Merged before the start, so that readAll in the failure text also carries what microsocks
    // writes to stderr.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("microsocks"), args);
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("microsocks did not start (is the microsocks package installed?): ") +
                 process_.errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    // A started process may not be listening yet, so the port is tried about every 20 ms for up to
    // 5 s; a process that has exited ends the wait early.
    while (t.elapsed() < 5000) {
        if (Accepts(port_)) return true;
        if (process_.state() == QProcess::NotRunning) break;
        QThread::msleep(20);
    }
    error_ =
        QStringLiteral("microsocks does not accept on its port: ") + QString::fromUtf8(process_.readAll());
    Stop();
    return false;
}

void MicrosocksProcess::Stop() {
    // Without a running process processId is 0, and kill with 0 would signal the test's own
    // process group.
    if (process_.state() == QProcess::NotRunning) return;
    ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

}  // namespace tovrak::test
