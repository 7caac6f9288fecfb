// The reconnect request and the hidden reconnect form on the manual clock with a recording socket: the
// frame byte for byte, the attempts' timeline, the end after 21 attempts, the proxy's tunnel as the sign
// of a connection back, and the partial frame of a dead connection dropped.
#include "actions/GameConnection.h"

#include <gtest/gtest.h>

#include "actions/PlainLinkServices.h"
#include "actions/ProxyConnection.h"
#include "client/LinkServices.h"
#include "platform/WindowLink.h"
#include "protocol/FrameCodec.h"
#include "protocol/LoginFrame.h"
#include "protocol/Socks5.h"
#include "support/RecordingProxy.h"
#include "support/SessionClient.h"

namespace tovrak {
namespace {

// A client logged in directly to 10.0.0.5:8000, its table lost, the lobby open and the real link
// services in place.
struct LostClient {
    // The order counts: the link services and the address are in place before the scheduler
    // starts, and the socket is closed last, so the first tick finds a lost connection with
    // everything a reconnect needs.
    LostClient() {
        s.OpenLobby();
        s.c.linkServices = std::make_unique<PlainLinkServices>();
        ConnectionState& k = s.c.connection;
        k.GameServer = {QStringLiteral("10.0.0.5"), 8000};
        k.LoginFrame = BuildLoginFrame("alice", "K3Y-9");
        k.ReconnectAllowed = -1;
        s.c.link.SessionBytes = {0x12, 0x34};
        s.c.link.TableId = 384;
        s.StartScheduler();
        s.c.scheduler.Arm(Task::ConnectionWatch);
        // Setting the state by hand raises no close event; the connection watch has to notice it
        // by itself.
        s.socket->state = SocketState::Closed;
    }
    // Seconds since the form was loaded.
    void LoadThenRunTo(double seconds) {
        // After a form has unloaded this tick runs again on the next call, which gives the watch a
        // chance to load it once more if the socket is still lost.
        if (!s.c.frmReconnect.Loaded) s.Tick();  // the watch loads the form
        // Kept from the first call on, so seconds is absolute: LoadThenRunTo(4) then
        // LoadThenRunTo(7) advances the clock by 3 s, not 7. Times passed in one test must
        // therefore not go backwards.
        loadedAt = loadedAt ? loadedAt : s.trt.clock.NowMs();
        s.trt.clock.Advance(static_cast<std::int64_t>(loadedAt + seconds * 1000) - s.trt.clock.NowMs());
    }
    // Counts the connects the socket recorded, so attempts made through the proxy connector on the
    // same socket are counted as well.
    int Attempts() const { return static_cast<int>(s.socket->connects.size()); }

