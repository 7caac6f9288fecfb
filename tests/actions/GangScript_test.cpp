// Gangs of the other seats played by tablesim against the client in this process, through the player's table
// and the client's own table actions: an exposed gang with its replacement from the back of the wall, a
// concealed gang listed face down, and an added gang onto a peng, each with its word and call.
#include <gtest/gtest.h>

#include "support/AnnouncementRun.h"

namespace tovrak {
namespace {

TEST(GangScript, EveryKindOfGangOfTheOtherSeatsPlaysHeadless) {
    test::AnnouncementRun gangs(QStringLiteral("gangs.tss"));
    const Client& c = gangs.run.s.c;
    ASSERT_EQ(gangs.Play([&] { return c.table.LastDiscardTile == 0x17; }), 0)
        << qPrintable(gangs.run.server.Output());
    ASSERT_FALSE(gangs.run.s.trt.Ended());
    const TableState& t = c.table;
    auto picture = [&](int image) { return c.controls.MJ_Image[image].PictureId(); };
    auto id = [&](int p) { return static_cast<int>(c.pictures.TileImageIds(p)); };

    EXPECT_EQ(gangs.SpokenCalls().filter(QStringLiteral("1000000")),
              (QStringList{"v27213100000003.wav", "v27302100000003.wav", "v27413100000002.wav",
                           "v27413100000003.wav"}));
    EXPECT_EQ(c.controls.Speak[0].PictureId(), 619);
    EXPECT_EQ(c.controls.Speak[1].PictureId(), 626);
    EXPECT_EQ(c.controls.Speak[2].PictureId(), 628);

    // Every seat: one meld in slots 2 to 4, ten tiles in its row after its last discard.
    for (int r = LeftSeat; r <= RightSeat; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.Seats[r].MeldWriteIndex, 7);
        EXPECT_EQ(t.Seats[r].FirstConcealedSlot, 7);
        EXPECT_EQ(t.Seats[r].ConcealedCount, 10);
    }
    // South's exposed gang on North's discard, opposite: three faces.
    const SeatState& south = t.Seats[LeftSeat];
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(picture(south.Slots[k].Image), id(TilePicture(LeftSeat, 0x27)));
    // West's concealed gang: three backs, its fourth tile listed face down.
    const SeatState& west = t.Seats[TopSeat];
    for (int k = 2; k <= 4; ++k) EXPECT_EQ(picture(west.Slots[k].Image), id(80));
    ASSERT_EQ(t.FaceDownCount, 1);
    EXPECT_EQ(t.FaceDownTiles[0], 0x26);
    EXPECT_EQ(t.FaceDownSeats[0], TopSeat);
    EXPECT_EQ(picture(t.FaceDownImages[0]), id(TilePicture(TopSeat, 0x26)));
    // North's peng from West (its right neighbour: the last tile down) and the fourth red dragon on its
    // middle.
    const SeatState& north = t.Seats[RightSeat];
    EXPECT_EQ(picture(north.Slots[4].Image), id(116));
    const Sprite& added = c.controls.MJ_Image[north.Slots[5].Image];
    EXPECT_EQ(added.PictureId(), id(TilePicture(RightSeat, 0x15)));
    EXPECT_EQ(added.Left(), c.controls.MJ_Image[north.Slots[3].Image].Left());
    EXPECT_FLOAT_EQ(added.Top(), north.HandY - 3 * (35 - 17) - 17);
    EXPECT_TRUE(added.Visible());
    // Every replacement came from the back; the deliveries after it from the front again.
    EXPECT_EQ(t.ReplacementDraw, -1);
}

}  // namespace
}  // namespace tovrak
