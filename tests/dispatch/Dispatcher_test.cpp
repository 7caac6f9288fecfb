// The command dispatcher: every command to its row, the session stamp, the one error trap, and the session's
// rows (login and reconnect replies, chat seat, the plug-in's traffic, coins).
#include "dispatch/Dispatcher.h"

#include <gtest/gtest.h>

#include "client/WindowServices.h"
#include "frames/FrameBuilder.h"
#include "platform/Gbk.h"
#include "protocol/FrameCodec.h"
#include "support/FrameDelivery.h"
#include "support/LobbySimProcess.h"
#include "support/LoggedWarnings.h"
#include "support/SessionClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::LoggedWarnings;
using test::SessionClient;

// The frame arrives and goes through the receive task's two steps: read, then dispatch.
void Dispatch(SessionClient& s, const ServerFrame& frame) {
    // Both positions go back to the start, so each frame arrives in an empty buffer and nothing
    // from an earlier Dispatch in the same test can be read in its place.
    s.c.link.ReceiveRead = s.c.link.ReceiveWrite = 0;
    test::ReceiveAndDispatch(s.c, frame);
}

TEST(Dispatcher, RoutesEveryGameCommandToItsBranch) {
    // The numbers are written out rather than taken from Command, so a changed constant or a
    // swapped row fails here.
    const std::vector<std::pair<int, std::string>> table = {
        {1, "Deal"},        {2, "Discard"},        {3, "PlayerName"},     {4, "HandStart"},
        {5, "Draw"},        {6, "ClaimOptions"},   {7, "ActionResult"},   {8, "FlowerReplacement"},
        {9, "HandOver"},    {14, "WildTile"},      {15, "RevealHand"},    {16, "TableStatus"},
        {17, "HandResult"}, {20, "PlayerProfile"}, {21, "PlayerLeft"},    {22, "KickOrNotice"},
        {23, "ReadyMark"},  {40, "TableSnapshot"}, {41, "DealerAndState"}};
    SessionClient s;
    // The plug-in runs during the whole loop so that a game command passed on to it by mistake
    // would show up in received, which has to stay empty.
    auto& props = s.StartProps();
    for (const auto& [code, branch] : table) {
        // Cleared for each code, so the comparison below demands exactly one call and not just the
        // right one among several.
        s.recorder->calls.clear();
        Dispatch(s, FrameBuilder(code).Seat(4).Words(1, 2, 3, 4));
        SCOPED_TRACE(code);
        ASSERT_EQ(s.recorder->Names(), std::vector<std::string>{branch});
        EXPECT_EQ(s.recorder->calls[0].record.Seat, 4);  // still a wind bit
        EXPECT_EQ(s.recorder->calls[0].record.Data[3], 4);
    }
    EXPECT_TRUE(props.received.empty());
    EXPECT_FALSE(s.trt.Ended());
}

