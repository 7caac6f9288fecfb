// Commands 16, 21 and 22 through the dispatcher with the player's table and the client's own link services:
// the table's status between hands, players leaving, short coins and the server's notice.
#include <gtest/gtest.h>

#include "actions/GameConnection.h"
#include "actions/PlainLinkServices.h"
#include "client/LinkServices.h"
#include "client/ResultWindows.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "protocol/Commands.h"
#include "protocol/LoginFrame.h"
#include "support/FrameDelivery.h"
#include "support/SessionClient.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::SessionClient;

// Own wind South: the West player sits at seat 1, North at 2, East at 3.
constexpr std::uint8_t South = 4;

// Each test builds its own Table, a connected client with four named seats, running timers and
// every OK mark shown, so that a departure has something to clear. The wind bits are North 1, West
// 2, South 4 and East 8, together 15. When players leave or run short of coins, a TableStatus
// frame carries in Seat what remains of 15 without their bits. Its fourth word picks the case: 1
// for leavers, 2 for a new seating, 3 for short coins, 0 for the status between hands.
struct Table {
    Table() {
        c.commands = &PlayerCommands();
        c.linkServices = std::make_unique<PlainLinkServices>();
        // After the reset below, the client's resultWindows owns this object. The plain pointer
        // stays only for reading heroVisible and scoreVisible, and is good for as long as the
        // client keeps these windows.
        results = new PlainResultWindows;
        c.resultWindows.reset(results);
        s.Connect();
        // Indexed by seat, with the own seat at 0. The tests turn missing bits into seats through
        // this row: a Seat of 5 lacks 2 and 8, which means seats 1 and 3.
        const std::array<std::uint8_t, 4> winds{South, 2, 1, 8};
        for (int seat = 0; seat < 4; ++seat) {
            c.table.Seats[seat].Name = QByteArray("acct") + char('0' + seat);
            c.table.Seats[seat].Wind = winds[seat];
            c.link.PlayerInfo[seat].Nickname = QStringLiteral("nick%1").arg(seat);
            c.link.PlayerInfo[seat].Account = c.table.Seats[seat].Name;
            c.controls.Nid[seat].SetCaption(c.link.PlayerInfo[seat].Nickname);
            c.controls.OK[seat].SetVisible(true);
        }
        c.form.PlayerCount = 4;
        c.timers.TimerBong->SetEnabled(true);
        c.timers.TimerKeepAlive->SetEnabled(true);
        // The single-digit minute and second show that the messages print the time without
        // padding, as 9:5:7.
        s.trt.clock.timeOfDay = QTime(9, 5, 7);
    }
    void Dispatch(const FrameBuilder& f) { test::ReceiveAndDispatch(c, f); }
    QStringList Line(int k) { return s.window->lines[k].items; }

    // s has to stay above c: members are initialised in the order of their declaration, and c
    // binds to a member of s.
    SessionClient s;
    Client& c = s.c;
    PlainResultWindows* results = nullptr;
};

TEST(TableStatus, NobodyLeftOnlyWaitsASecond) {
    Table t;
    // The wait is taken as a difference, so time that the setup put on the clock does not count.
    const std::int64_t before = t.s.trt.clock.waitedMs;
    t.Dispatch(FrameBuilder(Command::TableStatus).Seat(15).Words(0, 0, 0, 1));
    EXPECT_EQ(t.s.trt.clock.waitedMs - before, 1000);
    EXPECT_EQ(t.c.form.TableClosed, 0);
    EXPECT_EQ(t.c.form.PlayerCount, 4);
    EXPECT_FALSE(t.s.trt.Ended());
}

// The missing bits are 8 and 4, and the own seat now holds 8, the higher of the two. This is the
// silent way out: no frame, no message box and no offer to exit.
TEST(TableStatus, TheOwnSeatAsHighestLeaverEndsWithoutAWord) {
    Table t;
    t.c.table.Own().Wind = 8;  // East leaves with South
    t.Dispatch(FrameBuilder(Command::TableStatus).Seat(15 - 8 - 4).Words(0, 0, 0, 1));
    EXPECT_TRUE(t.s.trt.Ended());
    EXPECT_TRUE(t.s.socket->sent.isEmpty());
    EXPECT_FALSE(t.s.window->otherExitVisible);
    EXPECT_TRUE(t.s.trt.boxes.shown.empty());
}

