// The table-fills script played against the client over loopback, through the dispatcher and the player's
// table: the newcomers take the free seats, the third brings the table up, the profiles with winds put every
// player at the seat of its wind, and the last of them plays the seat draw.
#include <gtest/gtest.h>

#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "platform/WindowLink.h"
#include "support/LobbySimProcess.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

TEST(TableFillsScript, FourProfilesFillTheTableAndTheSeatDrawPlays) {
    test::ScriptRun run(QStringLiteral("table-fills.tss"), true, "player1");
    Client& c = run.s.c;
    c.commands = &PlayerCommands();
    TableControls& w = c.controls;

    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    run.TickUntil([&] { return c.table.NameCount == 5; });
    ASSERT_FALSE(run.s.trt.Ended());

    // The seat draw played once the four profiles after the names were in.
    EXPECT_EQ(c.form.SeatDrawPending, 0);
    EXPECT_EQ(c.table.NameCount, 5);
    EXPECT_TRUE(w.ZhiNan.Visible());
    EXPECT_EQ(w.ZhiNan.PictureId(), c.pictures.CompassImageIds(BitIndex(Wind::East)));

    // Every player at the seat of its wind, whatever seat it took on arrival (North came first, to the left).
    struct Seat {
        std::uint8_t wind;
        QByteArray account;
        const char* label;
        const char* coins;
        const char* level;
        int avatar;
        bool ready;
    };
    const Seat seats[4] = {
        {Wind::East, "player1", "[常客] 东风小王", "12800金币", "雀士", 2, false},
        {Wind::South, "nanshan", "[新人] 南山老李", "3560金币", "新手", 6, true},
        {Wind::West, "xihu", "[贵宾] 西湖雅客", "88000金币", "雀圣", 13, true},
        {Wind::North, "beidou", "[新人] 北斗星", "960金币", "雀侠", 18, false},
    };
    for (int r = 0; r < 4; ++r) {
        const Seat& s = seats[r];
        EXPECT_EQ(c.table.Seats[r].Wind, s.wind) << r;
        EXPECT_EQ(c.table.Seats[r].Name, s.account) << r;
        EXPECT_EQ(w.Nid[r].Caption(), QString::fromUtf8(s.label)) << r;
        EXPECT_EQ(w.Cash[r].Caption(), QString::fromUtf8(s.coins)) << r;
        EXPECT_EQ(w.Level[r].Caption(), QString::fromUtf8(s.level)) << r;
        EXPECT_EQ(w.Tou[r].PictureId(), c.pictures.AvatarImageIds(s.avatar)) << r;
        EXPECT_TRUE(w.Tou[r].Visible()) << r;
        if (r > 0) {
            EXPECT_EQ(w.OK[r].Visible(), s.ready) << r;
        }
        // The regional voice set in place of the profile's own.
        EXPECT_EQ(c.link.PlayerInfo[r].DialectCode, QStringLiteral("27")) << r;
        EXPECT_EQ(c.sound.SeatVoiceVariant[r], c.link.PlayerInfo[r].VoiceVariant) << r;
    }

    // The table's rules: the dice doubling, and the smallest of the seats' wealth multipliers.
    EXPECT_TRUE(w.lbfont[0].Visible());
    EXPECT_TRUE(w.lbfont[1].Visible());
    EXPECT_EQ(w.lbwealth.Caption(), QStringLiteral("10"));
    EXPECT_TRUE(w.lbwealth.Visible());

    // The third newcomer brought the table up, sent the lobby down and readied the table for the first hand.
    EXPECT_EQ(c.form.PlayerCount, 3);
    EXPECT_EQ(c.form.NewHandResetDone, -1);
    EXPECT_FALSE(run.s.window->minimized);
    EXPECT_GT(run.s.window->focused, 0);
    ASSERT_EQ(run.s.window->lines[0].ListCount(), 1);
    EXPECT_EQ(run.s.window->lines[0].List(0), QStringLiteral("游戏将在15秒内开始"));
    EXPECT_TRUE(run.s.LobbyGot(MsgSysCommand, SysMinimize));
}

}  // namespace
}  // namespace tovrak
