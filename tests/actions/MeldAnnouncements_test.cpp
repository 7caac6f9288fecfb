// Chi and peng announced: another seat's meld slots, meld places and pictures per view, and the player's own
// meld laid from the slots the request prepared, with the concealed row closed up.
#include "actions/MeldAnnouncements.h"

#include <gtest/gtest.h>

#include "actions/ActionAnnouncement.h"
#include "actions/ClaimRequests.h"
#include "actions/OwnMelds.h"
#include "support/HandTable.h"
#include "table/Helpers.h"

namespace tovrak {
namespace {

using test::HandTable;

constexpr std::array<std::int16_t, 3> Pung{0x23, 0x23, 0x23};
constexpr std::array<std::int16_t, 3> Chow{0x47, 0x48, 0x46};
constexpr int Discard = 130;

// Another seat's first claim: 13 concealed tiles in slots 4 to 16, images 40 + slot, the discard on image
// 130.
struct Claiming : HandTable {
    Claiming(int seat, float scale = 1.0f) : HandTable(scale), seat(seat) {
        SeatState& s = Seat(seat);
        for (int k = 4; k <= 16; ++k)
            s.Slots[k] = {SlotConcealed, static_cast<std::int16_t>(0x11 + k % 7),
                          static_cast<std::int16_t>(40 + k)};
        s.ConcealedCount = 13;
        // The row's last tile lies somewhere the moved tile can follow.
        Image(56).Move(300, 400, 20, 20);
        c.table.LastDiscardImage = Discard;
    }
    void Announce(std::int16_t action, const std::array<std::int16_t, 3>& tiles, int discarder) {
        c.table.LastDiscardSeat = static_cast<std::uint8_t>(discarder);
        ShowAction(c, action, WindOf(seat), tiles, 0);
    }
    int seat;
};

TEST(ChiPengOfAnotherSeat, TheFirstClaimFillsSlotsTwoToFourAndKeepsTheRowOneRun) {
    for (std::int16_t action : {ActionCode::Chi, ActionCode::Peng}) {
        SCOPED_TRACE(action);
        Claiming h(TopSeat);
        const TileSlot six = h.Seat(TopSeat).Slots[6];
        const TileSlot four = h.Seat(TopSeat).Slots[4];
        const TileSlot five = h.Seat(TopSeat).Slots[5];
        h.Announce(action, action == ActionCode::Chi ? Chow : Pung, LeftSeat);

        const SeatState& s = h.Seat(TopSeat);
        EXPECT_EQ(s.MeldWriteIndex, 7);
        EXPECT_EQ(s.FirstConcealedSlot, 7);
        EXPECT_EQ(s.ConcealedCount, 11);
        EXPECT_EQ(s.Slots[17].Image, six.Image);
        EXPECT_EQ(s.Slots[17].Tile, six.Tile);
        EXPECT_EQ(s.Slots[2].Image, four.Image);
        EXPECT_EQ(s.Slots[3].Image, five.Image);
        EXPECT_EQ(s.Slots[4].Image, Discard);
        if (action == ActionCode::Peng) {
            for (int k = 2; k <= 4; ++k) {
                EXPECT_EQ(s.Slots[k].State, SlotPeng);
                EXPECT_EQ(s.Slots[k].Tile, 0x23);
            }
        } else {
            // A chi writes no state or code: the slots keep what the row held.
            EXPECT_EQ(s.Slots[2].State, SlotConcealed);
            EXPECT_EQ(s.Slots[2].Tile, four.Tile);
            EXPECT_EQ(s.Slots[4].Tile, four.Tile);
        }
    }
}

TEST(ChiPengOfAnotherSeat, LaysTheMeldInTheSeatsViewAtBothScales) {
    struct Case {
        int seat;
        float scale;
        std::array<QPointF, 3> places;  // slots 2, 3, 4
        QSizeF size;
    };
    const Case cases[] = {
        {LeftSeat, 1, {{{153, 228}, {148, 246}, {143, 264}}}, {45, 35}},
        {TopSeat, 1, {{{774, 122}, {740, 122}, {706, 122}}}, {34, 40}},
        {RightSeat, 1, {{{922, 524}, {917, 506}, {912, 488}}}, {45, 35}},
        {LeftSeat, 0.78125f, {{{119.1875, 177.4375}, {115.28125, 191.15625}, {111.375, 204.875}}}, {35, 27}},
        {TopSeat, 0.78125f, {{{604, 95}, {577, 95}, {550, 95}}}, {27, 31}},
        {RightSeat, 0.78125f, {{{720.375, 410.5625}, {716.46875, 396.84375}, {712.5625, 383.125}}}, {35, 27}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + (k.scale < 1));
        Claiming h(k.seat, k.scale);
        // The chi: three faces in the seat's view set, the discard showing ActionTiles(2).
        h.Announce(ActionCode::Chi, Chow, (k.seat + 3) & 3);
        const SeatState& s = h.Seat(k.seat);
        for (int j = 0; j < 3; ++j) {
            const Sprite& tile = h.Image(s.Slots[2 + j].Image);
            EXPECT_EQ(tile.Rect(), QRectF(k.places[j], k.size));
            EXPECT_EQ(h.PictureOf(s.Slots[2 + j].Image), TilePicture(k.seat, Chow[j]));
        }
        EXPECT_EQ(h.PictureOf(Discard), 36 * k.seat + 18 + 5);
    }
}

TEST(ChiPengOfAnotherSeat, APengShowsOneBackOnTheDiscardersSide) {
    // Seen from the claimer: its left neighbour's discard turns the first tile down, the opposite seat's the
    // middle one, its right neighbour's the last.
    for (int seat = LeftSeat; seat <= RightSeat; ++seat) {
        for (int position = 1; position <= 3; ++position) {
            SCOPED_TRACE(seat * 10 + position);
            Claiming h(seat);
            h.Announce(ActionCode::Peng, Pung, (seat + position) & 3);
            const SeatState& s = h.Seat(seat);
            for (int slot = 2; slot <= 4; ++slot) {
                const int expected = slot - 1 == position ? LyingBackPicture(seat) : TilePicture(seat, 0x23);
                EXPECT_EQ(h.PictureOf(s.Slots[slot].Image), expected);
            }
        }
    }
}

TEST(ChiPengOfAnotherSeat, StacksTheMeldAsTheViewOverlapsIt) {
    Claiming left(LeftSeat);
    left.Announce(ActionCode::Chi, Chow, OwnSeat);
    const SeatState& l = left.Seat(LeftSeat);
    const int top = left.c.controls.Pic1.SpriteCount() - 1;
    // The meld last in front; the row restacked over it afterwards.
    EXPECT_LT(left.Z(l.Slots[2].Image), left.Z(l.Slots[3].Image));
    EXPECT_LT(left.Z(l.Slots[3].Image), left.Z(l.Slots[4].Image));
    EXPECT_EQ(left.Z(l.Slots[17].Image), top);

    Claiming right(RightSeat);
    right.Announce(ActionCode::Chi, Chow, TopSeat);
    const SeatState& r = right.Seat(RightSeat);
    EXPECT_GT(right.Z(r.Slots[2].Image), right.Z(r.Slots[3].Image));
    EXPECT_GT(right.Z(r.Slots[3].Image), right.Z(r.Slots[4].Image));

    // The top seat's tiles keep their stacking among the table's images (only the bubble came to the front).
    Claiming across(TopSeat);
    const std::array<int, 4> images{44, 45, Discard, 20};
    std::array<int, 4> before{};
    for (int j = 0; j < 4; ++j) before[j] = across.Z(images[j]);
    across.Announce(ActionCode::Chi, Chow, LeftSeat);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(across.Z(images[i]) < across.Z(images[j]), before[i] < before[j]);
}

TEST(ChiPengOfAnotherSeat, TheMovedTileFollowsTheRowsLastButOne) {
    struct Case {
        int seat;
        QPointF place;
    };
    // Slot 16's image lies at (300, 400); the top row places it from the slot number alone: 842 - 34 x 18.3.
    const Case cases[] = {{LeftSeat, {295, 429.25}}, {TopSeat, {219.8f, 0}}, {RightSeat, {295, 370.75}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat);
        Claiming h(k.seat);
        const float topBefore = h.Image(46).Top();
        h.Announce(ActionCode::Peng, Pung, OwnSeat);
        const Sprite& moved = h.Image(46);
        EXPECT_FLOAT_EQ(moved.Left(), k.place.x());
        EXPECT_FLOAT_EQ(moved.Top(), k.seat == TopSeat ? topBefore : k.place.y());
    }
}

TEST(ChiPengOfAnotherSeat, TooFewConcealedTilesIsARuntimeErrorBeforeAnyWrite) {
    Claiming h(LeftSeat);
    h.Seat(LeftSeat).ConcealedCount = 1;
    const auto before = h.Seat(LeftSeat).Slots;
    EXPECT_THROW(ShowChiOrPeng(h.c, LeftSeat, ActionCode::Peng, Pung), RuntimeError);
    for (int k = 0; k < SlotCount; ++k) EXPECT_EQ(h.Seat(LeftSeat).Slots[k].Image, before[k].Image);
}

// The own seat with 13 concealed tiles in slots 4 to 16 on images 0 to 12, laid as the deal lays them, the
// discard on image 130; the claim requests fill the meld slots 1 to 3.
struct OwnClaim : HandTable {
    explicit OwnClaim(float scale = 1.0f) : HandTable(scale) {
        TableState& t = c.table;
        SeatState& s = Seat(OwnSeat);
        UseTileSize(t, OwnSeat, OwnHandTileSize);
        for (int k = 4; k <= 16; ++k) {
            const auto image = static_cast<std::int16_t>(k - 4);
            s.Slots[k] = {SlotConcealed, Hand[k - 4], image};
            Image(image).Move(s.HandX + k * t.TileWidth[0], s.HandY, t.TileWidth[0], t.TileHeight[0]);
        }
        s.ConcealedCount = 13;
        t.LastDiscardImage = Discard;
    }
    // The player's chi of hand slots a and b on the discard `tile`, chosen as a click on a chi choice chooses
    // it: the request copies the meld slots the announcement lays out.
    void RequestChi(int a, int b, std::int16_t tile) {
        c.table.LastDiscardTile = tile;
        c.table.ChiChoice[0] = static_cast<std::int16_t>(a);
        c.table.ChiChoice[1] = static_cast<std::int16_t>(b);
        SendChi(c, a, b);
    }
    // The player's peng of the discard `tile`.
    void RequestPeng(std::int16_t tile) {
        c.table.LastDiscardTile = tile;
        SendPeng(c, tile);
    }
    void Announce(std::int16_t action, const std::array<std::int16_t, 3>& tiles, int discarder) {
        c.table.LastDiscardSeat = static_cast<std::uint8_t>(discarder);
        ShowAction(c, action, WindOf(OwnSeat), tiles, 0);
    }
    // The slot a hand image stands over after the row closed up.
    float SlotOf(int image) const {
        return (Image(image).Left() - c.table.Own().HandX) / static_cast<float>(c.table.TileWidth[0]);
    }
    static constexpr std::array<std::int16_t, 13> Hand{0x41, 0x42, 0x44, 0x45, 0x45, 0x47, 0x49,
                                                       0x23, 0x23, 0x25, 0x81, 0x83, 0x15};
};

TEST(OwnMeldLayout, LaysTheMeldOneStepAfterAnotherAtBothScales) {
    struct Case {
        float scale;
        std::array<float, 3> lefts;
        float top;
        QSizeF size;
    };
    const Case cases[] = {
        {1, {105, 148, 191}, 564, {45, 60}},
        {0.78125f, {81.875f, 115.3125f, 148.75f}, 441, {35, 47}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scale);
        OwnClaim h(k.scale);
        h.RequestChi(5, 6, 0x43);  // characters 2 and 4 take the 3
        h.Announce(ActionCode::Chi, {0x42, 0x44, 0x43}, LeftSeat);
        const std::array<int, 3> images{1, 2, Discard};
        const std::array<int, 3> pictures{18 + 1, 18 + 3, 18 + 2};
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(h.Image(images[j]).Rect(), QRectF(k.lefts[j], k.top, k.size.width(), k.size.height()));
            EXPECT_EQ(h.PictureOf(images[j]), pictures[j]);
        }
        const int top = h.c.controls.Pic1.SpriteCount() - 1;
        EXPECT_EQ(h.Z(Discard), top);
        EXPECT_EQ(h.Z(2), top - 1);
        // The row moved by the large tile: 48, or 38 on the small screen.
        EXPECT_EQ(h.c.table.TileWidth[0], k.scale < 1 ? 38 : 48);
        const SeatState& s = h.Seat(OwnSeat);
        EXPECT_EQ(s.ConcealedCount, 11);
        EXPECT_EQ(s.FirstConcealedSlot, 7);
        EXPECT_EQ(s.MeldWriteIndex, 6);
    }
}

TEST(OwnMeldLayout, TheChiClosesTheRowBehindItsTwoTiles) {
    struct Case {
        int a, b;
    };
    // Apart, neighbours, and the first concealed tile.
    const Case cases[] = {{5, 9}, {5, 6}, {4, 6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.a * 100 + k.b);
        OwnClaim h;
        h.RequestChi(k.a, k.b, 0x43);
        h.Announce(ActionCode::Chi, {h.Hand[k.a - 4], h.Hand[k.b - 4], 0x43}, LeftSeat);
        const SeatState& s = h.Seat(OwnSeat);
        // The eleven other tiles in their old order in slots 7 to 17, each image over its new slot.
        int k2 = 7;
        for (int old = 4; old <= 16; ++old) {
            if (old == k.a || old == k.b) continue;
            EXPECT_EQ(s.Slots[k2].Image, old - 4) << k2;
            EXPECT_FLOAT_EQ(h.SlotOf(old - 4), static_cast<float>(k2)) << k2;
            ++k2;
        }
    }
}

TEST(OwnMeldLayout, ThePengTurnsTheDiscardersSideDownAndClosesTheRow) {
    for (int discarder = LeftSeat; discarder <= RightSeat; ++discarder) {
        SCOPED_TRACE(discarder);
        OwnClaim h;
        h.RequestPeng(0x23);  // the two bamboo 3 in slots 11 and 12
        h.Announce(ActionCode::Peng, Pung, discarder);
        const std::array<int, 3> images{7, 8, Discard};
        for (int j = 0; j < 3; ++j) EXPECT_EQ(h.PictureOf(images[j]), j == discarder - 1 ? 8 : 9 + 2) << j;
        const SeatState& s = h.Seat(OwnSeat);
        int k2 = 7;
        for (int old = 4; old <= 16; ++old) {
            if (old == 11 || old == 12) continue;
            EXPECT_EQ(s.Slots[k2].Image, old - 4) << k2;
            EXPECT_FLOAT_EQ(h.SlotOf(old - 4), static_cast<float>(k2)) << k2;
            ++k2;
        }
    }
}

TEST(OwnMeldLayout, AMeldSlotWithoutAnImageIsSkippedAndTheCountersStillMove) {
    OwnClaim h;
    h.c.table.LastDiscardImage = -1;  // no discard image recorded: the request carries none into slot 3
    h.RequestPeng(0x23);
    const QRectF discard = h.Image(Discard).Rect();
    h.Announce(ActionCode::Peng, Pung, TopSeat);
    EXPECT_FALSE(h.tc.t.Ended());
    EXPECT_EQ(h.Image(Discard).Rect(), discard);
    EXPECT_EQ(h.Image(7).Rect(), QRectF(105, 564, 45, 60));
    const SeatState& s = h.Seat(OwnSeat);
    EXPECT_EQ(s.ConcealedCount, 11);
    EXPECT_EQ(s.FirstConcealedSlot, 7);
    EXPECT_EQ(s.MeldWriteIndex, 6);
}

}  // namespace
}  // namespace tovrak