// Two bits are missing, so the count falls from 4 to 2, yet all three other seats are emptied,
// including seat 1, whose player stayed. The nicknames go while the accounts remain. Since the
// messages still list nick2 and nick3, the names have to be collected before the seats are
// cleared.
TEST(TableStatus, PlayersLeftEmptyTheTableAndOfferTheWayBack) {
    Table t;
    t.Dispatch(FrameBuilder(Command::TableStatus).Seat(15 - 8 - 1).Words(0, 0, 0, 1));  // East and North left
    EXPECT_FALSE(t.s.trt.Ended());
    EXPECT_EQ(t.c.form.PlayerCount, 2);
    EXPECT_EQ(t.c.form.TableClosed, -1);
    for (int seat = 1; seat <= 3; ++seat) {
        EXPECT_TRUE(t.c.table.Seats[seat].Name.isEmpty()) << seat;
        EXPECT_TRUE(t.c.link.PlayerInfo[seat].Nickname.isEmpty()) << seat;
        EXPECT_EQ(t.c.link.PlayerInfo[seat].Account, QByteArray("acct") + char('0' + seat));
        EXPECT_FALSE(t.c.controls.OK[seat].Visible());
    }
    EXPECT_EQ(t.Line(0), QStringList{QStringLiteral("nick2,nick3,退出了游戏！ 9:5:7")});
    EXPECT_EQ(t.Line(1), QStringList{QStringLiteral("nick2,nick3,请退出重新开始游戏.")});
    EXPECT_TRUE(t.results->heroVisible);
    EXPECT_TRUE(t.s.window->otherExitVisible);
    EXPECT_EQ(t.s.window->otherExitText, QStringLiteral("玩家nick2,nick3,退出了游戏！游戏结束！"));
    EXPECT_TRUE(t.s.socket->sent.isEmpty());  // closed before the leave: no leave frame
    // Closing the table also switches the receive task off, so the scheduler has no more frames to
    // read for it.
    EXPECT_EQ(t.c.scheduler.TaskFlag[Task::Receive], 0);
}

// The table number fills four bytes from 268 and is unsigned. 0x80000001 uses both the lowest and
// the highest bit, so a loss at either end would show. The reconnect frame carries it low byte
// first: 0x01 at the start and 0x80 three bytes on.
TEST(TableStatus, ANewSeatingKeepsTheWholeTableNumber) {
    Table t;
    t.c.form.StatusTailArmed = 0;
    t.Dispatch(FrameBuilder(Command::TableStatus).Seat(0x12).Words(0, 0, 0, 2).LE32(268, 0x80000001LL));
    EXPECT_FALSE(t.s.trt.Ended());
    EXPECT_EQ(t.c.link.TableId, 0x80000001u);
    // The number a reconnect asks to return to.
    ServerFrame frame = BuildLoginFrame("alice", "K3Y-9");
    Reconnect(t.c, frame);
    EXPECT_EQ(frame[FrameAt::TableId], 0x01);
    EXPECT_EQ(frame[FrameAt::TableId + 3], 0x80);
    // Seat 1 holds West, so the caption and the dealer mark have to agree on the same player.
    EXPECT_EQ(t.c.controls.Zhuang.Caption(), QStringLiteral("西"));
    EXPECT_EQ(t.c.table.Seats[1].IsDealer, -1);
    // A new seating arms the tail again, so that a later status after a hand can run it.
    EXPECT_EQ(t.c.form.StatusTailArmed, -1);
}

// The own bit, 4, is still present in 5, so the client only reports: it names the short players,
// shows the score and leaves the table and its timer running.
TEST(TableStatus, OthersShortOfCoinsLeaveTheTableOpen) {
    Table t;
    // West and East short: 15 - 2 - 8.
    t.Dispatch(FrameBuilder(Command::TableStatus).Seat(5).Words(0, 0, 0, 3));
    EXPECT_EQ(t.Line(0), QStringList{QStringLiteral("玩家nick1，nick3金币不够，退出游戏！")});
    EXPECT_TRUE(t.results->scoreVisible);
    EXPECT_EQ(t.c.form.TableClosed, 0);
    EXPECT_FALSE(t.s.window->otherExitVisible);
    EXPECT_TRUE(t.c.timers.TimerBong->Enabled());
}

