// The SOCKS5 connection over loopback: through Debian's microsocks and through the scripted fake proxy, to
// tablesim, with the client in process on the manual clock; and a reconnect through a slow or silent proxy,
// which gets nothing but the handshake until the tunnel is open.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <string>

#include "actions/GameConnection.h"
#include "actions/PlainLinkServices.h"
#include "actions/ProxyConnection.h"
#include "client/LinkServices.h"
#include "client/ProxyConnector.h"
#include "platform/WindowLink.h"
#include "protocol/Commands.h"
#include "protocol/LobbyLink.h"
#include "protocol/LoginFrame.h"
#include "protocol/Socks5.h"
#include "support/FakeSocks5Proxy.h"
#include "support/LobbySimProcess.h"
#include "support/MicrosocksProcess.h"
#include "support/ReconnectFrames.h"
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

// The login accepted, then the connection dropped; with `back`, the reconnect request that comes next is
// accepted.
QString DroppingScript(bool back) {
    QString script = QStringLiteral(
        "accept within=20000\n"
        "expect 18 text@16=\"alice\"\n"
        "default u8@260=0x12 u8@261=0x34\n"
        "send 18 w1=0x1A w3=1\n"
        "ignore 24\n"
        "wait 200\n"
        "close\n");
    if (back)
        script += QStringLiteral(
            "accept within=30000\n"
            "expect 28 text@16=\"alice\" text@32=\"K3Y-9\" u8@260=0x12 u8@261=0x34 le32@268=384\n"
            "send 29 w3=1\n"
            "wait 1000\n");
    return script;
}

QByteArray Bytes(const ServerFrame& f) {
    return QByteArray(reinterpret_cast<const char*>(f.data()), FrameSize);
}

// Bytes as hex text, for a readable difference.
std::string Hex(const QByteArray& bytes) {
    return bytes.toHex().toStdString();
}

// Logged in as alice through the fake proxy (user "u", password "pw") to tablesim, which drops the
// connection: the client's reconnect form makes its first attempt, whose greeting reaches the proxy. The
// proxy answers its first client at once and its second as the test says.
struct ReconnectBehindProxy {
    ReconnectBehindProxy(bool back, std::vector<test::FakeSocks5Proxy::Reply> secondClient) {
        proxy.replies = {test::FakeSocks5Proxy::Answer(QByteArray::fromHex("0502")),
                         test::FakeSocks5Proxy::Answer(QByteArray::fromHex("0100")),
                         test::FakeSocks5Proxy::Answer(test::FakeSocks5Proxy::ConnectSucceeded())};
        proxy.replies.insert(proxy.replies.end(), secondClient.begin(), secondClient.end());
        started = proxy.Start() && server.Start(DroppingScript(back));
    }

    void LogInThenLose() {
        ASSERT_TRUE(started) << qPrintable(server.Output());
        run = std::make_unique<ProxyRun>(proxy.Port(), server.Port(), QStringLiteral("u"),
                                         QStringLiteral("pw"));
        Client& c = run->s.c;
        c.linkServices = std::make_unique<PlainLinkServices>();
        c.link.TableId = 384;
        ASSERT_TRUE(run->TickUntil([&] { return c.connection.TableActive != 0; }));
        // The keep-alive timer runs from the login reply; the clock stands still while the server drops the
        // connection, so the next keep-alive falls due 5 s after the login, inside the first attempt.
        ASSERT_TRUE(test::PumpUntil([&] { return c.Winsock1->State() != SocketState::Connected; }, 10000));
        for (int i = 0; i < 200 && c.frmReconnect.ReconnectAttempts == 0; ++i) run->s.Tick();
        ASSERT_EQ(c.frmReconnect.ReconnectAttempts, 1);
        attemptAt = run->s.trt.clock.NowMs();
        ASSERT_TRUE(test::PumpUntil([&] { return proxy.requests.size() == 4; }, 10000));
        ASSERT_EQ(proxy.received.size(), 2u);
        ASSERT_EQ(Hex(proxy.received[1]), Hex(Greeting()));
    }

    // Ticks until the keep-alive is queued, and two ticks more for the send task; all within the attempt.
    void QueueKeepAlive() {
        test::SessionClient& s = run->s;
        for (int i = 0; i < 50 && s.c.link.SendUnread() == 0; ++i) s.Tick();
        ASSERT_EQ(s.c.link.SendUnread(), FrameSize);
        s.Tick(2);
        ASSERT_LT(s.trt.clock.NowMs() - attemptAt, ReconnectAttemptMs) << "the next attempt would replace it";
    }

