// Chi and peng of the other seats played by tablesim against the client in this process, through the player's
// table and the client's own table actions: each meld laid in its seat's view, its word beside the seat and
// its call in the seat's voice.
#include <gtest/gtest.h>

#include "support/AnnouncementRun.h"

namespace tovrak {
namespace {

TEST(MeldScript, ChiAndPengOfEveryOtherSeatPlayHeadless) {
    test::AnnouncementRun melds(QStringLiteral("melds.tss"));
    const Client& c = melds.run.s.c;
    ASSERT_EQ(melds.Play([&] { return c.table.LastDiscardTile == 0x17; }), 0)
        << qPrintable(melds.run.server.Output());
    const TableState& t = c.table;
    ASSERT_FALSE(melds.run.s.trt.Ended());

    // The claims in the claimers' voices, in the long set, between the discards.
    const QStringList calls = melds.SpokenCalls();
    EXPECT_EQ(calls.filter(QStringLiteral("10000000")),
              (QStringList{"v27302100000002.wav", "v27213100000001.wav", "v27413100000002.wav"}));

    struct Meld {
        int seat;
        std::array<int, 3> pictures;  // slots 2 to 4
    };
    // West pengs from its left neighbour North: the first tile down. South chis West's bamboo 3: three faces,
    // the discard last. North pengs from South, opposite: the middle one down.
    const Meld melds_[] = {
        {TopSeat, {80, TilePicture(TopSeat, 0x29), TilePicture(TopSeat, 0x29)}},
        {LeftSeat, {TilePicture(LeftSeat, 0x24), TilePicture(LeftSeat, 0x25), TilePicture(LeftSeat, 0x23)}},
        {RightSeat, {TilePicture(RightSeat, 0x47), 116, TilePicture(RightSeat, 0x47)}},
    };
    for (const Meld& m : melds_) {
        SCOPED_TRACE(m.seat);
        const SeatState& s = t.Seats[m.seat];
        EXPECT_EQ(s.MeldWriteIndex, 7);
        EXPECT_EQ(s.FirstConcealedSlot, 7);
        // Thirteen, less the two of the meld and the discard after it (North drew one and let one go before).
        EXPECT_EQ(s.ConcealedCount, 10);
        for (int j = 0; j < 3; ++j) {
            const Sprite& tile = c.controls.MJ_Image[s.Slots[2 + j].Image];
            EXPECT_EQ(tile.PictureId(), c.pictures.TileImageIds(m.pictures[j])) << j;
            EXPECT_TRUE(tile.Visible());
        }
    }
    // The words went up beside their seats; the bubble task took the last one down two seconds later.
    EXPECT_EQ(c.controls.Speak[0].PictureId(), 611);
    EXPECT_EQ(c.controls.Speak[1].PictureId(), 618);
    EXPECT_EQ(c.controls.Speak[2].PictureId(), 616);
    EXPECT_EQ(c.scheduler.SpeechBubbleSeat, RightSeat - 1);
}

}  // namespace
}  // namespace tovrak
