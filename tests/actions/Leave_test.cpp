// Leaving the table (SendLeave, LeaveTable) and the lobby's messages that ask for it or for a new
// connection, on a session client with the program's own link services where the test says so.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "actions/HandHistory.h"
#include "actions/PlainLinkServices.h"
#include "client/LinkServices.h"
#include "client/PropsServices.h"
#include "client/ResultWindows.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "protocol/LobbyLink.h"
#include "support/LobbySimProcess.h"
#include "support/RecordingProxy.h"
#include "support/SessionClient.h"
#include "window/LobbyMessages.h"
#include "window/Scheduler.h"

namespace tovrak {
namespace {

using test::PumpUntil;
using test::SessionClient;

// Given to seat 0 by SeatAtTable and expected back in byte 6 of the leave frame, so it must not be
// 0, or a frame without the wind would pass too.
constexpr std::uint8_t OwnWind = 4;

// A client at a table in the middle of things: seated, its tasks and timers running, a profile on every
// seat, the session stamp set, the rings holding a frame each.
void SeatAtTable(SessionClient& s) {
    // Everything set below has a value other than the one a leave puts there, so that a reset that
    // did not happen shows up in the checks. The fields a leave must keep are filled in as well.
    Client& c = s.c;
    s.Connect();
    // Flags of this kind hold -1 for true and 0 for false, so the checks compare with those
    // numbers. A test that sends the lobby's 0x303 has to clear this one first, because 0x303 is
    // refused while it is set.
    c.connection.Connected = -1;
    c.table.Own().Wind = OwnWind;
    c.link.SessionBytes = {0x12, 0x34};
    // Task 9 is armed here too, but the loops that look for cleared flags leave it out, and
    // Task::Gate is checked on its own for -1.
    for (int task : {1, 2, 3, 4, 6, 7, 8, 9}) c.scheduler.Arm(task);
    c.scheduler.TaskTicks[Task::ConnectionWatch] = 3;
    c.scheduler.SpeechBubbleShown = -1;
    c.timers.TimerBong->SetEnabled(true);
    c.timers.TimerKeepAlive->SetEnabled(true);
    c.timers.TimerShuffle->SetEnabled(true);
    c.scheduler.ShuffleArmed = c.scheduler.ShuffleShown = -1;
    for (int seat = 0; seat < 4; ++seat) {
        c.table.Seats[seat].Name = QByteArray("player") + char('0' + seat);
        c.table.Seats[seat].Wind = std::array<std::uint8_t, 4>{OwnWind, 2, 1, 8}[seat];
        PlayerInfo& p = c.link.PlayerInfo[seat];
        p.Nickname = QStringLiteral("nick%1").arg(seat);
        // The account takes the same bytes as the seat's name, "player0" to "player3". LeaveTable
        // empties the name and keeps the account, so ExpectLeft can rebuild the expected account
        // from the seat number.
        p.Account = c.table.Seats[seat].Name;
        p.DialectCode = QStringLiteral("27");
        p.VoiceVariant = QStringLiteral("2");
        p.VoiceSex = 3;
        p.Coins = 500;
        p.Wins = 4;
        c.controls.Nid[seat].SetCaption(p.Nickname);
        c.controls.OK[seat].SetVisible(true);
    }
    // A write position of one frame size makes each ring look as if it held a frame. No frame is
    // really written, so a test that sends through the ring sets the position back to 0 first.
    c.link.ReceiveWrite = FrameSize;
    c.link.SendWrite = FrameSize;
    c.form.PlayerCount = 4;
    c.table.WealthBySeat = {10, 20, 30, 40};
    c.controls.lbwealth.SetVisible(true);
    c.controls.DN_Image.SetVisible(true);
    c.controls.WebBrowser2.SetVisible(true);
    c.controls.lbfont[1].SetVisible(true);
    c.window->Sysmsg(0).AddItem(QStringLiteral("line"));
    s.chat->talk.AddItem(QStringLiteral("chat"));
    // Boxes 1 and 3 leave a gap on purpose: the leave has to unload the boxes that exist, which
    // the test reads back as speak1 and speak3.
    s.chat->CreateSpeakBox(1);
    s.chat->CreateSpeakBox(3);
    s.window->chatInput = QStringLiteral("typed");
    s.window->rulesVisible = true;
}

void UseOwnLinkServices(SessionClient& s) {
    // Replaces the recording service, so SendLeave and LeaveTable really act on the client instead
    // of only writing their names to the log. It has to run before the call under test.
    s.c.linkServices = std::make_unique<PlainLinkServices>();
}

// Runs the same leave twice, each time on a fresh client, since the wait depends on Reconnected:
// 400 ms normally and 800 ms after a reconnect. Everything else has to come out the same.
TEST(SendLeave, WritesTheLeaveFrameStraightToTheSocketAndPutsTheTableAway) {
    for (const bool reconnected : {false, true}) {
        SessionClient s;
        UseOwnLinkServices(s);
        SeatAtTable(s);
        s.c.connection.Reconnected = reconnected ? -1 : 0;
        // Takes back the frame SeatAtTable pretended to have queued, so that the ready command
        // below is the only one in the send ring.
        s.c.link.SendWrite = 0;
        CommandRecord ready{CodeOf(Command::Ready)};
        SendCmd(s.c.link, s.c.scheduler, ready);  // queued, never sent by the leave
        // Seating the client may already have used up waiting time, so the wait is measured as a
        // difference from here.
        const std::int64_t before = s.trt.clock.waitedMs;

        s.c.linkServices->SendLeave(s.c);

        const std::vector<ServerFrame> sent = s.SentFrames();
        // Exactly one frame shows that the leave went past the send ring: had the ring been
        // flushed, the queued ready command would have been a second one.
        ASSERT_EQ(sent.size(), 1u);
        // Starts as all zeros, so the comparison covers the whole frame: command 16 in byte 3, the
        // wind in byte 6, and nothing anywhere else.
        ServerFrame want{};
        want[3] = 16;
        want[6] = OwnWind;
        EXPECT_EQ(sent[0], want);  // 260-261 stay 0 although the session bytes are set
        EXPECT_NEAR(s.trt.clock.waitedMs - before, reconnected ? 800 : 400, 1);
        for (int task : {1, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(s.c.scheduler.TaskFlag[task], 0) << task;
        EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Gate], -1);
        EXPECT_EQ(s.c.scheduler.TaskTicks[Task::ConnectionWatch], 0);
        EXPECT_FALSE(s.c.timers.TimerKeepAlive->Enabled());
        EXPECT_FALSE(s.c.timers.TimerShuffle->Enabled());
        EXPECT_TRUE(s.c.timers.TimerBong->Enabled());  // the caller or LeaveTable stops it
        EXPECT_EQ(s.c.scheduler.ShuffleArmed, 0);
        EXPECT_EQ(s.c.scheduler.SpeechBubbleShown, 0);
        EXPECT_EQ(s.c.connection.ReconnectAllowed, 0);
        EXPECT_TRUE(s.window->chatInput.isEmpty());
        EXPECT_FALSE(s.c.controls.WebBrowser2.Visible());
        EXPECT_FALSE(s.c.controls.lbfont[1].Visible());
    }
}

TEST(SendLeave, WithoutAConnectionSendsNothingYetWaitsAndClears) {
    SessionClient s;
    UseOwnLinkServices(s);
    SeatAtTable(s);
    // Has to come after SeatAtTable, which connects the socket. Closing is neither connected nor
    // closed, and it must count as no connection.
    s.socket->state = SocketState::Closing;
    const std::int64_t before = s.trt.clock.waitedMs;
    s.c.linkServices->SendLeave(s.c);
    EXPECT_TRUE(s.socket->sent.isEmpty());
    EXPECT_NEAR(s.trt.clock.waitedMs - before, 400, 1);
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Receive], 0);
    EXPECT_TRUE(s.window->chatInput.isEmpty());
}

