// The drawn-hand script against the client over loopback with the player's table: the drawn hand's sheet, a
// ready mark, the count-down to the player's ready and the next hand.
#include <gtest/gtest.h>

#include "actions/HandHistory.h"
#include "actions/PlainTableActions.h"
#include "client/ResultWindows.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "support/ScriptRun.h"
#include "table/IniFile.h"

namespace tovrak {
namespace {

TEST(DrawnHandScript, TheDrawnHandRunsToTheNextHand) {
    test::ScriptRun run(QStringLiteral("drawn-hand.tss"), true, "player1");
    Client& c = run.s.c;
    c.commands = &PlayerCommands();
    c.tableActions = std::make_unique<PlainTableActions>();
    auto w = std::make_unique<PlainResultWindows>();
    PlainResultWindows& windows = *w;
    c.resultWindows = std::move(w);

    bool sheetShown = false, southReady = false;
    std::int16_t countdownAtSheet = 0;
    EXPECT_EQ(run.Play(60000,
                       [&] {
                           if (!sheetShown && windows.scoreVisible) {
                               sheetShown = true;
                               countdownAtSheet = c.scheduler.CountdownSeconds;
                           }
                           southReady = southReady || c.controls.OK[LeftSeat].Visible();
                       }),
              0)
        << qPrintable(run.server.Output());
    ASSERT_FALSE(run.s.trt.Ended());
    EXPECT_TRUE(sheetShown);
    EXPECT_EQ(countdownAtSheet, 15);
    EXPECT_TRUE(southReady);
    EXPECT_EQ(windows.heroNum.ListCount(), 1);
    EXPECT_EQ(windows.ScoreState(0).List(0), QString::fromUtf8("      黄  庄"));
    classIniFile file{HandHistoryPath(c.rt)};
    EXPECT_EQ(file.GetIniKey("juNum:1", "count( 4 )( 0 )"), QString::fromUtf8("最终分：0金币"));
    EXPECT_EQ(file.GetIniKey("juNum:1", "name( 1 )"), QString::fromUtf8("南山老李"));
    // The next hand has started: the count-down is off and the hand counts as the second.
    run.TickUntil([&] { return c.table.HandCounter == 2; });
    EXPECT_EQ(c.table.HandCounter, 2);
    EXPECT_EQ(c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
}

}  // namespace
}  // namespace tovrak
