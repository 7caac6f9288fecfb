/*
 * Drives ReceiveTiles on a HandTable and checks what a delivery leaves in the seat's slots, the
 * tile images and the table state. Tests that need a hand first deal three rounds of four to every
 * seat, then deliver single tiles; others set the counts, wild tile or replacement flag directly.
 * The wall is shared state: a delivery takes the next images from its front, or from its back for
 * a replacement, so the order of deliveries decides which image lands in which slot. Expected
 * values that depend on the wall are therefore read before the delivery under test.
 */
#include "actions/ReceiveTiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/HandTable.h"

namespace tovrak {
namespace {

using test::HandTable;
using Words = std::array<std::int16_t, 4>;

// The own hand's face picture of a code: the large upright set.
int Face(int code) {
    // Codes below 16 have their own run of pictures from 215, so 0x05 gives 220; the others come
    // from the own hand's view set.
    return code < 16 ? 215 + code : TilePicture(OwnHandViewSet, code);
}

class ReceiveTilesTest : public ::testing::Test {
protected:
    // ReceiveTiles takes a wind, so the seat is converted first. A group fills the words from
    // index 0, while the tests put a single tile's code in the last word, as in {0, 0, 0, 0x48}.
    void Deliver(HandTable& h, int seat, int count, Words words = {}) {
        ReceiveTiles(h.c, h.WindOf(seat), static_cast<std::uint8_t>(count), words);
    }

    // Three deal groups to every seat, in the order the deal sends them: own, right, top, left.
    void DealTwelve(HandTable& h, const std::vector<int>& own) {
        // The seats take turns within a round, so one round uses 16 wall images and a seat's next
        // group starts 16 images after its last.
        for (int g = 0; g < 3; ++g)
            for (int seat : {OwnSeat, RightSeat, TopSeat, LeftSeat}) {
                Words w{};
                // The other seats are handed the same codes as the player; their slots must not
                // keep them.
                for (int j = 0; j < 4; ++j) w[j] = static_cast<std::int16_t>(own[4 * g + j]);
                Deliver(h, seat, 4, w);
            }
    }

    // Reads from slot 4, which is right only while no meld has moved FirstConcealedSlot.
    std::vector<int> OwnCodes(HandTable& h, int count) {
        std::vector<int> codes;
        for (int k = 0; k < count; ++k) codes.push_back(h.Seat(OwnSeat).Slots[4 + k].Tile);
        return codes;
    }

