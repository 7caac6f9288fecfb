// The SOCKS5 handshake on the manual clock with a recording socket: the requests byte for byte, replies
// judged only when whole however they are cut, refusals, the bounds of the wait for the proxy's TCP
// connection and of the handshake.
#include "protocol/Socks5.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

#include "actions/PlainLinkServices.h"
#include "actions/ProxyConnection.h"
#include "protocol/FrameCodec.h"
#include "protocol/LobbyLink.h"
#include "protocol/LoginFrame.h"
#include "support/SessionClient.h"

namespace tovrak {
namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

QByteArray Bytes(const ServerFrame& f) {
    return QByteArray(reinterpret_cast<const char*>(f.data()), FrameSize);
}

TEST(Socks5Requests, AreBuiltByteForByte) {
    EXPECT_EQ(ProxyGreeting(), Hex("05020002"));

    ProxyCredentials empty;
    EXPECT_EQ(ProxyLoginRequest(empty), Hex("010000"));
    ProxyCredentials login{QStringLiteral("bob"), QString::fromUtf8("p\xC3\xA9\xE4\xB8\xAD!"), 3, 4};
    // é and 中 take no single byte of the code page: each goes as 0.
    EXPECT_EQ(ProxyLoginRequest(login), Hex("0103626f620470"
                                            "0000"
                                            "21"));

    struct Case {
        const char* host;
        std::uint16_t port;
        const char* bytes;
    };
    static const Case cases[] = {
        {"127.0.0.1", 8000, "050100017f0000011f40"},
        {"192.168.10.250", 40000, "05010001c0a80afa9c40"},
        {"10.0.0.300", 8000, "050100010a0000001f40"},  // a part past 255
        {"10.0.0", 8000, "050100010a0000001f40"},      // a missing part
        {"10.x.-1.7", 1, "050100010a0000070001"},      // not a number, negative
        {"", 0, "05010001000000000000"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ProxyConnectRequest({QString::fromLatin1(k.host), k.port}), Hex(k.bytes)) << k.host;
}

// A client in connection mode 5 whose socket is the recording one, with the lobby open.
struct ProxyClient {
    ProxyClient() {
        auto p = std::make_unique<Socks5ProxyConnector>();
        proxy = p.get();
        s.c.proxy = std::move(p);
        s.OpenLobby();
        ConnectionState& k = s.c.connection;
        k.ConnectionMode = ConnectionModes::Socks5;
        k.ProxyServer = {QStringLiteral("127.0.0.1"), 1080};
        k.GameServer = {QStringLiteral("10.1.2.3"), 8000};
        k.ProxyLogin = {QStringLiteral("user"), QStringLiteral("secret"), 4, 6};
        k.LoginFrame = BuildLoginFrame("alice", "K3Y-9");
    }

    // ConnectViaProxy, then the proxy takes the TCP connection.
    void ConnectAndGreet() {
        s.c.proxy->ConnectViaProxy(s.c, *s.c.Winsock1);
        s.socket->state = SocketState::Connected;
        s.c.Winsock1->OnConnect();
    }
    QByteArray TakeSent() { return std::exchange(s.socket->sent, {}); }

    test::SessionClient s;
    Socks5ProxyConnector* proxy = nullptr;
};

TEST(Socks5Handshake, UserNameAndPasswordOpenTheTunnelAndSendTheLogin) {
    ProxyClient p;
    p.s.c.connection.TunnelReady = -1;
    p.s.c.proxy->ConnectViaProxy(p.s.c, *p.s.c.Winsock1);
    ASSERT_EQ(p.s.socket->connects.size(), 1u);
    EXPECT_EQ(p.s.socket->connects[0].host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.s.socket->connects[0].port, 1080);
    EXPECT_EQ(p.s.c.connection.TunnelReady, 0);
    EXPECT_EQ(p.s.c.connection.Connected, 0);  // not before the proxy takes the connection
    EXPECT_TRUE(p.TakeSent().isEmpty());

    p.s.socket->state = SocketState::Connected;
    p.s.c.Winsock1->OnConnect();
    EXPECT_EQ(p.s.c.connection.Connected, -1);
    EXPECT_TRUE(p.s.c.scheduler.TaskFlag[Task::ConnectionWatch]);
    EXPECT_EQ(p.TakeSent(), Hex("05020002"));

    p.s.Arrive(Hex("0502"));
    EXPECT_EQ(p.TakeSent(), Hex("010475736572") + Hex("06736563726574"));
    p.s.Arrive(Hex("0100"));
    EXPECT_EQ(p.TakeSent(), Hex("050100010a0102031f40"));
    EXPECT_FALSE(p.s.c.timers.TimerBong->Enabled());
    p.s.Arrive(Hex("05000001000000000000"));

    EXPECT_EQ(p.s.c.connection.TunnelReady, -1);
    EXPECT_EQ(p.TakeSent(), Bytes(p.s.c.connection.LoginFrame));
    EXPECT_TRUE(p.s.c.timers.TimerBong->Enabled());
    ASSERT_EQ(p.s.window->Sysmsg(0).ListCount(), 1);
    EXPECT_EQ(p.s.window->Sysmsg(0).List(0), QStringLiteral("连接代理服务器成功！"));
    EXPECT_EQ(p.s.c.link.ReceiveUnread(), 0);
    EXPECT_TRUE(p.s.LobbyGot(LobbyMessage::Connected));
}

TEST(Socks5Handshake, NoAuthenticationGoesStraightToConnect) {
    ProxyClient p;
    p.ConnectAndGreet();
    p.TakeSent();
    p.s.Arrive(Hex("0500"));
    EXPECT_EQ(p.TakeSent(), Hex("050100010a0102031f40"));
}

// However the replies are cut, the same requests go out, nothing opens early, and only the bytes behind the
// CONNECT reply reach the receive ring.
TEST(Socks5Handshake, RepliesAreJudgedOnlyWhenWhole) {
    struct Case {
        const char* name;
        std::vector<std::string> greeting, login, connect;  // hex pieces, one arrival each
        const char* inReceiveRing;
        int opensAt = -1;  // the CONNECT piece that completes the reply; -1 the last
    };
    static const std::vector<Case> cases = {
        {"whole", {"0502"}, {"0100"}, {"05000001000000000000"}, ""},
        {"1+1 and 2+8", {"05", "02"}, {"01", "00"}, {"0500", "0001000000000000"}, ""},
        {"byte by byte",
         {"05", "02"},
         {"01", "00"},
         {"05", "00", "00", "01", "7f", "00", "00", "01", "1f", "40"},
         ""},
        {"a name", {"0502"}, {"0100"}, {"050000", "03", "04", "6e616d65", "00", "50"}, ""},
        {"IPv6", {"0502"}, {"0100"}, {"05000004000000000000000000000000", "00000001", "1f40"}, ""},
        {"game bytes behind", {"0502"}, {"0100"}, {"05000001000000000000aabbcc"}, "aabbcc"},
        {"game bytes in the next piece", {"0502"}, {"0100"}, {"05000001000000", "000000aa", "bb"}, "aabb", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ProxyClient p;
        p.ConnectAndGreet();
        QByteArray sent = p.TakeSent();
        const auto feed = [&](const std::vector<std::string>& pieces, int completesAt) {
            for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
                const QByteArray before = p.s.socket->sent;
                p.s.Arrive(
                    QByteArray::fromHex(QByteArray::fromStdString(pieces[static_cast<std::size_t>(i)])));
                // Only the piece that completes a reply brings the next request or opens the tunnel.
                if (i < completesAt) {
                    EXPECT_EQ(p.s.socket->sent, before) << "piece " << i;
                    EXPECT_EQ(p.s.c.connection.TunnelReady, 0) << "piece " << i;
                }
            }
        };
        feed(k.greeting, static_cast<int>(k.greeting.size()) - 1);
        feed(k.login, static_cast<int>(k.login.size()) - 1);
        feed(k.connect, k.opensAt < 0 ? static_cast<int>(k.connect.size()) - 1 : k.opensAt);
        sent += p.TakeSent();
        EXPECT_EQ(sent, Hex("05020002") + Hex("010475736572") + Hex("06736563726574") +
                            Hex("050100010a0102031f40") + Bytes(p.s.c.connection.LoginFrame));
        EXPECT_EQ(p.s.c.connection.TunnelReady, -1);
        const QByteArray ring(reinterpret_cast<const char*>(p.s.c.link.ReceiveRing.data()),
                              p.s.c.link.ReceiveUnread());
        EXPECT_EQ(ring, Hex(k.inReceiveRing));
    }
}

TEST(Socks5Handshake, ARefusedOrGarbledReplyClosesTheSocketQuietly) {
    struct Case {
        const char* name;
        std::vector<std::string> replies;  // one whole reply per step, the last one refused
    };
    static const std::vector<Case> cases = {
        {"no acceptable method", {"05ff"}},
        {"not SOCKS5", {"0402"}},
        {"wrong login", {"0502", "0102"}},
        {"login of another version", {"0502", "0500"}},
        {"CONNECT refused", {"0502", "0100", "0505000100000000"}},
        {"unknown address type", {"0502", "0100", "0500000200000000000000"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ProxyClient p;
        p.ConnectAndGreet();
        const int closesBefore = p.s.socket->closes;
        for (const std::string& r : k.replies) p.s.Arrive(QByteArray::fromHex(QByteArray::fromStdString(r)));
        EXPECT_EQ(p.s.socket->closes, closesBefore + 1);
        EXPECT_EQ(p.s.socket->state, SocketState::Closed);
        EXPECT_EQ(p.s.c.connection.TunnelReady, 0);
        EXPECT_EQ(p.s.c.connection.Connected, -1);  // the lobby still hears "connecting"
        EXPECT_EQ(p.s.window->Sysmsg(0).ListCount(), 0);
        EXPECT_EQ(p.s.socket->connects.size(), 1u);  // no retry here
    }
}

// Within the bound the client keeps ticking, and a reply that comes late still carries the handshake on; once
// the tunnel is open the bound is gone.
TEST(Socks5Handshake, ALateReplyWithinTheBoundCarriesOn) {
    ProxyClient p;
    p.ConnectAndGreet();
    p.s.StartScheduler();
    p.s.Tick(ProxyHandshakeTimeoutMs / 50 - 20);
    EXPECT_EQ(p.s.socket->closes, 0);
    EXPECT_EQ(p.s.c.proxyRing.ProxyStep, ProxySteps::GreetingReply);
    p.s.Arrive(Hex("0500"));
    EXPECT_EQ(p.TakeSent(), Hex("05020002") + Hex("050100010a0102031f40"));
    p.s.Tick(19);
    p.s.Arrive(Hex("05000001000000000000"));
    EXPECT_EQ(p.s.c.connection.TunnelReady, -1);
    EXPECT_FALSE(p.proxy->Handshaking());
    p.s.Tick(20 * 60);
    EXPECT_EQ(p.s.socket->closes, 0);
    EXPECT_EQ(p.s.socket->state, SocketState::Connected);
}

// With the scheduler running, as it is when a reconnect goes through the proxy, frames queued at every step
// of the handshake wait in the send ring: the proxy gets each request alone, then the login frame as the
// tunnel opens, then the queued frames in the order they were queued.
TEST(Socks5Handshake, QueuedFramesWaitForTheTunnelThenFollowTheLoginInOrder) {
    ProxyClient p;
    p.s.StartScheduler();
    QByteArray queued;
    const auto queueAndTick = [&] {
        ServerFrame f{};
        f[3] = 24;
        f[16] = static_cast<std::uint8_t>(queued.size() / FrameSize + 1);  // tells them apart
        ASSERT_TRUE(QueueFrame(p.s.c.link, p.s.c.scheduler, f));
        queued += Bytes(f);
        p.s.Tick(3);
    };
    p.ConnectAndGreet();
    queueAndTick();
    EXPECT_EQ(p.TakeSent().toHex().toStdString(), "05020002");
    p.s.Arrive(Hex("0502"));
    queueAndTick();
    EXPECT_EQ(p.TakeSent().toHex().toStdString(), "01047573657206736563726574");
    p.s.Arrive(Hex("0100"));
    queueAndTick();
    EXPECT_EQ(p.TakeSent().toHex().toStdString(), "050100010a0102031f40");
    EXPECT_EQ(p.s.c.link.SendUnread(), 3 * FrameSize);

    p.s.Arrive(Hex("05000001000000000000"));
    EXPECT_EQ(p.TakeSent(), Bytes(p.s.c.connection.LoginFrame));
    queueAndTick();
    p.s.Tick(4);
    EXPECT_EQ(p.TakeSent().toHex().toStdString(), queued.toHex().toStdString());
}

// A proxy that stops answering, whole or part way through a reply, at any step: fifteen seconds after it
// took the connection the socket is closed, as for a refused reply, and the tunnel never opens.
TEST(Socks5Handshake, AProxyThatStopsAnsweringIsLeftFifteenSecondsAfterItsConnection) {
    struct Case {
        const char* name;
        std::vector<std::string> arrivals;  // hex, one arrival every four seconds after the connection
    };
    static const std::vector<Case> cases = {
        {"nothing after the greeting", {}},
        {"half the greeting's reply", {"05"}},
        {"nothing after the login", {"0502"}},
        {"half the login's reply", {"0502", "01"}},
        {"half the CONNECT reply", {"0502", "0100", "050000017f00"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ProxyClient p;
        p.ConnectAndGreet();
        int waited = 0;
        for (const std::string& bytes : k.arrivals) {
            p.s.trt.clock.Advance(4000);
            waited += 4000;
            p.s.Arrive(QByteArray::fromHex(QByteArray::fromStdString(bytes)));
        }
        p.s.trt.clock.Advance(ProxyHandshakeTimeoutMs - 1 - waited);
        EXPECT_EQ(p.s.socket->closes, 0);
        EXPECT_TRUE(p.proxy->Handshaking());
        p.s.trt.clock.Advance(1);
        EXPECT_EQ(p.s.socket->closes, 1);
        EXPECT_EQ(p.s.socket->state, SocketState::Closed);
        EXPECT_FALSE(p.proxy->Handshaking());
        EXPECT_EQ(p.s.c.connection.TunnelReady, 0);
        EXPECT_EQ(p.s.c.connection.Connected, -1);  // as after a refusal
        EXPECT_EQ(p.s.window->Sysmsg(0).ListCount(), 0);
        EXPECT_FALSE(p.s.trt.Ended());
        // The rest of the reply, should it still come, opens nothing.
        p.s.Arrive(Hex("05000001000000000000"));
        EXPECT_EQ(p.s.c.connection.TunnelReady, 0);
        EXPECT_EQ(p.s.socket->connects.size(), 1u);  // no retry of its own
    }
}

// At the table, the connection's watch finds the socket the bound closed and the reconnect starts the
// proxy connection again, with its own bound.
TEST(Socks5Handshake, TheReconnectStartsAHandshakeTheBoundEndedAgain) {
    ProxyClient p;
    p.s.c.linkServices = std::make_unique<PlainLinkServices>();
    p.s.c.connection.ReconnectAllowed = -1;
    p.s.c.connection.TableActive = -1;
    p.ConnectAndGreet();
    p.s.StartScheduler();
    p.s.Tick(ProxyHandshakeTimeoutMs / 50);
    ASSERT_EQ(p.s.socket->closes, 1);
    for (int i = 0; i < 200 && p.s.socket->connects.size() < 2; ++i) p.s.Tick();
    ASSERT_EQ(p.s.socket->connects.size(), 2u);
    EXPECT_EQ(p.s.socket->connects[1].host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.s.socket->connects[1].port, 1080);
    EXPECT_TRUE(p.proxy->Pending());
    p.TakeSent();
    p.s.socket->state = SocketState::Connected;
    p.s.c.Winsock1->OnConnect();
    EXPECT_EQ(p.TakeSent(), Hex("05020002"));
    EXPECT_TRUE(p.proxy->Handshaking());
    EXPECT_FALSE(p.s.trt.Ended());
}

TEST(Socks5Attempt, EndsAtTheSocketsErrorOrAfterFifteenSeconds) {
    {
        ProxyClient p;
        p.s.c.proxy->ConnectViaProxy(p.s.c, *p.s.c.Winsock1);
        p.s.socket->state = SocketState::Error;
        p.s.c.Winsock1->OnError(QStringLiteral("refused"));
        EXPECT_EQ(p.s.socket->closes, 1);
        EXPECT_FALSE(p.proxy->Pending());
        EXPECT_EQ(p.s.c.connection.Connected, 0);
    }
    {
        ProxyClient p;
        p.s.c.proxy->ConnectViaProxy(p.s.c, *p.s.c.Winsock1);
        p.s.trt.clock.Advance(ProxyConnectTimeoutMs - 1);
        EXPECT_EQ(p.s.socket->closes, 0);
        p.s.trt.clock.Advance(1);
        EXPECT_EQ(p.s.socket->closes, 1);
        EXPECT_FALSE(p.proxy->Pending());
        // A connect reported late belongs to no attempt.
        p.s.socket->state = SocketState::Connected;
        p.s.c.Winsock1->OnConnect();
        EXPECT_TRUE(p.s.socket->sent.isEmpty());
        EXPECT_EQ(p.s.c.connection.Connected, 0);
    }
}

TEST(Socks5Attempt, ASecondAttemptLeavesExactlyOneAlive) {
    ProxyClient p;
    p.s.c.proxy->ConnectViaProxy(p.s.c, *p.s.c.Winsock1);
    p.s.trt.clock.Advance(10000);
    p.s.c.proxy->ConnectViaProxy(p.s.c, *p.s.c.Winsock1);
    EXPECT_EQ(p.s.socket->closes, 1);  // the first one given up
    EXPECT_EQ(p.s.socket->connects.size(), 2u);
    p.s.trt.clock.Advance(ProxyConnectTimeoutMs - 1);
    EXPECT_EQ(p.s.socket->closes, 1);
    EXPECT_TRUE(p.proxy->Pending());
    p.s.socket->state = SocketState::Connected;
    p.s.c.Winsock1->OnConnect();
    EXPECT_EQ(p.TakeSent(), Hex("05020002"));  // one greeting
    // Neither attempt's connect bound fires now; only the handshake's runs.
    p.s.trt.clock.Advance(ProxyHandshakeTimeoutMs - 1);
    EXPECT_EQ(p.s.socket->closes, 1);
}

}  // namespace
}  // namespace tovrak
