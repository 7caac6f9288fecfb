// The 50 ms scheduler: one frame sent and one dispatched per tick, also while bytes keep arriving, the
// connect task and the login frame, the connection watch, the receive watchdog, the blink and bubble tasks,
// the socket's arrival into the rings, and the timer switched on again after every tick.
#include "window/Scheduler.h"

#include <gtest/gtest.h>

#include "client/Waits.h"
#include "client/WindowServices.h"
#include "frames/FrameBuilder.h"
#include "platform/SocketControl.h"
#include "protocol/FrameCodec.h"
#include "support/LobbySimProcess.h"
#include "support/SessionClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::SessionClient;

CommandRecord KeepAlive(std::int16_t marker) {
    return {24, 0, 8, 0, {marker, 0, 0, 0}};
}

TEST(Scheduler, SendsOneQueuedFramePerTick) {
    SessionClient s;
    s.Connect();
    s.StartScheduler();
    CommandRecord first = KeepAlive(1), second = KeepAlive(2);
    SendCmd(s.c.link, s.c.scheduler, first);
    SendCmd(s.c.link, s.c.scheduler, second);

    s.Tick();
    ASSERT_EQ(s.SentFrames().size(), 1u);
    EXPECT_EQ(s.SentFrames()[0][9], 1);
    s.Tick();
    ASSERT_EQ(s.SentFrames().size(), 2u);
    EXPECT_EQ(s.SentFrames()[1][9], 2);
    s.Tick();
    EXPECT_EQ(s.SentFrames().size(), 2u);
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Send], 0);  // nothing left: the task switched itself off
}

TEST(Scheduler, KeepsQueuedFramesWhileTheSocketIsDown) {
    SessionClient s;
    s.StartScheduler();
    CommandRecord k = KeepAlive(1);
    SendCmd(s.c.link, s.c.scheduler, k);
    s.Tick(3);
    EXPECT_TRUE(s.socket->sent.isEmpty());
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Send], 0);
    EXPECT_EQ(s.c.link.SendUnread(), FrameSize);

    s.Connect();
    CommandRecord again = KeepAlive(2);
    SendCmd(s.c.link, s.c.scheduler, again);
    s.Tick(2);
    ASSERT_EQ(s.SentFrames().size(), 2u);
    EXPECT_EQ(s.SentFrames()[0][9], 1);
}

TEST(Scheduler, DispatchesABurstOfTenOnePerTick) {
    SessionClient s;
    s.StartScheduler();
    QByteArray burst;
    for (int i = 0; i < 10; ++i) burst += FrameBuilder(Command::Draw).Words(0, 0, 0, i).ToBytes();
    s.Arrive(burst);

    std::vector<std::size_t> dispatched;
    for (int tick = 0; tick < 12; ++tick) {
        s.Tick();
        dispatched.push_back(s.recorder->calls.size());
    }
    // The first waits for the receive task's second tick; the rest follow one a tick.
    EXPECT_EQ(dispatched, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.recorder->calls[i].record.Data[3], i);
    EXPECT_EQ(s.c.link.ReceiveUnread(), 0);
}

TEST(Scheduler, DispatchesAFrameSplitOverArrivalsOnceWhole) {
    SessionClient s;
    s.StartScheduler();
    const QByteArray frame =
        FrameBuilder(Command::Discard).Seat(4).Words(0, 0, 0, 0x18).Session(7, 9).ToBytes();
    s.Arrive(frame.left(101));
    s.Tick(3);
    s.Arrive(frame.mid(101, 170));
    s.Tick(3);
    EXPECT_TRUE(s.recorder->calls.empty());
    s.Arrive(frame.mid(271));
    s.Tick(3);
    ASSERT_EQ(s.recorder->Names(), std::vector<std::string>{"Discard"});
    EXPECT_EQ(s.recorder->calls[0].record.Data[3], 0x18);
    EXPECT_EQ(s.c.link.SessionBytes, (std::array<std::uint8_t, 2>{7, 9}));
}

// Bytes arriving at every 50 ms tick: `first` bytes before the first tick, `each` before every later one, cut
// from a stream of draw frames numbered in word 3. A hand is in progress.
struct TrafficCase {
    const char* name;
    int first;
    int each;
    std::vector<std::size_t> dispatched;  // frames dispatched after each tick
    int watchdogTicks;                    // after the last tick
};