    test::SessionClient s;
    // Clock reading in milliseconds at the load; 0 means not taken yet.
    std::int64_t loadedAt = 0;
};

// Reconnect rewrites the kept login frame in place instead of building a new one, so the bytes it
// doesn't own must come through unchanged.
TEST(ReconnectRequest, TurnsTheLoginFrameIntoCommand28AndConnectsAgain) {
    struct Case {
        std::uint32_t tableId;
        std::array<std::uint8_t, 4> bytes;
    };
    // The table number goes out low byte first: 384 is 0x180, hence 80 01 00 00. The second number
    // has its top bit set, which a signed conversion could spoil.
    static const Case cases[] = {{384, {0x80, 0x01, 0x00, 0x00}}, {0x80000001u, {0x01, 0x00, 0x00, 0x80}}};
    for (const Case& k : cases) {
        LostClient l;
        l.s.c.link.TableId = k.tableId;
        // An old line in the second message list, to show that Reconnect empties that list as well
        // as writing its notice to the first.
        l.s.window->Sysmsg(1).AddItem(QStringLiteral("old"));
        // A copy, taken before the call, because the frame passed in is the one that gets changed.
        const ServerFrame login = l.s.c.connection.LoginFrame;
        Reconnect(l.s.c, l.s.c.connection.LoginFrame);
        const ServerFrame& f = l.s.c.connection.LoginFrame;
        for (int i = 0; i < FrameSize; ++i) {
            // The bytes Reconnect writes: the command at 3, the two session bytes at 260 and 261,
            // and the table number at 268 to 271.
            if (i == 3 || i == 260 || i == 261 || (i >= 268 && i < 272)) continue;
            EXPECT_EQ(f[static_cast<std::size_t>(i)], login[static_cast<std::size_t>(i)]) << "byte " << i;
        }
        EXPECT_EQ(f[3], 28);
        EXPECT_EQ(f[260], 0x12);
        EXPECT_EQ(f[261], 0x34);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f[static_cast<std::size_t>(268 + i)], k.bytes[static_cast<std::size_t>(i)]);

        EXPECT_EQ(l.s.window->Sysmsg(0).ListCount(), 1);
        EXPECT_EQ(l.s.window->Sysmsg(0).List(0), QStringLiteral("正在重新连接服务器..."));
        EXPECT_EQ(l.s.window->Sysmsg(1).ListCount(), 0);
        // In a direct connection no proxy handshake follows, so the tunnel flag is already set
        // when the attempt starts.
        EXPECT_EQ(l.s.c.connection.TunnelReady, -1);
        EXPECT_EQ(l.s.socket->closes, 1);
        ASSERT_EQ(l.s.socket->connects.size(), 1u);
        EXPECT_EQ(l.s.socket->connects[0].host, QStringLiteral("10.0.0.5"));
        EXPECT_EQ(l.s.socket->connects[0].port, 8000);
        EXPECT_TRUE(l.s.c.scheduler.TaskFlag[Task::Connect]);
    }
}

TEST(ReconnectRequest, ThroughTheProxyOrInNoModeConnectsAsStartUpDoes) {
    {
        LostClient l;
        auto proxy = std::make_unique<test::RecordingProxy>();
        // Taken before the move; the object stays where it is when its owner changes, so the
        // reference remains valid for the checks.
        test::RecordingProxy& p = *proxy;
        l.s.c.proxy = std::move(proxy);
        l.s.c.connection.ConnectionMode = ConnectionModes::Socks5;
        // Armed beforehand to show that the proxy path clears the task, where the direct path sets
        // it.
        l.s.c.scheduler.Arm(Task::Connect);
        Reconnect(l.s.c, l.s.c.connection.LoginFrame);
        EXPECT_EQ(p.sockets.size(), 1u);
        EXPECT_FALSE(l.s.c.scheduler.TaskFlag[Task::Connect]);
        EXPECT_TRUE(l.s.socket->connects.empty());
    }
    {
        LostClient l;
        // A mode with no way to connect: the old socket is still closed, but nothing is opened in
        // its place.
        l.s.c.connection.ConnectionMode = 3;
        Reconnect(l.s.c, l.s.c.connection.LoginFrame);
        EXPECT_EQ(l.s.socket->closes, 1);
        EXPECT_TRUE(l.s.socket->connects.empty());
    }
}

// A connection that died in the middle of a frame: its first bytes go, whole frames and queued sends stay.
TEST(ReconnectRequest, DropsTheFirstBytesOfAFrameTheOldConnectionDiedIn) {
    LostClient l;
    ServerFrame whole{};
    whole[3] = 5;
    ASSERT_TRUE(
        AppendReceivedBytes(l.s.c.link, QByteArray(reinterpret_cast<const char*>(whole.data()), FrameSize)));
    // With a whole frame before them the unread bytes are FrameSize + 137. Only the 137 beyond a
    // multiple of FrameSize may go; left in the ring, they would be taken as the head of the new
    // connection's first frame and shift every frame after it.
    ASSERT_TRUE(AppendReceivedBytes(l.s.c.link, QByteArray(137, '\x07')));
    ServerFrame queued{};
    queued[3] = 7;
    ASSERT_TRUE(QueueFrame(l.s.c.link, l.s.c.scheduler, queued));
    Reconnect(l.s.c, l.s.c.connection.LoginFrame);
    EXPECT_EQ(l.s.c.link.ReceiveUnread(), FrameSize);
    // Byte 3 at the read position is still the whole frame's command, so the bytes were cut from
    // the end and not from the front.
    EXPECT_EQ(l.s.c.link.ReceiveRing[static_cast<std::size_t>(l.s.c.link.ReceiveRead) + 3], 5);
    EXPECT_EQ(l.s.c.link.SendUnread(), FrameSize);
}

TEST(ReconnectForm, NeverBackMakes21AttemptsThenGivesUp) {
    LostClient l;
    l.LoadThenRunTo(0);
    ASSERT_TRUE(l.s.c.frmReconnect.Loaded);
    EXPECT_EQ(l.s.c.connection.TableActive, 0);
    // Attempt n falls at 1 + 3n seconds: the first at 4 s, the last at 64 s. Each is checked a
    // millisecond before it is due and again when it is due.
    for (int n = 1; n <= ReconnectAttemptLimit; ++n) {
        l.LoadThenRunTo(1 + 3 * n - 0.001);
        EXPECT_EQ(l.Attempts(), n - 1) << "before attempt " << n;
        l.LoadThenRunTo(1 + 3 * n);
        EXPECT_EQ(l.Attempts(), n) << "attempt " << n << " at " << 1 + 3 * n << " s";
    }
    // The last attempt still gets its 3 s to succeed; the message and the end come at the tick
    // after it, at 67 s.
    EXPECT_FALSE(l.s.trt.Ended());
    EXPECT_TRUE(l.s.trt.boxes.shown.empty());
    l.LoadThenRunTo(67);
    ASSERT_EQ(l.s.trt.boxes.shown.size(), 1u);
    EXPECT_EQ(l.s.trt.boxes.shown[0].text, QStringLiteral("重连失败，请检查您的网络！"));
    EXPECT_TRUE(l.s.trt.Ended());
    EXPECT_EQ(l.Attempts(), ReconnectAttemptLimit);
    EXPECT_TRUE(l.s.LobbyGot(MsgSysCommand, SysRestore));
}

TEST(ReconnectForm, AConnectionBackUnloadsItAtTheNextTick) {
    {
        SCOPED_TRACE("back before the first attempt");
        LostClient l;
        // The connection returns at 2 s, but the form looks only at its own tick. At 4 s it finds
        // the socket connected and unloads in place of making the first attempt.
        l.LoadThenRunTo(2);
        l.s.socket->state = SocketState::Connected;
        l.LoadThenRunTo(4);
        EXPECT_FALSE(l.s.c.frmReconnect.Loaded);
        EXPECT_EQ(l.Attempts(), 0);
    }
    {
        SCOPED_TRACE("back between two attempts");
        LostClient l;
        l.LoadThenRunTo(4);
        ASSERT_EQ(l.Attempts(), 1);
        l.LoadThenRunTo(5);
        l.s.socket->state = SocketState::Connected;
        l.LoadThenRunTo(7);
        EXPECT_FALSE(l.s.c.frmReconnect.Loaded);
        // Well past the 67 s at which a form still running would have ended the program.
        l.LoadThenRunTo(70);
        EXPECT_EQ(l.Attempts(), 1);
        EXPECT_FALSE(l.s.trt.Ended());
    }
}

TEST(ReconnectForm, LoadingItAgainChangesNothing) {
    LostClient l;
    l.LoadThenRunTo(10);
    ASSERT_EQ(l.s.c.frmReconnect.ReconnectAttempts, 3);
    // Attempts were made at 4, 7 and 10 s. A second load that restarted the timer would put the
    // next one at 14 s, so the fourth at 13 s shows that both count and timer were kept.
    LoadReconnectForm(l.s.c);
    EXPECT_EQ(l.s.c.frmReconnect.ReconnectAttempts, 3);
    l.LoadThenRunTo(13);
    EXPECT_EQ(l.s.c.frmReconnect.ReconnectAttempts, 4);
}

// Through the proxy a TCP connection is no connection to the game: a proxy that takes it and says nothing,
// or refuses the handshake, leaves the attempts going on, and the limit of 21 holds.
TEST(ReconnectForm, ThroughTheProxyOnlyAnOpenTunnelCountsAsBack) {
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused handshake" : "silent proxy");
        LostClient l;
        l.s.c.connection.ConnectionMode = ConnectionModes::Socks5;
        l.s.c.connection.ProxyServer = {QStringLiteral("127.0.0.1"), 1080};
        l.s.c.proxy = std::make_unique<Socks5ProxyConnector>();
        // Every attempt's TCP connection is taken by the proxy at once, and answered (or not).
        const auto proxyTakes = [&] {
            if (l.s.socket->state != SocketState::Connecting) return;
            l.s.socket->state = SocketState::Connected;
            l.s.c.Winsock1->OnConnect();
            // SOCKS version 5 with method 0xFF: the proxy accepts none of the offered methods.
            if (refuse) l.s.Arrive(QByteArray::fromHex("05ff"));
        };
        for (int n = 1; n <= ReconnectAttemptLimit; ++n) {
            l.LoadThenRunTo(1 + 3 * n);
            proxyTakes();
            l.LoadThenRunTo(1 + 3 * n + 1);  // the connection watch runs in between
            ASSERT_TRUE(l.s.c.frmReconnect.Loaded) << "attempt " << n;
            EXPECT_EQ(l.s.c.frmReconnect.ReconnectAttempts, n);
        }
        l.LoadThenRunTo(67);
        EXPECT_TRUE(l.s.trt.Ended());
        EXPECT_EQ(l.Attempts(), ReconnectAttemptLimit);
    }
}

