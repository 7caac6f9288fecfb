// Gangs announced: another seat's exposed and concealed gangs laid in its view, added gangs onto a peng, the
// player's own gang layouts, and the next tile taken from the back of the wall.
#include <gtest/gtest.h>

#include "actions/ActionAnnouncement.h"
#include "actions/ClaimChoices.h"
#include "actions/MeldAnnouncements.h"
#include "actions/OwnTurn.h"
#include "actions/ReceiveTiles.h"
#include "support/HandTable.h"
#include "support/OwnHandTable.h"
#include "table/Helpers.h"

namespace tovrak {
namespace {

using test::HandTable;
using test::OwnHandTable;

constexpr std::array<std::int16_t, 3> Dots7{0x87, 0x87, 0x87};
constexpr int Discard = 130;

// A seat with 13 concealed tiles in slots 4 to 16 on images 40 + slot (the first four dots 7), and the last
// discard on image 130.
struct Ganging : HandTable {
    explicit Ganging(int seat, float scale = 1.0f) : HandTable(scale), seat(seat) {
        SeatState& s = Seat(seat);
        for (int k = 4; k <= 16; ++k) {
            const auto tile = static_cast<std::int16_t>(k < 8 ? 0x87 : 0x21 + k % 9);
            s.Slots[k] = {SlotConcealed, tile, static_cast<std::int16_t>(40 + k)};
        }
        s.ConcealedCount = 13;
        c.table.LastDiscardImage = Discard;
        c.table.LastDiscardTile = 0x87;
    }
    void Announce(std::int16_t action, int discarder = OwnSeat,
                  const std::array<std::int16_t, 3>& tiles = Dots7) {
        c.table.LastDiscardSeat = static_cast<std::uint8_t>(discarder);
        ShowAction(c, action, WindOf(seat), tiles, 0);
    }
    int seat;
};

TEST(GangOfAnotherSeat, TheFirstGangTakesTheRowsFirstThreeInReverse) {
    for (std::int16_t action : {ActionCode::ExposedGang, ActionCode::ConcealedGang}) {
        SCOPED_TRACE(action);
        Ganging h(TopSeat);
        const auto before = h.Seat(TopSeat).Slots;
        h.Announce(action, LeftSeat);
        const SeatState& s = h.Seat(TopSeat);
        EXPECT_EQ(s.Slots[4].Image, before[4].Image);
        EXPECT_EQ(s.Slots[3].Image, before[5].Image);
        EXPECT_EQ(s.Slots[2].Image, before[6].Image);
        EXPECT_EQ(s.Slots[2].State, SlotConcealed);  // no state is written
        EXPECT_EQ(s.MeldWriteIndex, 7);
        EXPECT_EQ(s.FirstConcealedSlot, 7);
        const TableState& t = h.c.table;
        EXPECT_EQ(t.ReplacementDraw, 0);
        EXPECT_EQ(t.DiscardTaken, -1);
        if (action == ActionCode::ExposedGang) {
            EXPECT_EQ(s.ConcealedCount, 10);
            EXPECT_EQ(t.FaceDownCount, 0);
            EXPECT_EQ(t.LastDiscardImage, Discard);
        } else {
            EXPECT_EQ(s.ConcealedCount, 9);
            // The fourth tile is the row's last; it alone is listed face down.
            EXPECT_EQ(t.LastDiscardImage, 56);
            EXPECT_EQ(t.FaceDownCount, 1);
            EXPECT_EQ(t.FaceDownImages[0], 56);
            EXPECT_EQ(t.FaceDownTiles[0], 0x87);
            EXPECT_EQ(t.FaceDownSeats[0], TopSeat);
            EXPECT_EQ(h.PictureOf(56), TilePicture(TopSeat, 0x87));
            for (int k = 2; k <= 4; ++k) EXPECT_EQ(h.PictureOf(s.Slots[k].Image), LyingBackPicture(TopSeat));
        }
    }
}

TEST(GangOfAnotherSeat, AnExposedGangShowsOneBackOnTheDiscardersSide) {
    struct Case {
        int discarder;
        int backAt;  // 0 to 2 the lower tiles of slots 2 to 4, 3 the raised tile
    };
    // For the left seat: the right seat sits opposite, the top seat to its left, the player to its right.
    const Case cases[] = {{RightSeat, 3}, {TopSeat, 0}, {OwnSeat, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.discarder);
        Ganging h(LeftSeat);
        h.Announce(ActionCode::ExposedGang, k.discarder);
        const SeatState& s = h.Seat(LeftSeat);
        const std::array<int, 4> images{s.Slots[2].Image, s.Slots[3].Image, s.Slots[4].Image, Discard};
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(h.PictureOf(images[j]), j == k.backAt ? 44 : TilePicture(LeftSeat, 0x87)) << j;
    }
}

TEST(GangOfAnotherSeat, LaysTheFourthTileRaisedOverTheMiddleAtBothScales) {
    struct Case {
        int seat;
        float scale;
        QRectF middle, raised;
    };
    const Case cases[] = {
        {LeftSeat, 1, {148, 246, 45, 35}, {148, 228, 45, 35}},
        {TopSeat, 1, {740, 122, 34, 40}, {740, 104, 34, 40}},
        {RightSeat, 1, {917, 506, 45, 35}, {917, 488, 45, 35}},
        {LeftSeat, 0.78125f, {115.28125, 191.15625, 35, 27}, {115.28125, 177.09375, 35, 27}},
        {TopSeat, 0.78125f, {577, 95, 27, 31}, {577, 80.9375, 27, 31}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat * 10 + (k.scale < 1));
        Ganging h(k.seat, k.scale);
        h.Announce(ActionCode::ExposedGang, (k.seat + 2) & 3);
        EXPECT_EQ(h.Image(h.Seat(k.seat).Slots[3].Image).Rect(), k.middle);
        EXPECT_EQ(h.Image(Discard).Rect(), k.raised);
    }
}

TEST(GangOfAnotherSeat, StacksAsTheViewOverlaps) {
    Ganging right(RightSeat);
    right.Announce(ActionCode::ExposedGang, TopSeat);
    const SeatState& r = right.Seat(RightSeat);
    EXPECT_GT(right.Z(r.Slots[2].Image), right.Z(r.Slots[3].Image));
    EXPECT_GT(right.Z(r.Slots[3].Image), right.Z(r.Slots[4].Image));
    EXPECT_GT(right.Z(Discard), right.Z(r.Slots[2].Image));

    // The top seat's lower tiles keep their stacking among the table's images.
    Ganging top(TopSeat);
    const std::array<int, 4> lower{44, 45, 46, 20};
    std::array<int, 4> before{};
    for (int j = 0; j < 4; ++j) before[j] = top.Z(lower[j]);
    top.Announce(ActionCode::ExposedGang, LeftSeat);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(top.Z(lower[i]) < top.Z(lower[j]), before[i] < before[j]);
    // Only the front move before the layout: the discard is on top of everything.
    EXPECT_EQ(top.Z(Discard), top.c.controls.Pic1.SpriteCount() - 1);
}

TEST(GangOfAnotherSeat, ASeventeenthFaceDownEntryEndsTheProgram) {
    Ganging h(RightSeat);
    h.c.table.FaceDownCount = 16;
    EXPECT_THROW(h.Announce(ActionCode::ConcealedGang), ProgramEnded);
    EXPECT_TRUE(h.tc.t.Ended());
}

// A peng of dots 7 in slots 2 to 4 of another seat, as the peng announcement leaves it, and the newest
// concealed tile (slot 16, image 56) the fourth dots 7.
struct AddedOntoPeng : Ganging {
    explicit AddedOntoPeng(int seat) : Ganging(seat) {
        SeatState& s = Seat(seat);
        for (int k = 2; k <= 4; ++k) s.Slots[k] = {SlotPeng, 0x87, static_cast<std::int16_t>(100 + k)};
        s.MeldWriteIndex = s.FirstConcealedSlot = 7;
        for (int k = 7; k <= 16; ++k) s.Slots[k].Image = static_cast<std::int16_t>(40 + k);
        s.ConcealedCount = 10;
        Image(103).Move(600, 300, 45, 35);
    }
};

TEST(AddedGang, LaysTheNewestTileOverThePengsMiddle) {
    struct Case {
        int seat;
        QPointF place;
    };
    // Left: HandX - 15, HandY + 37; top: HandX - 3 x 34, HandY - 18; right: slot 3's Left, HandY - 3 x 18
    // - 17.
    const Case cases[] = {{LeftSeat, {148, 229}}, {TopSeat, {740, 104}}, {RightSeat, {600, 489}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.seat);
        AddedOntoPeng h(k.seat);
        h.Announce(ActionCode::AddedGang);
        const SeatState& s = h.Seat(k.seat);
        EXPECT_EQ(s.ConcealedCount, 9);
        EXPECT_EQ(s.MeldWriteIndex, 7);
        EXPECT_EQ(s.FirstConcealedSlot, 7);
        EXPECT_EQ(s.Slots[5].Image, 56);
        EXPECT_EQ(h.c.table.LastDiscardImage, 56);
        EXPECT_EQ(h.c.table.LastDiscardTile, 0x87);
        const Sprite& tile = h.Image(56);
        EXPECT_EQ(tile.Rect().topLeft(), k.place);
        EXPECT_TRUE(tile.Visible());
        EXPECT_EQ(h.PictureOf(56), 36 * k.seat + 3 * 9 + 7 - 1);
        EXPECT_EQ(h.Z(56), h.c.controls.Pic1.SpriteCount() - 1 - (k.seat == LeftSeat ? 9 : 0));
        EXPECT_EQ(h.c.table.ReplacementDraw, 0);
        EXPECT_EQ(h.c.table.DiscardTaken, -1);
    }
}

TEST(AddedGang, WithoutAPengTheTileStaysWhereItWasInFront) {
    AddedOntoPeng h(TopSeat);
    h.Image(56).Move(10, 20, 36, 50);
    h.Announce(ActionCode::AddedGang, OwnSeat, {0x33, 0x33, 0x33});
    const Sprite& tile = h.Image(56);
    EXPECT_EQ(tile.Rect(), QRectF(10, 20, 34, 40));
    EXPECT_TRUE(tile.Visible());
    EXPECT_EQ(h.Z(56), h.c.controls.Pic1.SpriteCount() - 1);
    EXPECT_EQ(h.Seat(TopSeat).ConcealedCount, 9);
}

TEST(AddedGang, TwoOfOneSeatBothUseTheSameCarrierSlot) {
    AddedOntoPeng h(TopSeat);
    SeatState& s = h.Seat(TopSeat);
    h.Announce(ActionCode::AddedGang);
    const QRectF first = h.Image(56).Rect();
    // A second peng, of bamboo 2, as if it were in slots 2 to 4 too: only its tile code differs.
    for (int k = 2; k <= 4; ++k) s.Slots[k].Tile = 0x22;
    h.Announce(ActionCode::AddedGang, OwnSeat, {0x22, 0x22, 0x22});
    EXPECT_EQ(s.Slots[5].Image, 55);
    EXPECT_EQ(h.Image(56).Rect(), first);
    EXPECT_EQ(h.PictureOf(56), TilePicture(TopSeat, 0x87));
}

// The own seat: 14 concealed tiles in slots 4 to 17 on images 0 to 13 laid in a row, dots 7 in slots 6 to 9.
struct OwnGang : HandTable {
    explicit OwnGang(float scale = 1.0f) : HandTable(scale) {
        TableState& t = c.table;
        SeatState& s = Seat(OwnSeat);
        UseTileSize(t, OwnSeat, OwnHandTileSize);
        for (int k = 4; k <= 17; ++k) {
            const auto image = static_cast<std::int16_t>(k - 4);
            const auto tile = static_cast<std::int16_t>(k >= 6 && k <= 9 ? 0x87 : 0x41 + k % 9);
            s.Slots[k] = {SlotConcealed, tile, image};
            Image(image).Move(s.HandX + k * t.TileWidth[0], s.HandY, t.TileWidth[0], t.TileHeight[0]);
        }
        s.ConcealedCount = 14;
        t.LastDiscardImage = Discard;
        t.LastDiscardTile = 0x87;
        c.link.SessionBytes = {OwnHandTable::Session0, OwnHandTable::Session1};
    }
    // The server offers only the gang `action` and the row makes it one way: the gang choice sends the
    // player's request at once, which copies the slots the announcement lays out. The request goes out byte
    // for byte, on dots 7.
    void Request(std::int16_t action) {
        c.table.ServerOptions = action;
        ASSERT_EQ(OfferGang(c), 1);
        std::vector<ServerFrame> sent;
        ServerFrame f;
        while (TakeSendFrame(c.link, f)) sent.push_back(f);
        EXPECT_EQ(sent, std::vector<ServerFrame>{OwnHandTable::Claim(action, 0x2087, 0x2087, 0x2087)});
    }
    void Announce(std::int16_t action, int discarder = OwnSeat) {
        c.table.LastDiscardSeat = static_cast<std::uint8_t>(discarder);
        ShowAction(c, action, WindOf(OwnSeat), Dots7, 0);
    }
    float SlotOf(int image) const {
        return (Image(image).Left() - c.table.Own().HandX) / static_cast<float>(c.table.TileWidth[0]);
    }
};

TEST(OwnGangLayout, AnExposedGangMarksTheDiscardersSide) {
    struct Case {
        int discarder;
        int backAt;  // 0 to 2 the lower tiles of slots 1 to 3, 3 the raised discard
    };
    const Case cases[] = {{TopSeat, 3}, {LeftSeat, 0}, {RightSeat, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.discarder);
        OwnGang h;
        h.Seat(OwnSeat).ConcealedCount = 13;  // the discard completes the gang
        h.Request(ActionCode::ExposedGang);
        h.Announce(ActionCode::ExposedGang, k.discarder);
        const std::array<int, 4> images{2, 3, 4, Discard};
        for (int j = 0; j < 4; ++j) EXPECT_EQ(h.PictureOf(images[j]), j == k.backAt ? 8 : 3 * 9 + 6) << j;
        // Lower tiles at the meld size the announcement gave them; the discard raised over the middle one.
        EXPECT_EQ(h.Image(2).Rect(), QRectF(105, 564, 45, 60));
        EXPECT_EQ(h.Image(3).Rect(), QRectF(148, 564, 45, 60));
        EXPECT_EQ(h.Image(Discard).Rect(), QRectF(148, 546, 45, 60));
        EXPECT_EQ(h.Z(Discard), h.c.controls.Pic1.SpriteCount() - 1);
        // The two tiles before the gang move three slots on; those after it stay.
        const SeatState& s = h.Seat(OwnSeat);
        EXPECT_EQ(s.Slots[7].Image, 0);
        EXPECT_EQ(s.Slots[8].Image, 1);
        EXPECT_FLOAT_EQ(h.SlotOf(0), 7);
        EXPECT_FLOAT_EQ(h.SlotOf(1), 8);
        EXPECT_FLOAT_EQ(h.SlotOf(5), 9);
        EXPECT_EQ(s.ConcealedCount, 10);
        EXPECT_EQ(s.FirstConcealedSlot, 7);
        EXPECT_EQ(s.MeldWriteIndex, 6);
    }
}

TEST(OwnGangLayout, AConcealedGangShowsThreeBacksAndItsFourthTileFaceUp) {
    OwnGang h;
    h.Request(ActionCode::ConcealedGang);
    h.Announce(ActionCode::ConcealedGang);
    for (int image = 2; image <= 4; ++image) EXPECT_EQ(h.PictureOf(image), 8);
    EXPECT_EQ(h.c.table.LastDiscardImage, 5);
    EXPECT_EQ(h.PictureOf(5), 3 * 9 + 6);
    EXPECT_EQ(h.Image(5).Rect(), QRectF(148, 546, 45, 60));
    const SeatState& s = h.Seat(OwnSeat);
    EXPECT_EQ(s.ConcealedCount, 10);
    EXPECT_EQ(s.FirstConcealedSlot, 7);
    EXPECT_EQ(s.MeldWriteIndex, 6);
    // The ten others in slots 7 to 16 in their old order, each laid at its own place.
    const std::array<int, 10> rest{0, 1, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(s.Slots[7 + j].Image, rest[j]) << j;
        EXPECT_EQ(h.Image(rest[j]).Rect(), QRectF(19 + (7 + j) * 48, 564, 48, 78)) << j;
    }
    // The turn test is still the plain one: after the replacement the player discards.
    EXPECT_EQ(h.c.table.GangCountBySeat[0], 0);
    EXPECT_EQ(h.c.table.ConsumedSpecial[0], 0);
    std::array<std::int16_t, 4> words{0, 0, 0, 0x11};
    ReceiveTiles(h.c, h.WindOf(OwnSeat), 1, words);
    EXPECT_TRUE(DiscardTestPasses(h.c.table));
}

TEST(OwnGangLayout, AnAddedGangOfTheLastTileMovesNothingElse) {
    OwnGang h;
    SeatState& s = h.Seat(OwnSeat);
    // A peng of dots 7 laid in slots 1 to 3 (images 100 to 102), the fourth dots 7 the row's last tile.
    for (int k = 1; k <= 3; ++k) s.Slots[k] = {SlotPeng, 0x87, static_cast<std::int16_t>(99 + k)};
    h.Image(101).Move(148, 564, 45, 60);
    s.MeldWriteIndex = 6;
    s.FirstConcealedSlot = 7;
    s.ConcealedCount = 11;
    for (int k = 7; k <= 17; ++k) s.Slots[k].Tile = static_cast<std::int16_t>(k == 17 ? 0x87 : 0x41 + k % 9);
    std::array<QRectF, 10> before;
    for (int j = 0; j < 10; ++j) before[j] = h.Image(s.Slots[7 + j].Image).Rect();

    h.Request(ActionCode::AddedGang);
    // The request parks the fourth tile in the next meld's first slot, the carrier the announcement reads.
    EXPECT_EQ(s.Slots[4].Image, 13);
    EXPECT_EQ(s.Slots[4].State, SlotAddedGang);
    h.Announce(ActionCode::AddedGang);

    for (int j = 0; j < 10; ++j) EXPECT_EQ(h.Image(s.Slots[7 + j].Image).Rect(), before[j]) << j;
    EXPECT_EQ(h.c.table.LastDiscardImage, 13);
    EXPECT_EQ(h.c.table.LastDiscardTile, 0x87);
    EXPECT_EQ(s.ConcealedCount, 10);
    // On the peng's middle tile, raised, in the meld size although the row is back at the large one.
    EXPECT_EQ(h.Image(13).Rect(), QRectF(148, 546, 45, 60));
    EXPECT_EQ(h.c.table.TileWidth[0], 48);
    EXPECT_EQ(h.PictureOf(13), 3 * 9 + 6);
}

TEST(GangAnnouncement, TheNextTileComesFromTheBackAndTheDiscardStays) {
    for (std::int16_t action : {ActionCode::ExposedGang, ActionCode::ConcealedGang, ActionCode::AddedGang}) {
        SCOPED_TRACE(action);
        AddedOntoPeng h(LeftSeat);
        h.Image(Discard).Move(480, 360, 36, 50);
        h.Announce(action, TopSeat);
        const int fourth = h.c.table.LastDiscardImage;
        const QRectF where = h.Image(fourth).Rect();
        const std::int16_t back = h.c.table.WallBack;
        std::array<std::int16_t, 4> words{};
        ReceiveTiles(h.c, h.WindOf(LeftSeat), 1, words);
        const SeatState& s = h.Seat(LeftSeat);
        EXPECT_EQ(s.Slots[s.FirstConcealedSlot + s.ConcealedCount - 1].Image, back);
        EXPECT_EQ(h.c.table.LastDiscardImage, fourth);
        EXPECT_EQ(h.Image(fourth).Rect(), where);
    }
}

}  // namespace
}  // namespace tovrak