void PrintTo(const TrafficCase& c, std::ostream* os) {
    *os << c.name;
}

class SteadyTraffic : public ::testing::TestWithParam<TrafficCase> {};

TEST_P(SteadyTraffic, ReadsOneFramePerPeriod) {
    const TrafficCase& t = GetParam();
    SessionClient s;
    s.c.table.HandInProgress = -1;
    s.StartScheduler();
    QByteArray stream;
    for (int i = 0; i < 20; ++i) stream += FrameBuilder(Command::Draw).Words(0, 0, 0, i).ToBytes();

    std::vector<std::size_t> dispatched;
    qsizetype at = 0;
    for (std::size_t tick = 0; tick < t.dispatched.size(); ++tick) {
        const int n = tick == 0 ? t.first : t.each;
        s.Arrive(stream.mid(at, n));
        at += n;
        s.Tick();
        dispatched.push_back(s.recorder->calls.size());
    }
    EXPECT_EQ(dispatched, t.dispatched);
    for (std::size_t i = 0; i < s.recorder->calls.size(); ++i)
        EXPECT_EQ(s.recorder->calls[i].record.Data[3], static_cast<std::int16_t>(i));
    EXPECT_EQ(s.c.scheduler.WatchdogTicks, t.watchdogTicks);
    EXPECT_FALSE(s.trt.Ended());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteadyTraffic,
    ::testing::Values(
        // A frame every tick: after the first period one is read every tick, and the ring never fills.
        TrafficCase{"AFrameEveryTick", FrameSize, FrameSize, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
        // Three frames, then a byte every tick: they are read as if nothing more came, and the watchdog
        // counts on (a run every second tick) once they are.
        TrafficCase{"ThreeFramesThenAByteEveryTick", 3 * FrameSize, 1, {0, 1, 2, 3, 3, 3, 3, 3, 3, 3}, 3},
        TrafficCase{"HalfAFrameEveryTick", FrameSize / 2, FrameSize / 2, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5}, 0},
        TrafficCase{"AByteEveryTick", 1, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5}),
    [](const auto& tp) { return tp.param.name; });

TEST(Scheduler, ARefusedLoginEndsWhileBytesTrickle) {
    SessionClient s;
    s.StartScheduler();
    s.Arrive(FrameBuilder(Command::LoginReply).Words(0, 0x1A, 0, 0));
    for (int tick = 0; tick < 4 && !s.trt.Ended(); ++tick) {
        s.Tick();
        s.Arrive(QByteArray(1, '\0'));
    }
    EXPECT_TRUE(s.trt.Ended());
}

TEST(Scheduler, ConnectTaskPollsThenSendsTheLoginFrame) {
    SessionClient s;
    s.OpenLobby();
    auto& props = s.StartProps();
    s.c.connection.LoginFrame = FrameBuilder(Command::Login).U8(14, 1).Text(16, QStringLiteral("alice"));
    s.socket->state = SocketState::Connecting;
    s.c.scheduler.Arm(Task::Connect);
    s.StartScheduler();

    s.Tick(4);
    EXPECT_TRUE(s.LobbyGot(0x16));
    EXPECT_TRUE(s.socket->sent.isEmpty());
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Connect], -1);

    s.Connect();
    s.Tick(3);
    EXPECT_TRUE(s.socket->sent.isEmpty());  // polls every fourth tick
    s.Tick();
    ASSERT_EQ(s.SentFrames().size(), 1u);
    EXPECT_EQ(s.SentFrames()[0], s.c.connection.LoginFrame);
    EXPECT_EQ(s.c.connection.Connected, -1);
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Connect], 0);
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::ConnectionWatch], -1);
    EXPECT_TRUE(s.LobbyGot(0x303));
    EXPECT_EQ(props.states, (std::vector<test::RecordingPropsPlugin::State>{{3, -1, std::nullopt}}));

    s.Tick(8);
    EXPECT_EQ(s.SentFrames().size(), 1u);  // the login goes out once
}

struct WatchCase {
    const char* name;
    bool lobby;
    std::int16_t reconnectAllowed;
    bool ends;
    int reconnectForms;
};

// Test names and failures show the case's name, not its bytes.
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

