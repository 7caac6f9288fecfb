// Runs Debian's microsocks, a real SOCKS5 server, on 127.0.0.1 on a port of the test's choosing, with or
// without a user name and password, and stops it by its process id.
#pragma once

#include <QProcess>
#include <QString>

namespace tovrak::test {

class MicrosocksProcess {
public:
    ~MicrosocksProcess();

    // Starts it and waits until its port accepts a connection; false (with the reason in Error) when it
    // cannot be started. An empty user runs it without authentication.
    bool Start(const QString& user = {}, const QString& password = {});
    quint16 Port() const { return port_; }
    QString Error() const { return error_; }
    void Stop();

private:
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
};

}  // namespace tovrak::test
