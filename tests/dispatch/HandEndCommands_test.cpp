// The end-of-hand commands through the dispatcher: hand-over frames with their coins and the drawn hand,
// result lines and the hand-over to the sheet or the plug-in, and ready marks.
#include "protocol/HandEndCommands.h"

#include <gtest/gtest.h>

#include <QFile>

#include "actions/HandHistory.h"
#include "actions/PlainTableActions.h"
#include "actions/ScoreSheet.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "platform/Gbk.h"
#include "protocol/FrameCodec.h"
#include "support/RecordingProps.h"
#include "support/SessionClient.h"
#include "support/TurnTable.h"
#include "table/IniFile.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;
using test::TurnTable;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Bytes 16 to 23 carry the coins and byte 25 the cap flag. Data word 1 decides the sign: the
// default 1 keeps the coins as sent, 0 negates them. std::move hands the chain's result to the
// return value before the temporary builder dies at the end of the statement.
FrameBuilder HandOver(std::uint8_t seat, std::uint64_t coins, int data1 = 1, int cap = 0) {
    return std::move(
        FrameBuilder(Command::HandOver).Seat(seat).Words(0, data1, 0, 0).LE64(16, coins).U8(25, cap));
}

// The per-seat bytes from 16 on and the text from 235 on are not set here; a test that needs them
// writes them into the finished frame.
FrameBuilder ResultLine(std::uint8_t seat, int d0 = 0, int d1 = 0, int d2 = 0, int d3 = 1) {
    return std::move(FrameBuilder(Command::HandResult).Seat(seat).Words(d0, d1, d2, d3));
}

struct CoinCase {
    const char* name;
    std::uint64_t bytes;  // bytes [16..23], little-endian
    int data1;
    std::int64_t coins;
};

// The first row reads 0xFF...9C as two's complement: 0x9C is 156, and 156 - 256 = -100. 0x80000000
// would turn negative if it were cut to 32 bits. The lowest 64-bit value has no positive
// counterpart, so its negation has to stop at the maximum instead of overflowing.
const CoinCase kCoins[] = {
    {"negative", 0xFFFFFFFFFFFFFF9Cull, 1, -100},
    {"negative negated", 0xFFFFFFFFFFFFFF9Cull, 0, 100},
    {"positive negated", 0x64, 0, -100},
    {"beyond 32 bits is kept", 0x80000000ull, 1, 2147483648ll},
    {"the lowest value negated saturates", 0x8000000000000000ull, 0,
     std::numeric_limits<std::int64_t>::max()},
};

TEST(HandOverCoins, TwoComplementAndTheExtraNegation) {
    for (const CoinCase& cc : kCoins) {
        // The sign word goes in as the function's second argument, so the frame needs nothing but
        // its coin bytes.
        const ServerFrame f = FrameBuilder(Command::HandOver).LE64(16, cc.bytes);
        EXPECT_EQ(HandOverCoins(f, static_cast<std::int16_t>(cc.data1)), cc.coins) << cc.name;
    }
}

class HandEndTest : public ::testing::Test {
protected:
    // Flags in the client state are -1 when set and 0 when clear, so the hand counts as running
    // here. The counter value 3 comes back in the sheet's heroNum line and in the history key
    // "juNum:3".
    HandEndTest() {
        c.tableActions = std::make_unique<PlainTableActions>();
        auto w = std::make_unique<PlainResultWindows>();
        // The raw pointer is taken before the client becomes the owner, because w is empty after
        // the move.
        windows = w.get();
        c.resultWindows = std::move(w);
        c.table.HandCounter = 3;
        c.table.HandInProgress = -1;
        const char* names[4] = {"甲", "乙", "丙", "丁"};
        for (std::size_t r = 0; r < 4; ++r) c.results.SeatAvatars[r] = {U(names[r]), "1"};
    }

    std::uint8_t Wind(int r) const { return tt.WindOf(r); }
    // The Running state together with the plug-in object is what sends the end of a hand to the
    // plug-in instead of the client's own sheet, so both are set here. The returned reference
    // stays valid as long as the client keeps the plug-in.
    test::RecordingPropsPlugin& StartPlugin() {
        auto plugin = std::make_unique<test::RecordingPropsPlugin>();
        test::RecordingPropsPlugin& p = *plugin;
        c.props.PropsPlugin = std::move(plugin);
        c.props.PropsState = PropsStates::Running;
        return p;
    }