TEST(TableStatus, TheOwnSeatShortOfCoinsClosesTheTable) {
    // The second word decides the advice. With the own wind bit, 4, the player is told to change
    // rooms or top up; with 0, to claim the relief coins or top up.
    for (const bool offeredAnotherRoom : {true, false}) {
        SCOPED_TRACE(offeredAnotherRoom);
        Table t;
        t.c.table.WealthDoubling = 5;
        // The own 5 is the smallest of the four multipliers, so it is the one the label shows
        // after the table has closed.
        t.c.table.WealthBySeat = {5, 150, 200, 300};
        // South (own) and North short: 15 - 4 - 1.
        t.Dispatch(FrameBuilder(Command::TableStatus)
                       .Seat(10)
                       .Words(0, offeredAnotherRoom ? South : 0, 0, 3)
                       .Session(0x12, 0x34));
        EXPECT_FALSE(t.s.trt.Ended());
        EXPECT_EQ(t.c.form.TableClosed, -1);
        EXPECT_EQ(t.s.window->otherExitText,
                  offeredAnotherRoom ? QStringLiteral("您的金币不够，请更换房间或充值后继续游戏！")
                                     : QStringLiteral("您的金币不够，请领取低保或充值后继续游戏！"));
        EXPECT_TRUE(t.s.window->lines[0].items.isEmpty());  // cleared again with the seats
        EXPECT_FALSE(t.c.timers.TimerBong->Enabled());
        EXPECT_FALSE(t.c.timers.TimerKeepAlive->Enabled());
        EXPECT_EQ(t.s.socket->state, SocketState::Closed);
        EXPECT_TRUE(t.s.socket->sent.isEmpty());
        // Only two seats are short, but the count drops to 1 and not to 2: after this closing just
        // the own player is counted.
        EXPECT_EQ(t.c.form.PlayerCount, 1);
        EXPECT_EQ(t.c.controls.lbwealth.Caption(), QStringLiteral("5"));
        EXPECT_EQ(t.c.controls.lbwealth.Font().pointSizeF(), 16);
    }
}

// The own seat short of coins: the wealth label keeps the smallest multiplier left in a font of its own
// table, by size and scale; without wealth doubling it hides. The plug-in ends first, so it hears of the
// emptied seats only while its end waits for the score sheet.
TEST(TableStatus, TheOwnSeatShortOfCoinsSizesTheWealthLabelByItsOwnTable) {
    // cleared lists the seats the plug-in is told of. That takes both states at 1: with sheetState
    // 0 the plug-in has ended before the seats are emptied, and in the row with propsState 0 it
    // hears nothing although the sheet is at 1.
    struct Case {
        std::int32_t doubling, factor;
        float scale;
        std::int16_t propsState, sheetState;
        bool shown;
        qreal points;
        std::vector<std::int16_t> cleared;
    };
    // A three-digit multiplier gets a smaller font than a two-digit one: 150 has 12 points at full
    // scale and 99 has 16. Each loses one point at 0.78125.
    const Case cases[] = {
        {5, 150, 1.0f, 1, 1, true, 12, {1, 2, 3}}, {5, 150, 0.78125f, 1, 0, true, 11, {}},
        {5, 99, 1.0f, 0, 1, true, 16, {}},         {5, 99, 0.78125f, 1, 1, true, 15, {1, 2, 3}},
        {0, 99, 1.0f, 1, 0, false, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.factor << " at " << k.scale << ", doubling " << k.doubling
                                        << ", sheet " << k.sheetState);
        Table t;
        auto& plugin = t.s.StartProps(k.propsState);
        t.c.props.SheetState = k.sheetState;
        t.c.table.ScaleX = t.c.table.ScaleY = k.scale;
        t.c.table.WealthDoubling = k.doubling;
        t.c.table.WealthBySeat = {k.factor, 300, 400, 500};
        // Shown beforehand, so that the row without doubling proves the command hides the label.
        t.c.controls.lbwealth.SetVisible(true);
        t.Dispatch(FrameBuilder(Command::TableStatus).Seat(10).Words(0, 0, 0, 3));
        EXPECT_EQ(t.c.controls.lbwealth.Visible(), k.shown);
        EXPECT_EQ(t.c.controls.Imgwealth.Visible(), k.shown);
        if (k.shown) {
            EXPECT_EQ(t.c.controls.lbwealth.Caption(), QString::number(k.factor));
            EXPECT_EQ(t.c.controls.lbwealth.Font().pointSizeF(), k.points);
        }
        EXPECT_EQ(plugin.clearedUsers, k.cleared);
        // The postponed shutdown depends on the sheet alone: the row with propsState 0 expects -1
        // as well.
        EXPECT_EQ(t.c.props.ShutdownAfterSheet, k.sheetState == 1 ? -1 : 0);
    }
}

