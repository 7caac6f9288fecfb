/*
 * Tests the sorting of tile codes, the placing of the wild indicator on the wall and the laying of
 * the four rivers face down. The wall and river tests set their inputs in TableState, make one
 * call on a fresh HandTable and read back sprites and counters. River tiles take consecutive wall
 * images, seat after seat, so an image number tells whose tile it is.
 */
#include "actions/SnapshotTiles.h"

#include <gtest/gtest.h>

#include <array>

#include "support/HandTable.h"

namespace tovrak {
namespace {

using test::HandTable;

// The high hex digit sorts downwards and the low one upwards: 0x41 comes before 0x43, 0x28 before
// 0x11, and 0x02 after both.
TEST(SortTileArray, DotsFirstFlowersLastEachSuitByRank) {
    std::array<std::int16_t, 5> tiles{0x15, 0x81, 0x43, 0x41, 0x29};
    SortTileArray(tiles, 5);
    EXPECT_EQ(tiles, (std::array<std::int16_t, 5>{0x81, 0x41, 0x43, 0x29, 0x15}));

    // Neither the wild tile nor the Green dragon is special; only the count's first entries move.
    std::array<std::int16_t, 6> more{0x16, 0x02, 0x11, 0x28, 0x21, 0x99};
    SortTileArray(more, 5);
    EXPECT_EQ(more, (std::array<std::int16_t, 6>{0x21, 0x28, 0x11, 0x16, 0x02, 0x99}));

    for (int n : {0, 1}) {
        std::array<std::int16_t, 3> few{0x15, 0x81, 0x43};
        SortTileArray(few, n);
        EXPECT_EQ(few, (std::array<std::int16_t, 3>{0x15, 0x81, 0x43})) << n;
    }
}

// The side is the wall place divided by 36, so 104 falls on side 2 and 140 on side 3. Tile sizes
// are scaled and rounded, 48 * 0.78125 = 37.5 giving 38, while the raise above the stack stays 22,
// 20 or 16 at both scales.
TEST(ShowWallTile, TheIndicatorLiesOnTheBackStackSeenAsItsSide) {
    struct Case {
        float scale;
        int wallBack;
        int side;
        float w, h;
        int raise;
    };
    const Case cases[] = {
        {1.0f, 33, 0, 36, 50, 22},      {1.0f, 35, 0, 36, 50, 22},     {1.0f, 71, 1, 48, 35, 20},
        {1.0f, 140, 3, 48, 35, 20},     {1.0f, 104, 2, 30, 36, 16},    {0.78125f, 33, 0, 28, 39, 22},
        {0.78125f, 35, 0, 28, 39, 22},  {0.78125f, 71, 1, 38, 27, 20}, {0.78125f, 140, 3, 38, 27, 20},
        {0.78125f, 104, 2, 23, 28, 16},
    };
    for (const Case& k : cases) {
        HandTable h(k.scale);
        TableState& t = h.c.table;
        t.WallBack = static_cast<std::int16_t>(k.wallBack);
        t.WildIndicatorTile = 0x23;
        const int image = 5;
        const Sprite& stack = h.Image(k.wallBack);
        const int zBefore = h.Z(image);
        ShowWallTile(h.c, image);
        const Sprite& tile = h.Image(image);
        EXPECT_EQ(tile.Rect(), QRectF(stack.Left(), stack.Top() - k.raise, k.w, k.h))
            << k.scale << " " << k.wallBack;
        // Pictures run in blocks of 36 to a side. Tile 0x23 lies 11 into its block, 9 for the high
        // digit and 2 for rank 3, so side 3 shows 108 + 11 = 119.
        EXPECT_EQ(h.PictureOf(image), 36 * k.side + 9 + 2) << k.wallBack;
        EXPECT_TRUE(tile.Visible());
        // In front only on an even stack place; an odd one leaves the drawing order alone.
        if (k.wallBack % 2 == 0)
            EXPECT_EQ(h.Z(image), h.c.controls.Pic1.SpriteCount() - 1) << k.wallBack;
        else
            EXPECT_EQ(h.Z(image), zBefore) << k.wallBack;
    }
}

// The river tiles come from the front of the wall, here from image 24 on.
TEST(LayFaceDownDiscards, EachViewStartsItsSecondRowAfterEightTilesAtBothScales) {
    struct Case {
        float scale;
        int seat;
        float x, y;  // the ninth tile
    };
    const Case cases[] = {
        {1.0f, OwnSeat, 358, 406},     {1.0f, LeftSeat, 330, 238},      {1.0f, TopSeat, 635, 260},
        {1.0f, RightSeat, 715, 438},   {0.78125f, OwnSeat, 280, 317},   {0.78125f, LeftSeat, 258, 186},
        {0.78125f, TopSeat, 496, 203}, {0.78125f, RightSeat, 558, 342},
    };
    const std::array<std::array<TileSize, 4>, 2> riverSizes{
        {{{{36, 50}, {48, 35}, {30, 36}, {48, 35}}}, {{{28, 39}, {38, 27}, {23, 28}, {38, 27}}}}};
    for (const Case& k : cases) {
        HandTable h(k.scale);
        TableState& t = h.c.table;
        const SeatState& s = h.Seat(k.seat);
        // Copied before the call, because s refers to the live seat state that the call works on.
        const float x0 = s.DiscardX, y0 = s.DiscardY;
        t.SeatRestoreByte[k.seat] = 9;
        t.RestoreMax = 100;
        // No seat has the number 9, so the later match with k.seat shows that the call wrote the
        // field.
        t.LastDiscardSeat = 9;
        LayFaceDownDiscards(h.c);

        const TileSize size = riverSizes[k.scale == 1.0f ? 0 : 1][k.seat];
        for (int i = 0; i < 9; ++i) {
            EXPECT_TRUE(h.Image(24 + i).Visible());
            EXPECT_EQ(h.PictureOf(24 + i), LyingBackPicture(k.seat)) << k.seat << " " << i;
            EXPECT_EQ(h.Image(24 + i).Width(), size.width);
            EXPECT_EQ(h.Image(24 + i).Height(), size.height);
        }
        EXPECT_EQ(h.Image(24).Rect().topLeft(), QPointF(x0, y0)) << k.seat;
        EXPECT_EQ(h.Image(32).Rect().topLeft(), QPointF(k.x, k.y)) << k.seat << " " << k.scale;
        EXPECT_EQ(t.RiverTileX, k.x);
        EXPECT_EQ(t.RiverTileY, k.y);
        EXPECT_EQ(t.WallDrawCount, 9);
        EXPECT_EQ(t.LastDiscardImage, 32);
        EXPECT_EQ(t.RiverLaidImage, 32);
        EXPECT_EQ(t.LastDiscardSeat, k.seat);
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(t.TileWidth[r], riverSizes[k.scale == 1.0f ? 0 : 1][r].width);
            EXPECT_EQ(t.TileHeight[r], riverSizes[k.scale == 1.0f ? 0 : 1][r].height);
        }
    }
}

TEST(LayFaceDownDiscards, TheOwnRowRunsRightAndClimbs) {
    HandTable h;
    TableState& t = h.c.table;
    const float x0 = h.Seat(OwnSeat).DiscardX, y0 = h.Seat(OwnSeat).DiscardY;
    t.SeatRestoreByte = {9, 0, 0, 0};
    t.RestoreMax = 20;
    LayFaceDownDiscards(h.c);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h.Image(24 + i).Rect(), QRectF(x0 + 36 * i, y0, 36, 50)) << i;
    // The second row goes back to x0 and up by 32, less than the tile's height of 50, so the rows
    // overlap by 18.
    EXPECT_EQ(h.Image(32).Rect(), QRectF(x0, y0 - 32, 36, 50));
    EXPECT_FALSE(h.Image(33).Visible());
}

