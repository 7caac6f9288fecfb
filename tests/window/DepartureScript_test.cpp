// The table's endings played by tablesim against the client in this process, with the player's table, its own
// link services and table window, and lobbysim as the lobby: the status after a hand and two departures, a
// new seating and then players gone, the player short of coins, and the server's notice. What the client sent
// is compared byte for byte; where the socket closes before the leave, tablesim checks that it hangs up
// without a word.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include "actions/PlainLinkServices.h"
#include "actions/PlainTableActions.h"
#include "client/LinkServices.h"
#include "client/ResultWindows.h"
#include "client/TableActions.h"
#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "platform/SocketControl.h"
#include "protocol/Commands.h"
#include "support/ClientProcess.h"
#include "support/FakeBrowserPane.h"
#include "support/ListItems.h"
#include "support/LobbySimProcess.h"
#include "support/ScriptRun.h"
#include "window/DialogForms.h"
#include "window/MainForm.h"

namespace tovrak {
namespace {

using frames::FrameBuilder;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

using test::ListItems;

void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}

const QString Restored = QStringLiteral("got 0x112 0xf120 0x0 restore");
const QString Minimised = QStringLiteral("got 0x112 0xf020 0x0 minimise");

// player1 (East) at a table of tablesim's, with the table window and its dialogs, lobbysim in the lobby's
// place, and the clock's time of day at 14:03:09.
struct DepartureRun {
    explicit DepartureRun(const char* script) : run(QString::fromLatin1(script), false, "player1") {
        c.commands = &PlayerCommands();
        run.s.recorder = nullptr;
        c.tableActions = std::make_unique<PlainTableActions>();
        c.linkServices = std::make_unique<PlainLinkServices>();
        c.table.Own().Name = QByteArrayLiteral("player1");
        run.s.trt.clock.timeOfDay = QTime(14, 3, 9);
        c.openBrowserPane = [this] {
            auto pane = std::make_unique<test::FakeBrowserPane>();
            (ad ? banner : ad) = pane.get();
            return pane;
        };
        form = std::make_unique<MainForm>(c);
        run.s.window = nullptr;
        run.s.browser1 = run.s.browser2 = nullptr;
        EXPECT_TRUE(lobby.Start());
    }

    // Plays the script to its end, calling `watch` after every tick; tablesim's exit code.
    int Play(const std::function<void()>& watch = nullptr) { return run.Play(60000, watch); }

    QStringList Line(int k) { return ListItems(c.window->Sysmsg(k)); }
    QWidget* OtherExit() { return form->Dialogs().OtherExit(); }
    QString OtherExitText() {
        QLabel* label = OtherExit() ? OtherExit()->findChild<QLabel*>(QStringLiteral("Label1")) : nullptr;
        return label ? label->text() : QString();
    }
    // What the client sent besides the login and the keep-alives.
    std::vector<ServerFrame> GameFramesSent() const {
        std::vector<ServerFrame> game;
        for (const ServerFrame& f : run.server.Recorded())
            if (f[3] != CodeOf(Command::Login) && f[3] != CodeOf(Command::KeepAlive)) game.push_back(f);
        return game;
    }
    int LobbyGot(const QString& line) {
        QCoreApplication::processEvents();
        return test::CountOf(lobby.Lines(), line);
    }

    test::ScriptRun run;
    Client& c = run.s.c;
    test::LobbySimProcess lobby{run.s.runtimeDir.path()};
    test::FakeBrowserPane* ad = nullptr;      // WebBrowser1
    test::FakeBrowserPane* banner = nullptr;  // WebBrowser2, under the re-seating banner
    std::unique_ptr<MainForm> form;
};

// The table as each step of the script leaves it.
struct Seen {
    bool seen = false;
    int playerCount = 0;
    QStringList line0, line1;
    QString wealth;
    bool wealthShown = false;
    bool banner = false;
    std::int16_t tailArmed = 0;
    std::int16_t countdown = 0;
    bool countdownRuns = false;
    bool countdownShown = false;
    std::array<std::uint8_t, 4> winds{};

