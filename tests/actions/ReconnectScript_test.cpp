// A connection lost at the table comes back over loopback: tablesim drops the client, the hidden reconnect
// form's attempt sends the reconnect request, and the frames after it are dispatched whole; directly,
// after a connection that died in the middle of a frame, and through microsocks. A server gone for good
// ends the program after 21 attempts.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include "actions/GameConnection.h"
#include "actions/PlainLinkServices.h"
#include "client/LinkServices.h"
#include "client/ProxyConnector.h"
#include "platform/WindowLink.h"
#include "protocol/LoginFrame.h"
#include "support/MicrosocksProcess.h"
#include "support/ReconnectFrames.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

std::vector<std::int16_t> Codes(const test::RecordingCommands& b) {
    std::vector<std::int16_t> codes;
    for (const auto& call : b.calls) codes.push_back(call.record.Code);
    return codes;
}

// What the table gets after the reconnect: the dealer and state, four snapshot frames, then a draw.
void ExpectTableRebuilt(const test::RecordingCommands& b) {
    const std::vector<std::int16_t> codes = Codes(b);
    ASSERT_GE(codes.size(), 6u);
    const std::vector<std::int16_t> tail(codes.end() - 6, codes.end());
    EXPECT_EQ(tail, (std::vector<std::int16_t>{41, 40, 40, 40, 40, 5}));
    const CommandRecord& draw = b.calls.back().record;
    EXPECT_EQ(draw.Seat, 1);
    EXPECT_EQ(draw.Data[3], 0x35);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.calls[b.calls.size() - 5 + static_cast<std::size_t>(i)].record.Data[3], i + 1);
}

// The real reconnect form, the table number, and the server's address as start-up keeps it.
void Prepare(test::SessionClient& s) {
    s.c.linkServices = std::make_unique<PlainLinkServices>();
    s.c.link.TableId = 384;
    s.c.connection.GameServer = {s.c.Winsock1->RemoteHost, s.c.Winsock1->RemotePort};
}

TEST(ReconnectScripts, ADroppedConnectionComesBackAndTheTablePlaysOn) {
    for (const char* script : {"reconnect.tss", "reconnect-mid-frame.tss"}) {
        SCOPED_TRACE(script);
        test::ScriptRun run(QString::fromLatin1(script));
        Prepare(run.s);
        EXPECT_EQ(run.Play(60000), 0) << qPrintable(run.server.Output());
        EXPECT_TRUE(run.TickUntil([&] { return Codes(*run.s.recorder).size() >= 7; }));
        EXPECT_FALSE(run.s.trt.Ended());
        EXPECT_EQ(run.s.c.connection.Reconnected, -1);  // the reconnect reply accepted
        ExpectTableRebuilt(*run.s.recorder);
        const std::vector<ServerFrame> got = run.server.Recorded();
        const ServerFrame expected = test::ScriptedReconnectFrame("alice", "K3Y-9");
        bool found = false;
        for (const ServerFrame& f : got) found = found || f == expected;
        EXPECT_TRUE(found) << "the reconnect frame byte for byte";
    }
}

TEST(ReconnectScripts, AServerGoneForGoodEndsTheProgramAfter21Attempts) {
    test::ScriptRun run(QStringLiteral("server-gone.tss"));
    Prepare(run.s);
    EXPECT_EQ(run.Play(20000), 0) << qPrintable(run.server.Output());
    EXPECT_TRUE(run.TickUntil([&] { return run.s.trt.Ended(); }, 60000));
    EXPECT_EQ(run.s.c.frmReconnect.ReconnectAttempts, ReconnectAttemptLimit);
    ASSERT_EQ(run.s.trt.boxes.shown.size(), 1u);
    EXPECT_EQ(run.s.trt.boxes.shown[0].text, QStringLiteral("重连失败，请检查您的网络！"));
    EXPECT_TRUE(run.s.LobbyGot(MsgSysCommand, SysRestore));
}

TEST(ReconnectScripts, ThroughMicrosocksTheConnectionComesBackToo) {
    test::MicrosocksProcess proxy;
    ASSERT_TRUE(proxy.Start(QStringLiteral("tovrak"), QStringLiteral("s3cret"))) << qPrintable(proxy.Error());
    QFile file(QStringLiteral(TOVRAK_SOURCE_DIR "/tools/tablesim/scripts/reconnect.tss"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    test::TableSimProcess server(QStringLiteral(TOVRAK_BINARY_DIR "/bin/tablesim"));
    ASSERT_TRUE(server.Start(QString::fromUtf8(file.readAll()))) << qPrintable(server.Output());

    test::SessionClient s(test::SessionClient::Socket::Real);
    s.OpenLobby();
    Prepare(s);
    ConnectionState& k = s.c.connection;
    k.ConnectionMode = ConnectionModes::Socks5;
    k.ProxyServer = {QStringLiteral("127.0.0.1"), proxy.Port()};
    k.GameServer = {QStringLiteral("127.0.0.1"), server.Port()};
    k.ProxyLogin = {QStringLiteral("tovrak"), QStringLiteral("s3cret"), 6, 6};
    k.LoginFrame = BuildLoginFrame("alice", "K3Y-9");
    s.c.rt.RunEntry([&] { s.c.proxy->ConnectViaProxy(s.c, *s.c.Winsock1); });

    test::PumpUntil(
        [&] {
            QThread::usleep(500);  // the client's seconds pass in the proxy's and server's milliseconds
            s.Tick();
            return !server.Running() || s.trt.Ended();
        },
        60000);
    EXPECT_EQ(server.Finish(5000), 0) << qPrintable(server.Output());
    test::PumpUntil(
        [&] {
            s.Tick();
            return Codes(*s.recorder).size() >= 7;
        },
        10000);
    EXPECT_FALSE(s.trt.Ended());
    ExpectTableRebuilt(*s.recorder);
    const std::vector<ServerFrame> got = server.Recorded();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], BuildLoginFrame("alice", "K3Y-9"));
}

}  // namespace
}  // namespace tovrak
