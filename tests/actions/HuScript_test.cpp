// A hu and the hands laid open, played by tablesim against the client in this process through the player's
// table and the client's own table actions: the winner marked, the four reveal frames, the winner's taken
// tile and the wall's next tiles listed.
#include <gtest/gtest.h>

#include "client/ResultWindows.h"
#include "support/AnnouncementRun.h"

namespace tovrak {
namespace {

TEST(HuScript, AHuAndTheRevealPlayHeadless) {
    test::AnnouncementRun hu(QStringLiteral("hu.tss"));
    const Client& c = hu.run.s.c;
    ASSERT_EQ(hu.Play([&] { return c.table.RevealedTiles[RightSeat][12] == 0x17; }), 0)
        << qPrintable(hu.run.server.Output());
    ASSERT_FALSE(hu.run.s.trt.Ended());
    const TableState& t = c.table;
    auto id = [&](int p) { return static_cast<int>(c.pictures.TileImageIds(p)); };

    EXPECT_TRUE(hu.SpokenCalls().contains(QStringLiteral("v2721300004000.wav")));
    EXPECT_EQ(t.Winner, LeftSeat);
    const auto& results = dynamic_cast<const PlainResultWindows&>(*c.resultWindows);
    EXPECT_EQ(results.scoreNameColours,
              (std::array<std::int32_t, 4>{ColourRed, ColourBlue, ColourRed, ColourRed}));

    // South's thirteen, from word 3 down, then sorted where they lie: characters, bamboo, honours.
    const std::array<std::int16_t, 13> revealed{0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23,
                                                0x24, 0x41, 0x42, 0x43, 0x44, 0x23};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(t.RevealedTiles[LeftSeat][i], revealed[i]) << i;
    const SeatState& south = t.Seats[LeftSeat];
    EXPECT_EQ(south.Slots[4].Tile, 0x41);
    EXPECT_EQ(south.Slots[16].Tile, 0x14);
    for (int r = LeftSeat; r <= RightSeat; ++r) EXPECT_EQ(t.Seats[r].ConcealedCount, 0);
    const Sprite& last = c.controls.MJ_Image[south.Slots[16].Image];
    EXPECT_EQ(last.PictureId(), id(TilePicture(LeftSeat, 0x14)));
    EXPECT_EQ(last.Width(), 45);
    EXPECT_EQ(last.Height(), 35);

    // West's bamboo 3, which South won on, lies below the end of its row.
    const Sprite& taken = c.controls.MJ_Image[t.LastDiscardImage];
    EXPECT_EQ(taken.PictureId(), id(TilePicture(LeftSeat, 0x23)));
    EXPECT_EQ(taken.Rect(), QRectF(last.Left() - 5, last.Top() + 35 - 13, 45, 35));

    // The wall's next tiles, from the first frame.
    EXPECT_EQ(t.RevealCount, 3);
    EXPECT_EQ(t.RevealTiles, (std::array<std::int16_t, 5>{0x25, 0x86, 0x27, 0, 0}));
}

}  // namespace
}  // namespace tovrak