    void Take(DepartureRun& r) {
        Client& c = r.c;
        seen = true;
        playerCount = c.form.PlayerCount;
        line0 = r.Line(0);
        line1 = r.Line(1);
        wealth = c.controls.lbwealth.Caption();
        wealthShown = c.controls.lbwealth.Visible() && c.controls.Imgwealth.Visible();
        banner = c.controls.ImgShuffle.Visible() && c.controls.LblShuffle.Visible() &&
                 c.controls.WebBrowser2.Visible();
        tailArmed = c.form.StatusTailArmed;
        countdown = c.scheduler.CountdownSeconds;
        countdownRuns = c.scheduler.TaskFlag[Task::ReadyCountdown] != 0;
        countdownShown = c.controls.Number.Visible() && c.controls.Time_Img.Visible();
        for (int seat = 0; seat < 4; ++seat) winds[seat] = c.table.Seats[seat].Wind;
    }
};

// A hand ends: the status after it lays out the banner and the wealth multiplier; North leaves, then West,
// whose departure finds the status work armed again and starts the short ready count-down, which ends in a
// ready frame.
TEST(DepartureScript, AHandEndsTwoPlayersLeaveAndTheReadyCountdownRuns) {
    DepartureRun r("status-after-hand.tss");
    Client& c = r.c;
    Seen sheet, status, north, west;
    const int code = r.Play([&] {
        if (!sheet.seen && c.resultWindows->ScoreVisible()) sheet.Take(r);
        if (!status.seen && c.table.WealthDoubling == 40) status.Take(r);
        if (!north.seen && c.table.Seats[RightSeat].Name.isEmpty() && status.seen) north.Take(r);
        if (!west.seen && c.table.Seats[TopSeat].Name.isEmpty() && status.seen) west.Take(r);
    });
    ASSERT_EQ(code, 0) << qPrintable(r.run.server.Output());
    ASSERT_FALSE(r.run.s.trt.Ended());
    ASSERT_TRUE(sheet.seen && status.seen && north.seen && west.seen);

    // The drawn hand's sheet started the 15 s count-down.
    EXPECT_TRUE(sheet.countdownRuns);
    EXPECT_EQ(sheet.countdown, 15);
    EXPECT_EQ(sheet.playerCount, 3);

    // Status 0: its tail ran once, with the banner and its page, and the multiplier of the frame.
    EXPECT_EQ(status.tailArmed, 0);
    EXPECT_TRUE(status.banner);
    EXPECT_EQ(status.wealth, QStringLiteral("40"));
    EXPECT_TRUE(status.wealthShown);
    EXPECT_EQ(status.playerCount, 3);
    ASSERT_NE(r.banner, nullptr);
    EXPECT_EQ(r.banner->navigations, QStringList{c.form.ShuffleAdPage});
    EXPECT_EQ(c.form.AutoContinue, -1);

    // North left: its seat emptied, the line with the time of day, the banner gone, the winds cleared; the
    // status work was not armed, so the sheet's count-down runs on.
    EXPECT_EQ(north.playerCount, 2);
    EXPECT_EQ(north.line0, QStringList{U("北斗星退出了游戏 14:3:9")});
    EXPECT_TRUE(north.line1.isEmpty());
    EXPECT_FALSE(north.banner);
    EXPECT_EQ(north.winds, (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(north.tailArmed, -1);
    EXPECT_TRUE(north.countdownRuns);
    EXPECT_GT(north.countdown, 10);
    // The wealth label: the smallest multiplier of the players still there (60, 50, 30).
    EXPECT_EQ(north.wealth, QStringLiteral("30"));

    // West left, named with its first byte one higher: the short count-down starts.
    EXPECT_EQ(west.playerCount, 1);
    EXPECT_EQ(west.line0, QStringList{U("西湖雅客退出了游戏 14:3:9")});
    EXPECT_EQ(west.wealth, QStringLiteral("50"));
    EXPECT_TRUE(west.countdownRuns);
    EXPECT_EQ(west.countdown, 10);
    EXPECT_TRUE(west.countdownShown);

    // Both seats are empty; South and the player stay.
    for (int seat : {TopSeat, RightSeat}) {
        EXPECT_TRUE(c.table.Seats[seat].Name.isEmpty()) << seat;
        EXPECT_TRUE(c.link.PlayerInfo[seat].Nickname.isEmpty()) << seat;
        EXPECT_TRUE(c.controls.Nid[seat].Caption().isEmpty()) << seat;
        EXPECT_FALSE(c.controls.Tou[seat].HasPicture()) << seat;
    }
    EXPECT_EQ(c.table.Seats[LeftSeat].Name, QByteArrayLiteral("nanshan"));
    EXPECT_EQ(c.link.PlayerInfo[LeftSeat].Nickname, U("南山老李"));
    EXPECT_TRUE(c.timers.TimerKeepAlive->Enabled());
    EXPECT_FALSE(r.OtherExit());

    // Nothing went out but the ready, once a second from the end of the count-down, with no wind.
    const ServerFrame ready = FrameBuilder(Command::Ready).Words(0, 0, 0, 1).Session(0x12, 0x34);
    const std::vector<ServerFrame> sent = r.GameFramesSent();
    ASSERT_FALSE(sent.empty());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], ready) << "frame " << i;
    EXPECT_EQ(r.LobbyGot(Restored), 0);
}

// A new seating with a table number of the top bit set, while the table window is minimised; then two players
// leave at once: the other seats are emptied, the dialog offers the lobby, and the connection closes before
// the leave, so no leave frame goes out. The player goes back to the lobby.
TEST(DepartureScript, ANewSeatingThenTwoPlayersLeaveAndThePlayerGoesBackToTheLobby) {
    DepartureRun r("players-left.tss");
    Client& c = r.c;
    bool minimised = false;
    Seen seating;
    bool restored = false;
    QString dealer;
    std::uint32_t tableId = 0;
    int seatingMinimises = 0;
    const int code = r.Play([&] {
        if (!minimised && c.table.NameCount == 5) {
            c.window->Minimize();
            minimised = c.window->Minimized();
        }
        if (!seating.seen && c.link.TableId != 0) {
            seating.Take(r);
            restored = !c.window->Minimized();
            dealer = c.controls.Zhuang.Caption();
            tableId = c.link.TableId;
            seatingMinimises = r.LobbyGot(Minimised);
        }
    });
    ASSERT_EQ(code, 0) << qPrintable(r.run.server.Output());
    ASSERT_FALSE(r.run.s.trt.Ended());
    ASSERT_TRUE(minimised);
    ASSERT_TRUE(seating.seen);

    // Status 2: the whole number kept, South deals, the window back up and the lobby down once more (the
    // table's filling sent it down first).
    EXPECT_EQ(tableId, 0x80000001u);
    EXPECT_EQ(dealer, U("南"));
    EXPECT_EQ(c.table.Seats[LeftSeat].IsDealer, -1);
    EXPECT_EQ(seating.tailArmed, -1);
    EXPECT_FALSE(seating.banner);
    EXPECT_TRUE(restored);
    EXPECT_TRUE(r.lobby.WaitForLine(Minimised));
    EXPECT_EQ(r.LobbyGot(Minimised), 2);

    // Status 1: North and South gone (in that order), every other seat emptied, the lines with the time.
    EXPECT_EQ(c.form.PlayerCount, 1);
    EXPECT_EQ(c.form.TableClosed, -1);
    EXPECT_EQ(c.table.HandInProgress, 0);
    for (int seat = 1; seat <= 3; ++seat) {
        EXPECT_TRUE(c.table.Seats[seat].Name.isEmpty()) << seat;
        EXPECT_TRUE(c.link.PlayerInfo[seat].Nickname.isEmpty()) << seat;
        EXPECT_TRUE(c.controls.Nid[seat].Caption().isEmpty()) << seat;
        EXPECT_FALSE(c.controls.Tou[seat].HasPicture()) << seat;
        EXPECT_FALSE(c.controls.OK[seat].Visible()) << seat;
    }
    EXPECT_EQ(c.table.Own().Name, QByteArrayLiteral("player1"));
    EXPECT_EQ(r.Line(0), QStringList{U("北斗星,南山老李,退出了游戏！ 14:3:9")});
    EXPECT_EQ(r.Line(1), QStringList{U("北斗星,南山老李,请退出重新开始游戏.")});
    EXPECT_TRUE(c.resultWindows->HeroVisible());
    ASSERT_NE(r.OtherExit(), nullptr);
    EXPECT_TRUE(r.OtherExit()->isVisible());
    EXPECT_EQ(r.OtherExitText(), U("玩家北斗星,南山老李,退出了游戏！游戏结束！"));
    EXPECT_NE(c.Winsock1->State(), SocketState::Connected);
    EXPECT_TRUE(r.GameFramesSent().empty());

    // 返回大厅: the table is left and reset, the window goes down and the lobby comes up.
    Click(r.OtherExit()->findChild<QWidget*>(QStringLiteral("imgOK")));
    EXPECT_EQ(r.OtherExit(), nullptr);
    EXPECT_TRUE(c.window->Minimized());
    EXPECT_TRUE(r.lobby.WaitForLine(Restored));
    EXPECT_EQ(c.form.PlayerCount, 0);
    EXPECT_FALSE(c.timers.TimerBong->Enabled());
    EXPECT_FALSE(c.resultWindows->HeroVisible());
    EXPECT_TRUE(r.Line(0).isEmpty());
    EXPECT_TRUE(r.GameFramesSent().empty());
    EXPECT_FALSE(r.run.s.trt.Ended());
}

// The player and West short of coins, the player offered another room: the sheet, the dialog, the table
// closed with the connection, which closes before the leave. The player stays to look at the table.
TEST(DepartureScript, ThePlayerShortOfCoinsStaysToLookAtTheClosedTable) {
    DepartureRun r("short-coins.tss");
    Client& c = r.c;
    ASSERT_EQ(r.Play(), 0) << qPrintable(r.run.server.Output());
    ASSERT_FALSE(r.run.s.trt.Ended());

    EXPECT_EQ(c.form.TableClosed, -1);
    EXPECT_TRUE(c.resultWindows->ScoreVisible());
    ASSERT_NE(r.OtherExit(), nullptr);
    EXPECT_TRUE(r.OtherExit()->isVisible());
    EXPECT_EQ(r.OtherExitText(), U("您的金币不够，请更换房间或充值后继续游戏！"));
    // The short line was cleared again with the seats; the others' avatars are gone, their names stay.
    EXPECT_TRUE(r.Line(0).isEmpty());
    EXPECT_EQ(c.form.PlayerCount, 0);
    for (int seat = 1; seat <= 3; ++seat) {
        EXPECT_FALSE(c.controls.Tou[seat].HasPicture()) << seat;
        EXPECT_FALSE(c.table.Seats[seat].Name.isEmpty()) << seat;
    }
    EXPECT_TRUE(c.controls.Tou[OwnSeat].HasPicture());
    // The wealth label: the player's own multiplier alone, in the short-coin font.
    EXPECT_EQ(c.controls.lbwealth.Caption(), QStringLiteral("20"));
    EXPECT_EQ(c.controls.lbwealth.Font().pointSizeF(), 16);
    EXPECT_TRUE(c.controls.lbwealth.Visible());
    // The link is shut down: no reconnect, no keep-alive, the scheduler stopped, the socket closed.
    EXPECT_FALSE(c.timers.TimerBong->Enabled());
    EXPECT_FALSE(c.timers.TimerKeepAlive->Enabled());
    EXPECT_EQ(c.connection.ReconnectAllowed, 0);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Connect], 0);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ConnectionWatch], 0);
    EXPECT_NE(c.Winsock1->State(), SocketState::Connected);
    EXPECT_TRUE(r.GameFramesSent().empty());

    // 查看牌局: the dialog goes, the table stays on screen and the lobby is left alone.
    Click(r.OtherExit()->findChild<QWidget*>(QStringLiteral("imgCancel")));
    EXPECT_EQ(r.OtherExit(), nullptr);
    r.run.s.Tick(40);
    EXPECT_FALSE(c.window->Minimized());
    EXPECT_EQ(c.form.TableClosed, -1);
    EXPECT_EQ(c.table.HandInProgress, 0);
    EXPECT_EQ(c.table.Own().Name, QByteArrayLiteral("player1"));
    EXPECT_EQ(c.table.Seats[LeftSeat].Name, QByteArrayLiteral("nanshan"));
    EXPECT_EQ(r.LobbyGot(Restored), 0);
    EXPECT_TRUE(r.GameFramesSent().empty());
    EXPECT_FALSE(r.run.s.trt.Ended());
}

