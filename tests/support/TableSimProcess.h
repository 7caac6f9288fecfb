// Runs the tablesim executable for a test: writes the script to a file, starts the server on a free port,
// waits for it to end and reads back the frames it recorded.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

#include "state/ServerFrame.h"

namespace tovrak::test {

class TableSimProcess {
public:
    // program: the path of the tablesim executable (TOVRAK_BINARY_DIR "/bin/tablesim" in the tests).
    explicit TableSimProcess(QString program) : program_(std::move(program)) {}
    ~TableSimProcess();

    // Starts it and waits until it listens; false (with the reason in Output) when it does not.
    bool Start(const QString& script, int timeoutMs = 10000);
    quint16 Port() const { return port_; }
    // The script is still playing.
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    // Waits for the end of the script: tablesim's exit code, or -1 when it had to be killed.
    int Finish(int timeoutMs = 15000);
    // Everything it printed.
    QString Output();
    // The frames it received, in order.
    std::vector<ServerFrame> Recorded() const;

private:
    QString program_;
    QTemporaryDir dir_;
    QProcess process_;
    QString output_;
    quint16 port_ = 0;
};

}  // namespace tovrak::test
