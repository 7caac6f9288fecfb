// The snapshot script against the client over loopback, with the player's table and the real deliveries: the
// table rebuilt from the four snapshot frames, then played on from it, the player's discard by a click taken
// by the server byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "actions/PlainTableActions.h"
#include "autoplay/GameAutoPlay.h"
#include "client/AutoPlay.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "support/OwnHandTable.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

TEST(SnapshotScript, TheTableIsRebuiltAndTheHandPlaysOn) {
    test::ScriptRun run(QStringLiteral("snapshot.tss"), true, "player1");
    Client& c = run.s.c;
    c.commands = &PlayerCommands();
    run.s.recorder = nullptr;
    c.tableActions = std::make_unique<PlainTableActions>();
    c.autoPlay = std::make_unique<GameAutoPlay>();
    c.sound.SoundOn = false;
    c.table.Own().Name = QByteArrayLiteral("player1");
    const TableState& t = c.table;
    const SpriteArray& images = c.controls.MJ_Image;
    auto picture = [&](int image) { return images[image].PictureId(); };
    auto id = [&](int tilePicture) { return c.pictures.TileImageIds(tilePicture); };

    // What the snapshot left, seen before the first draw.
    bool seen = false;
    std::vector<QRectF> ownRiver;
    int frontAfter = -1, backAfter = -1, indicator = -1;
    bool clicked = false;
    const int code = run.Play(60000, [&] {
        if (!seen && t.WallTileShown != 0) {
            seen = true;
            frontAfter = t.WallFront;
            backAfter = t.WallBack;
            indicator = t.IndicatorImage;
            for (int i = 0; i < 9; ++i) ownRiver.push_back(images[(96 + 59 + i) % TileCount].Rect());
        }
        const bool offered = c.controls.Operation[4].Visible() && c.controls.Operation[4].Enabled() &&
                             !c.scheduler.RequestPending;
        if (clicked || !offered || t.DiscardDue != -1) return;
        const SeatState& own = t.Own();
        ASSERT_EQ(own.ConcealedCount, 14);
        int slot = -1;
        for (int j = own.FirstConcealedSlot; j < own.FirstConcealedSlot + own.ConcealedCount; ++j)
            if (own.Slots[j].Tile == 0x28) slot = j;
        ASSERT_GE(slot, 0);
        const QPointF at = images[own.Slots[slot].Image].Rect().center();
        ASSERT_EQ(c.controls.Pic1.HitTest(at), &images[own.Slots[slot].Image]);
        c.controls.Pic1.MouseMove(at, 0, 0);
        c.controls.Pic1.MouseDown(at, MouseButton::Left, 0);
        c.controls.Pic1.MouseUp(at, MouseButton::Left, 0);
        clicked = true;
    });
    EXPECT_EQ(code, 0) << qPrintable(run.server.Output());
    ASSERT_TRUE(seen);
    ASSERT_TRUE(clicked);
    run.TickUntil([&] { return t.Seats[LeftSeat].ConcealedCount == 11; });
    ASSERT_FALSE(run.s.trt.Ended());

    std::vector<ServerFrame> game;
    for (const ServerFrame& f : run.server.Recorded())
        if (f[3] != 18 && f[3] != 24) game.push_back(f);
    EXPECT_EQ(game,
              (std::vector<ServerFrame>{test::OwnHandTable::Pass(), test::OwnHandTable::Discard(0x4028)}));

    // East dealt with 3 and 4: the snapshot took its controls from 96 on, 58 for the seats, the indicator,
    // then 29 for the rivers. The front moved 88 on; the back count 137, odd, moved the back 138 on.
    EXPECT_EQ(frontAfter, (96 + 88) % TileCount);
    EXPECT_EQ(backAfter, (94 + 138) % TileCount);
    EXPECT_EQ(indicator, (96 + 58) % TileCount);
    EXPECT_EQ(picture(indicator), id(TilePicture(backAfter / 36, 0x84)));
    EXPECT_TRUE(c.controls.DN_Image.Visible());
    EXPECT_EQ(c.controls.DN_Image.PictureId(), id(TilePicture(OwnHandViewSet, 0x85)));

    // The seats: the player's thirteen tiles and then her draw; the left seat's Red dragon and wild tile set
    // aside with a chi; four equal tiles and a peng at the top; two Red dragons and a wild tile on the right.
    const SeatState& left = t.Seats[LeftSeat];
    const SeatState& top = t.Seats[TopSeat];
    const SeatState& right = t.Seats[RightSeat];
    EXPECT_EQ(left.RedAsideCount, 1);
    EXPECT_EQ(left.WildAsideCount, 1);
    EXPECT_EQ(left.FirstConcealedSlot, 7);
    EXPECT_EQ(top.MeldWriteIndex, 10);
    EXPECT_EQ(top.FirstConcealedSlot, 11);
    EXPECT_EQ(top.ConcealedCount, 7);
    EXPECT_EQ(images[top.Slots[7].Image].Left(), images[top.Slots[4].Image].Left() - 3 * 34);
    EXPECT_EQ(right.RedAsideCount, 2);
    EXPECT_EQ(right.WildAsideCount, 1);
    EXPECT_EQ(right.ConcealedCount, 10);

    // The player's discard went into her river after the nine face-down tiles, which did not move: the
    // tenth place is the second tile of the second row.
    ASSERT_EQ(ownRiver.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(images[(96 + 59 + i) % TileCount].Rect(), ownRiver[i]) << i;
        EXPECT_EQ(picture((96 + 59 + i) % TileCount), id(LyingBackPicture(OwnSeat))) << i;
    }
    const SeatState& own = t.Own();
    const int drawn = (96 + 88) % TileCount;
    EXPECT_EQ(images[drawn].Rect(), QRectF(own.DiscardRowX + 36, own.DiscardRowY - 32, 36, 50));
    EXPECT_EQ(picture(drawn), id(TilePicture(OwnSeat, 0x28)));
    EXPECT_EQ(t.RightRiverCount, 1);
    const Sprite& discard = images[t.RightRiverImages[0]];
    EXPECT_EQ(picture(t.RightRiverImages[0]), id(TilePicture(RightSeat, 0x47)));
    EXPECT_EQ(discard.Rect().topLeft(), QPointF(right.DiscardRowX, right.DiscardRowY));
}

}  // namespace
}  // namespace tovrak