// Laying stops when the count exceeds RestoreMax, not when it reaches it: a limit of 5 lets six
// tiles down and cuts seat 1 from five to three.
TEST(LayFaceDownDiscards, StopsForGoodOncePastTheFrontCount) {
    HandTable h;
    TableState& t = h.c.table;
    t.SeatRestoreByte = {3, 5, 2, 2};
    t.RestoreMax = 5;
    t.LastDiscardSeat = 2;
    LayFaceDownDiscards(h.c);
    // Seat 0 takes 24 to 26, seat 1 27 to 29; then WallDrawCount 6 is past 5.
    EXPECT_EQ(t.WallDrawCount, 6);
    for (int i = 24; i < 30; ++i) EXPECT_TRUE(h.Image(i).Visible()) << i;
    EXPECT_FALSE(h.Image(30).Visible());
    EXPECT_EQ(h.PictureOf(29), LyingBackPicture(LeftSeat));
    EXPECT_EQ(t.LastDiscardImage, 29);
    // Stopping early leaves the preset seat 2 in place, although LastDiscardImage has moved on to
    // seat 1's last tile.
    EXPECT_EQ(t.LastDiscardSeat, 2);
    EXPECT_EQ(t.RightRiverCount, 0);
    EXPECT_EQ(h.Seat(TopSeat).DiscardX, h.Seat(TopSeat).DiscardRowX);
}

// The counts sit at the row edges: 8 fills one row, 9 and 17 open the second and third, and 25
// puts one tile in a fourth.
TEST(LayFaceDownDiscards, TheRightRiverStacksNewerRowsOnTopAndGrowsPastThreeRows) {
    for (int n : {8, 9, 17, 25}) {
        HandTable h(1.0f, Wind::East, 0);
        TableState& t = h.c.table;
        t.SeatRestoreByte = {0, 0, 0, static_cast<std::int16_t>(n)};
        t.RestoreMax = 40;
        LayFaceDownDiscards(h.c);
        ASSERT_EQ(t.RightRiverCount, n);
        ASSERT_GE(static_cast<int>(t.RightRiverImages.size()), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(t.RightRiverImages[i], i);
            // Within a row of eight the earlier tile is in front, but a later row lies over an
            // earlier one: image 0 is in front of 7 and behind 8.
            for (int j = i + 1; j < n; ++j)
                EXPECT_EQ(h.Z(i) > h.Z(j), i / 8 == j / 8) << i << " and " << j << " of " << n;
        }
        EXPECT_EQ(t.LastDiscardSeat, RightSeat);
    }
}

}  // namespace
}  // namespace tovrak
