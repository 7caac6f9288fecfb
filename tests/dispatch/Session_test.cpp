// A session from the connection on, in process on the manual clock: the login frame when the socket
// connects, the table active on the reply, the keep-alive every 5 s with the server's stamp; and the tablesim
// scripts of the session played against the client over loopback.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "client/WindowServices.h"
#include "frames/FrameBuilder.h"
#include "platform/SocketControl.h"
#include "protocol/LoginFrame.h"
#include "support/LobbySimProcess.h"
#include "support/ScriptRun.h"
#include "support/SessionClient.h"
#include "support/TableSimProcess.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::SessionClient;

// Byte 3 of a frame holds its command number. The comparison yields 0 or 1, so the sum is the
// number of matches; the tests below pass 24, the keep-alive.
int Count(const std::vector<ServerFrame>& frames, int command) {
    int n = 0;
    for (const ServerFrame& f : frames) n += f[3] == command;
    return n;
}

TEST(Session, LogsInBecomesActiveAndKeepsAliveWithTheServersStamp) {
    SessionClient s;
    s.OpenLobby();
    s.c.connection.LoginFrame = BuildLoginFrame("alice", "K3Y-9");
    s.socket->state = SocketState::Connecting;
    // The connect task runs while the socket is still Connecting, so the eight ticks must leave
    // nothing written. The login frame may go out only after Connect() below.
    s.c.scheduler.Arm(Task::Connect);
    s.StartScheduler();
    s.Tick(8);
    EXPECT_TRUE(s.socket->sent.isEmpty());

    s.Connect();
    s.Tick(4);
    ASSERT_EQ(s.SentFrames().size(), 1u);
    EXPECT_EQ(s.SentFrames()[0], s.c.connection.LoginFrame);
    EXPECT_FALSE(s.c.timers.TimerKeepAlive->Enabled());

    // The session bytes 0x12 and 0x34 are the stamp the client has to return; they are looked for
    // at bytes 260 and 261 of the keep-alive.
    s.Arrive(FrameBuilder(Command::LoginReply).Words(3, 0x1A, 0, 1).Session(0x12, 0x34));
    s.Tick(2);
    // True is stored as -1 here, so comparing with 1 would fail.
    EXPECT_EQ(s.c.connection.TableActive, -1);
    EXPECT_EQ(s.c.modes.TurnLimit, 10);
    EXPECT_TRUE(s.c.timers.TimerKeepAlive->Enabled());

    // The 5 s interval is 100 ticks of 50 ms. After 99 ticks nothing may have gone out, and two
    // more must bring exactly one frame, which brackets the due tick. Each further 100 ticks then
    // adds one.
    s.Tick(99);
    EXPECT_EQ(Count(s.SentFrames(), 24), 0);
    s.Tick(2);
    ASSERT_EQ(Count(s.SentFrames(), 24), 1);
    const ServerFrame keepAlive = s.SentFrames().back();
    EXPECT_EQ(keepAlive[260], 0x12);
    EXPECT_EQ(keepAlive[261], 0x34);
    s.Tick(100);
    EXPECT_EQ(Count(s.SentFrames(), 24), 2);
    s.Tick(100);
    EXPECT_EQ(Count(s.SentFrames(), 24), 3);
    EXPECT_FALSE(s.trt.Ended());
}

using test::ScriptRun;

TEST(SessionScripts, LoginThenKeepAlive) {
    ScriptRun run(QStringLiteral("login-keepalive.tss"));
    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    EXPECT_EQ(run.s.c.modes.TurnLimit, 10);
    EXPECT_EQ(run.s.c.scheduler.TimeoutLimit, 3);
    EXPECT_EQ(run.s.c.connection.ReconnectAllowed, -1);
    EXPECT_EQ(run.s.browser1->navigations, QStringList{QStringLiteral("http://ads.example/table")});
    const std::vector<ServerFrame> got = run.server.Recorded();
    // Three is a lower bound, so a run that records more frames still passes. The login frame has
    // to be the first of them.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], run.s.c.connection.LoginFrame);
}

TEST(SessionScripts, LoginRefused) {
    ScriptRun run(QStringLiteral("login-refused.tss"));
    run.Play();
    EXPECT_TRUE(run.s.trt.Ended());
    EXPECT_EQ(run.s.window->lines[0].items, QStringList{QStringLiteral("验证错误，请重新登陆游戏！")});
}

TEST(SessionScripts, ABurstOfTenIsDispatchedOnePerTick) {
    ScriptRun run(QStringLiteral("burst.tss"));
    std::vector<std::int64_t> at;
    // The time is taken inside the callback, at the moment of dispatch, because the recorded calls
    // are compared only after the whole script has played.
    run.s.recorder->onCall = [&](const auto&) { at.push_back(run.s.trt.clock.NowMs()); };
    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    ASSERT_EQ(run.s.recorder->Names(), std::vector<std::string>(10, "Draw"));
    // The script numbers the draws 0 to 9 in byte 3, so this proves the order of arrival was kept
    // as well as the count.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(run.s.recorder->calls[i].record.Data[3], i);
    // One a tick; a write the socket happens to deliver in two parts may cost the receive task one more.
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 50) << i;
        EXPECT_LE(at[i] - at[i - 1], 100) << i;
    }
}

TEST(SessionScripts, AFrameSplitOverWritesIsDispatchedOnce) {
    ScriptRun run(QStringLiteral("split-frame.tss"));
    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    // Comparing the whole list of names catches a second dispatch as well as a missing one.
    ASSERT_EQ(run.s.recorder->Names(), std::vector<std::string>{"Discard"});
    EXPECT_EQ(run.s.recorder->calls[0].record.Seat, Wind::South);
    EXPECT_EQ(run.s.recorder->calls[0].record.Data[3], 0x28);
}

TEST(SessionScripts, TheServerClosingWithALobbyHandsOverToTheReconnectForm) {
    ScriptRun run(QStringLiteral("server-close.tss"));
    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    // tablesim is gone; the client notices on its next ticks.
    EXPECT_TRUE(run.TickUntil([&] { return run.s.log.Count("LoadReconnectForm") > 0; }, 5000));
    EXPECT_FALSE(run.s.trt.Ended());
    EXPECT_EQ(run.s.c.connection.TableActive, 0);
}

TEST(SessionScripts, TheServerClosingWithoutALobbyEndsTheClient) {
    // The false starts the run without a lobby. The same script then has to end the client, where
    // the test above expects the reconnect form and a running client.
    ScriptRun run(QStringLiteral("server-close.tss"), false);
    run.Play();
    EXPECT_TRUE(run.TickUntil([&] { return run.s.trt.Ended(); }, 5000));
    EXPECT_EQ(run.s.log.Count("LoadReconnectForm"), 0);
}

}  // namespace
}  // namespace tovrak
