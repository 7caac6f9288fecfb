// The game connection's socket control over QTcpSocket, reporting its state in SocketState's numbers.
#include "platform/TcpSocket.h"

#include <QNetworkProxy>

#include "platform/Runtime.h"

namespace tovrak {

QtSocketControl::QtSocketControl() {
    // The bytes on the wire are the client's own, a SOCKS5 handshake included: no proxy of Qt's between.
    socket_.setProxy(QNetworkProxy::NoProxy);
    QObject::connect(&socket_, &QTcpSocket::connected, [this] {
        if (OnConnect) OnConnect();
    });
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
        const qint64 n = socket_.bytesAvailable();
        if (n > 0 && OnDataArrival) OnDataArrival(n);
    });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, [this](QAbstractSocket::SocketError e) {
        if (closing_) return;
        if (e == QAbstractSocket::RemoteHostClosedError) {
            peerClosed_ = true;  // the close event follows with disconnected
            return;
        }
        failed_ = true;
        if (OnError) OnError(socket_.errorString());
    });
    QObject::connect(&socket_, &QTcpSocket::disconnected, [this] {
        if (closing_ || failed_) return;
        peerClosed_ = true;
        if (OnClose) OnClose();
    });
}

QtSocketControl::~QtSocketControl() {
    closing_ = true;
    socket_.abort();
}

void QtSocketControl::Connect() {
    if (State() != SocketState::Closed) throw RuntimeError("socket: wrong connection state for Connect");
    peerClosed_ = failed_ = false;
    socket_.connectToHost(RemoteHost, RemotePort);
}

void QtSocketControl::Close() {
    closing_ = true;
    // Hand what was written to the system first, which delivers it after the close.
    if (socket_.state() == QAbstractSocket::ConnectedState) socket_.flush();
    socket_.abort();
    closing_ = false;
    peerClosed_ = failed_ = false;
}

int QtSocketControl::State() const {
    if (failed_) return SocketState::Error;
    if (peerClosed_) return SocketState::Closing;
    switch (socket_.state()) {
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
    socket_.write(bytes.data(), bytes.size());
    // Out at once, as a send on the socket would: the caller may block or end right after.
    socket_.flush();
}

QByteArray QtSocketControl::GetData() {
    return socket_.readAll();
}

void QtSocketControl::FlushAndClose(int timeoutMs) {
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        socket_.flush();
        while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(timeoutMs)) {
        }
    }
    Close();
}

}  // namespace tovrak