class ConnectionWatch : public ::testing::TestWithParam<WatchCase> {};

TEST_P(ConnectionWatch, ActsOnALostConnection) {
    const WatchCase& w = GetParam();
    SessionClient s;
    if (w.lobby) s.OpenLobby();
    auto& props = s.StartProps();
    s.c.connection.TableActive = -1;
    s.c.connection.ReconnectAllowed = w.reconnectAllowed;
    s.c.scheduler.Arm(Task::ConnectionWatch);
    s.Connect();
    s.StartScheduler();
    s.Tick(3);
    EXPECT_TRUE(props.states.empty());

    s.socket->state = SocketState::Closed;
    s.Tick(3);
    EXPECT_EQ(s.trt.Ended(), w.ends);
    EXPECT_EQ(s.log.Count("LoadReconnectForm"), w.reconnectForms);
    ASSERT_FALSE(props.states.empty());
    EXPECT_EQ(props.states[0], (test::RecordingPropsPlugin::State{3, 0, std::nullopt}));
    if (w.reconnectForms) {
        EXPECT_EQ(s.c.connection.TableActive, 0);
        EXPECT_EQ(s.c.scheduler.TaskFlag[Task::ConnectionWatch], 0);
    } else if (!w.ends) {
        EXPECT_EQ(props.states.size(), 3u);  // it keeps looking, tick after tick
        EXPECT_EQ(s.c.connection.TableActive, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionWatch,
                         ::testing::Values(WatchCase{"NoLobbyEnds", false, -1, true, 0},
                                           WatchCase{"LobbyBeforeLoginWaits", true, 0, false, 0},
                                           WatchCase{"LobbyAfterLoginReconnects", true, -1, false, 1}),
                         [](const auto& tp) { return tp.param.name; });

TEST(Scheduler, WatchdogLeavesAHandWithoutFrames) {
    SessionClient s;
    s.OpenLobby();
    s.c.table.HandInProgress = -1;
    s.c.form.NewHandResetDone = -1;
    s.c.scheduler.Arm(Task::Receive);
    s.StartScheduler();

    // A frame during the hand starts the count again.
    s.c.scheduler.WatchdogTicks = WatchdogLimit - 2;
    s.Arrive(FrameBuilder(Command::Draw));
    s.Tick(2);
    EXPECT_EQ(s.c.scheduler.WatchdogTicks, 0);
    EXPECT_EQ(s.recorder->calls.size(), 1u);

    s.c.scheduler.WatchdogTicks = WatchdogLimit - 2;
    s.Tick(2);
    EXPECT_EQ(s.log.Count("LeaveTable"), 0);
    s.Tick(2);
    EXPECT_FALSE(s.trt.Ended());
    EXPECT_EQ(s.log.Count("LeaveTable"), 1);
    EXPECT_EQ(s.c.scheduler.WatchdogTicks, 0);
    EXPECT_EQ(s.c.form.NewHandResetDone, 0);
    EXPECT_TRUE(s.window->minimized);
    EXPECT_EQ(s.window->lines[0].items, QStringList{QStringLiteral("已经与服务器断开连接，请重新入座！")});
    EXPECT_TRUE(s.LobbyGot(MsgSysCommand, SysRestore));
}

TEST(Scheduler, WatchdogWithoutALobbyEndsTheProgram) {
    SessionClient s;
    s.c.table.HandInProgress = -1;
    s.c.scheduler.Arm(Task::Receive);
    s.c.scheduler.WatchdogTicks = WatchdogLimit - 1;
    s.StartScheduler();
    s.Tick(2);
    EXPECT_TRUE(s.trt.Ended());
    EXPECT_EQ(s.log.Count("LeaveTable"), 0);
}

TEST(Scheduler, WatchdogCountsOnlyDuringAHand) {
    SessionClient s;
    s.c.scheduler.Arm(Task::Receive);
    s.StartScheduler();
    s.Tick(20);
    EXPECT_EQ(s.c.scheduler.WatchdogTicks, 0);
    s.c.table.HandInProgress = -1;
    s.Tick(20);
    EXPECT_EQ(s.c.scheduler.WatchdogTicks, 10);  // the receive task runs every second tick
}

TEST(Scheduler, BlinksTheLastDiscardAndTheChatButton) {
    SessionClient s;
    Sprite& last = s.c.controls.MJ_Image[5];
    Sprite& before = s.c.controls.MJ_Image[9];
    last.SetVisible(true);
    before.SetVisible(false);
    s.c.table.LastDiscardImage = 5;
    s.c.table.BlinkPrevImage = 9;
    s.c.scheduler.RiverBlinkCount = 3;
    s.c.link.ChatBlinkCount = 3;
    s.c.scheduler.Arm(Task::Blink);
    s.StartScheduler();
    const int normal = s.c.pictures.ButtonImageIds(2), lit = s.c.pictures.ButtonImageIds(3);

    std::vector<bool> shown;
    std::vector<int> chat;
    s.Tick(7);
    EXPECT_TRUE(last.Visible());  // every eighth tick only
    s.Tick();
    for (int step = 0; step < 5; ++step) {
        if (step > 0) s.Tick(8);
        shown.push_back(last.Visible());
        chat.push_back(s.c.controls.AnNiu[1].PictureId());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_TRUE(before.Visible());  // the image that blinked before is shown for good
    EXPECT_EQ(chat, (std::vector<int>{lit, normal, lit, normal, normal}));
}

TEST(Scheduler, HidesTheActionBubblesAfterTwoSeconds) {
    SessionClient s;
    s.c.controls.Speak[1].SetVisible(true);
    s.c.controls.tsSpeak[1].SetVisible(true);
    s.c.controls.Speak[2].SetVisible(true);
    s.c.scheduler.SpeechBubbleShown = -1;
    s.c.scheduler.SpeechBubbleSeat = 1;
    s.c.scheduler.TaskTicks[Task::ActionBubbles] = 0;
    s.StartScheduler();
    s.Tick(39);
    EXPECT_TRUE(s.c.controls.Speak[1].Visible());
    s.Tick();
    EXPECT_FALSE(s.c.controls.Speak[1].Visible());
    EXPECT_FALSE(s.c.controls.tsSpeak[1].Visible());
    EXPECT_TRUE(s.c.controls.Speak[2].Visible());
}

TEST(Scheduler, EveryTickSwitchesTheTimerOnAgain) {
    SessionClient s;
    auto& props = s.StartProps();
    s.c.props.PropsMailboxOn = -1;
    // The plug-in stops while it hands out its commands: the tick ends early.
    props.mailbox.push_back({});
    props.mailbox.push_back({});
    props.onGetSendBuff = [&] { s.c.props.PropsState = 0; };
    s.StartScheduler();
    s.Tick();
    EXPECT_EQ(props.getSendBuff, 1);
    EXPECT_TRUE(s.c.timers.TimerBong->Enabled());

    // The sheet shown without the plug-in ends the tick too.
    s.c.props.ScoreShowPending = -1;
    s.Tick();
    EXPECT_EQ(s.log.Count("ShowScoreSheet"), 1);
    EXPECT_TRUE(s.c.timers.TimerBong->Enabled());

    // And the ticks go on: the turn count-down's counter has counted every one of them.
    s.Tick(4);
    EXPECT_EQ(s.c.scheduler.TaskTicks[Task::TurnCountdown], 6);
}

// A dispatched command that waits lets no other tick run meanwhile, and one that closes the table and stops
// the scheduler (a player short of coins, a leave) keeps it stopped after its tick.
TEST(Scheduler, TicksNeverOverlapAndAStopInsideATickHolds) {
    SessionClient s;
    s.Connect();
    s.StartScheduler();
    std::size_t dispatchedInTheWait = 0;
    s.recorder->onCall = [&](const test::RecordingCommands::Call& call) {
        if (call.record.Data[3] != 1) return;
        WaitSeconds(s.c.rt, 1);
        dispatchedInTheWait = s.recorder->calls.size() - 1;
        s.c.timers.TimerBong->SetEnabled(false);
    };
    QByteArray two = FrameBuilder(Command::TableStatus).Words(0, 0, 0, 1).ToBytes();
    two += FrameBuilder(Command::TableStatus).Words(0, 0, 0, 2).ToBytes();
    s.Arrive(two);
    s.Tick(3);
    ASSERT_EQ(s.recorder->calls.size(), 1u);
    EXPECT_EQ(dispatchedInTheWait, 0u);
    EXPECT_FALSE(s.c.timers.TimerBong->Enabled());
    s.Tick(20);
    EXPECT_EQ(s.recorder->calls.size(), 1u) << "the scheduler ticked on";

    // Switched on again (the lobby's connect message), it takes the next frame.
    s.StartScheduler();
    s.Tick(2);
    EXPECT_EQ(s.recorder->calls.size(), 2u);
}

TEST(Scheduler, ArrivingBytesFillTheReceiveRingAndArmTheReceiveTask) {
    SessionClient s;
    s.c.scheduler.TaskTicks[Task::Receive] = 1;
    s.Arrive(QByteArray(135, '\x07'));
    EXPECT_EQ(s.c.link.ReceiveUnread(), 135);
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Receive], -1);
    EXPECT_EQ(s.c.scheduler.TaskTicks[Task::Receive], 0);

    // Once the task is on, more bytes leave its count alone.
    s.c.scheduler.TaskTicks[Task::Receive] = 1;
    s.Arrive(QByteArray(10, '\x07'));
    EXPECT_EQ(s.c.link.ReceiveUnread(), 145);
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Receive], -1);
    EXPECT_EQ(s.c.scheduler.TaskTicks[Task::Receive], 1);
}