    static QByteArray Greeting() { return QByteArray::fromHex("05020002"); }
    QByteArray Handshake() const {
        const quint16 port = server.Port();
        // The log-in (user "u", password "pw"), then the CONNECT to tablesim.
        return Greeting() + QByteArray::fromHex("010175027077") + QByteArray::fromHex("050100017f000001") +
               char(port >> 8) + char(port & 0xFF);
    }
    ServerFrame ReconnectFrame() const { return test::ScriptedReconnectFrame("alice", "K3Y-9"); }
    ServerFrame KeepAlive() const {
        ServerFrame f{};
        f[3] = ByteOf(Command::KeepAlive);
        f[6] = run->s.c.table.Own().Wind;
        f[260] = 0x12;
        f[261] = 0x34;
        return f;
    }

    test::FakeSocks5Proxy proxy;
    test::TableSimProcess server{QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim")};
    bool started = false;
    std::unique_ptr<ProxyRun> run;
    std::int64_t attemptAt = 0;
};

// A proxy whose every reply comes 0.7 s late: the keep-alive that falls due between the log-in and the
// CONNECT request waits in the send ring. The proxy gets the handshake alone, then the reconnect request,
// then the keep-alive; the first attempt brings the client back.
TEST(Socks5FakeProxy, AReconnectThroughALateProxySendsTheHandshakeAloneUntilTheTunnelOpens) {
    using test::FakeSocks5Proxy;
    constexpr int LateMs = 700;
    ReconnectBehindProxy r(true, {FakeSocks5Proxy::Late(LateMs, QByteArray::fromHex("0502")),
                                  FakeSocks5Proxy::Late(LateMs, QByteArray::fromHex("0100")),
                                  FakeSocks5Proxy::Late(LateMs, FakeSocks5Proxy::ConnectSucceeded())});
    ASSERT_NO_FATAL_FAILURE(r.LogInThenLose());
    test::SessionClient& s = r.run->s;
    ASSERT_TRUE(test::PumpUntil([&] { return r.proxy.requests.size() == 5; }, 10000));  // the log-in
    ASSERT_NO_FATAL_FAILURE(r.QueueKeepAlive());
    ASSERT_TRUE(test::PumpUntil([&] { return s.c.connection.TunnelReady != 0; }, 10000));

    const QByteArray handshake = r.Handshake();
    EXPECT_TRUE(r.run->TickUntil([&] {
        return s.c.connection.Reconnected != 0 && !s.c.frmReconnect.Loaded &&
               r.proxy.received[1].size() >= handshake.size() + 2 * FrameSize;
    }));
    const QByteArray got = r.proxy.received[1];
    EXPECT_EQ(Hex(got.left(handshake.size())), Hex(handshake));
    EXPECT_EQ(Hex(got.mid(handshake.size(), FrameSize)), Hex(Bytes(r.ReconnectFrame())));
    // The keep-alive queued in the handshake first, and any that came later.
    ASSERT_GE(got.size(), handshake.size() + 2 * FrameSize);
    for (qsizetype at = handshake.size() + FrameSize; at + FrameSize <= got.size(); at += FrameSize)
        EXPECT_EQ(Hex(got.mid(at, FrameSize)), Hex(Bytes(r.KeepAlive()))) << "at " << at;
    EXPECT_EQ(r.proxy.connections, 2);
    EXPECT_EQ(s.c.frmReconnect.ReconnectAttempts, 1);
    EXPECT_FALSE(s.trt.Ended());
    EXPECT_EQ(r.server.Finish(10000), 0) << qPrintable(r.server.Output());
}

// A proxy that takes the connection and says nothing: the keep-alive that falls due stays queued, and a
// leave the lobby asks for meanwhile writes no leave frame to it either. The proxy has the greeting alone.
TEST(Socks5FakeProxy, ASilentProxyGetsNothingAfterTheGreeting) {
    ReconnectBehindProxy r(false, {test::FakeSocks5Proxy::Silence()});
    ASSERT_NO_FATAL_FAILURE(r.LogInThenLose());
    test::SessionClient& s = r.run->s;
    ASSERT_NO_FATAL_FAILURE(r.QueueKeepAlive());
    const auto got = [&] { return Hex(r.proxy.received[1]); };
    EXPECT_FALSE(test::PumpUntil([&] { return r.proxy.received[1].size() > 4; }, 500));
    EXPECT_EQ(got(), Hex(ReconnectBehindProxy::Greeting()));
    EXPECT_EQ(s.c.link.SendUnread(), FrameSize) << "kept for the tunnel";

    QString why;
    ASSERT_TRUE(ListenForLobby(s.c.lobby, LobbyWindowProc(s.c), QString(), &why)) << why.toStdString();
    WindowLink lobbySide(s.c.lobby.windows.Folder());
    ASSERT_TRUE(lobbySide.PostMessage(OwnWindowTitle(), {LobbyMessage::Leave, 0, 0}));
    EXPECT_TRUE(test::PumpUntil([&] { return r.proxy.clientClosed; }, 10000));
    EXPECT_EQ(got(), Hex(ReconnectBehindProxy::Greeting()));
    EXPECT_EQ(r.server.Finish(10000), 0) << qPrintable(r.server.Output());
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