    // Must stay declared before c, which binds to its client: members are initialised in this
    // order.
    TurnTable tt;
    Client& c = tt.client;
    PlainResultWindows* windows = nullptr;
};

TEST_F(HandEndTest, AHandOverClearsItsSeatsListsAndKeepsItsCoins) {
    // A seat has two lists, r and r + 4. With an old line in all eight, a frame for seat 2 has to
    // empty lists 2 and 6, while list 1 shows that other seats are left alone.
    for (int k = 0; k < 8; ++k) windows->ScoreState(k).AddItem("old");
    c.form.HandSheetPending = -1;
    tt.Dispatch(HandOver(Wind(2), 0xFFFFFFFFFFFFFF9Cull, 0));
    EXPECT_EQ(windows->ScoreState(2).ListCount(), 0);
    EXPECT_EQ(windows->ScoreState(6).ListCount(), 0);
    EXPECT_EQ(windows->ScoreState(1).ListCount(), 1);
    EXPECT_EQ(c.table.Seats[2].HandCoins, 100);
    EXPECT_EQ(c.form.HandSheetPending, 0);
    // One seat's frame is enough to set both holds. HoldFlagA catches a plug-in frame on its way
    // out, and HoldLeaveFrames keeps a player-left frame unread; the hold-back test at the end of
    // this file follows both.
    EXPECT_EQ(c.link.HoldFlagA, -1);
    EXPECT_EQ(c.link.HoldLeaveFrames, -1);
    EXPECT_EQ(c.table.SettleFrameCount, 1);
}

TEST_F(HandEndTest, TheCapFlagIsKeptOnlyUnderWealthDoubling) {
    // The same frame is sent twice, with byte 25 set both times. The flag is stored as 1 after
    // WealthDoubling has become non-zero.
    tt.Dispatch(HandOver(Wind(1), 5, 1, 1));
    EXPECT_EQ(c.results.CapFlag[1], 0);
    c.table.WealthDoubling = 2;
    tt.Dispatch(HandOver(Wind(1), 5, 1, 1));
    EXPECT_EQ(c.results.CapFlag[1], 1);
}

TEST_F(HandEndTest, FourHandOversWithoutCoinsLayOutTheDrawnHand) {
    // The draw is recognised at the fourth frame, when no seat has brought coins. The frame count
    // then returns to 0, ready for the next hand.
    for (int r = 0; r < 4; ++r) tt.Dispatch(HandOver(Wind(r), 0));
    EXPECT_EQ(c.table.SettleFrameCount, 0);
    EXPECT_EQ(c.table.HandInProgress, 0);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(windows->scoreState[static_cast<std::size_t>(r)].items, QStringList{U("      黄  庄")});
        EXPECT_EQ(windows->scoreState[static_cast<std::size_t>(r + 4)].items,
                  QStringList{U("最终分：0金币")});
        EXPECT_EQ(windows->heroGrade[static_cast<std::size_t>(r)].items, QStringList{U("        0金币")});
        EXPECT_EQ(windows->scoreNameColours[static_cast<std::size_t>(r)], ColourRed);
    }
    EXPECT_EQ(windows->heroNum.items, QStringList{QString(11, ' ') + "3"});
    EXPECT_TRUE(windows->scoreVisible);
    EXPECT_EQ(c.scheduler.CountdownSeconds, 15);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], -1);
    EXPECT_EQ(c.link.HoldLeaveFrames, 0);
    // The draw is also written to the history file, under the section of hand 3, so it is read
    // back from disk here.
    classIniFile file{HandHistoryPath(c.rt)};
    EXPECT_EQ(file.GetIniKey("juNum:3", "count( 0 )( 0 )"), U("黄  庄"));
    EXPECT_EQ(c.window->Sysmsg(1).List(0), U("游戏将在15秒内开始"));
}