// What LeaveTable leaves behind, checked after one leave and after a second one.
void ExpectLeft(SessionClient& s) {
    // Holds only what must be true after any number of leaves. Counts that depend on how often
    // LeaveTable ran, such as the socket's closes, are checked by the caller.
    Client& c = s.c;
    EXPECT_EQ(c.table.HandInProgress, 0);
    EXPECT_EQ(c.connection.Connected, 0);
    EXPECT_EQ(s.socket->state, SocketState::Closed);
    for (int task : {1, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(c.scheduler.TaskFlag[task], 0) << task;
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Gate], -1);
    EXPECT_FALSE(c.timers.TimerBong->Enabled());
    EXPECT_FALSE(c.timers.TimerKeepAlive->Enabled());
    // The start button is enabled again after a leave; the lobby's ConnectNow is what sets this
    // flag back to 0.
    EXPECT_EQ(c.form.ButtonFlags[CommandButton::Start], -1);
    EXPECT_EQ(s.window->lines[0].ListCount(), 0);
    EXPECT_EQ(c.link.HoldLeaveFrames, 0);
    EXPECT_EQ(c.link.ReceiveWrite, 0);
    EXPECT_EQ(c.link.SendWrite, 0);
    EXPECT_EQ(c.form.PlayerCount, 0);
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        EXPECT_TRUE(c.table.Seats[seat].Name.isEmpty());
        EXPECT_EQ(c.table.Seats[seat].Wind, 0);
        const PlayerInfo& p = c.link.PlayerInfo[seat];
        EXPECT_TRUE(p.Nickname.isEmpty());
        EXPECT_EQ(p.Coins, 0);
        EXPECT_EQ(p.Wins, 0);
        // The account and the voice stay until the next profile.
        EXPECT_EQ(p.Account, QByteArray("player") + char('0' + seat));
        EXPECT_EQ(p.DialectCode, QStringLiteral("27"));
        EXPECT_EQ(p.VoiceVariant, QStringLiteral("2"));
        EXPECT_EQ(p.VoiceSex, 3);
        EXPECT_TRUE(c.controls.Nid[seat].Caption().isEmpty());
        EXPECT_FALSE(c.controls.OK[seat].Visible());
    }
    EXPECT_EQ(s.chat->talk.ListCount(), 0);
    EXPECT_TRUE(s.chat->boxes.empty());
    EXPECT_FALSE(c.controls.DN_Image.Visible());
    EXPECT_FALSE(c.controls.lbwealth.Visible());
    EXPECT_EQ(c.table.WealthBySeat, (std::array<std::int32_t, 4>{}));
    EXPECT_EQ(c.form.StartPictureMode, -1);
    EXPECT_EQ(c.form.NewHandResetDone, 0);
    EXPECT_TRUE(s.window->minimized);
    EXPECT_FALSE(s.window->rulesVisible);
}

