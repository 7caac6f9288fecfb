/*
 * Checks how a delivery of tiles sends the last discard from the centre of the table to the river
 * of the seat that threw it. The helpers put a discard in the table state and on its sprite, then
 * call MoveDiscardToRiver with the receiver's wind and the number of tiles delivered. Position,
 * stacking, blinking and the pause are then read back from the sprites, the table, the scheduler
 * and the manual clock. The river positions and the last image laid carry over between calls, so
 * the order of discards and deliveries within a test matters.
 */
#include "actions/Rivers.h"

#include <gtest/gtest.h>

#include "support/HandTable.h"

namespace tovrak {
namespace {

using test::HandTable;

// Shows image as seat's discard at the centre, as the discard display leaves it.
void Discard(HandTable& h, int seat, int image, int tile = 0x23) {
    // State and sprite have to agree, since the move starts from the image named here. The
    // rectangle below is the centre place; tests that expect no move compare with it.
    TableState& t = h.c.table;
    t.LastDiscardSeat = static_cast<std::uint8_t>(seat);
    t.LastDiscardImage = static_cast<std::int16_t>(image);
    t.LastDiscardTile = static_cast<std::int16_t>(tile);
    h.Image(image).Move(488, 366, 48, 35);
    h.Image(image).SetVisible(true);
}

// The seat's n-th discard goes to its river as the seat after it draws.
void DiscardAndDraw(HandTable& h, int seat, int image) {
    // Seat numbers run against the order of play, so the next to draw is seat + 3 modulo 4: seat 0
    // is followed by 3, seat 2 by 1.
    Discard(h, seat, image);
    MoveDiscardToRiver(h.c, h.WindOf((seat + 3) % 4), 1);
}

TEST(Rivers, RowsOfEightInEachViewAtBothScales) {
    struct Case {
        float scale;
        int seat;
        int n;  // the n-th discard of the seat
        float x, y, w, h;
    };
    // A row holds eight tiles, so the 9th and 17th start new rows: the own river goes from y 438
    // to 406 to 374. The smaller scale needs its own numbers, as not all are the full-size ones
    // scaled: the left river's second tile stands at x 219, where 282 × 0.78125 gives 220.3.
    const Case cases[] = {
        {1.0f, OwnSeat, 1, 358, 438, 36, 50},       {1.0f, OwnSeat, 2, 394, 438, 36, 50},
        {1.0f, OwnSeat, 9, 358, 406, 36, 50},       {1.0f, OwnSeat, 17, 358, 374, 36, 50},
        {1.0f, LeftSeat, 2, 282, 256, 48, 35},      {1.0f, LeftSeat, 9, 330, 238, 48, 35},
        {1.0f, LeftSeat, 17, 373, 238, 48, 35},     {1.0f, TopSeat, 2, 605, 238, 30, 36},
        {1.0f, TopSeat, 9, 635, 260, 30, 36},       {1.0f, TopSeat, 17, 635, 282, 30, 36},
        {1.0f, RightSeat, 2, 753, 420, 48, 35},     {1.0f, RightSeat, 9, 715, 438, 48, 35},
        {1.0f, RightSeat, 17, 672, 438, 48, 35},    {0.78125f, OwnSeat, 1, 280, 342, 28, 39},
        {0.78125f, OwnSeat, 9, 280, 317, 28, 39},   {0.78125f, LeftSeat, 2, 219, 200, 38, 27},
        {0.78125f, LeftSeat, 9, 258, 186, 38, 27},  {0.78125f, LeftSeat, 17, 292, 186, 38, 27},
        {0.78125f, TopSeat, 9, 496, 203, 23, 28},   {0.78125f, RightSeat, 2, 587, 328, 38, 27},
        {0.78125f, RightSeat, 9, 558, 342, 38, 27},
    };
    for (const Case& k : cases) {
        HandTable h(k.scale);
        // A tile's place follows from those laid before it, so all n are laid on a fresh table and
        // the last, image 100 + n - 1, is measured.
        for (int i = 0; i < k.n; ++i) DiscardAndDraw(h, k.seat, 100 + i);
        const Sprite& tile = h.Image(100 + k.n - 1);
        const QRectF expected(k.x, k.y, k.w, k.h);
        EXPECT_EQ(tile.Rect(), expected) << "seat " << k.seat << ", discard " << k.n << ", scale " << k.scale;
        EXPECT_EQ(h.c.table.TileWidth[k.seat], k.w);
        EXPECT_EQ(h.c.table.TileHeight[k.seat], k.h);
    }
}

TEST(Rivers, LeftAndTopTilesComeToTheFrontOwnAndRightGoToTheBack) {
    // Only the own tile ends at the bottom of the stack. Own rows climb by 32 while a tile is 50
    // high, so a newer row overlaps the older one and has to lie beneath it.
    for (int seat : {OwnSeat, LeftSeat, TopSeat, RightSeat}) {
        HandTable h;
        const int top = h.c.controls.Pic1.SpriteCount() - 1;
        const int bottom = 0;
        DiscardAndDraw(h, seat, 50);
        const int z = h.Z(50);
        if (seat == LeftSeat || seat == TopSeat || seat == RightSeat)  // the right river restacks its row
            EXPECT_EQ(z, top) << seat;
        else
            EXPECT_EQ(z, bottom) << seat;
    }
}

TEST(Rivers, TheDiscardBlinksPicturesAndStateStay) {
    HandTable h;
    h.c.table.DiscardTaken = 0;
    SetTileImage(h.c.View(), 70, 40);
    DiscardAndDraw(h, LeftSeat, 70);
    EXPECT_EQ(h.c.scheduler.RiverBlinkCount, 3);
    EXPECT_EQ(h.PictureOf(70), 40);
    // Laying the tile doesn't clear the record of the last discard; image and tile can still be
    // read afterwards.
    EXPECT_EQ(h.c.table.LastDiscardImage, 70);
    EXPECT_EQ(h.c.table.LastDiscardTile, 0x23);
}

// Which images lie above a sentinel brought to the front before the n-th tile: those the restack touched.
TEST(Rivers, RightRiverRestacksRowByRowAndGrowsPastThreeRows) {
    HandTable h;
    // The highest image number of the table, never discarded here because the tiles use 0 to 32.
    const int sentinel = 143;
    for (int n = 1; n <= 33; ++n) {
        h.Image(sentinel).BringToFront();
        DiscardAndDraw(h, RightSeat, n - 1);
        ASSERT_EQ(h.c.table.RightRiverCount, n);
        ASSERT_EQ(static_cast<int>(h.c.table.RightRiverImages.size()), n);
        EXPECT_EQ(h.c.table.RightRiverImages[n - 1], n - 1);

        // Restacked: the newest row, and from the third row on the row before it too.
        const int row = (n - 1) / 8;
        // Tile 9 restacks from entry 8, its own row; tile 17 also starts at 8, one row back; tile
        // 25 starts at 16.
        const int firstTouched = row >= 2 ? (row - 1) * 8 : row * 8;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(h.Z(i) > h.Z(sentinel), i >= firstTouched) << "entry " << i << " after tile " << n;

        // Within a row the earlier tile lies above the later one, and a newer row above an older one.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                // Entries 0 and 7 share a row, so 0 lies above 7; entry 8 opens the next row and
                // lies above both.
                const bool sameRow = i / 8 == j / 8;
                EXPECT_EQ(h.Z(i) > h.Z(j), sameRow) << i << " and " << j << " after tile " << n;
            }
    }
}

TEST(Rivers, WhenNothingMovesIntoARiver) {
    struct Case {
        const char* what;
        int seat;
        int image;
        int tile;
        std::int16_t taken;
        int receiver;  // relative seat of the delivery
        int count;
        bool pauses;
    };
    // The pause belongs to a single draw with a discard still waiting and comes even where the
    // tile then stays put, as when the top seat draws after the player's discard. Four tiles at
    // once never pause.
    const Case cases[] = {
        {"a gang took the discard", LeftSeat, 60, 0x23, -1, TopSeat, 1, false},
        {"no discard yet this hand", LeftSeat, -1, 0x23, 0, TopSeat, 1, false},
        {"the discard was tile 0", LeftSeat, 60, 0, 0, TopSeat, 1, false},
        {"own discard, the top seat receives", OwnSeat, 60, 0x23, 0, TopSeat, 1, true},
        {"own discard, the player receives", OwnSeat, 60, 0x23, 0, OwnSeat, 4, false},
        {"a discarder that is no seat", 4, 60, 0x23, 0, RightSeat, 1, true},
    };
    for (const Case& k : cases) {
        HandTable h;
        TableState& t = h.c.table;
        if (k.image >= 0) Discard(h, k.seat, k.image, k.tile);
        // Set again outside the helper, because the case without an image skips it.
        t.LastDiscardSeat = static_cast<std::uint8_t>(k.seat);
        t.LastDiscardImage = static_cast<std::int16_t>(k.image);
        t.DiscardTaken = k.taken;
        const std::int64_t slept = h.tc.t.clock.sleptMs;

        MoveDiscardToRiver(h.c, h.WindOf(k.receiver), static_cast<std::uint8_t>(k.count));

        EXPECT_EQ(h.tc.t.clock.sleptMs - slept, k.pauses ? 400 : 0) << k.what;
        // The taken mark is used up by the delivery, even by one that lays nothing; otherwise the
        // next discard would be held back too.
        EXPECT_EQ(t.DiscardTaken, 0) << k.what;
        EXPECT_EQ(h.c.scheduler.RiverBlinkCount, 0) << k.what;
        if (k.image >= 0) {
            EXPECT_EQ(h.Image(k.image).Rect(), QRectF(488, 366, 48, 35)) << k.what;
        }
        // The next free place is still the start of the row, so no gap was left for a tile that
        // wasn't laid.
        for (int r = 0; r < 4; ++r) EXPECT_EQ(t.Seats[r].DiscardX, t.Seats[r].DiscardRowX) << k.what;
    }
}

TEST(Rivers, ADrawPausesOnTheDiscardADealGroupDoesNot) {
    for (int count : {1, 4}) {
        HandTable h;
        Discard(h, TopSeat, 60);
        MoveDiscardToRiver(h.c, h.WindOf(LeftSeat), static_cast<std::uint8_t>(count));
        EXPECT_EQ(h.tc.t.clock.sleptMs, count == 1 ? 400 : 0);
        EXPECT_EQ(h.Image(60).Rect(), QRectF(635, 238, 30, 36));
    }
}

TEST(Rivers, OwnDiscardWaitsForTheSeatToTheRight) {
    HandTable h;
    Discard(h, OwnSeat, 60);
    // The left seat's draw doesn't release the player's own discard; the right seat's does.
    MoveDiscardToRiver(h.c, h.WindOf(LeftSeat), 1);
    EXPECT_EQ(h.Image(60).Rect(), QRectF(488, 366, 48, 35));
    MoveDiscardToRiver(h.c, h.WindOf(RightSeat), 1);
    EXPECT_EQ(h.Image(60).Rect(), QRectF(358, 438, 36, 50));
    EXPECT_EQ(h.c.scheduler.RiverBlinkCount, 3);
    // One tile width further on: 358 + 36.
    EXPECT_EQ(h.Seat(OwnSeat).DiscardX, 394);
}

TEST(Rivers, ASecondDeliveryBeforeTheNextDiscardLaysNothing) {
    HandTable h;
    Discard(h, RightSeat, 60);
    MoveDiscardToRiver(h.c, h.WindOf(OwnSeat), 1);
    ASSERT_EQ(h.Image(60).Rect(), QRectF(758, 438, 48, 35));
    // Set away from 3, the value a laid tile starts with, so that a repeated lay would show.
    h.c.scheduler.RiverBlinkCount = 1;
    const std::int64_t slept = h.tc.t.clock.sleptMs;

    // A replacement after the player's gang comes before anyone discards again.
    MoveDiscardToRiver(h.c, h.WindOf(OwnSeat), 1);
    EXPECT_EQ(h.Image(60).Rect(), QRectF(758, 438, 48, 35));
    // One step of 18 up from 438; a second lay would have moved it again.
    EXPECT_EQ(h.Seat(RightSeat).DiscardY, 420);
    EXPECT_EQ(h.c.table.RightRiverCount, 1);
    EXPECT_EQ(h.c.scheduler.RiverBlinkCount, 1);
    EXPECT_EQ(h.tc.t.clock.sleptMs, slept);

    // The next hand starts with no discard; the same image, discarded again, goes to the river again.
    h.c.table.LastDiscardImage = -1;
    MoveDiscardToRiver(h.c, h.WindOf(OwnSeat), 4);
    Discard(h, TopSeat, 60);
    MoveDiscardToRiver(h.c, h.WindOf(LeftSeat), 1);
    EXPECT_EQ(h.Image(60).Rect(), QRectF(635, 238, 30, 36));
}

TEST(Rivers, AnImageOutsideTheTableIsARunTimeError) {
    HandTable h;
    Discard(h, LeftSeat, 60);
    // Images run from 0 to 143, so this is the first number past the end.
    h.c.table.LastDiscardImage = 144;
    EXPECT_THROW(MoveDiscardToRiver(h.c, h.WindOf(TopSeat), 4), RuntimeError);
}

}  // namespace
}  // namespace tovrak
