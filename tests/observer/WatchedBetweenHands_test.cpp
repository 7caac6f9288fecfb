// A watched table between hands, with frames arriving on the socket and the scheduler playing them by the
// observer's table: a table status that names nobody, a real departure, and the start button after a watched
// score sheet (beside the player's table, whose same button and ready count-down empty the dealer caption).
#include <gtest/gtest.h>

#include "actions/PlainLinkServices.h"
#include "actions/PlainTableActions.h"
#include "client/LinkServices.h"
#include "client/ResultWindows.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "observer/WatchedHand.h"
#include "observer/WatchedTable.h"
#include "platform/SocketControl.h"
#include "protocol/FrameCodec.h"
#include "state/SchedulerState.h"
#include "support/SessionClient.h"
#include "table/TableControls.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

// The watched player (or the player) is South: West sits at seat 1, North at 2, East at 3.
constexpr std::array<std::uint8_t, 4> SeatWinds{Wind::South, Wind::West, Wind::North, Wind::East};

// A client at a table whose frames come on the socket, in observer mode with the observer's table and the
// watched table, or at a player's table.
struct AtTable {
    explicit AtTable(bool observer) {
        if (observer) {
            c.modes.ObserverMode = -1;
            c.commands = &ObserverCommands();
            c.observer = std::make_unique<WatchedTable>();
        } else {
            c.commands = &PlayerCommands();
        }
        s.recorder = nullptr;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.linkServices = std::make_unique<PlainLinkServices>();
        c.resultWindows = std::make_unique<PlainResultWindows>();
        for (int r = 0; r < 4; ++r) {
            const auto u = static_cast<std::size_t>(r);
            c.table.Seats[u].Wind = SeatWinds[u];
            c.table.Seats[u].Name = QByteArray("acct") + char('0' + r);
            c.link.PlayerInfo[u].Account = c.table.Seats[u].Name;
            c.link.PlayerInfo[u].Nickname = QStringLiteral("nick%1").arg(r);
            c.controls.Nid[r].SetCaption(c.link.PlayerInfo[u].Nickname);
        }
        c.form.PlayerCount = 4;
        c.connection.TableActive = -1;
        s.Connect();
        s.StartScheduler();
    }
    // The frame comes on the socket and the scheduler has time to play it.
    void Arrive(const ServerFrame& frame) {
        s.Arrive(frame);
        s.Tick(4);
    }
    // A press and release of the left button over the middle of the sprite, as the pointer finds it there.
    void Click(const Sprite& sprite) {
        const QPointF at = sprite.Rect().center();
        ASSERT_EQ(c.controls.Pic1.HitTest(at), &sprite) << sprite.Name().toStdString();
        c.controls.Pic1.MouseMove(at, 0, 0);
        c.controls.Pic1.MouseDown(at, MouseButton::Left, 0);
        c.controls.Pic1.MouseUp(at, MouseButton::Left, 0);
    }
    int ReadyFramesSent() const {
        int n = 0;
        for (const ServerFrame& f : s.SentFrames())
            n += f[FrameAt::Code] == ByteOf(Command::Ready) && f[FrameAt::Data + 7] == 1;
        return n;
    }

    test::SessionClient s;
    Client& c = s.c;
};

