/*
 * Checks how a flower leaves a seat's concealed row and how a tile from the back of the wall takes
 * its place. SetAsideFlower moves one tile to the seat's flower rows and shortens the hand,
 * DrawReplacementTile then fills the slot after the last remaining tile, and OnFlowerReplacement
 * runs the two in that order for a wind byte and two tile codes. RelayoutHand is tested alone, on
 * rows with gangs or a tile set apart. The steps share the table's slots, counts, wall ends and
 * tile sizes, so most tests deal a hand first and note the sprite images before the call that
 * moves them.
 */
#include "actions/FlowerReplacement.h"

#include <gtest/gtest.h>

#include <vector>

#include "actions/HandRows.h"
#include "actions/PlainTableActions.h"
#include "actions/ReceiveTiles.h"
#include "dispatch/CommandTables.h"
#include "frames/FrameBuilder.h"
#include "platform/WindowLink.h"
#include "protocol/Commands.h"
#include "support/HandTable.h"
#include "support/SessionClient.h"

namespace tovrak {
namespace {

using test::HandTable;
using Words = std::array<std::int16_t, 4>;

// Deals `codes` (a multiple of four; the codes count for the player only) to relative seat `seat` in
// groups of four, from the front of the wall.
void Deal(HandTable& h, int seat, const std::vector<int>& codes) {
    // Each pass reads four codes, so a list whose length is no multiple of four would be read past
    // its end.
    for (std::size_t g = 0; g < codes.size(); g += 4) {
        Words w{};
        for (std::size_t j = 0; j < 4; ++j) w[j] = static_cast<std::int16_t>(codes[g + j]);
        ReceiveTiles(h.c, h.WindOf(seat), 4, w);
    }
}

// The image of the tile the seat will set aside next for `kind`: the player's first of that kind, another
// seat's last concealed tile.
int NextAside(HandTable& h, int seat, int kind) {
    // Has to be asked before SetAsideFlower, which shortens the row and, for the player, shifts
    // the later slots down by one.
    const SeatState& s = h.Seat(seat);
    const int last = s.FirstConcealedSlot + s.ConcealedCount - 1;
    if (seat == OwnSeat)
        for (int j = s.FirstConcealedSlot; j <= last; ++j) {
            const int code = s.Slots[j].Tile;
            // Slots hold tile codes, not kinds. Kinds 1 to 8 equal their code, but the Green
            // dragon is kind 9 and lies in the slot as 0x16.
            if (kind == GreenDragonKind ? code == GreenDragon : code == kind) return s.Slots[j].Image;
        }
    // Also reached for the player when no slot holds the kind, which matches what SetAsideFlower
    // does then.
    return s.Slots[last].Image;
}

// Eight different flowers and four Green dragons make twelve, the most a seat can set aside: a
// thirteenth ends the program.
const std::vector<int> twelveFlowers{1, 2, 3, 4, 5, 6, 7, 8, 0x16, 0x16, 0x16, 0x16};
// The same twelve tiles as kinds, index for index with the codes above: 0x16 becomes 9.
const std::vector<int> twelveKinds{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9};

// Sets twelve tiles aside for the seat and returns their images in order.
std::vector<int> TwelveAside(HandTable& h, int seat) {
    Deal(h, seat, twelveFlowers);
    std::vector<int> images;
    for (int kind : twelveKinds) {
        // The image is noted first, because afterwards the slot no longer leads to it.
        images.push_back(NextAside(h, seat, kind));
        SetAsideFlower(h.c, seat, 2, kind);
    }
    // Index 0 is the first tile set aside, so the k-th flower is found at k - 1.
    return images;
}

// Tiles 1 to 4 form the first row and 5 to 12 the second, each row running upwards by a fixed step
// per seat. The player's step is 22: the fourth tile lies at 593 - 3 x 22 = 527 and the twelfth at
// 593 - 7 x 22 = 439. The steps of the left, top and right seats are 17, 16 and 19.
TEST(FlowerRows, TwelveTilesLieInRowsOfFourAndEightBesideTheHand) {
    struct Case {
        int seat;
        float scale;
        int k;  // 1 to 12
        QPointF at;
    };
    // The small-screen places are spelled out because they are not the large ones times the scale:
    // 9 x 0.78125 is 7.03, yet the first row starts at 7.1875.
    const Case cases[] = {
        {OwnSeat, 1.0f, 1, {9, 593}},
        {OwnSeat, 1.0f, 2, {9, 571}},
        {OwnSeat, 1.0f, 4, {9, 527}},
        {OwnSeat, 1.0f, 5, {54, 593}},
        {OwnSeat, 1.0f, 12, {54, 439}},
        {LeftSeat, 1.0f, 1, {168, 166}},
        {LeftSeat, 1.0f, 2, {168, 149}},
        {LeftSeat, 1.0f, 4, {168, 115}},
        {LeftSeat, 1.0f, 5, {163, 201}},
        {LeftSeat, 1.0f, 12, {163, 82}},
        {TopSeat, 1.0f, 1, {850, 122}},
        {TopSeat, 1.0f, 2, {850, 106}},
        {TopSeat, 1.0f, 4, {850, 74}},
        {TopSeat, 1.0f, 5, {816, 122}},
        {TopSeat, 1.0f, 12, {816, 10}},
        {RightSeat, 1.0f, 1, {947, 596}},
        {RightSeat, 1.0f, 2, {947, 577}},
        {RightSeat, 1.0f, 4, {947, 539}},
        {RightSeat, 1.0f, 5, {939, 561}},
        {RightSeat, 1.0f, 12, {939, 428}},
        {OwnSeat, 0.78125f, 1, {7.1875, 463.65625}},
        {OwnSeat, 0.78125f, 5, {42.1875, 463.65625}},
        {RightSeat, 0.78125f, 1, {739.90625, 466.125}},
        {RightSeat, 0.78125f, 5, {733.65625, 439.125}},
    };
    // First index the screen size, second the seat. Sizes are rounded to whole pixels: 60 x
    // 0.78125 = 46.875 gives 47 and 34 x 0.78125 = 26.56 gives 27.
    const QSizeF sizes[2][4] = {{{45, 60}, {45, 35}, {34, 40}, {45, 35}},
                                {{35, 47}, {35, 27}, {27, 31}, {35, 27}}};
    for (const Case& k : cases) {
        // Every case sets all twelve aside on a fresh table and then looks at one of them.
        HandTable h(k.scale);
        const std::vector<int> images = TwelveAside(h, k.seat);
        const Sprite& tile = h.Image(images[k.k - 1]);
        EXPECT_EQ(tile.Rect().topLeft(), k.at) << k.seat << " k " << k.k << " at " << k.scale;
        EXPECT_EQ(tile.Rect().size(), sizes[k.scale == 1.0f ? 0 : 1][k.seat]) << k.seat << " at " << k.scale;
        EXPECT_TRUE(tile.Visible());
        EXPECT_EQ(h.c.table.FlowersShown[k.seat], 12);
        // All twelve tiles came out of the concealed row, so a tile that is shown as a flower but
        // still counted in the hand would fail here.
        EXPECT_EQ(h.Seat(k.seat).ConcealedCount, 0);
    }
}

// A flower's picture is the seat's base plus its kind, so the player's kind 3 is 179 + 3 = 182.
// The Green dragon, kind 9, is no flower picture but an ordinary tile of the seat's view set;
// those sets lie 36 apart, which gives 5, 41, 77 and 113.
TEST(FlowerRows, EachViewShowsItsFlowerAndGreenDragonPictures) {
    const int flowerBase[4] = {179, 188, 197, 206};
    const int greenDragon[4] = {5, 41, 77, 113};
    for (int seat = 0; seat < 4; ++seat) {
        HandTable h;
        const std::vector<int> images = TwelveAside(h, seat);
        for (int k = 0; k < 12; ++k) {
            const int kind = twelveKinds[k];
            EXPECT_EQ(h.PictureOf(images[k]), kind == 9 ? greenDragon[seat] : flowerBase[seat] + kind)
                << seat << " kind " << kind;
        }
    }
}

TEST(FlowerRows, TheLeftFlowersLieUnderEverythingAndTheRightSecondRowUnderTheFirst) {
    HandTable h;
    const std::vector<int> left = TwelveAside(h, LeftSeat);
    // Each later flower over the earlier ones, all of them under every other image.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(h.Z(left[k]), k) << k;

    // Dealt on the same table, after the left seat's flowers have taken the lowest depths.
    const std::vector<int> right = TwelveAside(h, RightSeat);
    // The second row has to lie under the whole first row, so it is measured against the deepest
    // of the first four tiles.
    int lowestFirstRow = h.Z(right[0]);
    for (int k = 1; k < 4; ++k) lowestFirstRow = std::min(lowestFirstRow, h.Z(right[k]));
    for (int k = 4; k < 12; ++k) EXPECT_LT(h.Z(right[k]), lowestFirstRow) << k;
    // The record stops at the first row's four images, although twelve tiles were set aside.
    EXPECT_EQ(h.c.table.RightFlowerCount, 4);
    EXPECT_EQ(h.c.table.RightFlowerImages,
              (std::array<std::int16_t, 4>{
                  static_cast<std::int16_t>(right[0]), static_cast<std::int16_t>(right[1]),
                  static_cast<std::int16_t>(right[2]), static_cast<std::int16_t>(right[3])}));
}

// The player's tile is looked up by its kind, unlike an opponent's, so the gap can open anywhere
// in the row. Slots and sprites behind it move one place left: with slot 5 gone, the tile of slot
// 6 goes to slot 5 and its left edge from 307 to 259.
TEST(SetAsideFlower, ThePlayersLaterTilesCloseTheGap) {
    struct Case {
        const char* what;
        // Dealing a group of four leaves the codes in this order, which the slot numbers below
        // rely on.
        std::vector<int> row;
        int kind;
        int from;  // the slot set aside
    };
    const Case cases[] = {
        {"mid-row", {0x11, 0x03, 0x22, 0x42}, 3, 5},
        {"last", {0x11, 0x22, 0x42, 0x03}, 3, 7},
        {"first of two", {0x03, 0x22, 0x03, 0x42}, 3, 4},
        {"Green dragon by its code", {0x11, 0x16, 0x22, 0x42}, 9, 5},
    };
    for (const Case& k : cases) {
        HandTable h;
        Deal(h, OwnSeat, k.row);
        SeatState& own = h.Seat(OwnSeat);
        // The places before the call, by slot: a tile that moves must take over exactly the left
        // edge its new slot had.
        std::vector<int> images, xs;
        for (int j = 4; j < 8; ++j) {
            images.push_back(own.Slots[j].Image);
            xs.push_back(static_cast<int>(h.Image(own.Slots[j].Image).Left()));
        }
        // The row line is at 564. This is the tile of slot 6, which moves when the flower leaves
        // slot 4 or 5 and stays when it leaves slot 7.
        h.Image(images[2]).SetTop(544);  // raised under the mouse

        SetAsideFlower(h.c, OwnSeat, 2, k.kind);
        EXPECT_EQ(own.ConcealedCount, 3) << k.what;
        // Whichever slot it leaves, the first flower goes to the first place of the first flower
        // row.
        EXPECT_EQ(h.Image(images[k.from - 4]).Rect(), QRectF(9, 593, 45, 60)) << k.what;
        for (int j = 4; j < 8; ++j) {
            if (j == k.from) continue;
            // Slots before the gap keep their number and those after it drop by one.
            const int newSlot = j < k.from ? j : j - 1;
            EXPECT_EQ(own.Slots[newSlot].Image, images[j - 4]) << k.what << " " << j;
            EXPECT_EQ(own.Slots[newSlot].Tile, k.row[j - 4]) << k.what << " " << j;
            EXPECT_EQ(h.Image(images[j - 4]).Left(), xs[newSlot - 4]) << k.what << " " << j;
        }
        // A tile that moved comes onto the row line; one that did not keeps its place.
        EXPECT_EQ(h.Image(images[2]).Top(), k.from < 6 ? 564 : 544) << k.what;
    }
}

// An opponent's codes are not known here, they are all dealt as 0, so no search by kind is
// possible and the last slot, 4 + 8 - 1 = 11, gives up its tile.
TEST(SetAsideFlower, AnOpponentAlwaysGivesUpItsLastTile) {
    HandTable h;
    Deal(h, TopSeat, {0, 0, 0, 0, 0, 0, 0, 0});
    SeatState& top = h.Seat(TopSeat);
    const int last = top.Slots[11].Image;
    // The neighbour's place is kept to show that taking the last tile moves nothing else in the
    // row.
    const QRectF before = h.Image(top.Slots[10].Image).Rect();
    SetAsideFlower(h.c, TopSeat, 2, 4);
    EXPECT_EQ(top.ConcealedCount, 7);
    EXPECT_EQ(h.Image(last).Rect(), QRectF(850, 122, 34, 40));
    EXPECT_EQ(h.Image(top.Slots[10].Image).Rect(), before);
    // The bubbles belong to the three opponents and are indexed by seat - 1: 0 left, 1 top, 2
    // right.
    EXPECT_TRUE(h.c.controls.tsSpeak[1].Visible());
    EXPECT_FALSE(h.c.controls.tsSpeak[0].Visible());
}

// Even then one tile must leave the row, or the replacement would make the hand one too long. The
// last tile is taken and shows the announced flower, not the code it had.
TEST(SetAsideFlower, AFlowerThePlayerDoesNotHoldTakesTheLastTile) {
    HandTable h;
    Deal(h, OwnSeat, {0x11, 0x12, 0x13, 0x14});
    SeatState& own = h.Seat(OwnSeat);
    const std::vector<int> images{own.Slots[4].Image, own.Slots[5].Image, own.Slots[6].Image,
                                  own.Slots[7].Image};
    SetAsideFlower(h.c, OwnSeat, 2, 5);
    EXPECT_EQ(own.ConcealedCount, 3);
    EXPECT_EQ(h.Image(images[3]).Rect(), QRectF(9, 593, 45, 60));
    EXPECT_EQ(h.PictureOf(images[3]), 179 + 5);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(own.Slots[4 + j].Image, images[j]);
        EXPECT_EQ(h.Image(images[j]).Left(), 211 + 48 * j);
    }
    // The replacement goes where that tile was, and no slot of the row points at the flower.
    DrawReplacementTile(h.c, OwnSeat, 0x15);
    for (int j = 4; j < 8; ++j) EXPECT_NE(own.Slots[j].Image, images[3]) << j;
    // The new tile fills slot 7, which the flower has just left, and the hand is back at four.
    EXPECT_EQ(own.Slots[7].Tile, 0x15);
}

// The picture is still the right seat's base plus the kind: 206 + 10 = 216 and 206 + 15 = 221.
// Whatever the picture, the tile goes to the first flower place.
TEST(SetAsideFlower, AKindOutsideTheFlowersIndexesNothingOutOfRange) {
    struct Case {
        int kind;
        int picture;
    };
    // 206 names no picture, so the tile keeps its back; 216 and 221 are two of the player's own flowers.
    for (const Case k : {Case{0, 115}, Case{10, 216}, Case{15, 221}}) {
        HandTable h;
        Deal(h, RightSeat, {0, 0, 0, 0});
        const int last = h.Seat(RightSeat).Slots[7].Image;
        SetAsideFlower(h.c, RightSeat, 2, k.kind);
        EXPECT_EQ(h.PictureOf(last), k.picture) << k.kind;
        EXPECT_EQ(h.Image(last).Rect(), QRectF(947, 596, 45, 35)) << k.kind;
    }
}

// Mode 2 sets a tile aside; mode 1 stops before that, leaving the hand and the flower count alone.
// It still writes the flower sizes into the table's shared tile sizes.
TEST(SetAsideFlower, AnotherModeOnlyShowsTheBubbleAndTheSizes) {
    HandTable h;
    Deal(h, LeftSeat, {0, 0, 0, 0});
    SetAsideFlower(h.c, LeftSeat, 1, 3);
    EXPECT_TRUE(h.c.controls.tsSpeak[0].Visible());
    EXPECT_EQ(h.c.table.FlowersShown[LeftSeat], 0);
    EXPECT_EQ(h.Seat(LeftSeat).ConcealedCount, 4);
    EXPECT_EQ(h.c.table.TileWidth, (std::array<std::int16_t, 4>{45, 45, 34, 45}));
}

// --- The replacement draw -------------------------------------------------------------------------------

TEST(DrawReplacementTile, ThePlayersNewTileStaysLastWhenADiscardIsDue) {
    // Hand sizes after the draw. 14, 11, 8, 5 and 2 leave a remainder of 2 when divided by three,
    // which means that a discard is due; 13, 10 and 1 do not.
    for (int after : {14, 11, 8, 5, 2, 13, 10, 1}) {
        HandTable h;
        SeatState& own = h.Seat(OwnSeat);
        // Every three tiles missing from the concealed row move its start three slots on: 14 tiles
        // start at slot 4, 11 at slot 7 and 2 at slot 16. The row thus always ends at slot 17 or,
        // with no discard due, at 16.
        const int first = 4 + 3 * ((14 - after) / 3);
        own.FirstConcealedSlot = static_cast<std::int16_t>(first);
        own.ConcealedCount = static_cast<std::int16_t>(after - 1);
        // Honours, out of order: the new 1 of dots sorts before all of them.
        for (int j = 0; j < after - 1; ++j) {
            TileSlot& slot = own.Slots[first + j];
            // The codes run down from 0x17 to 0x11 and begin again after seven tiles.
            slot = {SlotConcealed, static_cast<std::int16_t>(0x17 - j % 7),
                    static_cast<std::int16_t>(60 + j)};
        }
        // Noted before the draw, which moves WallBack on to the next tile.
        const int back = h.c.table.WallBack;
        DrawReplacementTile(h.c, OwnSeat, 0x181);  // only the low byte counts

        EXPECT_EQ(own.ConcealedCount, after);
        const bool due = after % 3 == 2;
        const int last = first + after - 1;
        // The drawn image is in the last slot in either case. Sorting moves codes and pictures
        // between the slots but leaves the images where they are.
        EXPECT_EQ(own.Slots[last].Image, back) << after;
        // With a discard due the new 0x81 stays last; otherwise the row is sorted and it comes
        // first.
        EXPECT_EQ(own.Slots[due ? last : first].Tile, 0x81) << after;
        EXPECT_EQ(h.PictureOf(own.Slots[due ? last : first].Image), TilePicture(OwnHandViewSet, 0x81))
            << after;
        // Not the seat that received last: the row lies closed.
        EXPECT_EQ(h.Image(back).Rect(), QRectF(19 + 48 * last, 564, 48, 78)) << after;
    }
}

// In the hand a flower is drawn from 215 on, here 221, while the same flower set aside would show
// 179 + 6 = 185. Five tiles mean a discard is due, so the row is not sorted and the flower stays
// on the drawn image.
TEST(DrawReplacementTile, AFlowerDrawnAsAReplacementShowsTheOwnFlower) {
    HandTable h;
    Deal(h, OwnSeat, {0x11, 0x12, 0x13, 0x14});
    const int back = h.c.table.WallBack;
    DrawReplacementTile(h.c, OwnSeat, 0x06);
    EXPECT_EQ(h.PictureOf(back), 215 + 6);
}

// A draw resets all four tile sizes to those of the standing hand, so flower sizes left by
// SetAsideFlower do not carry over.
TEST(DrawReplacementTile, AnOpponentDrawsAStandingBackInTheHandSize) {
    struct Case {
        int seat;
        float scale;
        QRectF at;  // slot 8 of a row of five; the seat received last, so set apart
    };
    const Case cases[] = {
        {LeftSeat, 1.0f, {123, 342, 35, 66}},        {TopSeat, 1.0f, {544, 122, 36, 50}},
        {RightSeat, 1.0f, {897, 392.5, 35, 66}},     {LeftSeat, 0.78125f, {95.75, 265.8125, 27, 52}},
        {TopSeat, 0.78125f, {426.1875, 95, 28, 39}}, {RightSeat, 0.78125f, {700.84375, 308.6875, 27, 52}},
    };
    for (const Case& k : cases) {
        HandTable h(k.scale);
        Deal(h, k.seat, {0, 0, 0, 0});
        SeatState& s = h.Seat(k.seat);
        // The draw steps WallBack on, so the image it will take is noted first.
        const int back = h.c.table.WallBack;
        DrawReplacementTile(h.c, k.seat, 0x25);
        EXPECT_EQ(s.ConcealedCount, 5);
        // Four tiles in slots 4 to 7 and a fifth after them: 4 + 5 - 1 = 8.
        EXPECT_EQ(s.Slots[8].Image, back);
        EXPECT_EQ(s.Slots[8].State, SlotConcealed);
        // The code 0x25 is passed in but not kept: an opponent's slot stays 0 and its sprite shows
        // a back.
        EXPECT_EQ(s.Slots[8].Tile, 0) << k.seat;
        EXPECT_EQ(h.PictureOf(back), StandingBackPicture(k.seat)) << k.seat;
        EXPECT_EQ(h.Image(back).Rect(), k.at) << k.seat << " at " << k.scale;
        // On the small screen 48 x 0.78125 = 37.5 goes to the even 38, and 35 x 0.78125 = 27.34 to
        // 27.
        const std::array<std::int16_t, 4> widths = k.scale == 1.0f
                                                       ? std::array<std::int16_t, 4>{48, 35, 36, 35}
                                                       : std::array<std::int16_t, 4>{38, 27, 28, 27};
        const std::array<std::int16_t, 4> heights = k.scale == 1.0f
                                                        ? std::array<std::int16_t, 4>{78, 66, 50, 66}
                                                        : std::array<std::int16_t, 4>{61, 52, 39, 52};
        EXPECT_EQ(h.c.table.TileWidth, widths);
        EXPECT_EQ(h.c.table.TileHeight, heights);
        // The left row's new tile lies in front of the others, the right row's behind.
        for (int j = 4; j < 8; ++j) {
            if (k.seat == LeftSeat) {
                EXPECT_GT(h.Z(back), h.Z(s.Slots[j].Image));
            } else if (k.seat == RightSeat) {
                EXPECT_LT(h.Z(back), h.Z(s.Slots[j].Image));
            }
        }
    }
}

// Two tiles make a stack, the even image above the odd one. From an even image the next is one
// higher, from an odd one three lower, so 1 leads to -2, which is 142 round the wall of 144.
TEST(DrawReplacementTile, WallBackStepsBackAndOntoTheFront) {
    struct Case {
        int back, front, after;
    };
    const Case cases[] = {
        {22, 30, 23},   // the lower tile of the stack next
        {23, 30, 20},   // the stack is used up: the upper tile of the one before
        {22, 24, 24},   // lands just before the front: onto it
        {1, 100, 142},  // round the end of the wall
    };
    for (const Case& k : cases) {
        HandTable h(1.0f, Wind::East, k.front);
        h.c.table.WallBack = static_cast<std::int16_t>(k.back);
        Deal(h, LeftSeat, {0, 0, 0, 0});
        // Dealing the four tiles above has moved the front, so it is put back to the value the
        // case needs.
        h.c.table.WallFront = static_cast<std::int16_t>(k.front);
        DrawReplacementTile(h.c, LeftSeat, 0);
        // The tile taken is the one WallBack named before its step.
        EXPECT_EQ(h.Seat(LeftSeat).Slots[8].Image, k.back);
        EXPECT_EQ(h.c.table.WallBack, k.after) << k.back << " " << k.front;
        // A replacement comes from the back only; the front stays, even when the back lands on it.
        EXPECT_EQ(h.c.table.WallFront, k.front);
    }
}

// --- Command 8
// -----------------------------------------------------------------------------------------------

TEST(OnFlowerReplacement, SetsTheFlowerAsideThenDrawsItsReplacement) {
    // The flower lies in the middle of the row, so closing the gap, drawing and sorting all show
    // in the result.
    HandTable h;
    Deal(h, OwnSeat, {0x11, 0x16, 0x22, 0x42});
    SeatState& own = h.Seat(OwnSeat);
    const int dragon = own.Slots[5].Image;
    const int back = h.c.table.WallBack;
    // The third argument is the tile code 0x16, which the handler turns into kind 9 for
    // SetAsideFlower; the last is the code of the replacement.
    OnFlowerReplacement(h.c, h.WindOf(OwnSeat), 0x16, 0x85);
    EXPECT_EQ(h.PictureOf(dragon), 5);
    EXPECT_EQ(h.Image(dragon).Rect(), QRectF(9, 593, 45, 60));
    EXPECT_EQ(own.ConcealedCount, 4);
    // Image and code part company here: the drawn image closes the row but after sorting shows
    // 0x11, while the drawn 0x85 appears on the first image.
    EXPECT_EQ(own.Slots[7].Image, back);
    // Four tiles, no discard due: all sorted, the 5 of dots first.
    const std::vector<int> codes{own.Slots[4].Tile, own.Slots[5].Tile, own.Slots[6].Tile, own.Slots[7].Tile};
    EXPECT_EQ(codes, (std::vector<int>{0x85, 0x42, 0x22, 0x11}));
    // The player received last (the deal): the new last tile stands apart.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(h.Image(own.Slots[4 + j].Image).Rect(),
                  QRectF(211 + 48 * j + (j == 3 ? 24 : 0), 564, 48, 78));
    // The player's own flower shows no bubble.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.c.controls.tsSpeak[i].Visible());
    EXPECT_FALSE(h.tc.t.Ended());
}