TEST_F(HandEndTest, TheDrawnHandInTheLaunchModeAwayAndObserving) {
    c.modes.SpecialLaunchMode = -1;
    c.modes.AwayMode = -1;
    // With both modes set, the countdown is 4 seconds instead of 15 and the sheet stays hidden.
    for (int r = 0; r < 4; ++r) tt.Dispatch(HandOver(Wind(r), 0));
    EXPECT_EQ(c.scheduler.CountdownSeconds, 4);
    EXPECT_FALSE(windows->scoreVisible);

    c.modes.ObserverMode = -1;

    c.commands = &ObserverCommands();
    // The first draw armed the countdown, so the flag is cleared by hand; otherwise the last check
    // could not tell whether the observed draw armed it again.
    c.scheduler.TaskFlag[Task::ReadyCountdown] = 0;
    for (int r = 0; r < 4; ++r) tt.Dispatch(HandOver(Wind(r), 0));
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
}

TEST_F(HandEndTest, AHandWithCoinsWaitsForTheResultLines) {
    // A single seat with coins, here seat 1 with 10, is enough to make this no draw. The hand
    // stays in progress and the hold on player-left frames stays on until the results have come.
    for (int r = 0; r < 4; ++r) tt.Dispatch(HandOver(Wind(r), r == 1 ? 10 : 0));
    EXPECT_EQ(windows->heroNum.ListCount(), 0);
    EXPECT_EQ(c.table.HandInProgress, -1);
    EXPECT_EQ(c.link.HoldLeaveFrames, -1);
}

TEST_F(HandEndTest, WithThePluginTheDrawnHandGoesToIt) {
    test::RecordingPropsPlugin& p = StartPlugin();
    c.props.PropSheetText[1] = "old";
    for (int r = 0; r < 4; ++r) tt.Dispatch(HandOver(Wind(r), 0));
    EXPECT_EQ(p.initShowEnd, 1);
    EXPECT_EQ(windows->heroNum.ListCount(), 0);
    EXPECT_EQ(windows->ScoreState(0).ListCount(), 0);
    EXPECT_EQ(c.props.ScoreShowPending, -1);
    // A drawn hand marks the boxes as played at once, while a hand with result lines leaves this
    // at 0 when it goes to the plug-in.
    EXPECT_EQ(c.props.BoxesPlayed, -1);
    EXPECT_EQ(c.props.SheetState, 1);
    EXPECT_TRUE(c.props.PropSheetText[1].isEmpty());
    // A draw lifts the hold on player-left frames straight away, even though the plug-in has the
    // sheet.
    EXPECT_EQ(c.link.HoldLeaveFrames, 0);
}