TEST(LeaveTable, ResetsTheWholeClientAndASecondLeaveChangesNothing) {
    SessionClient s;
    UseOwnLinkServices(s);
    SeatAtTable(s);
    // The client owns the object after the reset below; the plain pointer is kept only to read the
    // counter later, and is valid as long as the client keeps these result windows.
    auto* results = new PlainResultWindows;
    s.c.resultWindows.reset(results);
    // The plug-in has to be running, or the leave would have nothing to shut down and the count of
    // one below could not be reached.
    s.StartProps();
    const QString history = HandHistoryPath(s.c.rt);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(history).path()));
    QFile file(history);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[1]\n");
    // Closed before the leave, so that the content is on disk and no open handle can stand in the
    // way of deleting the file.
    file.close();

    s.c.linkServices->LeaveTable(s.c);
    ExpectLeft(s);
    EXPECT_FALSE(QFile::exists(history));
    EXPECT_EQ(s.c.controls.lbwealth.Caption(), QStringLiteral("0"));
    EXPECT_EQ(s.socket->closes, 1);
    EXPECT_EQ(s.log.Count("PropsShutdown 0"), 1);
    EXPECT_EQ(results->clearedForLeave, 1);
    EXPECT_EQ(s.chat->unloaded, (QStringList{QStringLiteral("speak1"), QStringLiteral("speak3")}));

    s.c.linkServices->LeaveTable(s.c);
    ExpectLeft(s);
    EXPECT_EQ(s.log.Count("PropsShutdown 0"), 1);  // the plug-in is not running any more
}