TEST(Scheduler, AFullReceiveRingRestoresTheLobbyAndEnds) {
    SessionClient s;
    s.OpenLobby();
    s.Arrive(QByteArray(RingSize - FrameSize, '\0'));
    EXPECT_FALSE(s.trt.Ended());
    s.Arrive(QByteArray(FrameSize, '\0'));
    EXPECT_TRUE(s.trt.Ended());
    EXPECT_TRUE(s.LobbyGot(MsgSysCommand, SysRestore));
}

TEST(Scheduler, ProxyRepliesGoToTheProxyRing) {
    SessionClient s;
    s.c.connection.TunnelReady = 0;
    s.Arrive(QByteArray::fromHex("0502"));
    EXPECT_EQ(s.c.proxyRing.ProxyWrite, 2);
    EXPECT_EQ(s.c.proxyRing.ProxyRing[1], 2);
    EXPECT_EQ(s.c.link.ReceiveUnread(), 0);
    s.Arrive(QByteArray(ProxyRingSize - 3, '\0'));
    EXPECT_FALSE(s.trt.Ended());
    s.Arrive(QByteArray(1, '\0'));
    EXPECT_TRUE(s.trt.Ended());
}

TEST(Scheduler, ThePeersCloseClosesTheSocket) {
    SessionClient s;
    s.Connect();
    s.socket->OnClose();
    EXPECT_EQ(s.socket->state, SocketState::Closed);
}