TEST_F(HandEndTest, AResultLineFillsItsSeatsFields) {
    ServerFrame f = ResultLine(Wind(3), 200, 16, 77, 1);
    // Each byte holds its own index, so a field shows where it was read from: byte i lands in
    // field i - 14, which makes byte 16 field 2 and byte 68 field 54.
    for (int i = 16; i <= 68; ++i) f[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    for (int i = 235; i < 272; ++i) f[static_cast<std::size_t>(i)] = ' ';
    tt.Dispatch(f);
    const auto& fields = c.results.HandResult[3];
    // Data words 0 and 1 join into one number: 200 x 256 + 16 = 51216.
    EXPECT_EQ(fields[0], 51216);
    EXPECT_EQ(fields[1], 1);
    EXPECT_EQ(fields[2], 16);
    EXPECT_EQ(fields[54], 68);
    // By position this field would hold byte 35, but data word 2 replaces it, so the order of the
    // two writes matters.
    EXPECT_EQ(fields[21], 77);
    EXPECT_EQ(c.results.ResultText, "");
    EXPECT_EQ(c.table.ResultFrameCount, 1);
}

TEST_F(HandEndTest, AEuroSignInTheResultTextIsACharacterOfOneByte) {
    ServerFrame f = ResultLine(Wind(1), 0, 100, 0, 1);
    for (int i = 235; i < 272; ++i) f[static_cast<std::size_t>(i)] = ' ';
    // In code page 936 the byte 0x80 is the euro sign on its own, while lead bytes start at 0x81.
    // Taken as a lead byte, it would swallow the first half of the character after it.
    const QByteArray text = "\x80" + ToAnsi(U("胡")) + "\x80";
    std::copy(text.begin(), text.end(), f.begin() + 235);
    tt.Dispatch(f);
    EXPECT_EQ(c.results.ResultText, U("€胡€"));
}

TEST(ResultText, LeadBytesTakeTheNextByteAndNulsStay) {
    const QByteArray word = ToAnsi(U("胡"));
    ServerFrame f = FrameBuilder(Command::HandResult);
    for (int i = 235; i < 272; ++i) f[static_cast<std::size_t>(i)] = ' ';
    f[254] = static_cast<std::uint8_t>(word[0]);
    f[255] = static_cast<std::uint8_t>(word[1]);
    EXPECT_EQ(ResultTextOf(f), U("胡"));
    f[240] = 'A';
    f[241] = 0;
    f[242] = 'B';
    // Blanks are trimmed at both ends but kept inside: bytes 243 to 253 are the 11 spaces between
    // B and the word at 254.
    EXPECT_EQ(ResultTextOf(f),
              QStringLiteral("A") + QChar(0) + QStringLiteral("B") + QString(11, ' ') + U("胡"));
    // The list shows it up to the NUL.
    PlainListBox list;
    list.AddItem(ResultTextOf(f));
    EXPECT_EQ(list.items[0], "A");
}

TEST_F(HandEndTest, TheFourthResultLineLaysOutTheSheetOnce) {
    c.table.Winner = 0;
    // Props went off while the mailbox stayed on: the poll must not lay the sheet out again.
    c.props.PropsState = PropsStates::Unavailable;
    c.props.PropsMailboxOn = -1;
    for (int r = 0; r < 4; ++r) {
        ServerFrame f = ResultLine(Wind(r), 0, 100, 0, 1);
        // Byte 36 is the score that is added to the winner's session total, which goes from 0 to
        // 10 below.
        f[36] = r == 0 ? 10 : 0;  // the winner's score
        tt.Dispatch(f);
    }
    EXPECT_EQ(windows->heroNum.ListCount(), 1);
    EXPECT_EQ(c.props.ScoreShowPending, 0);
    EXPECT_EQ(c.results.SessionTotal[0], 10);
    EXPECT_EQ(c.table.ResultFrameCount, 0);
    // A fifth line counts again from one.
    tt.Dispatch(ResultLine(Wind(0)));
    EXPECT_EQ(c.table.ResultFrameCount, 1);
}

TEST_F(HandEndTest, WithThePluginTheFourthResultLineHandsTheSheetToIt) {
    test::RecordingPropsPlugin& p = StartPlugin();
    for (int r = 0; r < 4; ++r) tt.Dispatch(ResultLine(Wind(r)));
    EXPECT_EQ(p.initShowEnd, 1);
    EXPECT_EQ(c.props.ScoreShowPending, -1);
    EXPECT_EQ(c.props.SheetState, 1);
    EXPECT_EQ(c.props.BoxesPlayed, 0);
    EXPECT_EQ(windows->heroNum.ListCount(), 0);
}

TEST_F(HandEndTest, AReadyMarkShowsForTheSeatOfThatAccountOnly) {
    c.table.Seats[2].Name = "player2";
    // The mark needs two matches, the seat's stored name and the name in its caption. Seat 3 gets
    // a name without a caption to test the second.
    c.controls.Nid[2].SetCaption("[x] player2");
    c.table.Seats[3].Name = "ghost";
    auto ready = [](const char* account, int data3) {
        return std::move(
            FrameBuilder(Command::ReadyMark).Words(0, 0, 0, data3).Bytes(16, QByteArray(account)));
    };
    tt.Dispatch(ready("player2", 0));
    EXPECT_FALSE(c.controls.OK[2].Visible());
    tt.Dispatch(ready("nobody", 1));
    tt.Dispatch(ready("ghost", 1));  // no name shown at that seat
    for (int r = 0; r < 4; ++r) EXPECT_FALSE(c.controls.OK[r].Visible()) << r;
    tt.Dispatch(ready("player2", 1));
    EXPECT_TRUE(c.controls.OK[2].Visible());
}

}  // namespace
}  // namespace tovrak

