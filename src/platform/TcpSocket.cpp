// The game connection's socket control over QTcpSocket, reporting its state in SocketState's numbers, and
// the orderly close of a connection that is left.
#include "platform/TcpSocket.h"

#include <sys/socket.h>

#include <QNetworkProxy>
#include <algorithm>

#include "platform/Runtime.h"

namespace tovrak {

QtSocketControl::QtSocketControl(Clock& clock) : clock_(clock), socket_(std::make_unique<QTcpSocket>()) {
    Wire();
}

QtSocketControl::~QtSocketControl() {
    closing_ = true;
    wiring_.reset();
    socket_->abort();
    for (auto& l : lingering_) {
        l->wiring.reset();
        if (l->socket) l->socket->abort();
    }
}

void QtSocketControl::Wire() {
    wiring_ = std::make_unique<QObject>();
    QTcpSocket* s = socket_.get();
    // The bytes on the wire are the client's own, a SOCKS5 handshake included: no proxy of Qt's between.
    s->setProxy(QNetworkProxy::NoProxy);
    QObject::connect(s, &QTcpSocket::connected, wiring_.get(), [this] {
        if (OnConnect) OnConnect();
    });
    QObject::connect(s, &QTcpSocket::readyRead, wiring_.get(), [this] {
        const qint64 n = socket_->bytesAvailable();
        if (n > 0 && OnDataArrival) OnDataArrival(n);
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, wiring_.get(), [this](QAbstractSocket::SocketError e) {
        if (closing_) return;
        if (e == QAbstractSocket::RemoteHostClosedError) {
            peerClosed_ = true;  // the close event follows with disconnected
            return;
        }
        failed_ = true;
        if (OnError) OnError(socket_->errorString());
    });
    QObject::connect(s, &QTcpSocket::disconnected, wiring_.get(), [this] {
        if (closing_ || failed_) return;
        peerClosed_ = true;
        if (OnClose) OnClose();
    });
}

void QtSocketControl::Connect() {
    if (State() != SocketState::Closed) throw RuntimeError("socket: wrong connection state for Connect");
    peerClosed_ = failed_ = false;
    socket_->connectToHost(RemoteHost, RemotePort);
}

void QtSocketControl::Close() {
    closing_ = true;
    // Hand what was written to the system first, which delivers it after the close.
    if (socket_->state() == QAbstractSocket::ConnectedState) socket_->flush();
    socket_->abort();
    closing_ = false;
    peerClosed_ = failed_ = false;
}

void QtSocketControl::CloseGracefully() {
    Sweep();
    if (socket_->state() != QAbstractSocket::ConnectedState) {
        Close();
        return;
    }
    // Aborting a socket with unread bytes resets the connection, and a reset can drop what is still on its
    // way to the peer. The connection is handed to a linger of its own and this control starts afresh, so the
    // caller sees a closed socket at once and may connect again.
    socket_->flush();
    auto l = std::make_unique<Linger>();
    l->socket = std::move(socket_);
    wiring_.reset();
    l->wiring = std::make_unique<QObject>();
    Linger* raw = l.get();
    QTcpSocket* s = raw->socket.get();
    QObject::connect(s, &QTcpSocket::readyRead, raw->wiring.get(), [s] { s->readAll(); });
    QObject::connect(s, &QTcpSocket::disconnected, raw->wiring.get(), [this, raw] { Finish(*raw); });
    QObject::connect(s, &QTcpSocket::errorOccurred, raw->wiring.get(), [this, raw] { Finish(*raw); });
    raw->bound = clock_.CreateTimer();
    raw->bound->SetInterval(LingerMs);
    raw->bound->OnTimer = [this, raw] { Finish(*raw); };
    raw->bound->SetEnabled(true);
    s->readAll();
    // Everything written is queued in the system by now; the shutdown sends our close after it.
    if (s->bytesToWrite() > 0) s->waitForBytesWritten(LingerMs);
    ::shutdown(static_cast<int>(s->socketDescriptor()), SHUT_WR);
    lingering_.push_back(std::move(l));

    socket_ = std::make_unique<QTcpSocket>();
    Wire();
    peerClosed_ = failed_ = false;
}

void QtSocketControl::Finish(Linger& l) {
    if (l.done) return;
    l.done = true;
    l.bound->SetEnabled(false);
    l.wiring.reset();
    // This may run inside one of the socket's own signals: it goes once control is back in the event loop.
    QTcpSocket* s = l.socket.release();
    s->abort();
    s->deleteLater();
}

void QtSocketControl::Sweep() {
    std::erase_if(lingering_, [](const std::unique_ptr<Linger>& l) { return l->done; });
}

int QtSocketControl::Lingering() const {
    return static_cast<int>(std::count_if(lingering_.begin(), lingering_.end(),
                                          [](const std::unique_ptr<Linger>& l) { return !l->done; }));
}

int QtSocketControl::State() const {
    if (failed_) return SocketState::Error;
    if (peerClosed_) return SocketState::Closing;
    switch (socket_->state()) {
        case QAbstractSocket::UnconnectedState:
            return SocketState::Closed;
        case QAbstractSocket::HostLookupState:
            return SocketState::ResolvingHost;
        case QAbstractSocket::ConnectingState:
            return SocketState::Connecting;
        case QAbstractSocket::ConnectedState:
            return SocketState::Connected;
        case QAbstractSocket::BoundState:
            return SocketState::Open;
        case QAbstractSocket::ListeningState:
            return SocketState::Listening;
        case QAbstractSocket::ClosingState:
            return SocketState::Closing;
    }
    return SocketState::Closed;
}

void QtSocketControl::SendData(QByteArrayView bytes) {
    if (State() != SocketState::Connected) throw RuntimeError("socket: wrong connection state for SendData");
    socket_->write(bytes.data(), bytes.size());
    // Out at once, as a send on the socket would: the caller may block or end right after.
    socket_->flush();
}

QByteArray QtSocketControl::GetData() {
    return socket_->readAll();
}

void QtSocketControl::FlushAndClose(int timeoutMs) {
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        socket_->flush();
        while (socket_->bytesToWrite() > 0 && socket_->waitForBytesWritten(timeoutMs)) {
        }
    }
    Close();
}

}  // namespace tovrak