// Status 1 with every wind still at the table names nobody: the second's wait, and nothing more, whatever
// the seat byte's high bits; a status naming East and North ends the watching after its message.
TEST(WatchedTableStatus, PlayersLeftEndsTheWatchingOnlyWhenSomebodyLeft) {
    struct Case {
        const char* what;
        std::uint8_t seatByte;
        bool ends;
    };
    const Case cases[] = {
        {"nobody left", 15, false},
        {"nobody left, high bits set", 0x3F, false},
        {"East and North left", 15 - Wind::East - Wind::North, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AtTable t(true);
        const std::int64_t waitedBefore = t.s.trt.clock.waitedMs;
        t.Arrive(FrameBuilder(Command::TableStatus).Seat(k.seatByte).Words(0, 0, 0, 1));
        EXPECT_EQ(t.s.trt.Ended(), k.ends);
        if (!k.ends) {
            EXPECT_GE(t.s.trt.clock.waitedMs - waitedBefore, 1000);
            EXPECT_TRUE(t.s.trt.boxes.shown.empty());
            EXPECT_EQ(t.c.form.TableClosed, 0);
            EXPECT_EQ(t.c.form.PlayerCount, 4);
            for (int r = 1; r <= 3; ++r) EXPECT_FALSE(t.c.table.Seats[r].Name.isEmpty()) << r;
            EXPECT_FALSE(t.s.window->otherExitVisible);
            EXPECT_EQ(t.s.socket->state, SocketState::Connected);
            // The watching goes on: the next frame is still played.
            t.Arrive(FrameBuilder(Command::TableStatus).Seat(Wind::East).Words(0, 0, 0, 2));
            EXPECT_EQ(t.c.controls.Zhuang.Caption(), QStringLiteral("东"));
            EXPECT_FALSE(t.s.trt.Ended());
        } else {
            ASSERT_EQ(t.s.trt.boxes.shown.size(), 1u);
            EXPECT_EQ(t.s.trt.boxes.shown[0].text, DepartureText::ObserverEnds);
            EXPECT_EQ(t.s.window->otherExitText, QStringLiteral("玩家nick2,nick3,退出了游戏！游戏结束！"));
            EXPECT_EQ(t.c.form.TableClosed, -1);
        }
    }
}

// After a score sheet the start button is open at a watched table as at a player's. Its ready resets the
// table for the coming hand: a player's table empties the dealer caption, which the next seating sets again,
// and so does the end of a player's ready count-down; a watched table keeps it for the next hand start to
// show, since that does not set it again.
TEST(WatchedStartButton, TheReadyAfterAScoreSheetKeepsTheObserversDealerCaption) {
    struct Case {
        const char* what;
        bool observer;
        bool byCountdown;
        const char* caption;
    };
    const Case cases[] = {
        {"observer, start button", true, false, "东"},
        {"player, start button", false, false, ""},
        {"player, ready count-down", false, true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AtTable t(k.observer);
        Client& c = t.c;
        // A new seating names East the dealer; the hand is played and its four result lines lay the sheet
        // out.
        t.Arrive(FrameBuilder(Command::TableStatus).Seat(Wind::East).Words(0, 0, 0, 2));
        ASSERT_EQ(c.controls.Zhuang.Caption(), QStringLiteral("东"));
        c.form.NewHandResetDone = -1;
        c.table.HandInProgress = -1;
        for (const std::uint8_t wind : SeatWinds)
            t.Arrive(FrameBuilder(Command::HandResult).Seat(wind).Words(0, 100, 0, 1));
        ASSERT_EQ(c.form.ButtonFlags[CommandButton::Start], 0) << "the sheet opens the start button";
        ASSERT_EQ(c.form.NewHandResetDone, 0);
        ASSERT_EQ(t.ReadyFramesSent(), 0);

        if (k.byCountdown) {
            ASSERT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], -1);
            t.s.Tick(20 * 16);
        } else {
            t.Click(c.controls.AnNiu[CommandButton::Start]);
            t.s.Tick(4);
        }

        EXPECT_EQ(c.form.NewHandResetDone, -1) << "the table was reset for the coming hand";
        EXPECT_GE(t.ReadyFramesSent(), 1);
        EXPECT_EQ(c.controls.Zhuang.Caption(), QString::fromUtf8(k.caption));

        // The next hand starts with East dealing: the dealer marker shows what the caption kept.
        t.Arrive(FrameBuilder(Command::HandStart).Seat(Wind::East).Words(1, 2, 3, 4));
        EXPECT_TRUE(c.controls.Zhuang.Visible());
        EXPECT_EQ(c.controls.Zhuang.Caption(), QString::fromUtf8(k.caption));
        EXPECT_FALSE(t.s.trt.Ended());
    }
}

}  // namespace
}  // namespace tovrak