TEST(Scheduler, KeepAliveCarriesTheOwnWindAndTheServersStamp) {
    SessionClient s;
    s.c.table.Own().Wind = Wind::South;
    s.c.link.SessionBytes = {0xAB, 0xCD};
    s.c.timers.TimerKeepAlive->SetEnabled(true);
    s.trt.clock.Advance(4999);
    EXPECT_EQ(s.c.link.SendUnread(), 0);
    s.trt.clock.Advance(1);
    ASSERT_EQ(s.c.link.SendUnread(), FrameSize);
    const std::uint8_t* f = s.c.link.SendRing.data();
    EXPECT_EQ(f[3], 24);
    EXPECT_EQ(f[6], Wind::South);
    EXPECT_EQ(f[260], 0xAB);
    EXPECT_EQ(f[261], 0xCD);
    s.trt.clock.Advance(5000);
    EXPECT_EQ(s.c.link.SendUnread(), 2 * FrameSize);
}

TEST(Scheduler, TheShuffleBannerCyclesItsFourTexts) {
    SessionClient s;
    s.c.scheduler.ShuffleTexts = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                  QStringLiteral("d")};
    s.c.timers.TimerShuffle->SetInterval(300);
    s.c.timers.TimerShuffle->SetEnabled(true);
    QString seen;
    for (int i = 0; i < 6; ++i) {
        s.trt.clock.Advance(300);
        seen += s.c.controls.LblShuffle.Caption();
    }
    EXPECT_EQ(seen, QStringLiteral("abcdab"));
}

}  // namespace
}  // namespace tovrak