namespace tovrak {
namespace {

using frames::FrameBuilder;

// The hold-back through the scheduler, the player's table and the client's own score sheet: the hand-over
// holds the plug-in's first kind-A frame until the next hand start, and a player-left frame waits at the head
// of the receive ring until the sheet, shown by the score poll, clears HoldLeaveFrames.
TEST(HandEndHoldBack, HeldFramesWaitForTheHandStartAndTheSheet) {
    test::SessionClient s;
    Client& c = s.c;
    c.commands = &PlayerCommands();
    c.tableActions = std::make_unique<PlainTableActions>();
    auto w = std::make_unique<PlainResultWindows>();
    PlainResultWindows& windows = *w;
    c.resultWindows = std::move(w);
    for (int r = 0; r < 4; ++r) c.table.Seats[static_cast<std::size_t>(r)].Wind = WindOfSeat(Wind::East, r);
    // A departure frame naming nobody must not read as the player's own.
    c.table.Own().Name = "alice";
    c.connection.TableActive = -1;
    c.table.HandInProgress = -1;
    c.table.Winner = 0;
    s.Connect();
    test::RecordingPropsPlugin& plugin = s.StartProps();
    c.props.PropsMailboxOn = -1;
    c.props.PropsScorePending = -1;  // the plug-in announced scores, which are not ready yet
    s.StartScheduler();
    // Counts the plug-in frames that have really left; a comparison adds 1 when it is true.
    auto sentPluginFrames = [&] {
        int n = 0;
        for (const ServerFrame& f : s.SentFrames()) n += f[FrameAt::Code] == ByteOf(Command::PluginRequest);
        return n;
    };

    s.Arrive(FrameBuilder(Command::HandOver).Seat(Wind::East).Words(0, 1).LE64(16, 10));
    s.Tick(4);
    ASSERT_EQ(c.link.HoldFlagA, -1);
    ServerFrame kindA = FrameBuilder(Command::PluginRequest).Seat(Wind::East).Word(0, 1035);
    // Queueing reports success although the frame is caught, so the caller can't tell a held frame
    // from one that goes out.
    ASSERT_TRUE(QueueFrame(c.link, c.scheduler, kindA));
    s.Tick(4);
    EXPECT_EQ(sentPluginFrames(), 0);

    // The other three seats bring coins too, so the fourth frame starts no draw and the result
    // lines decide the end.
    for (const std::uint8_t seat : {Wind::South, Wind::West, Wind::North})
        s.Arrive(FrameBuilder(Command::HandOver).Seat(seat).Words(0, 1).LE64(16, 10));
    for (int r = 0; r < 4; ++r)
        s.Arrive(FrameBuilder(Command::HandResult).Seat(WindOfSeat(Wind::East, r)).Words(0, 100, 0, 1));
    s.Arrive(FrameBuilder(Command::PlayerLeft).Seat(Wind::South));
    s.Tick(20);
    // The plug-in has the sheet; the player-left frame waits behind the flag.
    EXPECT_EQ(plugin.initShowEnd, 1);
    EXPECT_EQ(c.link.HoldLeaveFrames, -1);
    EXPECT_EQ(c.link.RxCommand.Code, CodeOf(Command::PlayerLeft));
    // The header has been read into RxCommand, yet the whole frame still counts as unread: a held
    // frame is looked at but not consumed.
    EXPECT_EQ(c.link.ReceiveUnread(), FrameSize);
    EXPECT_EQ(windows.heroNum.ListCount(), 0);

    // The plug-in is done: the poll lays the sheet out, which lets the player-left frame through.
    plugin.scoreInfoReady = 1;
    s.Tick(4);
    EXPECT_EQ(windows.heroNum.ListCount(), 1);
    EXPECT_EQ(c.link.HoldLeaveFrames, 0);
    // Clearing the flag and reading the frame take separate turns of the scheduler, so more ticks
    // are needed before the ring is empty.
    s.Tick(4);
    EXPECT_EQ(c.link.ReceiveUnread(), 0);

    // The next hand start takes the held frame back into the send ring.
    s.Arrive(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(1, 2, 3, 4));
    s.Tick(10);
    EXPECT_EQ(c.table.HandCounter, 1);
    // A code byte of 0 marks the holding slot as empty again.
    EXPECT_EQ(c.link.HeldFrameA[FrameAt::Code], 0);
}

}  // namespace
}  // namespace tovrak
