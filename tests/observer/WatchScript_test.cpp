// The watch scripts against an observer over loopback, with the watched table's real branches: the table
// set up from the four profiles and dealt as backs, the discards in the rivers, the claims and their melds.
#include <gtest/gtest.h>

#include "actions/NewHandReset.h"
#include "observer/WatchedCommandBranches.h"
#include "observer/WatchedTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

// What the observer command line sets up: user 9001's table is watched.
void WatchUser9001(Client& c) {
    c.modes.ObserverMode = -1;
    c.branches = std::make_unique<WatchedCommandBranches>();
    c.observer = std::make_unique<WatchedTable>();
    c.link.PlayerInfo[0].UserId = 9001;
    ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeats(c);
}

TEST(WatchScript, TheWatchedTableIsSeatedAndDealtAsBacks) {
    test::ScriptRun run(QStringLiteral("watch-deal.tss"), true, "guest");
    Client& c = run.s.c;
    WatchUser9001(c);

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
    WatchUser9001(c);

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

TEST(WatchScript, ChisAndAPengAreLaidBeforeAndAfterTheFirstSnapshot) {
    for (bool snapshot : {false, true}) {
        SCOPED_TRACE(snapshot);
        test::ScriptRun run(QStringLiteral("watch-actions.tss"), true, "guest");
        Client& c = run.s.c;
        WatchUser9001(c);
        c.sound.SoundOn = 0;
        // The run's first snapshot has been laid (the flag it leaves is all that counts here).
        c.table.WallTileShown = snapshot ? -1 : 0;

        EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
        // The last draw, after the right seat's last discard.
        run.TickUntil([&] {
            return c.table.Seats[RightSeat].ConcealedCount == 10 && c.table.Own().ConcealedCount == 11;
        });
        ASSERT_FALSE(run.s.trt.Ended());
        const TableState& t = c.table;
        const SpriteArray& images = c.controls.MJ_Image;

        // Five discards at the centre for a second each and the left chi, right peng and unknown action
        // announced for two; the watched chi is not.
        EXPECT_EQ(run.s.trt.clock.sleptMs, snapshot ? 11000 : 0);
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(c.controls.Speak[k].Visible());

        struct Meld {
            int seat, first;
            std::array<std::int16_t, 3> tiles;
        };
        const Meld melds[] = {{OwnSeat, 1, {0x41, 0x42, 0x43}},
                              {LeftSeat, 2, {0x23, 0x24, 0x25}},
                              {RightSeat, 2, {0x17, 0x17, 0x17}}};
        for (const Meld& m : melds) {
            const SeatState& s = t.Seats[static_cast<std::size_t>(m.seat)];
            EXPECT_EQ(s.MeldWriteIndex, m.first + 5) << m.seat;
            EXPECT_EQ(s.FirstConcealedSlot, 7) << m.seat;
            for (int k = 0; k < 3; ++k) {
                const Sprite& image = images[s.Slots[static_cast<std::size_t>(m.first + k)].Image];
                EXPECT_EQ(image.PictureId(), c.pictures.TileImageIds(TilePicture(m.seat, m.tiles[k])))
                    << m.seat;
                EXPECT_TRUE(image.Visible());
            }
        }
        // Concealed: the watched 13 less two, less a discard, plus a draw; left and right 10, top 13.
        EXPECT_EQ(t.Own().ConcealedCount, 11);
        EXPECT_EQ(t.Seats[LeftSeat].ConcealedCount, 10);
        EXPECT_EQ(t.Seats[RightSeat].ConcealedCount, 10);
        EXPECT_EQ(t.Seats[TopSeat].ConcealedCount, 13);
        // The claimed discards left their rivers: the top river is empty again, the right one holds the 0x88.
        const SeatState& top = t.Seats[TopSeat];
        EXPECT_EQ(top.DiscardX, top.DiscardRowX);
        EXPECT_EQ(top.DiscardY, top.DiscardRowY);
        EXPECT_EQ(t.RightRiverCount, 1);
        EXPECT_EQ(t.RightRiverImages[0], t.LastDiscardImage);
    }
}

}  // namespace
}  // namespace tovrak