// Commands without a row of their own go to the plug-in if it runs and are dropped if it does not.
// Neither way reaches a game branch or ends in an error.
TEST(Dispatcher, GivesEveryOtherCommandToTheRunningPlugin) {
    const std::vector<int> codes = {0, 10, 13, 24, 28, 30, 44, 45, 47, 90, 93, 200, 255};
    SessionClient off;
    for (int code : codes) Dispatch(off, FrameBuilder(code));
    EXPECT_TRUE(off.recorder->calls.empty());

    SessionClient on;
    auto& props = on.StartProps();
    // Byte 100 carries the code as a marker, so the loop below can check the content and the order
    // of what the plug-in received.
    for (int code : codes) Dispatch(on, FrameBuilder(code).U8(100, code));
    ASSERT_EQ(props.received.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(props.received[i][100], codes[i]);
    EXPECT_TRUE(on.recorder->calls.empty());
    EXPECT_EQ(on.c.props.PropsScorePending, 0);
}

// The poll is armed only when a plug-in is running to answer it, and arming it does not use up the
// frame: the plug-in still receives it.
TEST(Dispatcher, PluginScoreTrafficArmsTheScorePoll) {
    SessionClient off;
    Dispatch(off, FrameBuilder(Command::PluginScoreTraffic));
    EXPECT_EQ(off.c.props.PropsScorePending, 0);

    SessionClient on;
    auto& props = on.StartProps();
    Dispatch(on, FrameBuilder(Command::PluginScoreTraffic));
    EXPECT_EQ(on.c.props.PropsScorePending, -1);
    EXPECT_EQ(props.received.size(), 1u);
}

// The two stamp bytes are stored even from command 200, which has no branch and here no plug-in to
// take it. The reconnect reply is the exception: after 0x9A, 0xBC arrives, the stamp is still the
// 0x56, 0x78 of the frame before.
TEST(Dispatcher, TakesTheStampFromEveryFrameButTheReconnectReply) {
    SessionClient s;
    Dispatch(s, FrameBuilder(Command::Draw).Session(0x12, 0x34));
    EXPECT_EQ(s.c.link.SessionBytes, (std::array<std::uint8_t, 2>{0x12, 0x34}));
    Dispatch(s, FrameBuilder(200).Session(0x56, 0x78));
    EXPECT_EQ(s.c.link.SessionBytes, (std::array<std::uint8_t, 2>{0x56, 0x78}));
    Dispatch(s, FrameBuilder(Command::ReconnectReply).Words(0, 0, 0, 1).Session(0x9A, 0xBC));
    EXPECT_EQ(s.c.link.SessionBytes, (std::array<std::uint8_t, 2>{0x56, 0x78}));
    // Only byte [3] names the command: 256 + 29 is 29.
    Dispatch(s, FrameBuilder(256 + 29).Words(0, 0, 0, 1).Session(1, 1));
    EXPECT_EQ(s.c.link.SessionBytes, (std::array<std::uint8_t, 2>{0x56, 0x78}));
}

// The trap has to catch both the program's own RuntimeError and a standard library exception.
// Either way the lobby is told to restore its window, the exit code is 0, and one warning carries
// the text of the error.
TEST(Dispatcher, ARunTimeErrorInABranchRestoresTheLobbyAndEnds) {
    for (bool runtimeError : {true, false}) {
        SessionClient s;
        s.OpenLobby();
        s.recorder->onCall = [&](const auto&) {
            if (runtimeError) throw RuntimeError("index out of range: seat");
            throw std::out_of_range("vector");
        };
        // Has to exist before the dispatch, because the warning is written while the command runs.
        LoggedWarnings warnings;
        Dispatch(s, FrameBuilder(Command::ActionResult));
        EXPECT_TRUE(s.trt.Ended());
        EXPECT_EQ(s.trt.exit.codes, std::vector<int>{0});
        EXPECT_TRUE(s.LobbyGot(MsgSysCommand, SysRestore));
        // The line names the command by its number.
        const QString expected = QString("tovrak: command %1 failed: %2")
                                     .arg(CodeOf(Command::ActionResult))
                                     .arg(runtimeError ? "index out of range: seat" : "vector");
        EXPECT_TRUE(LoggedWarnings::lines().contains(expected))
            << LoggedWarnings::lines().join('\n').toStdString();
    }
}

// No lobby is opened here, so there is no window to restore. Ending must not depend on finding
// one.
TEST(Dispatcher, TheErrorTrapEndsEvenWithoutALobby) {
    SessionClient s;
    s.recorder->onCall = [](const auto&) { throw RuntimeError("bad"); };
    Dispatch(s, FrameBuilder(Command::ActionResult));
    EXPECT_TRUE(s.trt.Ended());
}

// --- The login reply.

struct Login {
    // Every field is given a value that differs from what a login reply should leave behind. A
    // reset that goes missing then shows up in ExpectSessionReset instead of passing on a default.
    Login() {
        s.OpenLobby();
        Client& c = s.c;
        c.link.HoldFlagA = c.link.HoldFlagB = -1;
        c.link.HeldFrameA[3] = 45;
        c.link.HoldLeaveFrames = -1;
        c.form.LeaveNoticeArmed = -1;
        c.form.GameStarted = 1;
        c.results.SessionTotal = {5, 6, 7, 8};
        c.table.HandCounter = 3;
        c.form.StartPictureMode = 0;
        c.connection.Connected = -1;
        c.modes.TurnLimit = 8;
        c.controls.WebBrowser1.Move(100, 200, 82, 80);
        s.window->otherExitVisible = true;
    }
    // What every reply resets, accepted or not.
    void ExpectSessionReset() {
        const Client& c = s.c;
        EXPECT_EQ(c.link.HoldFlagA, 0);
        EXPECT_EQ(c.link.HoldFlagB, 0);
        EXPECT_EQ(c.link.HeldFrameA, ServerFrame{});
        EXPECT_EQ(c.link.HoldLeaveFrames, 0);
        EXPECT_EQ(c.form.LeaveNoticeArmed, 0);
        EXPECT_EQ(c.form.GameStarted, 0);
        EXPECT_EQ(c.results.SessionTotal, (std::array<double, 4>{}));
        // Most of the session's flags go to 0, but this one is armed at -1, so that the first
        // status of the new session can run its tail.
        EXPECT_EQ(c.form.StatusTailArmed, -1);
        EXPECT_TRUE(c.timers.TimerKeepAlive->Enabled());
        EXPECT_EQ(c.table.HandCounter, 0);
        EXPECT_EQ(c.form.StartPictureMode, -1);
        EXPECT_EQ(c.connection.Connected, 0);
    }
    SessionClient s;
};

// A fourth word of 1 means accepted. The first word, 3, becomes the timeout limit, and the turn
// limit goes from the 8 set by Login to 10.
TEST(LoginReply, AcceptedActivatesTheTable) {
    Login l;
    Client& c = l.s.c;
    Dispatch(l.s, FrameBuilder(Command::LoginReply)
                      .Words(3, 0x1A, 0, 1)
                      .Text(16, QStringLiteral("http://ads.example/t1")));
    ASSERT_FALSE(l.s.trt.Ended());
    l.ExpectSessionReset();
    EXPECT_EQ(c.connection.TableActive, -1);
    EXPECT_EQ(c.modes.TurnLimit, 10);
    EXPECT_EQ(c.scheduler.TimeoutLimit, 3);
    EXPECT_EQ(c.connection.ReconnectAllowed, -1);
    EXPECT_EQ(l.s.window->lines[0].items, QStringList{QStringLiteral("连接服务器成功！")});
    EXPECT_EQ(l.s.window->lines[1].items,
              QStringList{QStringLiteral("欢迎进入Tolvan麻将 www.darno.example")});
    EXPECT_FALSE(l.s.window->otherExitVisible);
    EXPECT_TRUE(l.s.LobbyGot(0x303));

    EXPECT_EQ(c.form.AdPage, QStringLiteral("http://ads.example/t1"));
    // The page for the shuffle is the same address with .gamead added. It is only stored at login:
    // the second browser has loaded nothing yet, as the last check shows.
    EXPECT_EQ(c.form.ShuffleAdPage, QStringLiteral("http://ads.example/t1.gamead"));
    EXPECT_EQ(l.s.browser1->navigations, QStringList{QStringLiteral("http://ads.example/t1")});
    EXPECT_TRUE(c.controls.WebBrowser1.Visible());
    // The first browser counts as visible but sits above the window: with its top at -200 and a
    // height of 80 it ends at -120.
    EXPECT_EQ(c.controls.WebBrowser1.Top(), -200);
    EXPECT_TRUE(l.s.browser2->navigations.isEmpty());
}

// The automatic-play mode overrides the turn limit: the same second word gives 10 in the test
// above and 1 here.
TEST(LoginReply, InTheAutomaticPlayLaunchTheTurnLimitIsOneSecond) {
    Login l;
    l.s.c.modes.AutoPlayMode = -1;
    Dispatch(l.s, FrameBuilder(Command::LoginReply).Words(0, 0x1A, 0, 1));
    EXPECT_EQ(l.s.c.modes.TurnLimit, 1);
}

// Without an address the login is still accepted, but the browser stays hidden at its old place.
// The shuffle page stays empty too, rather than becoming a bare .gamead.
TEST(LoginReply, LeavesThePanesAloneWithoutAPage) {
    Login l;
    Dispatch(l.s, FrameBuilder(Command::LoginReply).Words(0, 8, 0, 1));
    EXPECT_FALSE(l.s.trt.Ended());
    EXPECT_EQ(l.s.c.connection.TableActive, -1);
    EXPECT_TRUE(l.s.browser1->navigations.isEmpty());
    EXPECT_FALSE(l.s.c.controls.WebBrowser1.Visible());
    EXPECT_EQ(l.s.c.controls.WebBrowser1.Top(), 200);
    EXPECT_TRUE(l.s.c.form.ShuffleAdPage.isEmpty());
}

// Result 2 has a message of its own, while 0 and 7 share the general one. The session is reset
// before the refusal ends the program, so ExpectSessionReset holds here as well, but the table is
// never activated and the second line stays empty.
TEST(LoginReply, RefusedRepliesEndTheProgram) {
    const std::vector<std::pair<int, QString>> replies = {
        {2, QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")},
        {0, QStringLiteral("验证错误，请重新登陆游戏！")},
        {7, QStringLiteral("验证错误，请重新登陆游戏！")}};
    for (const auto& [result, text] : replies) {
        Login l;
        Dispatch(l.s, FrameBuilder(Command::LoginReply).Words(0, 0x1A, 0, result));
        SCOPED_TRACE(result);
        l.ExpectSessionReset();
        EXPECT_TRUE(l.s.trt.Ended());
        EXPECT_EQ(l.s.c.connection.TableActive, 0);
        EXPECT_EQ(l.s.window->lines[0].items, QStringList{text});
        EXPECT_TRUE(l.s.window->lines[1].items.isEmpty());
        EXPECT_TRUE(l.s.LobbyGot(0x16));
        EXPECT_TRUE(l.s.LobbyGot(MsgSysCommand, SysRestore));
    }
}

// --- The reconnect reply.

TEST(ReconnectReply, AcceptedActivatesTheTableAndTheSending) {
    SessionClient s;
    auto& props = s.StartProps();
    // Switched off first, so the test can tell that the accepted reply is what turns sending on
    // again.
    s.c.scheduler.TaskFlag[Task::Send] = 0;
    s.c.connection.Connected = -1;  // as the connect task left it when it sent the request
    Dispatch(s, FrameBuilder(Command::ReconnectReply).Words(0, 0, 0, 1));
    EXPECT_FALSE(s.trt.Ended());
    EXPECT_EQ(s.c.connection.TableActive, -1);
    // No longer connecting: the lobby's leave-unless-busy may send the player away between hands again.
    EXPECT_EQ(s.c.connection.Connected, 0);
    EXPECT_EQ(s.c.connection.Reconnected, -1);
    EXPECT_EQ(s.c.scheduler.TaskFlag[Task::Send], -1);
    EXPECT_EQ(s.window->lines[0].items, QStringList{QStringLiteral("正在重连服务器，请等待...！")});
    // The whole list is compared, so the plug-in must be told of the reconnect exactly once.
    EXPECT_EQ(props.states, (std::vector<test::RecordingPropsPlugin::State>{{3, -1, std::nullopt}}));
}

// Here a fourth word of 0 refuses. The plug-in gets its exit call before the program goes, the
// player sees one message box, and the lobby window is restored.
TEST(ReconnectReply, RefusedShutsThePluginDownAndEnds) {
    SessionClient s;
    s.OpenLobby();
    auto& props = s.StartProps();
    Dispatch(s, FrameBuilder(Command::ReconnectReply).Words(0, 0, 0, 0));
    EXPECT_TRUE(s.trt.Ended());
    EXPECT_EQ(props.initExit, std::vector<std::int16_t>{0});
    ASSERT_EQ(s.trt.boxes.shown.size(), 1u);
    EXPECT_EQ(s.trt.boxes.shown[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
    EXPECT_TRUE(s.LobbyGot(MsgSysCommand, SysRestore));
}

// --- Coins.

FrameBuilder Coins(int code, bool subtract, std::uint64_t amount) {
    // Byte 16 holds the direction, 1 for subtracting, and bytes 17 to 24 the amount, low byte
    // first. For command 92 the account follows directly, at 17 + 8 = 25.
    FrameBuilder f(code);
    f.U8(16, subtract ? 1 : 0).LE64(17, amount);
    return f;
}

// 600 less 1000 would be -400 and is held at 0, so the next addition starts from 0 and gives
// exactly 1234567. The last amount, 1 shifted by 40, is 1099511627776 and needs more than 32 bits,
// which shows that the upper half of the field is read.
TEST(Coins, OwnCoinsAddAndSubtractAndNeverGoBelowZero) {
    SessionClient s;
    s.c.link.PlayerInfo[0].Coins = 600;
    Dispatch(s, Coins(91, true, 1000));
    EXPECT_EQ(s.c.link.PlayerInfo[0].Coins, 0);
    EXPECT_EQ(s.c.controls.Cash[0].Caption(), QStringLiteral("0金币"));
    Dispatch(s, Coins(91, false, 1234567));
    EXPECT_EQ(s.c.link.PlayerInfo[0].Coins, 1234567);
    EXPECT_EQ(s.c.controls.Cash[0].Caption(), QStringLiteral("1234567金币"));
    Dispatch(s, Coins(91, false, 1ULL << 40));
    EXPECT_EQ(s.c.link.PlayerInfo[0].Coins, 1234567.0 + 1099511627776.0);
}

TEST(Coins, AnotherPlayersCoinsGoToTheSeatWithThatAccount) {
    SessionClient s;
    const QByteArray account = ToAnsi(QStringLiteral("张三ab"));
    s.c.link.PlayerInfo[1].Account = "alice";
    s.c.link.PlayerInfo[2].Account = account;
    // One letter longer than the account in the frame, so a comparison of the beginning alone
    // would wrongly pay this seat too.
    s.c.link.PlayerInfo[3].Account = account + "c";
    s.c.link.PlayerInfo[2].Coins = 100;
    s.c.controls.Cash[1].SetCaption(QStringLiteral("1"));
    s.c.controls.Cash[3].SetCaption(QStringLiteral("3"));
    Dispatch(s, Coins(92, false, 50).Bytes(25, account));
    EXPECT_EQ(s.c.link.PlayerInfo[2].Coins, 150);
    EXPECT_EQ(s.c.controls.Cash[2].Caption(), QStringLiteral("150金币"));
    EXPECT_EQ(s.c.controls.Cash[1].Caption(), QStringLiteral("1"));
    EXPECT_EQ(s.c.controls.Cash[3].Caption(), QStringLiteral("3"));

    // 150 less 500 stops at 0, the same lower limit that the own coins have.
    Dispatch(s, Coins(92, true, 500).Bytes(25, account));
    EXPECT_EQ(s.c.link.PlayerInfo[2].Coins, 0);
}

// Command 92 is for the other seats: even the own account, "me", leaves seat 0 as it was, since
// the own coins change through command 91. The third frame has no account, and the empty names of
// seats 1 to 3 must not match it.
TEST(Coins, AnAccountNotAtTheTableChangesNothing) {
    SessionClient s;
    for (int r = 0; r < 4; ++r) s.c.controls.Cash[r].SetCaption(QStringLiteral("x"));
    s.c.link.PlayerInfo[0].Account = "me";
    Dispatch(s, Coins(92, false, 50).Text(25, QStringLiteral("me")));
    Dispatch(s, Coins(92, false, 50).Text(25, QStringLiteral("nobody")));
    Dispatch(s, Coins(92, false, 50));  // no account: an empty seat is nobody either
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(s.c.link.PlayerInfo[r].Coins, 0) << r;
        EXPECT_EQ(s.c.controls.Cash[r].Caption(), QStringLiteral("x")) << r;
    }
}

TEST(Coins, AnAccountWithAEuroSignEndsAtItsZero) {
    SessionClient s;
    // "€" is one byte: the zero after it ends the name, as after any other single byte.
    s.c.link.PlayerInfo[1].Account = "a\x80";
    // Sixteen letters fill bytes 25 to 40 and put the euro sign at 41, the last place. Taken for a
    // lead byte, it would draw in the z at 42 and the account would not match.
    s.c.link.PlayerInfo[2].Account = QByteArray(16, 'a') + "\x80";
    Dispatch(s, Coins(92, false, 7).Bytes(25, "a\x80"));
    EXPECT_EQ(s.c.link.PlayerInfo[1].Coins, 7);
    // At [41] it stands alone too.
    Dispatch(s, Coins(92, false, 9).Bytes(25, QByteArray(16, 'a') + "\x80z"));
    EXPECT_EQ(s.c.link.PlayerInfo[2].Coins, 9);
}

TEST(Coins, TheAccountEndsAtByte41AndALeadByteThereTakesItsTrailByte) {
    SessionClient s;
    // 16 single bytes [25..40], then a double-byte character whose lead byte is [41].
    const QByteArray name = QByteArray(16, 'a') + ToAnsi(QStringLiteral("张"));
    s.c.link.PlayerInfo[1].Account = name;
    // The 20 letters sent below run from 25 to 44, but reading stops after 41, so 17 of them
    // remain and match this seat. In the first frame the name takes byte 42 as a trail byte, and
    // the zzz after it is left out.
    s.c.link.PlayerInfo[2].Account = QByteArray(17, 'a');
    Dispatch(s, Coins(92, false, 7).Bytes(25, name + "zzz"));
    EXPECT_EQ(s.c.link.PlayerInfo[1].Coins, 7);
    Dispatch(s, Coins(92, false, 9).Bytes(25, QByteArray(20, 'a')));
    EXPECT_EQ(s.c.link.PlayerInfo[2].Coins, 9);
}

}  // namespace
}  // namespace tovrak