TEST(OnFlowerReplacement, AnOpponentsFlowerComesWithItsBubble) {
    HandTable h(1.0f, Wind::South);
    Deal(h, RightSeat, {0, 0, 0, 0});
    // Slot 7 is the last of four. Its tile becomes the flower, and the replacement later fills the
    // same slot.
    const int last = h.Seat(RightSeat).Slots[7].Image;
    // A high nibble 1 with rank 6 is the Green dragon; an opponent's replacement code is not used.
    OnFlowerReplacement(h.c, h.WindOf(RightSeat), 0x16, 0x99);
    EXPECT_EQ(h.PictureOf(last), 113);
    EXPECT_EQ(h.Image(last).Rect(), QRectF(947, 596, 45, 35));
    EXPECT_TRUE(h.c.controls.tsSpeak[2].Visible());
    EXPECT_EQ(h.c.controls.tsSpeak[2].PictureId(), 564);
    // One tile out and one in, so the count is what it was before the command.
    EXPECT_EQ(h.Seat(RightSeat).ConcealedCount, 4);
    EXPECT_EQ(h.Seat(RightSeat).Slots[7].Tile, 0);
}

// Each case breaks one condition on the seat, the flower count or the row length. All must end the
// program with exit code 0 and without a message box.
TEST(OnFlowerReplacement, TrafficTheRulesForbidEndsTheProgram) {
    struct Case {
        const char* what;
        std::uint8_t seatByte;
        int first;
        int concealed;
        int flowersBefore;
    };
    const Case cases[] = {
        {"a seat byte that is no wind", 0x03, 4, 4, 0},
        {"no seat at all", 0x00, 4, 4, 0},
        {"a thirteenth flower of the left seat", Wind::South, 4, 4, 12},
        {"a row past the last slot", Wind::South, 6, 16, 0},
    };
    for (const Case& k : cases) {
        HandTable h;  // East: South is the left seat
        SeatState& left = h.Seat(LeftSeat);
        left.FirstConcealedSlot = static_cast<std::int16_t>(k.first);
        left.ConcealedCount = static_cast<std::int16_t>(k.concealed);
        // The fill stops at SlotCount, because the last case claims a row from slot 6 to 21 and
        // the setup itself must not write past the array.
        for (int j = k.first; j < std::min(k.first + k.concealed, SlotCount); ++j)
            left.Slots[j] = {SlotConcealed, 0, static_cast<std::int16_t>(60 + j)};
        h.c.table.FlowersShown[LeftSeat] = static_cast<std::int16_t>(k.flowersBefore);
        EXPECT_THROW(OnFlowerReplacement(h.c, k.seatByte, 0x03, 0), ProgramEnded) << k.what;
        EXPECT_TRUE(h.tc.t.Ended()) << k.what;
        EXPECT_EQ(h.tc.t.exit.codes, std::vector<int>{0}) << k.what;
        EXPECT_TRUE(h.tc.t.boxes.shown.empty()) << k.what;
    }
}

