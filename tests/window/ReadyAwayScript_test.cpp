// ready-away.tss against the client over loopback with the player's table and the real table window, beside
// lobbysim: the player presses ready on the command button after a hand, the re-seating banner shows, then
// she goes away with F1 on the table (the window's key filter) and restores the window.
#include <gtest/gtest.h>

#include <QTest>

#include "client/ChatServices.h"
#include "client/PopupWindows.h"
#include "client/ResultWindows.h"
#include "frames/FrameBuilder.h"
#include "state/Modes.h"
#include "support/FakeBrowserPane.h"
#include "support/LobbySimProcess.h"
#include "support/PlayerRun.h"
#include "window/CommandButtons.h"
#include "window/MainForm.h"

namespace tovrak {
namespace {

const ServerFrame kReady =
    frames::FrameBuilder(Command::Ready).Seat(Wind::East).Words(0, 0, 0, 1).Session(0x12, 0x34);

// The requests lobbysim has logged to minimise the lobby.
int LobbyMinimised(test::LobbySimProcess& lobby) {
    return static_cast<int>(lobby.Lines().count(QStringLiteral("got 0x112 0xf020 0x0 minimise")));
}

TEST(ReadyAwayScript, ReadyByTheButtonThenAwayByF1AndBack) {
    test::PlayerRun p(QStringLiteral("ready-away.tss"), "player1");
    Client& c = p.c;
    c.sound.SoundOn = false;
    c.scheduler.ShuffleTexts[0] = QStringLiteral("正在随机换座中..");
    c.form.ShuffleAdPage = QStringLiteral("http://ads.example/table.gamead");

    // The lobby is lobbysim under the lobby's title.
    p.run.s.CloseLobby();
    test::LobbySimProcess lobby(p.run.s.runtimeDir.path());
    ASSERT_TRUE(lobby.Start());

    std::vector<test::FakeBrowserPane*> panes;
    c.openBrowserPane = [&panes] {
        auto pane = std::make_unique<test::FakeBrowserPane>();
        panes.push_back(pane.get());
        return pane;
    };
    MainForm form(c);
    ASSERT_EQ(panes.size(), 2u);
    test::FakeBrowserPane& banner = *panes[1];
    form.show();
    ASSERT_TRUE(test::PumpUntil([&] { return LobbyMinimised(lobby) == 1; }))
        << "the window shown minimises the lobby";

    // The hand ends: the sheet is up, the count-down runs and the start button may be used.
    ASSERT_TRUE(p.run.TickUntil(
        [&] {
            return c.form.ButtonFlags[CommandButton::Start] == 0 && c.scheduler.ShuffleArmed &&
                   c.form.AutoContinue && c.popups->Visible(Popup::Score);
        },
        60000))
        << qPrintable(p.run.server.Output());
    ASSERT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], -1);
    ASSERT_EQ(c.form.NewHandResetDone, 0);
    ASSERT_NE(c.link.ReceiveWrite + c.link.SendWrite, 0) << "the rings have moved on";

    p.Click(c.controls.AnNiu[CommandButton::Start]);
    EXPECT_EQ(c.form.NewHandResetDone, -1);
    EXPECT_EQ(c.link.ReceiveRead, 0);
    EXPECT_EQ(c.link.ReceiveWrite, 0);
    EXPECT_EQ(c.link.SendRead, 0);
    EXPECT_EQ(c.link.SendWrite, FrameSize) << "the emptied send ring holds the ready alone";
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
    EXPECT_EQ(c.form.ButtonFlags[CommandButton::Start], -1);
    EXPECT_FALSE(c.popups->Visible(Popup::Score));
    EXPECT_TRUE(c.controls.OK[0].Visible());
    EXPECT_EQ(c.controls.AnNiu[CommandButton::Start].PictureId(),
              c.pictures.ButtonImageIds(StartButtonReadyPicture));
    // The re-seating banner; the own wind goes with the other three.
    EXPECT_TRUE(c.controls.ImgShuffle.Visible());
    EXPECT_TRUE(c.controls.LblShuffle.Visible());
    EXPECT_EQ(c.controls.LblShuffle.Caption(), QStringLiteral("正在随机换座中.."));
    EXPECT_TRUE(c.controls.WebBrowser2.Visible());
    EXPECT_EQ(banner.navigations, QStringList{QStringLiteral("http://ads.example/table.gamead")});
    for (const SeatState& seat : c.table.Seats) EXPECT_EQ(seat.Wind, 0);

    // A second press does nothing; the ready reaches the server once, byte for byte.
    p.Click(c.controls.AnNiu[CommandButton::Start]);
    ASSERT_TRUE(p.run.TickUntil([&] { return !p.GameFramesSent().empty(); }))
        << qPrintable(p.run.server.Output());
    p.run.TickUntil([] { return false; }, 300);
    EXPECT_EQ(p.GameFramesSent(), std::vector<ServerFrame>{kReady});

    // F1 on the table, with the chat log and the rules open.
    p.Click(c.controls.AnNiu[CommandButton::ChatLog]);
    p.Click(c.controls.AnNiu[CommandButton::Rules]);
    ASSERT_TRUE(c.chat->TalkVisible());
    ASSERT_TRUE(c.popups->Visible(Popup::FrmRule));
    ASSERT_NE(c.modes.TurnLimit, 0);
    const int minimised = LobbyMinimised(lobby);
    QTest::keyClick(&form.Pic1Surface(), Qt::Key_F1);
    EXPECT_EQ(c.modes.AwayMode, -1);
    EXPECT_EQ(c.modes.TurnLimit, 0);
    EXPECT_FALSE(c.chat->TalkVisible());
    EXPECT_FALSE(c.popups->Visible(Popup::FrmRule));
    EXPECT_FALSE(c.popups->Visible(Popup::Score));
    EXPECT_TRUE(form.isMinimized());
    // The form's handler and the table's both take F1, and each minimises the lobby.
    EXPECT_TRUE(test::PumpUntil([&] { return LobbyMinimised(lobby) == minimised + 2; }))
        << qPrintable(lobby.Lines().join('\n'));
    p.run.TickUntil([] { return false; }, 300);
    EXPECT_FALSE(p.run.s.trt.Ended());

    // The player restores the window: no longer away, the turn limit back, the lobby minimised again.
    form.showNormal();
    EXPECT_FALSE(form.isMinimized());
    EXPECT_EQ(c.modes.AwayMode, 0);
    EXPECT_EQ(c.modes.TurnLimit, DefaultTurnLimit);
    EXPECT_EQ(c.scheduler.TimeoutCount, 0);
    EXPECT_TRUE(test::PumpUntil([&] { return LobbyMinimised(lobby) == minimised + 3; }))
        << qPrintable(lobby.Lines().join('\n'));
    p.run.TickUntil([] { return false; }, 300);
    EXPECT_FALSE(p.run.s.trt.Ended());
    EXPECT_EQ(p.GameFramesSent(), std::vector<ServerFrame>{kReady});
}

}  // namespace
}  // namespace tovrak