// The server's notice: two seconds' sleep, the text in the dialog, the leave frame while still connected;
// the player goes back to the lobby.
TEST(DepartureScript, TheServersNoticeShowsAndTheClientLeaves) {
    DepartureRun r("notice.tss");
    Client& c = r.c;
    ASSERT_EQ(r.Play(), 0) << qPrintable(r.run.server.Output());
    ASSERT_FALSE(r.run.s.trt.Ended());

    EXPECT_GE(r.run.s.trt.clock.sleptMs, 2000);
    EXPECT_EQ(c.form.TableClosed, -1);
    EXPECT_EQ(c.table.HandInProgress, 0);
    ASSERT_NE(r.OtherExit(), nullptr);
    EXPECT_TRUE(r.OtherExit()->isVisible());
    EXPECT_EQ(r.OtherExitText(), U("本桌因系统维护关闭，请稍后再来。"));
    for (int seat = 0; seat < 4; ++seat) EXPECT_FALSE(c.controls.Tou[seat].HasPicture()) << seat;
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ConnectionWatch], 0);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::Receive], 0);
    EXPECT_FALSE(c.timers.TimerKeepAlive->Enabled());
    // The leave frame alone: the command and the player's wind, no session stamp.
    EXPECT_EQ(r.GameFramesSent(), std::vector<ServerFrame>{FrameBuilder(Command::Leave).Seat(Wind::East)});

    Click(r.OtherExit()->findChild<QWidget*>(QStringLiteral("imgOK")));
    EXPECT_EQ(r.OtherExit(), nullptr);
    EXPECT_TRUE(c.window->Minimized());
    EXPECT_TRUE(r.lobby.WaitForLine(Restored));
    EXPECT_EQ(r.GameFramesSent().size(), 1u);
    EXPECT_FALSE(r.run.s.trt.Ended());
}

}  // namespace
}  // namespace tovrak