TEST(LeaveTable, TheWatchdogRunsTheWholeLeave) {
    SessionClient s;
    UseOwnLinkServices(s);
    SeatAtTable(s);
    s.OpenLobby();
    s.c.table.HandInProgress = -1;
    // One below the limit, so the few ticks that follow are enough to set off the watchdog. The
    // checks then look for effects of LeaveTable, which is why the test needs the real link
    // services.
    s.c.scheduler.WatchdogTicks = WatchdogLimit - 1;
    s.Tick(2);
    EXPECT_FALSE(s.trt.Ended());
    EXPECT_EQ(s.c.connection.Connected, 0);
    EXPECT_TRUE(s.c.table.Seats[2].Name.isEmpty());
    EXPECT_EQ(s.chat->talk.ListCount(), 0);
    EXPECT_FALSE(s.c.timers.TimerKeepAlive->Enabled());
}

// The lobby's messages. A recording link service writes "SendLeave" and "LeaveTable" to the log.
struct LobbyCase {
    const char* name;
    std::uint32_t message;
    bool lobby;
    bool socketConnected;
    // Separate from the socket's state: ConnectNow sets the flag as soon as it starts connecting,
    // so both can differ, and a leave request is turned down with 0x466 while the flag is set.
    bool connectedFlag;
    bool hand;
    std::uint32_t answer;  // 0: the lobby gets nothing
    const char* calls;     // the link services called, in order
    bool wallReset;
};

// The parameterised cases run under the name Cases/LobbyMessages, so the plain tests further down
// can use the same suite name without clashing with this fixture.
class LobbyMessages : public ::testing::TestWithParam<LobbyCase> {};

TEST_P(LobbyMessages, AnswerAndAct) {
    const LobbyCase& t = GetParam();
    SessionClient s;
    if (t.lobby) s.OpenLobby();
    s.socket->state = t.socketConnected ? SocketState::Connected : SocketState::Closed;
    s.c.connection.Connected = t.connectedFlag ? -1 : 0;
    s.c.table.HandInProgress = t.hand ? -1 : 0;
    s.c.controls.lblDifen.SetCaption(QStringLiteral("3"));  // the wall reset puts "1" back
    s.c.table.Seats[1].FirstConcealedSlot = 9;              // the seat reset would put 4 back

    EXPECT_EQ(s.c.lobbyMessages->LobbyWndProc(t.message, 0, 0), 0u);

    // Joins the whole log with spaces, so the order of the calls counts, and an unexpected extra
    // log line fails the case as well.
    std::string calls;
    for (const std::string& line : s.log.lines) calls += (calls.empty() ? "" : " ") + line;
    EXPECT_EQ(calls, t.calls);
    EXPECT_EQ(s.c.controls.lblDifen.Caption() == QStringLiteral("1"), t.wallReset);
    // Holds in every case: even where the wall is reset, the seats must not be, so the 9 has to
    // survive.
    EXPECT_EQ(s.c.table.Seats[1].FirstConcealedSlot, 9);
    if (t.answer) {
        EXPECT_TRUE(s.LobbyGot(t.answer));
        EXPECT_EQ(s.lobbyGot.size(), 1u);
    } else {
        (void)PumpUntil([] { return false; }, 200);
        // The pump above runs for 200 ms on a condition that stays false, which gives a wrongly
        // sent answer time to arrive. Checked at once, the list could be empty just because the
        // message was still on its way.
        EXPECT_TRUE(s.lobbyGot.empty());
    }
}