// The tail runs only while StatusTailArmed is -1, and running it sets the flag to 0. Here it marks
// the automatic continuation, shows the shuffle picture and loads a page in the second browser.
// The 250 read from byte 16 replaces the doubling of 2 and appears on the label.
TEST(TableStatus, TheStatusAfterAHandRunsItsTailOnce) {
    Table t;
    t.c.form.StatusTailArmed = -1;
    t.c.table.HandInProgress = -1;
    t.c.table.WealthDoubling = 2;
    const auto frame = FrameBuilder(Command::TableStatus).Words(0, 1, 1, 0).LE32(16, 250);
    t.Dispatch(frame);
    EXPECT_EQ(t.c.form.StatusTailArmed, 0);
    EXPECT_EQ(t.c.form.AutoContinue, -1);
    EXPECT_EQ(t.c.scheduler.ShuffleShown, -1);
    EXPECT_TRUE(t.c.controls.ImgShuffle.Visible());
    EXPECT_EQ(t.s.browser2->navigations.size(), 1u);
    EXPECT_EQ(t.c.table.WealthDoubling, 250);
    EXPECT_EQ(t.c.controls.lbwealth.Caption(), QStringLiteral("250"));
    EXPECT_TRUE(t.c.controls.lbwealth.Visible());

    // Resetting the mark makes a second run visible: if the tail were still armed, the same frame
    // would set it to -1 again and load the page twice.
    t.c.scheduler.ShuffleShown = 0;
    t.Dispatch(frame);
    EXPECT_EQ(t.c.scheduler.ShuffleShown, 0);  // the tail ran once
    EXPECT_EQ(t.s.browser2->navigations.size(), 1u);
}

// 0x80000000 is 2147483648, one more than a signed 32-bit number can hold. Unlike the table
// number, which keeps its top bit, the multiplier is refused through the error trap, which ends
// the program.
TEST(TableStatus, AWealthMultiplierWithItsTopBitSetTakesTheTrap) {
    Table t;
    t.c.table.WealthDoubling = 2;
    t.Dispatch(FrameBuilder(Command::TableStatus).Words(0, 0, 0, 0).LE32(16, 0x80000000LL));
    EXPECT_TRUE(t.s.trt.Ended());
}

// The winds are cleared and the tail is armed whether or not the name matches. Only the player
// count depends on a match, so it stays at 4.
TEST(PlayerLeft, ANameOnNoSeatStillClearsTheWindsAndReArms) {
    Table t;
    t.c.form.StatusTailArmed = 0;
    t.Dispatch(FrameBuilder(Command::PlayerLeft).Bytes(16, "nobody"));
    EXPECT_EQ(t.c.form.PlayerCount, 4);
    for (const SeatState& seat : t.c.table.Seats) EXPECT_EQ(seat.Wind, 0);
    EXPECT_EQ(t.c.form.StatusTailArmed, -1);
    EXPECT_TRUE(t.c.timers.TimerKeepAlive->Enabled());
}

TEST(PlayerLeft, TheOwnNameEndsTheProgram) {
    Table t;
    t.Dispatch(FrameBuilder(Command::PlayerLeft).Bytes(16, "acct0"));
    EXPECT_TRUE(t.s.trt.Ended());
}

// Before the own profile came, or after a leave emptied the seats, the own name is empty: a frame naming
// nobody is still no one's departure.
TEST(PlayerLeft, AnEmptyNameNeverMatchesAnEmptyOwnName) {
    Table t;
    for (SeatState& seat : t.c.table.Seats) seat.Name.clear();
    t.Dispatch(FrameBuilder(Command::PlayerLeft));
    EXPECT_FALSE(t.s.trt.Ended());
    EXPECT_EQ(t.c.form.PlayerCount, 4);
    for (const SeatState& seat : t.c.table.Seats) EXPECT_EQ(seat.Wind, 0);
    EXPECT_EQ(t.c.form.StatusTailArmed, -1);
}

// With 1 in byte 8 the first letter of the name arrives one too high: "bcct2" is read as "acct2",
// which is seat 2. The second word picks the length of the countdown, 10 seconds for 1 and 15 for
// 0.
TEST(PlayerLeft, AShiftedFirstByteNamesTheSeatAndStartsTheReadyCountdown) {
    for (const bool quick : {true, false}) {
        Table t;
        t.c.form.StatusTailArmed = -1;
        t.Dispatch(FrameBuilder(Command::PlayerLeft).U8(8, 1).Words(0x100, quick ? 1 : 0).Bytes(16, "bcct2"));
        EXPECT_TRUE(t.c.table.Seats[2].Name.isEmpty());
        EXPECT_EQ(t.c.form.PlayerCount, 3);
        EXPECT_EQ(t.Line(0), QStringList{QStringLiteral("nick2退出了游戏 9:5:7")});
        EXPECT_EQ(t.c.scheduler.TaskFlag[Task::ReadyCountdown], -1);
        EXPECT_EQ(t.c.scheduler.CountdownSeconds, quick ? 10 : 15);
        EXPECT_TRUE(t.c.controls.Number.Visible());
        EXPECT_EQ(t.c.form.StatusTailArmed, -1);
    }
}

