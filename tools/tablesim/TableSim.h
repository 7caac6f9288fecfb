// The scripted game server: listens on 127.0.0.1, plays a script's steps against the client that connects,
// and records every whole frame it receives.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "tablesim/SimScript.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace tovrak::sim {

struct ReceivedFrame {
    qint64 atMs = 0;  // since Start
    ServerFrame frame{};
};

class TableSim : public QObject {
    Q_OBJECT
public:
    explicit TableSim(SimScript script, QObject* parent = nullptr);
    ~TableSim() override;

    // Port 0 picks a free one. False when the port cannot be had.
    bool Listen(quint16 port);
    quint16 Port() const;
    // Plays the script; Finished reports the end.
    void Start();

    const std::vector<ReceivedFrame>& Received() const { return received_; }
    // Why the script failed; empty while it has not.
    const QString& Failure() const { return failure_; }

    // A line for each step and each frame received (the command-line tool prints them).
    std::function<void(const QString&)> onLog;
    // Each whole frame as it comes in.
    std::function<void(const ReceivedFrame&)> onFrame;

signals:
    void Finished(bool ok);

private:
    void Run();
    void Log(const QString& line);
    void Fail(const QString& why);
    void Done();
    bool TakeConnection();
    void OnNewConnection();
    void OnReadyRead();
    void OnDisconnected();
    bool TryExpect();
    bool FrameBeforeClose();
    void ClosedByClient();
    void WriteGroup();
    void WritePieces();
    void RelayFrames();
    void WaitFor(int ms);
    void CloseSocket();

    enum class Waiting { Nothing, Timer, Connection, Frame, Writes, Close };

    SimScript script_;
    std::size_t next_ = 0;
    Waiting waiting_ = Waiting::Nothing;
    bool finished_ = false;

    QTcpServer* server_;
    QPointer<QTcpSocket> socket_;
    QTimer* timer_;
    QElapsedTimer clock_;

    QByteArray inbox_;                    // bytes of a frame not yet whole
    std::vector<std::size_t> pending_;    // received frames not yet matched by an expect
    std::optional<ServerFrame> matched_;  // the frame the last expect matched, for echo fields
    std::set<int> ignored_;
    // Frames of these commands go back to the client as a server relays them to the table; expect skips them.
    std::set<int> relayed_;
    FrameSpec relayFields_;             // the server's own fields of a relayed frame
    std::vector<ServerFrame> toRelay_;  // received, not yet sent back
    std::vector<int> splitAt_;
    // The next write keeps only its first bytes: the connection dies in the middle of a frame.
    std::optional<int> cutAt_;
    int splitGapMs_ = 20;
    std::vector<QByteArray> pieces_;  // the write in progress

    std::vector<ReceivedFrame> received_;
    QString failure_;
};

}  // namespace tovrak::sim
