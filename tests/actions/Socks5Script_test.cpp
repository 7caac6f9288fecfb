// The SOCKS5 connection over loopback: through Debian's microsocks and through the scripted fake proxy, to
// tablesim, with the client in process on the manual clock.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>

#include "actions/ProxyConnection.h"
#include "client/ProxyConnector.h"
#include "platform/WindowLink.h"
#include "protocol/LobbyLink.h"
#include "protocol/LoginFrame.h"
#include "protocol/Socks5.h"
#include "support/FakeSocks5Proxy.h"
#include "support/LobbySimProcess.h"
#include "support/MicrosocksProcess.h"
#include "support/SessionClient.h"
#include "support/TableSimProcess.h"
#include "window/LobbyMessages.h"

namespace tovrak {
namespace {

// Accepts the login and answers it; the connection closes a little later.
const QString LoginScript = QStringLiteral(
    "accept within=20000\n"
    "expect 18\n"
    "default u8@260=0x12 u8@261=0x34\n"
    "send 18 w1=0x1A w3=1\n"
    "ignore 24\n"
    "wait 300\n");

quint16 PortWithNobody() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The client on a real socket, connection mode 5, with the lobby open.
struct ProxyRun {
    explicit ProxyRun(quint16 proxyPort, quint16 gamePort, const QString& user = {},
                      const QString& password = {})
        : s(test::SessionClient::Socket::Real) {
        s.OpenLobby();
        ConnectionState& k = s.c.connection;
        k.ConnectionMode = ConnectionModes::Socks5;
        k.ProxyServer = {QStringLiteral("127.0.0.1"), proxyPort};
        k.GameServer = {QStringLiteral("127.0.0.1"), gamePort};
        k.ProxyLogin = {user, password, static_cast<std::uint8_t>(user.size()),
                        static_cast<std::uint8_t>(password.size())};
        k.LoginFrame = BuildLoginFrame("alice", "K3Y-9");
        s.c.rt.RunEntry([this] { s.c.proxy->ConnectViaProxy(s.c, *s.c.Winsock1); });
    }

    bool TickUntil(const std::function<bool()>& done, int realMs = 10000) {
        return test::PumpUntil(
            [&] {
                s.Tick();
                return done();
            },
            realMs);
    }
    bool Closed() const { return s.c.Winsock1->State() == SocketState::Closed; }

    test::SessionClient s;
};

TEST(Socks5Microsocks, WithThePasswordTheLoginReachesTheServerThroughTheTunnel) {
    test::MicrosocksProcess proxy;
    ASSERT_TRUE(proxy.Start(QStringLiteral("tovrak"), QStringLiteral("s3cret"))) << qPrintable(proxy.Error());
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(server.Start(LoginScript)) << qPrintable(server.Output());

    ProxyRun run(proxy.Port(), server.Port(), QStringLiteral("tovrak"), QStringLiteral("s3cret"));
    ASSERT_TRUE(run.TickUntil([&] { return run.s.c.connection.TunnelReady != 0; }));
    ASSERT_EQ(run.s.window->Sysmsg(0).ListCount(), 1);
    EXPECT_EQ(run.s.window->Sysmsg(0).List(0), QStringLiteral("连接代理服务器成功！"));
    EXPECT_TRUE(run.TickUntil([&] { return run.s.c.connection.TableActive != 0; }));  // the login reply
    EXPECT_TRUE(run.s.LobbyGot(LobbyMessage::Connected));

    EXPECT_EQ(server.Finish(10000), 0) << qPrintable(server.Output());
    const std::vector<ServerFrame> got = server.Recorded();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], run.s.c.connection.LoginFrame);
}

TEST(Socks5Microsocks, WithoutAuthenticationTheTunnelOpensToo) {
    test::MicrosocksProcess proxy;
    ASSERT_TRUE(proxy.Start()) << qPrintable(proxy.Error());
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(server.Start(LoginScript)) << qPrintable(server.Output());

    ProxyRun run(proxy.Port(), server.Port(), QStringLiteral("tovrak"), QStringLiteral("s3cret"));
    ASSERT_TRUE(run.TickUntil([&] { return run.s.c.connection.TunnelReady != 0; }));
    EXPECT_EQ(server.Finish(10000), 0) << qPrintable(server.Output());
    ASSERT_FALSE(server.Recorded().empty());
    EXPECT_EQ(server.Recorded()[0], run.s.c.connection.LoginFrame);
}