// A wind byte that names no seat, arriving on the socket in a hand: the lobby comes back, then the program
// ends, as for any command that fails.
TEST(OnFlowerReplacement, AWindByteThatNamesNoSeatRestoresTheLobbyAndEnds) {
    static const std::uint8_t winds[] = {0x00, 0x03, 0x10, 0xFF};
    for (const std::uint8_t wind : winds) {
        SCOPED_TRACE(wind);
        test::SessionClient s;
        s.c.commands = &PlayerCommands();
        s.recorder = nullptr;
        s.c.tableActions = std::make_unique<PlainTableActions>();
        // Marks the table as active, so that the frame arrives during a hand.
        s.c.connection.TableActive = -1;
        s.OpenLobby();
        s.Connect();
        s.StartScheduler();
        // The wind is at byte 8 of the frame; the tile codes at 13 and 15 are ordinary, so only
        // the wind can be at fault.
        s.Arrive(frames::FrameBuilder(Command::FlowerReplacement).U8(8, wind).U8(13, 0x03).U8(15, 0x47));
        s.Tick(2);
        EXPECT_TRUE(s.trt.Ended());
        EXPECT_EQ(s.trt.exit.codes, std::vector<int>{0});
        EXPECT_TRUE(s.trt.boxes.shown.empty());
        // Ending the program is not enough: the lobby window must also have been told to restore
        // itself.
        EXPECT_TRUE(s.LobbyGot(MsgSysCommand, SysRestore));
    }
}