TEST(ReconnectForm, ThroughTheProxyAnOpenTunnelIsBack) {
    LostClient l;
    l.s.c.connection.ConnectionMode = ConnectionModes::Socks5;
    l.s.c.proxy = std::make_unique<Socks5ProxyConnector>();
    l.LoadThenRunTo(4);
    ASSERT_EQ(l.Attempts(), 1);
    l.s.socket->state = SocketState::Connected;
    l.s.c.Winsock1->OnConnect();
    l.s.Arrive(QByteArray::fromHex("0500"));
    // The first reply picks no authentication; this one reports success with an all-zero IPv4
    // address and port, and only then is the tunnel flag set.
    l.s.Arrive(QByteArray::fromHex("05000001000000000000"));
    ASSERT_EQ(l.s.c.connection.TunnelReady, -1);
    l.LoadThenRunTo(7);
    EXPECT_FALSE(l.s.c.frmReconnect.Loaded);
    // The reconnect request went out through the tunnel.
    const QByteArray sent = l.s.socket->sent;
    ASSERT_GE(sent.size(), FrameSize);
    // The handshake bytes were sent on the same socket first, so the request is found by counting
    // FrameSize back from the end.
    EXPECT_EQ(static_cast<std::uint8_t>(sent[sent.size() - FrameSize + 3]), 28);
}

}  // namespace
}  // namespace tovrak