    // Deliberately unsorted and with 0x47 twice, so a sort is visible and must keep both copies.
    const std::vector<int> hand{0x83, 0x47, 0x21, 0x11, 0x85, 0x02, 0x29, 0x43, 0x15, 0x81, 0x26, 0x47};
};

TEST_F(ReceiveTilesTest, OwnDealGroupsLieFaceUpInTheRow) {
    HandTable h;
    DealTwelve(h, hand);
    const SeatState& own = h.Seat(OwnSeat);
    EXPECT_EQ(own.ConcealedCount, 12);
    for (int k = 0; k < 12; ++k) {
        const TileSlot& slot = own.Slots[4 + k];
        EXPECT_EQ(slot.State, SlotConcealed);
        EXPECT_EQ(slot.Tile, hand[k]);
        EXPECT_EQ(h.PictureOf(slot.Image), Face(hand[k])) << k;
        EXPECT_TRUE(h.Image(slot.Image).Visible());
        // The row's origin is 19, so slot 4 starts at 19 + 4 * 48 = 211.
        EXPECT_EQ(h.Image(slot.Image).Rect(), QRectF(211 + 48 * k, 564, 48, 78)) << k;
    }
    // The own tiles are the first four of the wall, then the next four after the other seats' twelve.
    EXPECT_EQ(own.Slots[4].Image, 24);
    // Slot 8 opens the second round, 24 + 16 = 40; slot 15 is the fourth tile of the third round,
    // 56 + 3 = 59.
    EXPECT_EQ(own.Slots[8].Image, 40);
    EXPECT_EQ(own.Slots[15].Image, 59);
    EXPECT_EQ(h.c.table.WallFront, 24 + 48);
    // Each dealt tile comes to the front, over the wall the top seat's tiles keep their place in.
    for (int k = 4; k < 15; ++k) EXPECT_GT(h.Z(own.Slots[k + 1].Image), h.Z(own.Slots[k].Image)) << k;
    // The top seat's slot 15 holds image 67, which would cover image 24 if the own tiles had kept
    // the wall's order.
    EXPECT_GT(h.Z(own.Slots[4].Image), h.Z(h.Seat(TopSeat).Slots[15].Image));
}

TEST_F(ReceiveTilesTest, ADealtFlowerShowsItsFlower) {
    HandTable h;
    Deliver(h, OwnSeat, 4, {0x21, 0x05, 0x16, 0x37});
    const SeatState& own = h.Seat(OwnSeat);
    EXPECT_EQ(h.PictureOf(own.Slots[5].Image), 220);
    EXPECT_EQ(h.PictureOf(own.Slots[6].Image), 144 + 5);  // the Green dragon is an honour here
}

TEST_F(ReceiveTilesTest, OtherSeatsGetBacksAndNoCodes) {
    struct Case {
        int seat;
        float scale;
        QRectF first;   // slot 4
        QRectF fourth;  // slot 7
        int back;
    };
    // The small table's positions are written out because they are not plain products: 143 *
    // 0.78125 is about 111.72, not 111.375. Its sizes are whole pixels, 35 becoming 27 and 66
    // becoming 52.
    const Case cases[] = {
        {LeftSeat, 1.0f, {143, 262, 35, 66}, {128, 314.5, 35, 66}, 43},
        {TopSeat, 1.0f, {698, 122, 36, 50}, {590, 122, 36, 50}, 79},
        {RightSeat, 1.0f, {917, 472.5, 35, 66}, {902, 420, 35, 66}, 115},
        {LeftSeat, 0.78125f, {111.375, 204, 27, 52}, {99.65625, 244.5, 27, 52}, 43},
        {TopSeat, 0.78125f, {546, 95, 28, 39}, {462, 95, 28, 39}, 79},
        {RightSeat, 0.78125f, {716.46875, 370.5, 27, 52}, {704.75, 330, 27, 52}, 115},
    };
    for (const Case& k : cases) {
        HandTable h(k.scale);
        // Real codes go in so that the zero expected in each slot's Tile shows they were dropped,
        // not merely absent.
        Deliver(h, k.seat, 4, {0x11, 0x12, 0x13, 0x14});
        const SeatState& s = h.Seat(k.seat);
        EXPECT_EQ(s.ConcealedCount, 4);
        for (int v = 4; v < 8; ++v) {
            EXPECT_EQ(s.Slots[v].State, SlotConcealed);
            EXPECT_EQ(s.Slots[v].Tile, 0);
            EXPECT_EQ(s.Slots[v].Image, 24 + v - 4);
            EXPECT_EQ(h.PictureOf(s.Slots[v].Image), k.back);
        }
        EXPECT_EQ(h.Image(s.Slots[4].Image).Rect(), k.first) << k.seat << " at " << k.scale;
        EXPECT_EQ(h.Image(s.Slots[7].Image).Rect(), k.fourth) << k.seat << " at " << k.scale;
        // The left row's later tiles lie in front, the right row's behind; the top row keeps the wall's
        // order, in which the later image lies higher.
        const int z4 = h.Z(s.Slots[4].Image), z7 = h.Z(s.Slots[7].Image);
        EXPECT_EQ(z7 > z4, k.seat != RightSeat) << k.seat;
    }
}

TEST_F(ReceiveTilesTest, NonDealerSeesTheHandTurnedOverThenSorted) {
    HandTable h;
    DealTwelve(h, hand);
    const SeatState& own = h.Seat(OwnSeat);
    std::vector<int> during;
    // The hand is face down only during the pause, so its pictures have to be taken from inside
    // the sleep; after the delivery the faces are back.
    h.c.rt.clock.BeforeBlockingSleep = [&] {
        for (int k = 0; k < 13; ++k) during.push_back(h.PictureOf(own.Slots[4 + k].Image));
    };

    Deliver(h, OwnSeat, 1, {0, 0, 0, 0x48});

    // Exactly 13 entries also means the hook ran once, since a second pause would have added 13
    // more.
    EXPECT_EQ(during, std::vector<int>(13, 7));
    EXPECT_EQ(h.tc.t.clock.sleptMs, 1000);
    // Groups follow the high digit in the order 8, 4, 2, 1, 0, and the low digit rises within each
    // group.
    const std::vector<int> sorted{0x81, 0x83, 0x85, 0x43, 0x47, 0x47, 0x48,
                                  0x21, 0x26, 0x29, 0x11, 0x15, 0x02};
    EXPECT_EQ(OwnCodes(h, 13), sorted);
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(h.PictureOf(own.Slots[4 + k].Image), Face(sorted[k])) << k;
        EXPECT_EQ(h.Image(own.Slots[4 + k].Image).Rect(), QRectF(211 + 48 * k, 564, 48, 78)) << k;
    }
}

TEST_F(ReceiveTilesTest, DealerEndsTheDealOnTheFourteenthSetApart) {
    HandTable h;
    // The flag's true value is -1. It moves the end of the deal from the thirteenth tile to the
    // fourteenth.
    h.Seat(OwnSeat).IsDealer = -1;
    DealTwelve(h, hand);
    const SeatState& own = h.Seat(OwnSeat);

    Deliver(h, OwnSeat, 1, {0, 0, 0, 0x48});
    EXPECT_EQ(h.tc.t.clock.sleptMs, 0);
    EXPECT_EQ(OwnCodes(h, 13)[0], 0x83);  // not sorted yet
    EXPECT_EQ(h.Image(own.Slots[16].Image).Left(), 19 + 16 * 48);

    Deliver(h, OwnSeat, 1, {0, 0, 0, 0x41});
    EXPECT_EQ(h.tc.t.clock.sleptMs, 1000);
    // A tile set apart gets half a tile width, 24, on top of its row place: 19 + 17 * 48 + 24 =
    // 859.
    EXPECT_EQ(h.Image(own.Slots[17].Image).Rect(), QRectF(19 + 17 * 48 + 24, 564, 48, 78));
    EXPECT_EQ(OwnCodes(h, 14)[0], 0x81);
}

TEST_F(ReceiveTilesTest, DrawsInPlayBringTheRowIntoLineAndSetTheFullHandApart) {
    struct Case {
        int before;  // ConcealedCount before the draw
        bool apart;
    };
    // The new tile stands apart when it makes the hand 11 or 14, a count of 3n + 2. From 9 it
    // makes 10 and lands in line at 19 + 13 * 48 = 643.
    for (const Case k : {Case{9, false}, Case{10, true}, Case{13, true}}) {
        HandTable h;
        DealTwelve(h, hand);
        Deliver(h, OwnSeat, 1, {0, 0, 0, 0x48});
        SeatState& own = h.Seat(OwnSeat);
        // A wild tile marks play as begun; without it the draw would be taken as part of the deal.
        h.c.table.WildTile = 0x29;
        // As if the player had discarded down to `before` tiles; one tile stays raised under the mouse.
        own.ConcealedCount = static_cast<std::int16_t>(k.before);
        h.Image(own.Slots[6].Image).SetTop(544);
        const int front = h.c.table.WallFront;
        const int zBefore = h.Z(front);
        // The thirteenth tile has already paused for 1000 ms, so only the difference from here
        // counts.
        const std::int64_t slept = h.tc.t.clock.sleptMs;

        Deliver(h, OwnSeat, 1, {0, 0, 0, 0x44});
        const int v = 4 + k.before;
        EXPECT_EQ(own.ConcealedCount, k.before + 1);
        for (int j = 4; j < v; ++j) EXPECT_EQ(h.Image(own.Slots[j].Image).Top(), 564) << j;
        EXPECT_EQ(own.Slots[v].Image, front);
        EXPECT_EQ(own.Slots[v].Tile, 0x44);
        EXPECT_EQ(h.PictureOf(front), Face(0x44));
        EXPECT_EQ(h.Image(front).Rect(), QRectF(19 + v * 48 + (k.apart ? 24 : 0), 564, 48, 78)) << k.before;
        // Unlike a dealt tile, a draw from the front of the wall keeps its place in the stacking
        // order.
        EXPECT_EQ(h.Z(front), zBefore);
        // The deal is over: no second turn-over.
        EXPECT_EQ(h.tc.t.clock.sleptMs, slept);
    }
}

TEST_F(ReceiveTilesTest, ReplacementComesFromTheBackSetApartAfterSorting) {
    HandTable h;
    DealTwelve(h, hand);
    Deliver(h, OwnSeat, 1, {0, 0, 0, 0x48});
    SeatState& own = h.Seat(OwnSeat);
    TableState& t = h.c.table;
    t.WildTile = 0x29;
    // A gang took three tiles out of the row; what is left is out of order.
    own.FirstConcealedSlot = 7;
    own.ConcealedCount = 10;
    // Overwrites the sorted row's 0x43, putting a 0x26 ahead of the 0x47s.
    own.Slots[7].Tile = 0x26;
    // Zero asks for the next tile from the back of the wall; the delivery sets it to -1 again, so
    // the request serves one tile.
    t.ReplacementDraw = 0;
    const int back = t.WallBack;

    Deliver(h, OwnSeat, 1, {0, 0, 0, 0x44});
    EXPECT_EQ(own.Slots[17].Image, back);
    EXPECT_EQ(h.Image(back).Rect(), QRectF(19 + 17 * 48 + 24, 564, 48, 78));
    EXPECT_EQ(h.PictureOf(back), Face(0x44));
    // A replacement is raised above every other sprite, where a front draw is not.
    EXPECT_EQ(h.Z(back), h.c.controls.Pic1.SpriteCount() - 1);
    // The earlier ten sorted: 0x26 moved up from slot 7 to join the other.
    const std::vector<int> rest{0x47, 0x47, 0x48, 0x21, 0x26, 0x26, 0x29, 0x11, 0x15, 0x02};
    for (int j = 0; j < 10; ++j) EXPECT_EQ(own.Slots[7 + j].Tile, rest[j]) << j;
    // The new tile is left out of the sort: 0x44 would otherwise stand before the 0x47s.
    EXPECT_EQ(own.Slots[17].Tile, 0x44);
    EXPECT_EQ(t.ReplacementDraw, -1);
    // The back of the wall moves towards higher image numbers, as the front does.
    EXPECT_EQ(t.WallBack, back + 1);
}

TEST_F(ReceiveTilesTest, OtherSeatsSingleTiles) {
    struct Case {
        const char* what;
        int seat;
        int before;  // ConcealedCount before the draw
        int wild;
        int gangs;
        std::int16_t replacement;
        QPointF at;  // where the tile lies
    };
    // Slot v = 4 + before; left: (163 - 5v, 192 + 17.5v), top: (842 - 36v, 122), right: (942 - 5(v + 1),
    // 560 - 17.5(v + 1)), each with the gang terms.
    const Case cases[] = {
        {"left 13th in the deal", LeftSeat, 12, -1, 0, -1, {83, 472}},
        {"left 14th in the deal: down", LeftSeat, 13, -1, 0, -1, {78, 499.5}},
        {"left draw in play: down", LeftSeat, 10, 0x29, 0, -1, {93, 447}},
        {"left replacement: down", LeftSeat, 10, 0x29, 0, 0, {93, 447}},
        {"top 14th in the deal: left", TopSeat, 13, -1, 0, -1, {220, 122}},
        {"top replacement: left", TopSeat, 10, 0x29, 0, 0, {328, 122}},
        {"right 14th in the deal: up", RightSeat, 13, -1, 0, -1, {852, 235}},
        {"right draw set apart with an odd gang count: no gang shift",
         RightSeat,
         10,
         0x29,
         1,
         -1,
         {867, 305}},
        {"right draw with an odd gang count in its row place", RightSeat, 10, -1, 1, -1, {864, 315}},
        {"right replacement: up", RightSeat, 10, 0x29, 0, 0, {867, 287.5}},
    };
    // Setting apart moves a tile 10 along its row: left slot 17 goes from 489.5 down to 499.5. One
    // gang adds 17.5 to the right seat's top, so slot 14 lies at 297.5 + 17.5 = 315 in its row
    // place and at 305 set apart. The 3 to the left, 867 to 864, applies only in the row place.
    for (const Case& k : cases) {
        HandTable h;
        TableState& t = h.c.table;
        SeatState& s = h.Seat(k.seat);
        s.ConcealedCount = static_cast<std::int16_t>(k.before);
        t.WildTile = static_cast<std::int16_t>(k.wild);
        t.GangCountBySeat[k.seat] = static_cast<std::int16_t>(k.gangs);
        t.ReplacementDraw = k.replacement;
        const int expectedImage = k.replacement == 0 ? t.WallBack : t.WallFront;

        Deliver(h, k.seat, 1);
        const TileSlot& slot = s.Slots[4 + k.before];
        EXPECT_EQ(slot.Image, expectedImage) << k.what;
        EXPECT_EQ(slot.State, SlotConcealed) << k.what;
        EXPECT_EQ(h.Image(slot.Image).Left(), k.at.x()) << k.what;
        EXPECT_EQ(h.Image(slot.Image).Top(), k.at.y()) << k.what;
        EXPECT_EQ(h.PictureOf(slot.Image), StandingBackPicture(k.seat)) << k.what;
        EXPECT_EQ(t.ReplacementDraw, -1) << k.what;
        EXPECT_EQ(t.ReceivedSeat, k.seat) << k.what;
    }
}

TEST_F(ReceiveTilesTest, EveryDeliveryLeavesTheHandSizes) {
    for (float scale : {1.0f, 0.78125f}) {
        HandTable h(scale);
        Deliver(h, TopSeat, 4);
        // One seat's delivery sets the sizes of all four. The small ones are rounded to whole
        // pixels: 48 * 0.78125 = 37.5 gives 38, and 78 gives 61.
        const std::array<std::int16_t, 4> widths = scale == 1.0f
                                                       ? std::array<std::int16_t, 4>{48, 35, 36, 35}
                                                       : std::array<std::int16_t, 4>{38, 27, 28, 27};
        const std::array<std::int16_t, 4> heights = scale == 1.0f
                                                        ? std::array<std::int16_t, 4>{78, 66, 50, 66}
                                                        : std::array<std::int16_t, 4>{61, 52, 39, 52};
        EXPECT_EQ(h.c.table.TileWidth, widths);
        EXPECT_EQ(h.c.table.TileHeight, heights);
    }
}

TEST_F(ReceiveTilesTest, TheLeftRowStaysBehindThePlayersAsideTiles) {
    HandTable h;
    TableState& t = h.c.table;
    t.AsideImages[0][4] = 130;
    t.AsideImages[0][5] = 131;
    h.Seat(OwnSeat).WildAsideCount = 2;
    Deliver(h, LeftSeat, 4);
    const int top = h.c.controls.Pic1.SpriteCount() - 1;
    // Laying the left row brings its tiles forward, so the aside tiles must end above them, still
    // in their own order with 131 over 130.
    EXPECT_EQ(h.Z(131), top);
    EXPECT_EQ(h.Z(130), top - 1);
}

TEST_F(ReceiveTilesTest, TheDeliveryFirstLaysThePreviousDiscard) {
    HandTable h;
    TableState& t = h.c.table;
    t.LastDiscardSeat = LeftSeat;
    t.LastDiscardImage = 90;
    t.LastDiscardTile = 0x33;
    Deliver(h, OwnSeat, 1, {0, 0, 0, 0x44});
    EXPECT_EQ(h.Image(90).Rect(), QRectF(287, 238, 48, 35));
    // The whole 400 ms belongs to laying the discard, because a first single tile does not end the
    // deal and adds no pause.
    EXPECT_EQ(h.tc.t.clock.sleptMs, 400);
    // The river's size was the river's while it laid the tile; the hand sizes are left behind.
    EXPECT_EQ(t.TileWidth[LeftSeat], 35);
}

TEST_F(ReceiveTilesTest, ARowPastItsSlotsRestoresTheLobbyAndEnds) {
    HandTable h;
    h.Seat(TopSeat).ConcealedCount = 15;  // slots 19 and 20 are the last
    // Four tiles from slot 19 would need slots up to 22, so the third has no place. The program
    // ends with exit code 0 and the exception unwinds the delivery.
    EXPECT_THROW(Deliver(h, TopSeat, 4), ProgramEnded);
    EXPECT_TRUE(h.tc.t.Ended());
    EXPECT_EQ(h.tc.t.exit.codes, std::vector<int>{0});
}

TEST_F(ReceiveTilesTest, ABadDiscardIsLeftToTheDispatchersTrap) {
    HandTable h;
    TableState& t = h.c.table;
    t.LastDiscardSeat = LeftSeat;
    // Image 200 takes the place of the valid 90 used above. The error must leave ReceiveTiles as a
    // RuntimeError with the program still running, unlike the overfull row, which ends it.
    t.LastDiscardImage = 200;
    t.LastDiscardTile = 0x33;
    EXPECT_THROW(Deliver(h, OwnSeat, 4, {0x11, 0x12, 0x13, 0x14}), RuntimeError);
    EXPECT_FALSE(h.tc.t.Ended());
}

}  // namespace
}  // namespace tovrak