// --- The hand relayout ----------------------------------------------------------------------------------

TEST(RelayoutHand, TheOwnRowClosedOrWithItsLastTileApart) {
    // Only the seat that received last has its final tile set apart, so the same hand is laid out
    // once with the player as that seat and once with the top seat.
    for (int received : {OwnSeat, TopSeat}) {
        HandTable h;
        Deal(h, OwnSeat, {0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23, 0x24, 0x41, 0x42, 0x43, 0x44});
        // A single tile has its code in the fourth word. Two of them bring the twelve dealt tiles
        // to fourteen.
        ReceiveTiles(h.c, h.WindOf(OwnSeat), 1, Words{0, 0, 0, 0x45});
        ReceiveTiles(h.c, h.WindOf(OwnSeat), 1, Words{0, 0, 0, 0x46});
        SeatState& own = h.Seat(OwnSeat);
        ASSERT_EQ(own.ConcealedCount, 14);
        // The left edges are wiped so that the values checked below can only come from
        // RelayoutHand.
        for (int j = 4; j < 18; ++j) h.Image(own.Slots[j].Image).SetLeft(0);
        h.Image(own.Slots[6].Image).SetTop(544);  // raised under the mouse
        // Set after the dealing, which records the player as the seat that received last.
        h.c.table.ReceivedSeat = static_cast<std::int16_t>(received);

        RelayoutHand(h.c, OwnSeat);
        for (int j = 4; j < 17; ++j) EXPECT_EQ(h.Image(own.Slots[j].Image).Left(), 19 + 48 * j) << j;
        // Slot 17 lies at 19 + 48 x 17 = 835, and half a tile, 24, further when it stands apart.
        EXPECT_EQ(h.Image(own.Slots[17].Image).Left(), received == OwnSeat ? 859 : 835);
        // The own row is laid out sideways only: a raised tile keeps its height.
        EXPECT_EQ(h.Image(own.Slots[6].Image).Top(), 544);
        EXPECT_EQ(h.Image(own.Slots[7].Image).Top(), 564);
    }
}

