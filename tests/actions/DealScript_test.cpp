// The deal-and-draws script against the client over loopback, with the player's table and the real
// deliveries: the hands dealt from the wall, the player's shown sorted, the other seats' discards laid into
// their rivers.
#include <gtest/gtest.h>

#include <vector>

#include "actions/NewHandReset.h"
#include "actions/PlainTableActions.h"
#include "client/TableActions.h"
#include "dispatch/CommandTables.h"
#include "support/LobbySimProcess.h"
#include "support/ScriptRun.h"

namespace tovrak {
namespace {

TEST(DealScript, TheHandIsDealtAndTheDiscardsReachTheRivers) {
    test::ScriptRun run(QStringLiteral("deal-and-draws.tss"), true, "player1");
    Client& c = run.s.c;
    c.commands = &PlayerCommands();
    c.tableActions = std::make_unique<PlainTableActions>();
    // The player's ready before the hand reset the table: no wild tile is named until the deal is over.
    ResetHandData(c);
    ResetTableAndBuildWall(c);
    ResetSeats(c);
    c.form.NewHandResetDone = -1;
    c.table.Own().Name = "player1";

    EXPECT_EQ(run.Play(), 0) << qPrintable(run.server.Output());
    run.TickUntil([&] { return c.table.LastDiscardTile == 0x12; });
    run.s.Tick(40);  // the last river tile has blinked
    ASSERT_FALSE(run.s.trt.Ended());
    const TableState& t = c.table;
    const SpriteArray& images = c.controls.MJ_Image;
    auto picture = [&](int image) { return images[image].PictureId(); };
    auto id = [&](int tilePicture) { return c.pictures.TileImageIds(tilePicture); };

    // The player, East, dealt: fourteen tiles sorted face up, the fourteenth set apart by half a tile.
    const SeatState& own = t.Own();
    ASSERT_EQ(own.ConcealedCount, 14);
    const int sorted[14] = {0x85, 0x86, 0x88, 0x41, 0x42, 0x43, 0x47,
                            0x47, 0x23, 0x24, 0x25, 0x11, 0x11, 0x15};
    for (int k = 0; k < 14; ++k) {
        const TileSlot& slot = own.Slots[4 + k];
        EXPECT_EQ(slot.Tile, sorted[k]) << k;
        EXPECT_EQ(picture(slot.Image), id(TilePicture(OwnHandViewSet, sorted[k]))) << k;
        EXPECT_TRUE(images[slot.Image].Visible()) << k;
        EXPECT_EQ(images[slot.Image].Rect(), QRectF(211 + 48 * k + (k == 13 ? 24 : 0), 564, 48, 78)) << k;
    }

    // The others hold thirteen backs after drawing and discarding.
    for (int r = 1; r < 4; ++r) {
        const SeatState& s = t.Seats[r];
        EXPECT_EQ(s.ConcealedCount, 13) << r;
        for (int v = 4; v < 17; ++v) EXPECT_EQ(picture(s.Slots[v].Image), id(StandingBackPicture(r))) << r;
    }

    // The rivers: North's two discards on the right, West's first at the top, South's on the left, each
    // the only tile at its place; West's second waits at the centre.
    struct RiverTile {
        int seat;
        int code;
        QRectF at;
    };
    const RiverTile rivers[] = {
        {RightSeat, 0x29, {758, 438, 48, 35}},
        {RightSeat, 0x46, {753, 420, 48, 35}},
        {TopSeat, 0x17, {635, 238, 30, 36}},
        {LeftSeat, 0x83, {287, 238, 48, 35}},
    };
    for (const RiverTile& k : rivers) {
        std::vector<int> there;
        for (int i = 0; i < TileCount; ++i)
            if (images[i].Rect() == k.at) there.push_back(i);
        ASSERT_EQ(there.size(), 1u) << k.code;
        EXPECT_EQ(picture(there[0]), id(TilePicture(k.seat, k.code))) << k.code;
        EXPECT_TRUE(images[there[0]].Visible()) << k.code;
    }
    ASSERT_EQ(t.RightRiverCount, 2);
    EXPECT_EQ(images[t.RightRiverImages[1]].Rect(), rivers[1].at);
    EXPECT_EQ(t.LastDiscardSeat, TopSeat);
    EXPECT_EQ(images[t.LastDiscardImage].Rect(), QRectF(497, 366, 30, 36));
    EXPECT_EQ(t.Seats[TopSeat].DiscardX, 605);

    // 53 tiles dealt and five drawn from the front at image 96.
    EXPECT_EQ(t.WallFront, (96 + 58) % TileCount);
    EXPECT_EQ(t.ReceivedSeat, TopSeat);
    EXPECT_EQ(t.ReplacementDraw, -1);
}

}  // namespace
}  // namespace tovrak
