#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "platform/Runtime.h"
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
    QtSocketControl socket;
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

}  // namespace
}  // namespace tovrak
