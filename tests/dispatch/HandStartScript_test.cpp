// The hand-start script played against the client over loopback, with the player's table and the real
// deliveries: the seats' winds and names, the dealer and the wall pointers, the dice doubling, the wild tile,
// the deal.
#include <gtest/gtest.h>

#include "actions/PlainTableActions.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "platform/Gbk.h"
#include "support/LobbySimProcess.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

TEST(HandStartScript, AHandStartsAtAFullTableAndIsDealt) {
    test::ScriptRun run(QStringLiteral("hand-start.tss"), true, "player1");
    Client& c = run.s.c;
    c.commands = &PlayerCommands();
    c.tableActions = std::make_unique<PlainTableActions>();
    c.table.Own().Name = "player1";

    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    run.TickUntil([&] { return c.table.Own().ConcealedCount == 14; });
    ASSERT_FALSE(run.s.trt.Ended());

    // Own East; South sits left, West at the top, North right.
    const std::uint8_t winds[4] = {Wind::East, Wind::South, Wind::West, Wind::North};
    const QByteArray names[4] = {"player1", ToAnsi(QStringLiteral("南山老李")),
                                 ToAnsi(QStringLiteral("西湖雅客")), ToAnsi(QStringLiteral("北斗星"))};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(c.table.Seats[r].Wind, winds[r]) << r;
        EXPECT_EQ(c.table.Seats[r].Name, names[r]) << r;
        EXPECT_EQ(c.table.Seats[r].IsDealer, r == 0 ? -1 : 0) << r;
    }
    EXPECT_EQ(c.controls.Zhuang.Caption(), QStringLiteral("东"));
    EXPECT_EQ(c.table.Dealer, Wind::East);
    EXPECT_EQ(c.table.HandCounter, 1);
    EXPECT_EQ(c.table.HandInProgress, -1);

    // The dice: 3 and 4, then 2 and 5, the doubling factor 7.
    EXPECT_EQ(c.table.DiceDoubling, 1);
    EXPECT_EQ(c.controls.lblDifen.Caption(), QStringLiteral("7"));
    EXPECT_TRUE(c.controls.imgBeishu.Visible());
    EXPECT_EQ(c.table.WildTile, 0x25);
    EXPECT_EQ(c.table.WildIndicatorTile, 0x24);

    // The front of the wall: t = ((0 + 13 - 7) And 3) x 17 + 14 = 48, so image 96, and 53 tiles drawn from
    // there by the deal, the thirteenth tiles and the dealer's fourteenth.
    EXPECT_EQ(c.table.WallFront, (96 + 53) % TileCount);
    EXPECT_EQ(c.table.Own().ConcealedCount, 14);
    for (int r = 1; r < 4; ++r) EXPECT_EQ(c.table.Seats[r].ConcealedCount, 13) << r;
    EXPECT_EQ(c.table.Own().Slots[c.table.Own().FirstConcealedSlot].Tile, 0x41);

    // The lobby heard that the hand started.
    EXPECT_TRUE(run.s.LobbyGot(0x467, 0));
}

}  // namespace
}  // namespace tovrak