// Undoing the shift on a first byte of 0 would give -1, which is no character code, so the command
// fails and the program ends.
TEST(PlayerLeft, AShiftedZeroByteTakesTheTrap) {
    Table t;
    t.Dispatch(FrameBuilder(Command::PlayerLeft).U8(8, 1).U8(16, 0));
    EXPECT_TRUE(t.s.trt.Ended());
}

// Both departures clear their seat in the plug-in, but ainit holds one entry after the two frames:
// that call belongs to the first departure only, while LeaveNoticeArmed is still set.
TEST(PlayerLeft, ThePluginHearsOfTheFirstDepartureOfAGame) {
    Table t;
    auto& plugin = t.s.StartProps();
    t.c.form.GameStarted = -1;
    t.c.form.LeaveNoticeArmed = -1;
    t.Dispatch(FrameBuilder(Command::PlayerLeft).Bytes(16, "acct1"));
    t.Dispatch(FrameBuilder(Command::PlayerLeft).Bytes(16, "acct3"));
    EXPECT_EQ(plugin.clearedUsers, (std::vector<std::int16_t>{1, 3}));
    EXPECT_EQ(plugin.states.size(), 3u);
    EXPECT_EQ(plugin.ainit, QStringList{QStringLiteral("dozIVo.xml")});
}

// The 200 letters fill bytes 16 to 215, so the x at 216 lies just past the text and must not
// appear in it. The client waits two seconds before it leaves.
TEST(Notice, TextEndsAtByte215AndTheClientLeaves) {
    Table t;
    const QByteArray text(200, 'n');
    t.Dispatch(FrameBuilder(Command::KickOrNotice).Bytes(16, text).U8(216, 'x'));
    EXPECT_EQ(t.s.window->otherExitText, QString::fromLatin1(text));
    EXPECT_EQ(t.s.trt.clock.sleptMs, 2000);
    EXPECT_EQ(t.c.form.TableClosed, -1);
    ASSERT_EQ(t.s.SentFrames().size(), 1u);  // still connected: the leave frame goes out
    EXPECT_EQ(t.s.SentFrames()[0][3], 16);
}

// The 199 letters end at byte 214, which puts the lead byte at 215. Cutting strictly there would
// split the character, so its trail byte at 216 is read too.
TEST(Notice, ALeadByteAtTheLastPlaceTakesTheNextWithIt) {
    Table t;
    const QByteArray gbk = "\xc4\xe3";  // 你
    t.Dispatch(FrameBuilder(Command::KickOrNotice).Bytes(16, QByteArray(199, 'a')).Bytes(215, gbk));
    EXPECT_EQ(t.s.window->otherExitText, QString(199, 'a') + QStringLiteral("你"));
}

// If 0x80 were taken for a lead byte, it would swallow the 0xC4 after it and every later pair
// would be shifted by one.
TEST(Notice, AEuroSignIsACharacterOfOneByte) {
    Table t;
    t.Dispatch(FrameBuilder(Command::KickOrNotice).Bytes(16, QByteArray("\x80\xc4\xe3\x80")));  // €你€
    EXPECT_EQ(t.s.window->otherExitText, QStringLiteral("€你€"));
}

// An observer has no seat to play on from, so leavers, short coins and a single departure all end
// the program with the same one message. At a player's table the same short-coins frame leaves the
// game open.
TEST(Departures, EndTheObserverAfterAMessage) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        Table t;
        t.c.modes.ObserverMode = -1;
        t.c.commands = &ObserverCommands();
        if (which == 0) t.Dispatch(FrameBuilder(Command::TableStatus).Seat(6).Words(0, 0, 0, 1));
        if (which == 1) t.Dispatch(FrameBuilder(Command::TableStatus).Seat(5).Words(0, 0, 0, 3));
        if (which == 2) t.Dispatch(FrameBuilder(Command::PlayerLeft).Bytes(16, "acct1"));
        EXPECT_TRUE(t.s.trt.Ended());
        ASSERT_EQ(t.s.trt.boxes.shown.size(), 1u);
        EXPECT_EQ(t.s.trt.boxes.shown[0].text, QStringLiteral("有用户退出，旁观结束！"));
    }
}

}  // namespace
}  // namespace tovrak
