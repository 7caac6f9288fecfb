/*
 * Checks the table model's arithmetic against fixed values: bit positions, seats as seen from the
 * player's own wind, places in the wall and the parts of a tile code. The inverse pairs are run in
 * both directions, so a change to one half shows up. Every case is independent and needs no set-up
 * beyond a local TableState.
 */
#include "table/TableModel.h"

#include <gtest/gtest.h>

namespace tovrak {
namespace {

TEST(TableModel, BitIndexAndPow2AtTheEdges) {
    struct Case {
        std::uint8_t value;
        std::uint8_t index;
    };
    // The index is that of the highest set bit, so 3 gives 1 and 0xFF gives 7; zero has no set bit
    // and gives 0, the same as 1.
    for (const Case c : {Case{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {8, 3}, {0x80, 7}, {0xFF, 7}})
        EXPECT_EQ(BitIndex(c.value), c.index) << int(c.value);

    EXPECT_EQ(Pow2(-1), 1);
    EXPECT_EQ(Pow2(0), 1);
    EXPECT_EQ(Pow2(3), 8);
    EXPECT_EQ(Pow2(14), 16384);
    // Holds only while each wind is a single bit.
    for (std::uint8_t w : {Wind::North, Wind::West, Wind::South, Wind::East}) EXPECT_EQ(Pow2(BitIndex(w)), w);
}

TEST(TableModel, RelativeSeatForEveryWindPair) {
    // Seen from each own wind, the seats run counter-clockwise: left, top, right.
    const std::uint8_t winds[] = {Wind::East, Wind::South, Wind::West, Wind::North};
    // expected[own][other], rows and columns in the order East, South, West, North.
    const int expected[4][4] = {
        {0, 1, 2, 3},
        {3, 0, 1, 2},
        {2, 3, 0, 1},
        {1, 2, 3, 0},
    };
    for (int o = 0; o < 4; ++o)
        for (int w = 0; w < 4; ++w) {
            // The seat is the step from own wind to other, modulo 4: South (1) looking at East (0)
            // gives 3.
            EXPECT_EQ(RelativeSeat(winds[o], winds[w]), expected[o][w]) << o << "," << w;
            EXPECT_EQ(WindOfSeat(winds[o], expected[o][w]), winds[w]) << o << "," << w;
        }

    // An own wind not yet known counts as North.
    for (int w = 0; w < 4; ++w)
        EXPECT_EQ(RelativeSeat(Wind::None, winds[w]), RelativeSeat(Wind::North, winds[w]));

    TableState t;
    t.Seats[OwnSeat].Wind = Wind::East;
    EXPECT_EQ(t.SeatOfWind(Wind::South), LeftSeat);
    EXPECT_EQ(t.SeatOfWind(Wind::West), TopSeat);
    EXPECT_EQ(t.SeatOfWind(Wind::North), RightSeat);
}

TEST(TableModel, WallImageIndexCoversEveryTileOnce) {
    std::array<int, TileCount> seen{};
    for (int side = 0; side < 4; ++side)
        for (int stack = 0; stack < 18; ++stack)
            for (int layer = 0; layer < 2; ++layer)
                ++seen[static_cast<size_t>(WallImageIndex(side, stack, layer))];
    for (int n : seen) EXPECT_EQ(n, 1);
    // Three full sides come first: 3 * 18 * 2 = 108.
    EXPECT_EQ(WallImageIndex(3, 0, 0), 108);
}

TEST(TableModel, TileCodeParts) {
    EXPECT_EQ(TileSuit(0x89), Suit::Dots);
    EXPECT_EQ(TileRank(0x89), 9);
    EXPECT_EQ(TileSuit(GreenDragon), Suit::Honours);
    EXPECT_EQ(TileSuit(0x05), Suit::Flowers);
}

}  // namespace
}  // namespace tovrak
