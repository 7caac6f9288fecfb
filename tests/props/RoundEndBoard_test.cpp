// The drawn hand's board while the plug-in runs: the drawn-hand lines, the plug-in's lines and gold counted
// once, the windows filled and saved, the plug-in shut down after the sheet when the table closes, and the
// ready count-down outside observer mode.
#include "props/RoundEndBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "actions/HandHistory.h"
#include "client/ResultWindows.h"
#include "support/PropsTable.h"
#include "table/IniFile.h"

namespace tovrak {
namespace {

using test::PropsTable;

// A client whose result windows can be read after the board has run. The starting values differ by
// seat, so an amount booked to the wrong seat shows up: coins of 1000 to 4000 and session totals
// of 0 to 30. The hand score of 77 stands for a leftover that a drawn hand must set to 0. The
// client owns the windows, and the raw pointer kept here is valid as long as the client holds
// them.
struct Board : PropsTable {
    Board() {
        auto w = std::make_unique<PlainResultWindows>();
        windows = w.get();
        c.resultWindows = std::move(w);
        c.table.HandCounter = 3;
        for (std::size_t s = 0; s < 4; ++s) {
            c.link.PlayerInfo[s].Coins = 1000.0 * static_cast<double>(s + 1);
            c.results.SessionTotal[s] = 10.0 * static_cast<double>(s);
            c.results.HandScore[s] = 77;
        }
    }
    void Run() { c.propsServices->RoundEndBoard(c); }
    // Entries 0 to 3 are the seats' detail lines, and 4 to 7 the final score lines of the same
    // seats.
    QStringList Detail(int k) const { return windows->scoreState[static_cast<std::size_t>(k)].items; }
    PlainResultWindows* windows = nullptr;
};

TEST(RoundEndBoard, ADrawnHandWithoutPropsLines) {
    Board b;
    b.Run();
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const auto u = static_cast<std::size_t>(s);
        EXPECT_EQ(b.Detail(s), QStringList{QStringLiteral("      黄  庄")});
        EXPECT_EQ(b.Detail(s + 4), QStringList{QStringLiteral("最终分：0金币")});
        EXPECT_EQ(b.c.results.HandScore[u], 0);
        EXPECT_EQ(b.c.link.PlayerInfo[u].Coins, 1000.0 * (s + 1));
        EXPECT_EQ(b.c.controls.Cash[s].Caption(), QString::number(1000 * (s + 1)) + QStringLiteral("金币"));
        // The grade is padded on the left to nine places, so 0 gets eight spaces and 250 gets six.
        EXPECT_EQ(b.windows->heroGrade[u].items, QStringList{QStringLiteral("        0金币")});
        EXPECT_EQ(b.windows->heroTotals[u], QString::number(10 * s) + QStringLiteral("金币"));
    }
    EXPECT_EQ(b.windows->heroNum.items, QStringList{QStringLiteral("           3")});
    EXPECT_TRUE(b.windows->scoreVisible);
    EXPECT_EQ(b.c.table.HandInProgress, 0);
    EXPECT_EQ(b.c.props.SheetState, 2);
    EXPECT_EQ(b.s.window->lines[0].items, QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
    EXPECT_EQ(b.s.window->lines[1].items, QStringList{QStringLiteral("游戏将在15秒内开始")});
    EXPECT_EQ(b.c.form.ButtonFlags[CommandButton::Start], 0);
    EXPECT_EQ(b.c.form.NewHandResetDone, 0);
    // The same 15 seconds appear in the message line, in the scheduler and in the number on the
    // table, so the three have to change together.
    EXPECT_EQ(b.c.scheduler.CountdownSeconds, 15);
    EXPECT_NE(b.c.scheduler.TaskFlag[Task::ReadyCountdown], 0);
    EXPECT_EQ(b.c.controls.Number.Caption(), QStringLiteral("15"));
    EXPECT_EQ(b.c.controls.Number.ForeColor(), QColor(0, 255, 0));
    EXPECT_TRUE(b.c.controls.Number.Visible());
    EXPECT_TRUE(b.c.controls.Time_Img.Visible());
    const SpriteLayer& pic1 = b.c.controls.Pic1;
    // The number lies directly above the clock picture, which would otherwise cover the digits.
    EXPECT_EQ(pic1.ZOrderOf(b.c.controls.Number), pic1.ZOrderOf(b.c.controls.Time_Img) + 1);
    // The saved hand is read back from the file itself. The hand counter of 3 names the section,
    // and the 4 in the key is the final score entry of seat 0.
    classIniFile file{HandHistoryPath(b.c.rt)};
    EXPECT_EQ(file.GetIniKey("juNum:3", "count( 4 )( 0 )"), QStringLiteral("最终分：0金币"));
}

TEST(RoundEndBoard, GoldWithSheetLinesCountsOnceAndGoldAloneNotAtAll) {
    Board b;
    PropsData& p = b.c.props;
    // The bar separates two sheet lines. On the board the plug-in's lines stand between two empty
    // ones, below the drawn-hand line.
    p.PropSheetText[1] = QStringLiteral("宝箱奖励|喇叭一个");
    p.PropBonus[1] = 250;
    p.PropSheetText[3] = QStringLiteral("金色宝箱");
    p.PropBonus[3] = 40;
    p.PropBonus[2] = 999;  // no sheet lines: not added
    p.BoxRecords[0][1] = QStringLiteral("西家");
    b.Run();
    EXPECT_EQ(b.Detail(1), (QStringList{QStringLiteral("      黄  庄"), QString(), QStringLiteral("宝箱奖励"),
                                        QStringLiteral("喇叭一个"), QString()}));
    EXPECT_EQ(b.Detail(5), QStringList{QStringLiteral("最终分：250金币")});
    // The gold goes into coins and session total alike: 2000 + 250 and 10 + 250 for seat 1, 4000 +
    // 40 and 30 + 40 for seat 3. Seat 2 keeps its 3000, as its 999 has no sheet text.
    EXPECT_EQ(b.c.link.PlayerInfo[1].Coins, 2250);
    EXPECT_EQ(b.c.results.SessionTotal[1], 260);
    EXPECT_EQ(b.c.controls.Cash[1].Caption(), QStringLiteral("2250金币"));
    EXPECT_EQ(b.windows->heroGrade[1].items, QStringList{QStringLiteral("      250金币")});
    EXPECT_EQ(b.windows->heroTotals[1], QStringLiteral("260金币"));
    EXPECT_EQ(b.c.link.PlayerInfo[3].Coins, 4040);
    EXPECT_EQ(b.c.results.SessionTotal[3], 70);
    EXPECT_EQ(b.c.link.PlayerInfo[2].Coins, 3000);
    EXPECT_EQ(b.c.results.HandScore[2], 0);
    // Gold, sheet text and names are cleared once they are used. This is what makes the second run
    // below add nothing.
    EXPECT_EQ(p.PropBonus[1], 0);
    EXPECT_EQ(p.PropSheetText[1], QString());
    EXPECT_EQ(p.BoxRecords[0][1], QString());

    b.Run();
    EXPECT_EQ(b.c.link.PlayerInfo[1].Coins, 2250);
    EXPECT_EQ(b.c.results.SessionTotal[1], 260);
    EXPECT_EQ(b.c.link.PlayerInfo[3].Coins, 4040);
}

TEST(RoundEndBoard, GoldThatIsNoNumberCountsAsNothing) {
    Board b;
    // The text is needed for the test to mean something, since gold without sheet lines would be
    // left out anyway. A NaN that got into the sum would turn the coins into NaN for good.
    b.c.props.PropSheetText[0] = QStringLiteral("x");
    b.c.props.PropBonus[0] = std::numeric_limits<double>::quiet_NaN();
    b.Run();
    EXPECT_EQ(b.c.link.PlayerInfo[0].Coins, 1000);
    EXPECT_EQ(b.Detail(4), QStringList{QStringLiteral("最终分：0金币")});
}

TEST(RoundEndBoard, AwayFillsAndSavesWithoutShowing) {
    Board b;
    // Away mode keeps the window closed, but its lines are still filled in and the hand still goes
    // into the history.
    b.c.modes.AwayMode = -1;
    b.Run();
    EXPECT_FALSE(b.windows->scoreVisible);
    EXPECT_EQ(b.Detail(0), QStringList{QStringLiteral("      黄  庄")});
    classIniFile file{HandHistoryPath(b.c.rt)};
    EXPECT_EQ(file.GetIniKey("juNum:3", "count( 4 )( 0 )"), QStringLiteral("最终分：0金币"));
}

TEST(RoundEndBoard, AClosingTableShutsThePluginDownAfterTheBoard) {
    Board b;
    b.c.props.ShutdownAfterSheet = -1;
    b.Run();
    EXPECT_EQ(b.c.props.PropsState, PropsStates::NotRunning);
    // With the plug-in shut down the sheet state ends at 0, where a board at a table that stays
    // open leaves 2.
    EXPECT_EQ(b.c.props.SheetState, 0);
    // The order matters: the board uses the plug-in's gold and lines, so InitExit may come only
    // after it.
    EXPECT_EQ(b.calls(), (std::vector<std::string>{"RoundEndBoard", "InitExit 0"}));
}

}  // namespace
}  // namespace tovrak
