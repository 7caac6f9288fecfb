#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Runtime.h"
#include "platform/SystemClock.h"
#include "platform/TcpSocket.h"
#include "support/LobbySimProcess.h"

namespace tovrak {
namespace {

using test::PumpUntil;

class TcpSocketTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0)); }

    // Connects the control to the test server and returns the server's end.
    QTcpSocket* ConnectBoth() {
        socket.RemoteHost = QStringLiteral("127.0.0.1");
        socket.RemotePort = server.serverPort();
        socket.Connect();
        EXPECT_TRUE(PumpUntil(
            [&] { return socket.State() == SocketState::Connected && server.hasPendingConnections(); }));
        QTcpSocket* peer = server.nextPendingConnection();
        return peer;
    }

    QTcpServer server;
    SystemClock clock;
    QtSocketControl socket{clock};
};

TEST_F(TcpSocketTest, ConnectsAndReportsSevenWhenConnected) {
    EXPECT_EQ(socket.State(), SocketState::Closed);
    bool connectEvent = false;
    socket.OnConnect = [&] { connectEvent = true; };
    socket.RemoteHost = QStringLiteral("127.0.0.1");
    socket.RemotePort = server.serverPort();
    socket.Connect();
    const int pending = socket.State();
    EXPECT_TRUE(pending == SocketState::ResolvingHost || pending == SocketState::Connecting ||
                pending == SocketState::Connected);
    ASSERT_TRUE(PumpUntil([&] { return socket.State() == SocketState::Connected; }));
    EXPECT_TRUE(PumpUntil([&] { return connectEvent; }));
    EXPECT_THROW(socket.Connect(), RuntimeError);  // only a closed socket connects
    socket.Close();
    EXPECT_EQ(socket.State(), SocketState::Closed);
}

TEST_F(TcpSocketTest, SendsAndReceivesBytes) {
    QTcpSocket* peer = ConnectBoth();
    ASSERT_NE(peer, nullptr);
    socket.SendData(QByteArray("hello", 5));
    ASSERT_TRUE(PumpUntil([&] { return peer->bytesAvailable() >= 5; }));
    EXPECT_EQ(peer->readAll(), QByteArray("hello"));

    qint64 announced = 0;
    QByteArray got;
    socket.OnDataArrival = [&](qint64 n) {
        announced += n;
        got += socket.GetData();
    };
    peer->write(QByteArray(300, 'x'));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 300; }));
    EXPECT_EQ(announced, 300);
}

TEST_F(TcpSocketTest, ThePeerClosingRaisesTheCloseEventAndStateEight) {
    QTcpSocket* peer = ConnectBoth();
    ASSERT_NE(peer, nullptr);
    int closeEvents = 0;
    socket.OnClose = [&] { ++closeEvents; };
    peer->write("last");
    peer->flush();
    peer->disconnectFromHost();
    ASSERT_TRUE(PumpUntil([&] { return closeEvents == 1; }));
    EXPECT_EQ(socket.State(), SocketState::Closing);
    EXPECT_EQ(socket.GetData(), QByteArray("last"));  // what came before the close is still there
    EXPECT_THROW(socket.SendData("x"), RuntimeError);
    socket.Close();
    EXPECT_EQ(socket.State(), SocketState::Closed);
    EXPECT_EQ(closeEvents, 1);  // our own close raises none
}

TEST_F(TcpSocketTest, ARefusedConnectionIsStateNine) {
    const quint16 port = server.serverPort();
    server.close();
    QString error;
    socket.OnError = [&](const QString& e) { error = e; };
    socket.RemoteHost = QStringLiteral("127.0.0.1");
    socket.RemotePort = port;
    socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return socket.State() == SocketState::Error; }));
    EXPECT_FALSE(error.isEmpty());
    socket.Close();
    EXPECT_EQ(socket.State(), SocketState::Closed);
}

TEST_F(TcpSocketTest, SendingNeedsAConnection) {
    EXPECT_THROW(socket.SendData("x"), RuntimeError);
}