TEST(Socks5Microsocks, AWrongPasswordOrNoServerBehindClosesTheSocket) {
    test::MicrosocksProcess proxy;
    ASSERT_TRUE(proxy.Start(QStringLiteral("tovrak"), QStringLiteral("s3cret"))) << qPrintable(proxy.Error());
    struct Case {
        const char* name;
        const char* password;
        bool serverBehind;
    };
    static const Case cases[] = {{"wrong password", "guess", true},
                                 {"nothing on the game port", "s3cret", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
        ASSERT_TRUE(server.Start(LoginScript)) << qPrintable(server.Output());
        const quint16 gamePort = k.serverBehind ? server.Port() : PortWithNobody();
        ProxyRun run(proxy.Port(), gamePort, QStringLiteral("tovrak"), QString::fromLatin1(k.password));
        ASSERT_TRUE(run.TickUntil([&] { return run.s.c.connection.Connected != 0; }));
        ASSERT_TRUE(run.TickUntil([&] { return run.Closed(); }));
        run.s.Tick(100);
        EXPECT_TRUE(run.Closed());  // no retry
        EXPECT_EQ(run.s.c.connection.TunnelReady, 0);
        EXPECT_EQ(run.s.c.connection.Connected, -1);
    }
}

TEST(Socks5FakeProxy, ARefusedGreetingClosesTheSocket) {
    test::FakeSocks5Proxy proxy;
    ASSERT_TRUE(proxy.Start());
    proxy.replies = {test::FakeSocks5Proxy::Answer(QByteArray::fromHex("05ff"))};
    ProxyRun run(proxy.Port(), 9);
    ASSERT_TRUE(run.TickUntil([&] { return run.s.c.connection.Connected != 0; }));
    EXPECT_TRUE(run.TickUntil([&] { return run.Closed(); }));
    ASSERT_EQ(proxy.requests.size(), 1u);
    EXPECT_EQ(proxy.requests[0], QByteArray::fromHex("05020002"));
}

// Every reply cut into single bytes: the same requests, no reply byte in the receive ring, and the server's
// first frame (the login reply) dispatched whole.
TEST(Socks5FakeProxy, RepliesCutIntoBytesStillOpenTheTunnelToTheServer) {
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(server.Start(LoginScript)) << qPrintable(server.Output());
    test::FakeSocks5Proxy proxy;
    ASSERT_TRUE(proxy.Start());
    proxy.replies = {{QByteArray::fromHex("0502"), {1}},
                     {QByteArray::fromHex("0100"), {1}},
                     {test::FakeSocks5Proxy::ConnectSucceeded(), {1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    ProxyRun run(proxy.Port(), server.Port(), QStringLiteral("u"), QStringLiteral("pw"));
    ASSERT_TRUE(run.TickUntil([&] { return run.s.c.connection.TunnelReady != 0; }));
    EXPECT_TRUE(run.TickUntil([&] { return run.s.c.connection.TableActive != 0; }));
    EXPECT_EQ(server.Finish(10000), 0) << qPrintable(server.Output());

    ASSERT_EQ(proxy.requests.size(), 3u);
    EXPECT_EQ(proxy.requests[0], QByteArray::fromHex("05020002"));
    EXPECT_EQ(proxy.requests[1], QByteArray::fromHex("0101750270"
                                                     "77"));
    EXPECT_EQ(proxy.requests[2].left(8), QByteArray::fromHex("050100017f000001"));
    ASSERT_FALSE(server.Recorded().empty());
    EXPECT_EQ(server.Recorded()[0], run.s.c.connection.LoginFrame);
    EXPECT_EQ(run.s.c.link.RxCommand.Code, 18);  // the reply read off the ring from its first byte
}

TEST(Socks5FakeProxy, GameBytesInTheConnectRepliesSegmentGoToTheReceiveRing) {
    test::FakeSocks5Proxy proxy;
    ASSERT_TRUE(proxy.Start());
    proxy.replies = {test::FakeSocks5Proxy::Answer(QByteArray::fromHex("0500")),
                     test::FakeSocks5Proxy::Answer(test::FakeSocks5Proxy::ConnectSucceeded() +
                                                   QByteArray::fromHex("00010203"))};
    ProxyRun run(proxy.Port(), PortWithNobody());
    ASSERT_TRUE(run.TickUntil([&] { return run.s.c.connection.TunnelReady != 0; }));
    const LinkState& link = run.s.c.link;
    ASSERT_EQ(link.ReceiveUnread(), 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(link.ReceiveRing.data()), 4),
              QByteArray::fromHex("00010203"));
}

// A proxy that goes quiet, whole or part way through a reply: the client keeps ticking and, fifteen seconds
// after the proxy took the connection, closes it as it would on a refusal. The lobby's connect message
// then starts the proxy connection again.
TEST(Socks5FakeProxy, AProxyThatGoesQuietIsLeftAfterFifteenSecondsAndTheLobbyStartsAgain) {
    struct Case {
        const char* name;
        std::vector<std::string> replies;  // hex, in pieces 20 ms apart; "" says nothing
        int held;                          // the bytes of the last reply the client holds
    };
    static const std::vector<Case> cases = {
        {"nothing after the greeting", {""}, 0},
        {"half the greeting's reply", {"05"}, 1},
        {"half the CONNECT reply", {"0500", "050000017f00"}, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::FakeSocks5Proxy proxy;
        ASSERT_TRUE(proxy.Start());
        for (const std::string& r : k.replies) {
            const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(r));
            proxy.replies.push_back(bytes.isEmpty() ? test::FakeSocks5Proxy::Silence()
                                                    : test::FakeSocks5Proxy::Answer(bytes, {1}));
        }
        proxy.replies.push_back(test::FakeSocks5Proxy::Silence());  // the next client's greeting
        const std::size_t requests = k.replies.size();

        ProxyRun run(proxy.Port(), 9);
        QString why;
        ASSERT_TRUE(ListenForLobby(run.s.c.lobby, LobbyWindowProc(run.s.c), QString(), &why))
            << why.toStdString();
        ASSERT_TRUE(run.TickUntil([&] { return run.s.c.connection.Connected != 0; }));
        // The connection came within the last tick.
        const std::int64_t connectedBy = run.s.trt.clock.NowMs();
        ASSERT_TRUE(run.TickUntil([&] { return proxy.requests.size() == requests; }));
        const ProxyRingState& ring = run.s.c.proxyRing;
        ASSERT_TRUE(run.TickUntil(
            [&] { return (ring.ProxyWrite - ring.ProxyRead + ProxyRingSize) % ProxyRingSize == k.held; }));
        ASSERT_TRUE(run.TickUntil([&] { return run.Closed(); }, 20000));
        const std::int64_t closedAt = run.s.trt.clock.NowMs() - connectedBy;
        EXPECT_GE(closedAt, ProxyHandshakeTimeoutMs - 50);
        EXPECT_LE(closedAt, ProxyHandshakeTimeoutMs + 50);
        EXPECT_EQ(run.s.c.connection.TunnelReady, 0);
        EXPECT_FALSE(run.s.trt.Ended());
        EXPECT_TRUE(run.TickUntil([&] { return proxy.clientClosed; }));

        WindowLink lobbySide(run.s.c.lobby.windows.Folder());
        ASSERT_TRUE(lobbySide.PostMessage(OwnWindowTitle(), {LobbyMessage::ConnectNow, 0, 0}));
        ASSERT_TRUE(run.TickUntil([&] { return proxy.requests.size() == requests + 1; }));
        EXPECT_EQ(proxy.connections, 2);
        EXPECT_EQ(proxy.requests.back(), QByteArray::fromHex("05020002"));
    }
}

TEST(Socks5NoProxy, NothingListeningEndsTheAttemptAtTheError) {
    ProxyRun run(PortWithNobody(), 9);
    auto* proxy = dynamic_cast<Socks5ProxyConnector*>(run.s.c.proxy.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(test::PumpUntil([&] { return !proxy->Pending(); }, 5000));
    EXPECT_TRUE(run.Closed());
    EXPECT_EQ(run.s.c.connection.Connected, 0);
}

}  // namespace
}  // namespace tovrak
