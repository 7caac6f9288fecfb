// The watch-deal script against an observer over loopback, with the watched table's real branches: the
// table set up from the four profiles and dealt as backs.
#include <gtest/gtest.h>

#include "actions/NewHandReset.h"
#include "observer/WatchedCommandBranches.h"
#include "observer/WatchedTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

TEST(WatchScript, TheWatchedTableIsSeatedAndDealtAsBacks) {
    test::ScriptRun run(QStringLiteral("watch-deal.tss"), true, "guest");
    Client& c = run.s.c;
    // What the observer command line sets up.
    c.modes.ObserverMode = -1;
    c.branches = std::make_unique<WatchedCommandBranches>();
    c.observer = std::make_unique<WatchedTable>();
    c.link.PlayerInfo[0].UserId = 9001;
    ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeats(c);

    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    run.TickUntil([&] { return c.table.Seats[LeftSeat].ConcealedCount == 14; });
    ASSERT_FALSE(run.s.trt.Ended());
    const TableState& t = c.table;

    // South watched: East on the right and dealing, West on the left, North at the top.
    EXPECT_EQ(t.Own().Name, "nanshan");
    EXPECT_EQ(t.Seats[RightSeat].Name, "dongfeng");
    EXPECT_EQ(t.Seats[LeftSeat].Name, "xihu");
    EXPECT_EQ(t.Seats[TopSeat].Name, "beidou");
    EXPECT_EQ(t.Seats[RightSeat].IsDealer, -1);
    EXPECT_EQ(c.controls.Cash[OwnSeat].Caption(), QString::fromUtf8("980金币"));
    EXPECT_FALSE(c.timers.TimerKeepAlive->Enabled());

    // Dice 3 and 5 with the dealer on the right put the front at 50; 56 tiles left it since.
    EXPECT_EQ(t.WallFront, 106);
    const std::int16_t codes[] = {0x41, 0x86, 0x23, 0x11, 0x47, 0x24, 0x85,
                                  0x42, 0x11, 0x43, 0x25, 0x88, 0x15, 0x29};
    const SpriteArray& images = c.controls.MJ_Image;
    for (int r = 0; r < 4; ++r) {
        const SeatState& s = t.Seats[r];
        ASSERT_EQ(s.ConcealedCount, 14) << r;
        for (int k = 0; k < 14; ++k) {
            const TileSlot& slot = s.Slots[4 + k];
            EXPECT_EQ(images[slot.Image].PictureId(), c.pictures.TileImageIds(StandingBackPicture(r))) << r;
            EXPECT_TRUE(images[slot.Image].Visible());
            if (r == OwnSeat) {
                EXPECT_EQ(slot.Tile, codes[k]) << k;
            }
        }
    }
    // The watched row's first tile from the wall's front at 50, in the first round.
    EXPECT_EQ(t.Own().Slots[4].Image, 50);
    EXPECT_EQ(images[50].Rect(), QRectF(t.Own().HandX + 192, t.Own().HandY, 48, 78));
}

TEST(WatchScript, SeventeenRoundsOfDiscardsFillTheFourRivers) {
    test::ScriptRun run(QStringLiteral("watch-discards.tss"), true, "guest");
    Client& c = run.s.c;
    c.modes.ObserverMode = -1;
    c.branches = std::make_unique<WatchedCommandBranches>();
    c.observer = std::make_unique<WatchedTable>();
    c.link.PlayerInfo[0].UserId = 9001;
    ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeats(c);

    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    run.TickUntil(
        [&] { return c.table.RightRiverCount == 17 && c.table.Seats[RightSeat].ConcealedCount == 14; });
    ASSERT_FALSE(run.s.trt.Ended());
    const TableState& t = c.table;
    EXPECT_EQ(t.RightRiverCount, 17);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(t.Seats[r].ConcealedCount, 13) << r;
    EXPECT_EQ(t.LastDiscardSeat, OwnSeat);
    // 53 tiles dealt and 68 drawn from the front at 50.
    EXPECT_EQ(t.WallFront, (50 + 121) % TileCount);
    // The right seat's 17th discard starts its third column at the column origin.
    const SeatState& right = t.Seats[RightSeat];
    EXPECT_EQ(c.controls.MJ_Image[t.RightRiverImages[16]].Top(), right.DiscardRowY);
}

}  // namespace
}  // namespace tovrak