// 0x303 leaves only when neither the connecting flag nor a hand stands in the way, and it answers.
// 0x465 merely asks and changes nothing. 0x400 leaves even during a hand or without a lobby, and
// gets no answer. In both leaves SendLeave is called only when the socket is connected, LeaveTable
// either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyMessages,
    ::testing::Values(
        LobbyCase{"LeaveWhileConnecting", 0x303, true, true, true, false, 0x466, "", false},
        LobbyCase{"LeaveDuringAHand", 0x303, true, true, false, true, 0x465, "", false},
        LobbyCase{"LeaveBetweenHands", 0x303, true, true, false, false, 0x400, "SendLeave LeaveTable", true},
        LobbyCase{"LeaveAgainAfterLeaving", 0x303, true, false, false, false, 0x400, "LeaveTable", true},
        LobbyCase{"LeaveWithoutLobby", 0x303, false, true, false, false, 0, "", false},
        LobbyCase{"HandQueryWithoutLobby", 0x465, false, true, false, true, 0, "", false},
        LobbyCase{"HandQueryDuringAHand", 0x465, true, true, false, true, 0x465, "", false},
        LobbyCase{"HandQueryBetweenHands", 0x465, true, true, false, false, 0x400, "", false},
        LobbyCase{"LeaveNowConnected", 0x400, true, true, false, true, 0, "SendLeave LeaveTable", false},
        LobbyCase{"LeaveNowNotConnected", 0x400, false, false, false, false, 0, "LeaveTable", false},
        LobbyCase{"UnknownMessage", 0x401, true, true, false, false, 0, "", false},
        LobbyCase{"SysCommandOtherThanRestore", 0x112, true, true, false, false, 0, "", false}),
    [](const auto& tp) { return tp.param.name; });

TEST(LobbyMessages, RestoreAndMinimiseTheTableWindow) {
    SessionClient s;
    // Minimising comes first so that the restore has something to undo.
    s.c.lobbyMessages->LobbyWndProc(MsgSysCommand, SysMinimize, 0);
    EXPECT_TRUE(s.window->minimized);
    s.c.lobbyMessages->LobbyWndProc(MsgSysCommand, SysRestore, 0);
    EXPECT_FALSE(s.window->minimized);
}

TEST(LobbyMessages, ConnectNowInDirectModeLogsInAgainWithTheLoginFrame) {
    SessionClient s;
    Client& c = s.c;
    c.connection.GameServer = {QStringLiteral("127.0.0.1"), 4321};
    // What a reconnect left in the login frame: command 28, the session stamp and the table number.
    ServerFrame& login = c.connection.LoginFrame;
    login[3] = 28;
    login[16] = 'p';
    login[260] = 0x12;
    login[261] = 0x34;
    // The cast keeps the low byte, so 268 to 271 are stored as 12 to 15: four different values
    // that would reveal a cleared or shifted table number.
    for (int i = 268; i < 272; ++i) login[i] = static_cast<std::uint8_t>(i);
    // A copy, taken before the call, because login refers to the client's own frame. Only the
    // command goes from 28 back to 18; the name, stamp and table number must stay as they are.
    ServerFrame want = login;
    want[3] = 18;
    // Not yet closed, so the old socket has to be closed before the new connect; the single close
    // counted below is that one.
    s.socket->state = SocketState::Closing;
    c.link.ReceiveWrite = c.link.SendWrite = FrameSize;
    c.form.ButtonFlags[CommandButton::Start] = -1;
    c.controls.Time_Img.SetVisible(true);
    c.controls.Number.SetVisible(true);

    c.lobbyMessages->LobbyWndProc(LobbyMessage::ConnectNow, 0, 0);

    // Set although the socket has not connected yet; that happens only at s.Connect() further
    // down.
    EXPECT_EQ(c.connection.Connected, -1);
    EXPECT_EQ(c.connection.TunnelReady, -1);
    EXPECT_EQ(c.link.ReceiveWrite, 0);
    EXPECT_EQ(c.link.SendWrite, 0);
    EXPECT_EQ(s.socket->closes, 1);
    ASSERT_EQ(s.socket->connects.size(), 1u);
    EXPECT_EQ(s.socket->connects[0].host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.socket->connects[0].port, 4321);
    EXPECT_EQ(login, want);
    EXPECT_TRUE(c.timers.TimerBong->Enabled());
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Connect], -1);
    EXPECT_EQ(c.form.ButtonFlags[CommandButton::Start], 0);
    EXPECT_EQ(c.controls.AnNiu[CommandButton::Start].PictureId(), c.pictures.ButtonImageIds(4));
    EXPECT_FALSE(c.controls.Time_Img.Visible());
    EXPECT_FALSE(c.controls.Number.Visible());

    // Completes the connection the message started. The ticks then let the armed connect task send
    // the login frame, which must go out once and unchanged.
    s.Connect();
    s.Tick(4);
    const std::vector<ServerFrame> sent = s.SentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], want);
}