TEST_F(TcpSocketTest, WhatWasSentArrivesWhenTheProgramEnds) {
    QTcpSocket* peer = ConnectBoth();
    ASSERT_NE(peer, nullptr);
    const QByteArray frame(272, 'f');
    socket.SendData(frame);
    socket.FlushAndClose(1000);
    EXPECT_EQ(socket.State(), SocketState::Closed);
    ASSERT_TRUE(PumpUntil([&] { return peer->bytesAvailable() >= 272; }));
    EXPECT_EQ(peer->readAll(), frame);
}

// A peer of plain POSIX calls, which tells an orderly end of the stream (a read of 0) from a reset.
class RawPeer {
public:
    RawPeer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 1);
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~RawPeer() {
        if (fd_ >= 0) ::close(fd_);
        ::close(listener_);
    }
    void Accept() { fd_ = ::accept(listener_, nullptr, nullptr); }
    void Write(const QByteArray& bytes) {
        ASSERT_EQ(::write(fd_, bytes.constData(), bytes.size()), bytes.size());
    }
    // Reads until the stream ends, pumping the event loop meanwhile; "eof" or "reset" tells how it ended.
    QString ReadToEnd(QByteArray& got) {
        QString how;
        PumpUntil(
            [&] {
                char buf[4096];
                const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
                if (n > 0) got.append(buf, n);
                if (n == 0) how = QStringLiteral("eof");
                if (n < 0 && errno == ECONNRESET) how = QStringLiteral("reset");
                return !how.isEmpty();
            },
            5000);
        return how;
    }
    quint16 port = 0;

private:
    int listener_ = -1;
    int fd_ = -1;
};

// The server may be sending while the player leaves: the leave frame must still arrive and the server must
// see the stream end, where a plain close with unread bytes resets the connection.
TEST(TcpSocketLeave, AGracefulCloseDeliversTheLastFrameAndEndsInOrderWhileThePeerSends) {
    for (const bool graceful : {true, false}) {
        SCOPED_TRACE(graceful ? "graceful" : "plain close");
        RawPeer peer;
        SystemClock clock;
        QtSocketControl socket(clock);
        socket.RemoteHost = QStringLiteral("127.0.0.1");
        socket.RemotePort = peer.port;
        socket.Connect();
        ASSERT_TRUE(PumpUntil([&] { return socket.State() == SocketState::Connected; }));
        peer.Accept();
        const QByteArray frame(272, 'L');
        socket.SendData(frame);
        peer.Write(QByteArray(2000, 's'));  // arrives, unread, as the client leaves
        if (graceful) {
            socket.CloseGracefully();
            EXPECT_EQ(socket.State(), SocketState::Closed);  // the caller may connect again at once
            EXPECT_EQ(socket.Lingering(), 1);
        } else {
            socket.Close();
        }
        QByteArray got;
        const QString how = peer.ReadToEnd(got);
        if (graceful) {
            EXPECT_EQ(got, frame);
            EXPECT_EQ(how, QStringLiteral("eof"));
            EXPECT_TRUE(PumpUntil([&] { return socket.Lingering() == 0; }, 3000));
        } else {
            EXPECT_EQ(how, QStringLiteral("reset"));  // why the leave does not close this way
        }
    }
}

// A peer that never closes its side holds the lingering connection only for the bound.
TEST(TcpSocketLeave, ALingeringConnectionGoesAfterItsBound) {
    RawPeer peer;
    SystemClock clock;
    QtSocketControl socket(clock);
    socket.RemoteHost = QStringLiteral("127.0.0.1");
    socket.RemotePort = peer.port;
    socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return socket.State() == SocketState::Connected; }));
    peer.Accept();
    socket.CloseGracefully();
    EXPECT_EQ(socket.Lingering(), 1);
    socket.Connect();  // a new connection beside the lingering one
    EXPECT_TRUE(PumpUntil([&] { return socket.Lingering() == 0; }, QtSocketControl::LingerMs + 2000));
}

}  // namespace
}  // namespace tovrak
