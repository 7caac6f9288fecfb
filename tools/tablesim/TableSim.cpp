// The scripted game server: listens on 127.0.0.1, plays a script's steps against the client that connects,
// and records every whole frame it receives.
#include "tablesim/TableSim.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

namespace tovrak::sim {

namespace {

QString Describe(const ServerFrame& f) {
    const frames::FrameReader r(f);
    return QStringLiteral("cmd=%1 a=%2 seat=%3 b=%4 w=%5,%6,%7,%8")
        .arg(r.Command())
        .arg(r.A())
        .arg(r.Seat())
        .arg(r.B())
        .arg(r.Word(0))
        .arg(r.Word(1))
        .arg(r.Word(2))
        .arg(r.Word(3));
}

}  // namespace

TableSim::TableSim(SimScript script, QObject* parent)
    : QObject(parent), script_(std::move(script)), server_(new QTcpServer(this)), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(server_, &QTcpServer::newConnection, this, &TableSim::OnNewConnection);
    connect(timer_, &QTimer::timeout, this, [this] {
        switch (waiting_) {
            case Waiting::Timer:
                waiting_ = Waiting::Nothing;
                Run();
                break;
            case Waiting::Writes:
                WritePieces();
                break;
            case Waiting::Connection:
                Fail(QStringLiteral("no client connected in time"));
                break;
            case Waiting::Frame:
                Fail(QStringLiteral("no matching frame came in time"));
                break;
            case Waiting::Close:
                Fail(QStringLiteral("the client did not close the connection in time"));
                break;
            case Waiting::Nothing:
                break;
        }
    });
}

TableSim::~TableSim() = default;

bool TableSim::Listen(quint16 port) {
    return server_->listen(QHostAddress::LocalHost, port);
}

quint16 TableSim::Port() const {
    return server_->serverPort();
}

void TableSim::Start() {
    clock_.start();
    QTimer::singleShot(0, this, &TableSim::Run);
}

void TableSim::Log(const QString& line) {
    if (onLog) onLog(line);
}

void TableSim::Fail(const QString& why) {
    if (finished_) return;
    const int line = next_ < script_.steps.size() ? script_.steps[next_].line : 0;
    failure_ = line ? QStringLiteral("line %1: %2").arg(line).arg(why) : why;
    Log(QStringLiteral("FAILED ") + failure_);
    finished_ = true;
    timer_->stop();
    if (socket_) socket_->abort();
    emit Finished(false);
}

void TableSim::Done() {
    finished_ = true;
    if (socket_) CloseSocket();
    Log(QStringLiteral("done"));
    emit Finished(true);
}

// Everything written reaches the peer before the connection closes.
void TableSim::CloseSocket() {
    socket_->flush();
    socket_->disconnectFromHost();
    if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState) socket_->waitForDisconnected(2000);
}

void TableSim::WaitFor(int ms) {
    timer_->start(ms);
}

bool TableSim::TakeConnection() {
    QTcpSocket* s = server_->nextPendingConnection();
    if (!s) return false;
    if (socket_) socket_->abort();
    s->setParent(this);
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_ = s;
    // Frames of an earlier connection that no expect has matched yet stay in line before the new ones.
    inbox_.clear();
    connect(s, &QTcpSocket::readyRead, this, &TableSim::OnReadyRead);
    connect(s, &QTcpSocket::disconnected, this, &TableSim::OnDisconnected);
    Log(QStringLiteral("client connected"));
    if (s->bytesAvailable() > 0) OnReadyRead();
    return true;
}

void TableSim::OnNewConnection() {
    if (waiting_ != Waiting::Connection) return;  // taken by the step that needs it
    if (!TakeConnection()) return;
    timer_->stop();
    waiting_ = Waiting::Nothing;
    // An accept step is done; a send or expect that waited for the client now runs.
    if (script_.steps[next_].kind == Step::Kind::Accept) ++next_;
    Run();
}

void TableSim::OnReadyRead() {
    if (!socket_) return;
    inbox_.append(socket_->readAll());
    while (inbox_.size() >= FrameSize) {
        ReceivedFrame r;
        r.atMs = clock_.elapsed();
        std::copy_n(reinterpret_cast<const std::uint8_t*>(inbox_.constData()), FrameSize, r.frame.begin());
        inbox_.remove(0, FrameSize);
        received_.push_back(r);
        Log(QStringLiteral("recv ") + Describe(r.frame));
        if (onFrame) onFrame(r);
        const int command = frames::FrameReader(r.frame).Command();
        if (relayed_.count(command)) {
            toRelay_.push_back(r.frame);
        } else if (!ignored_.count(command)) {
            pending_.push_back(received_.size() - 1);
        }
    }
    RelayFrames();
    if (waiting_ == Waiting::Close) {
        FrameBeforeClose();
        return;
    }
    if (waiting_ == Waiting::Frame && TryExpect()) {
        timer_->stop();
        waiting_ = Waiting::Nothing;
        ++next_;
        Run();
    }
}

void TableSim::OnDisconnected() {
    Log(QStringLiteral("client disconnected"));
    if (waiting_ == Waiting::Frame) Fail(QStringLiteral("the client closed the connection"));
    if (waiting_ == Waiting::Close) ClosedByClient();
}

// A frame that no ignore covers fails a closed step: the client was to close without a word.
bool TableSim::FrameBeforeClose() {
    if (pending_.empty()) return false;
    Fail(QStringLiteral("a frame came before the client closed: ") +
         Describe(received_[pending_.front()].frame));
    return true;
}