// A side row slants: each slot is 5 px further left and 17.5 px further down for the left seat, up
// for the right. A tile set apart goes 10 px further, and each gang pushes the row back by 17.5.
// The right seat's slot 7 with one gang thus lies at 917 - 15 - 3 = 899 and 472.5 - 52.5 + 17.5 -
// 10 = 427.5.
TEST(RelayoutHand, SideAndTopRowsWithGangsAndASingleTile) {
    struct Case {
        const char* what;
        int seat;
        int first;
        int count;
        int gangs;
        bool received;
        int slot;
        QRectF at;
    };
    const Case cases[] = {
        {"left slot 4", LeftSeat, 4, 4, 0, false, 4, {143, 262, 35, 66}},
        {"left odd gang count: 3 px left", LeftSeat, 4, 4, 1, false, 4, {140, 244.5, 35, 66}},
        {"left even gang count", LeftSeat, 4, 4, 2, false, 4, {143, 227, 35, 66}},
        {"left single tile apart", LeftSeat, 16, 1, 0, true, 16, {83, 482, 35, 66}},
        {"top last tile apart: its size is left alone", TopSeat, 4, 4, 0, true, 7, {580, 122, 35, 66}},
        {"top closed", TopSeat, 4, 4, 0, false, 7, {590, 122, 36, 50}},
        {"right slot 4", RightSeat, 4, 4, 0, false, 4, {917, 472.5, 35, 66}},
        {"right odd gang count", RightSeat, 4, 4, 1, false, 4, {914, 490, 35, 66}},
        {"right last apart with an odd gang count", RightSeat, 4, 4, 1, true, 7, {899, 427.5, 35, 66}},
    };
    for (const Case& k : cases) {
        HandTable h;
        SeatState& s = h.Seat(k.seat);
        s.FirstConcealedSlot = static_cast<std::int16_t>(k.first);
        s.ConcealedCount = static_cast<std::int16_t>(k.count);
        for (int j = 0; j < k.count; ++j) {
            s.Slots[k.first + j] = {SlotConcealed, 0, static_cast<std::int16_t>(60 + j)};
            // All sprites start in the corner at 35 x 66, so a size that RelayoutHand leaves alone
            // shows up as 35 x 66, as with the top seat's last tile.
            h.Image(60 + j).Move(0, 0, 35, 66);
        }
        h.c.table.GangCountBySeat[k.seat] = static_cast<std::int16_t>(k.gangs);
        // 4 is no seat, so no row has its last tile set apart.
        h.c.table.ReceivedSeat = static_cast<std::int16_t>(k.received ? k.seat : 4);
        RelayoutHand(h.c, k.seat);
        EXPECT_EQ(h.Image(s.Slots[k.slot].Image).Rect(), k.at) << k.what;
        // The left row's later tiles in front, the right row's behind.
        if (k.count > 1 && k.seat != TopSeat) {
            // Comparing the first two tiles needs a row of at least two, and the top row's depth
            // is not checked.
            const bool laterInFront = h.Z(s.Slots[k.first + 1].Image) > h.Z(s.Slots[k.first].Image);
            EXPECT_EQ(laterInFront, k.seat == LeftSeat) << k.what;
        }
    }
}

// Seat 4 has no row to lay out, yet the sizes for all four seats are written first.
TEST(RelayoutHand, ASeatOutsideTheTableOnlySetsTheSizes) {
    HandTable h(0.78125f);
    RelayoutHand(h.c, 4);
    EXPECT_EQ(h.c.table.TileWidth, (std::array<std::int16_t, 4>{38, 27, 28, 27}));
    EXPECT_EQ(h.c.table.TileHeight, (std::array<std::int16_t, 4>{61, 52, 39, 52}));
}

}  // namespace
}  // namespace tovrak
