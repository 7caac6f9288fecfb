// The exit and other-player-left dialogs' leave and stay, and the rules file's text.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "actions/PlainLinkServices.h"
#include "client/LinkServices.h"
#include "support/SessionClient.h"
#include "window/ExitDialogs.h"

namespace tovrak {
namespace {

using test::SessionClient;

// Drives the leave and stay handlers of the two dialogs and the rules text reader directly,
// without widgets. A fixture holds a session client with plain link services and the timer already
// running, and hands the handlers a callback that counts unloads. Each test sets the lobby,
// connection and hand state first, runs one handler, then reads the result from the sent frames,
// the fake window, the plug-in and the client's own state.
struct Exit {
    Exit() {
        c.linkServices = std::make_unique<PlainLinkServices>();
        c.table.Own().Wind = 8;
        c.timers.TimerBong->SetEnabled(true);
    }
    // The callback captures this, so the fixture must outlive every handler given it; one count
    // shared by all callbacks shows a double unload.
    std::function<void()> Unload() {
        return [this] { ++unloads; };
    }
    SessionClient s;
    // Bound to the client inside s, so s has to stay declared before it: members are initialised
    // in declaration order.
    Client& c = s.c;
    int unloads = 0;
};

TEST(ExitDialog, LeavingDuringAHandWarnsTellsThePluginAndGoesBackToTheLobby) {
    Exit e;
    e.s.OpenLobby();
    e.s.Connect();
    e.c.table.HandInProgress = -1;
    auto& plugin = e.s.StartProps();
    EXPECT_TRUE(ExitDialogLoad(e.c).warning);
    const std::int64_t before = e.s.trt.clock.waitedMs;
    ExitDialog_pbCloseMe_Click(e.c, e.Unload());
    EXPECT_EQ(plugin.updataMyProp, std::vector<bool>{false});
    // Both waits must pass on the test clock, so the difference is at least 650 ms.
    EXPECT_GE(e.s.trt.clock.waitedMs - before, 250 + 400);
    ASSERT_EQ(e.s.SentFrames().size(), 1u);
    EXPECT_EQ(e.s.SentFrames()[0][3], 16);
    EXPECT_EQ(e.s.log.Count("PropsShutdown 0"), 1);
    EXPECT_FALSE(e.c.timers.TimerBong->Enabled());
    EXPECT_EQ(e.unloads, 1);
    EXPECT_TRUE(e.s.window->minimized);
    EXPECT_TRUE(e.s.LobbyGot(MsgSysCommand, SysRestore));
    EXPECT_FALSE(e.s.trt.Ended());
}

TEST(ExitDialog, BetweenHandsWithoutAConnectionSendsNothingAndWithoutALobbyEnds) {
    Exit e;
    EXPECT_FALSE(ExitDialogLoad(e.c).warning);
    e.s.trt.rt.RunEntry([&] { ExitDialog_pbCloseMe_Click(e.c, e.Unload()); });
    EXPECT_TRUE(e.s.socket->sent.isEmpty());
    EXPECT_EQ(e.unloads, 1);
    EXPECT_TRUE(e.s.trt.Ended());  // no lobby: the end, after the resets
    EXPECT_TRUE(e.c.table.Seats[0].Name.isEmpty());
}

TEST(ExitDialog, ASecondClickDuringTheWaitsDoesNothing) {
    Exit e;
    e.s.OpenLobby();
    e.s.Connect();
    // The second click arrives from inside the first one's wait, while that call is still on the
    // stack. Without the guard it would send a second frame and unload again.
    e.s.trt.clock.onWait = [&] { ExitDialog_pbCloseMe_Click(e.c, e.Unload()); };
    ExitDialog_pbCloseMe_Click(e.c, e.Unload());
    EXPECT_EQ(e.s.SentFrames().size(), 1u);
    EXPECT_EQ(e.unloads, 1);
    EXPECT_FALSE(ExitSequenceRunning(e.c));
}

TEST(ExitDialog, TheBannerTakesTheBackgroundAway) {
    Exit e;
    e.c.scheduler.ShuffleShown = -1;
    EXPECT_FALSE(ExitDialogLoad(e.c).background);
    // A running hand alone would bring the warning; observing suppresses it.
    e.c.modes.ObserverMode = -1;
    e.c.table.HandInProgress = -1;
    EXPECT_FALSE(ExitDialogLoad(e.c).warning);
}

TEST(OtherExit, LeaveGoesBackWithoutLeaveFrameAndStayKeepsTheTable) {
    Exit leave;
    leave.s.OpenLobby();
    leave.s.Connect();
    auto& plugin = leave.s.StartProps();
    OtherExit_imgOK_Click(leave.c, leave.Unload());
    EXPECT_TRUE(plugin.updataMyProp.empty());
    EXPECT_TRUE(leave.s.socket->sent.isEmpty());
    EXPECT_TRUE(leave.s.window->minimized);
    EXPECT_EQ(leave.unloads, 1);

    Exit stay;
    stay.s.OpenLobby();
    // Armed beforehand, so that the zero flag checked below shows staying disarmed it.
    stay.c.scheduler.Arm(Task::ConnectionWatch);
    stay.c.table.HandInProgress = -1;
    OtherExit_imgCancel_Click(stay.c, stay.Unload());
    EXPECT_FALSE(stay.c.timers.TimerBong->Enabled());
    EXPECT_EQ(stay.c.form.TableClosed, -1);
    EXPECT_EQ(stay.c.table.HandInProgress, 0);
    EXPECT_EQ(stay.c.scheduler.TaskFlag[Task::ConnectionWatch], 0);
    EXPECT_FALSE(stay.s.window->minimized);
    EXPECT_EQ(stay.unloads, 1);
}

TEST(RulesFile, DecodesGbkLinesAndDropsALoneLeadByte) {
    const QByteArray text = QByteArray("\xb9\xe6\xd4\xf2\r\nrule 1\r\n\xc4\xe3");  // 规则, an ASCII line, 你
    EXPECT_EQ(DecodeRulesText(text), QStringLiteral("规则\r\nrule 1\r\n你"));
    // The added 0xC4 opens a two-byte character whose second byte never comes, so the text equals
    // the one above.
    EXPECT_EQ(DecodeRulesText(text + '\xc4'), QStringLiteral("规则\r\nrule 1\r\n你"));
    EXPECT_EQ(DecodeRulesText(QByteArray()), QString());
    // "€" is a character of one byte, at the end too.
    EXPECT_EQ(DecodeRulesText("\x80\xb9\xe6\x80"), QStringLiteral("€规€"));

    QTemporaryDir dir;
    EXPECT_EQ(ReadRulesFile(dir.filePath(QStringLiteral("missing.ini"))), QString());
    QFile big(dir.filePath(QStringLiteral("big.ini")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Ten bytes over the limit; each 'r' decodes to one character, so the text's length equals the
    // byte limit.
    big.write(QByteArray(RulesFileLimit + 10, 'r'));
    big.close();
    EXPECT_EQ(ReadRulesFile(big.fileName()).size(), RulesFileLimit);
}

}  // namespace
}  // namespace tovrak