// The closed step at next_ is done once the client's side is shut and nothing came before.
void TableSim::ClosedByClient() {
    if (socket_ && socket_->bytesAvailable() > 0) OnReadyRead();
    if (finished_ || FrameBeforeClose()) return;
    timer_->stop();
    waiting_ = Waiting::Nothing;
    socket_ = nullptr;
    Log(QStringLiteral("matched line %1").arg(script_.steps[next_].line));
    ++next_;
    Run();
}

// The oldest frame not yet matched must match the expect step at next_.
bool TableSim::TryExpect() {
    if (pending_.empty()) return false;
    const Step& step = script_.steps[next_];
    const ServerFrame& f = received_[pending_.front()].frame;
    pending_.erase(pending_.begin());
    const QString diff = step.frame.Mismatch(frames::FrameReader(f));
    if (!diff.isEmpty()) {
        Fail(QStringLiteral("unexpected frame %1: want %2").arg(Describe(f), diff));
        return false;
    }
    Log(QStringLiteral("matched line %1").arg(step.line));
    matched_ = f;
    return true;
}

void TableSim::WriteGroup() {
    QByteArray bytes;
    while (next_ < script_.steps.size() && script_.steps[next_].kind == Step::Kind::Send) {
        frames::FrameBuilder b;
        script_.steps[next_].frame.Apply(b, matched_ ? &*matched_ : nullptr);
        Log(QStringLiteral("send ") + Describe(b.Frame()));
        bytes.append(b.ToBytes());
        ++next_;
    }
    if (cutAt_) {
        bytes.truncate(*cutAt_);
        cutAt_.reset();
    }
    pieces_.clear();
    int from = 0;
    for (const int at : splitAt_) {
        if (at >= bytes.size()) break;
        pieces_.push_back(bytes.mid(from, at - from));
        from = at;
    }
    pieces_.push_back(bytes.mid(from));
    splitAt_.clear();
    WritePieces();
}

// Writes the next piece; while more follow, flushes it and pauses, so each arrives on its own.
void TableSim::WritePieces() {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
        Fail(QStringLiteral("the client is gone; cannot send"));
        return;
    }
    socket_->write(pieces_.front());
    socket_->flush();
    pieces_.erase(pieces_.begin());
    if (!pieces_.empty()) {
        waiting_ = Waiting::Writes;
        WaitFor(splitGapMs_);
        return;
    }
    waiting_ = Waiting::Nothing;
    RelayFrames();
    Run();
}

// Sends the frames to relay back at once, whatever step the script is at, but never into the middle of a
// write that goes out in pieces. Each keeps the header and body the client sent (the sender's seat, the
// words, the text); the command and the server's own fields (its session stamp) are written over them, and
// the bytes outside them are zero, as in every frame the server sends.
void TableSim::RelayFrames() {
    if (waiting_ == Waiting::Writes || toRelay_.empty()) return;
    const std::vector<ServerFrame> due = std::exchange(toRelay_, {});
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return;
    for (const ServerFrame& got : due) {
        frames::FrameBuilder b(frames::FrameReader(got).Command());
        b.Bytes(FrameAt::A, QByteArrayView(reinterpret_cast<const char*>(got.data()) + FrameAt::A,
                                           FrameAt::Session - FrameAt::A));
        relayFields_.Apply(b);
        Log(QStringLiteral("relay ") + Describe(b.Frame()));
        socket_->write(b.ToBytes());
    }
    socket_->flush();
}

void TableSim::Run() {
    while (!finished_ && waiting_ == Waiting::Nothing) {
        if (next_ >= script_.steps.size()) {
            Done();
            return;
        }
        const Step& step = script_.steps[next_];
        const bool needsClient = step.kind == Step::Kind::Send || step.kind == Step::Kind::Expect;
        if ((needsClient && !socket_) || step.kind == Step::Kind::Accept) {
            if (step.kind == Step::Kind::Accept && socket_) {
                // A new connection replaces the one there is.
                socket_->abort();
                socket_ = nullptr;
            }
            if (!TakeConnection()) {
                waiting_ = Waiting::Connection;
                WaitFor(step.kind == Step::Kind::Accept ? step.ms : DefaultAcceptMs);
                return;
            }
            if (step.kind == Step::Kind::Accept) ++next_;
            continue;
        }
        switch (step.kind) {
            case Step::Kind::Send:
                WriteGroup();
                return;
            case Step::Kind::Split:
                splitAt_ = step.offsets;
                splitGapMs_ = step.gapMs;
                ++next_;
                break;
            case Step::Kind::Cut:
                cutAt_ = step.offsets.front();
                ++next_;
                break;
            case Step::Kind::Expect:
                if (TryExpect()) {
                    ++next_;
                    break;
                }
                if (finished_) return;
                if (socket_->state() != QAbstractSocket::ConnectedState) {
                    Fail(QStringLiteral("the client closed the connection"));
                    return;
                }
                waiting_ = Waiting::Frame;
                WaitFor(step.ms);
                return;
            case Step::Kind::Ignore:
                ignored_.insert(step.commands.begin(), step.commands.end());
                ++next_;
                break;
            case Step::Kind::Relay:
                relayed_.insert(step.commands.begin(), step.commands.end());
                relayFields_ = step.frame;
                ++next_;
                break;
            case Step::Kind::Wait:
                ++next_;
                waiting_ = Waiting::Timer;
                WaitFor(step.ms);
                return;
            case Step::Kind::Close:
                Log(QStringLiteral("close"));
                if (socket_) CloseSocket();
                socket_ = nullptr;
                ++next_;
                break;
            case Step::Kind::Closed:
                if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
                    ClosedByClient();
                    return;
                }
                if (FrameBeforeClose()) return;
                waiting_ = Waiting::Close;
                WaitFor(step.ms);
                return;
            case Step::Kind::Accept:
                break;
        }
    }
}

}  // namespace tovrak::sim