TEST(LobbyMessages, ConnectNowThroughTheProxyOrNowhere) {
    // Mode 5 opens one proxy socket and mode 3 opens nothing. In both the direct socket stays
    // unused, yet the connected flag is set and the start button is disabled.
    for (const std::int16_t mode : {std::int16_t{5}, std::int16_t{3}}) {
        SCOPED_TRACE(mode);
        SessionClient s;
        auto* proxy = new test::RecordingProxy;
        s.c.proxy.reset(proxy);
        s.c.connection.ConnectionMode = mode;
        // Armed beforehand so that the difference shows: the proxy mode switches the task off,
        // while the other mode leaves it running.
        s.c.scheduler.Arm(Task::Connect);
        s.c.form.ButtonFlags[CommandButton::Start] = -1;
        s.c.lobbyMessages->LobbyWndProc(LobbyMessage::ConnectNow, 0, 0);
        EXPECT_EQ(s.c.connection.Connected, -1);
        EXPECT_EQ(s.c.form.ButtonFlags[CommandButton::Start], 0);
        EXPECT_TRUE(s.socket->connects.empty());
        EXPECT_EQ(proxy->sockets.size(), mode == 5 ? 1u : 0u);
        EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Connect], mode == 5 ? 0 : -1);
    }
}

// A lobby message inside a leave's wait: the 0x400 runs the whole leave within the 0x303's SendLeave, and
// the 0x303's own LeaveTable then finds the table left; nothing faults and the table ends up left.
TEST(LobbyMessages, ALeaveInsideALeavesWaitEndsLeft) {
    SessionClient s;
    UseOwnLinkServices(s);
    SeatAtTable(s);
    s.OpenLobby();
    // SeatAtTable sets this flag, and with it set the 0x303 would be answered with 0x466 and no
    // leave would start.
    s.c.connection.Connected = 0;
    bool posted = false;
    s.trt.clock.onWait = [&] {
        if (posted) return;
        // Set before the inner message, because the inner leave waits too and comes back into this
        // hook; set afterwards, the hook would call itself again and again.
        posted = true;
        s.c.lobbyMessages->LobbyWndProc(LobbyMessage::Leave, 0, 0);
    };
    s.c.lobbyMessages->LobbyWndProc(LobbyMessage::LeaveUnlessBusy, 0, 0);
    // Makes sure the hook really ran; otherwise the test would pass on an ordinary leave.
    EXPECT_TRUE(posted);
    ExpectLeft(s);
    // This is the answer to the outer 0x303, as the inner 0x400 is not answered. It shows that the
    // outer call ran to its end after the inner leave.
    EXPECT_TRUE(s.LobbyGot(LobbyMessage::Leave));
}

}  // namespace
}  // namespace tovrak
