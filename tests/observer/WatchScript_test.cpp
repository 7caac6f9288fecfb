// The watch scripts against an observer over loopback, with the observer's table: the table set up from the
// four profiles and dealt as backs, the discards in the rivers, the claims and their melds.
#include <gtest/gtest.h>

#include "actions/NewHandReset.h"
#include "client/ResultWindows.h"
#include "dispatch/CommandTables.h"
#include "observer/WatchedTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

// What the observer command line sets up: user 9001's table is watched.
void WatchUser9001(Client& c) {
    c.modes.ObserverMode = -1;
    c.commands = &ObserverCommands();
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

TEST(WatchScript, MeldsGangsSetAsidesAndAHuAreLaidBeforeAndAfterTheFirstSnapshot) {
    for (bool snapshot : {false, true}) {
        SCOPED_TRACE(snapshot);
        test::ScriptRun run(QStringLiteral("watch-actions.tss"), true, "guest");
        Client& c = run.s.c;
        WatchUser9001(c);
        c.sound.SoundOn = 0;
        // The run's first snapshot has been laid (the flag it leaves is all that counts here).
        c.table.WallTileShown = snapshot ? -1 : 0;

        EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
        // The second hu is the last frame.
        run.TickUntil([&] { return c.table.Winner >= 0 && c.table.Own().ConcealedCount == 7; });
        ASSERT_FALSE(run.s.trt.Ended());
        const TableState& t = c.table;
        const SpriteArray& images = c.controls.MJ_Image;
        auto picture = [&](int image) { return images[image].PictureId(); };
        auto face = [&](int r, int code) { return c.pictures.TileImageIds(TilePicture(r, code)); };

        // Thirteen discards at the centre for a second each; ten actions announced for two (the left seat's
        // chi, Red and wild set-asides, exposed gang and hu, the right seat's peng and added gang, the top
        // seat's unknown action, concealed gang and hu), none of the watched player's.
        EXPECT_EQ(run.s.trt.clock.sleptMs, snapshot ? 33000 : 0);
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(c.controls.Speak[k].Visible());

        struct Meld {
            int seat, first;
            std::array<int, 3> pictures;
        };
        const Meld melds[] = {
            {OwnSeat, 1, {face(0, 0x41), face(0, 0x42), face(0, 0x43)}},
            {OwnSeat, 4, {face(0, 0x11), face(0, 0x11), face(0, 0x11)}},
            {LeftSeat, 2, {face(1, 0x23), face(1, 0x24), face(1, 0x25)}},
            {LeftSeat, 5, {face(1, 0x47), face(1, 0x47), face(1, 0x47)}},
            {RightSeat, 2, {face(3, 0x17), face(3, 0x17), face(3, 0x17)}},
            {TopSeat,
             2,
             {c.pictures.TileImageIds(80), c.pictures.TileImageIds(80), c.pictures.TileImageIds(80)}},
        };
        for (const Meld& m : melds)
            for (int k = 0; k < 3; ++k) {
                const int image = t.Seats[static_cast<std::size_t>(m.seat)]
                                      .Slots[static_cast<std::size_t>(m.first + k)]
                                      .Image;
                EXPECT_EQ(picture(image), m.pictures[static_cast<std::size_t>(k)])
                    << m.seat << " " << m.first + k;
                EXPECT_TRUE(images[image].Visible());
            }
        struct Counters {
            int seat, meld, first, concealed;
        };
        const Counters counters[] = {
            {OwnSeat, 9, 10, 7}, {LeftSeat, 10, 10, 7}, {TopSeat, 7, 7, 10}, {RightSeat, 7, 7, 10}};
        for (const Counters& k : counters) {
            const SeatState& s = t.Seats[static_cast<std::size_t>(k.seat)];
            EXPECT_EQ(s.MeldWriteIndex, k.meld) << k.seat;
            EXPECT_EQ(s.FirstConcealedSlot, k.first) << k.seat;
            EXPECT_EQ(s.ConcealedCount, k.concealed) << k.seat;
        }

        // The left seat's Red dragon and wild tile above its row.
        const SeatState& left = t.Seats[LeftSeat];
        EXPECT_EQ(left.RedAsideCount, 1);
        EXPECT_EQ(left.WildAsideCount, 1);
        EXPECT_EQ(picture(t.AsideImages[LeftSeat][0]), face(1, 0x15));
        EXPECT_EQ(picture(t.AsideImages[LeftSeat][4]), face(1, 0x85));
        EXPECT_EQ(images[t.AsideImages[LeftSeat][0]].Rect().topLeft(), QPointF(left.HandX, left.HandY));
        EXPECT_EQ(left.Slots[0].Image, t.AsideImages[LeftSeat][0]);
        // The right seat's fourth White dragon raised over its peng's middle tile.
        const SeatState& right = t.Seats[RightSeat];
        const Sprite& middle = images[right.Slots[3].Image];
        const Sprite& added = images[right.Slots[5].Image];
        EXPECT_EQ(added.PictureId(), face(3, 0x17));
        EXPECT_EQ(added.Left(), middle.Left());
        EXPECT_EQ(added.Top(), right.HandY - 3 * 18 - 17);
        // The exposed gang took East's second discard out of its river again.
        EXPECT_EQ(t.RightRiverCount, 2);
        // Six replacements from the back of the wall at 48, eight draws from the front after the deal.
        EXPECT_EQ(t.WallBack, 42);
        EXPECT_EQ(t.WallFront, 50 + 53 + 8);
        // The first hu won: the left seat.
        EXPECT_EQ(t.Winner, LeftSeat);
        const auto& sheet = static_cast<const PlainResultWindows&>(*c.resultWindows);
        EXPECT_EQ(sheet.scoreNameColours,
                  (std::array<std::int32_t, 4>{ColourGreen, ColourRed, ColourGreen, ColourGreen}));
    }
}

}  // namespace
}  // namespace tovrak
