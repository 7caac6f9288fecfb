// Sorting a seat's concealed row and redrawing its faces, and finding the own tile a clicked tile image
// shows.
#include "table/HandSort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestClient.h"

namespace tovrak {
namespace {

class HandSortTest : public ::testing::Test {
protected:
    HandSortTest() {
        tc.LoadTileImages();
        table().WildTile = NoWildTile;
    }

    TableState& table() { return tc.c.table; }
    SpriteArray& tiles() { return tc.c.controls.MJ_Image; }

    // A concealed row from slot 4, images 10 + k, every image hidden and without a picture.
    void SetRow(int seat, const std::vector<int>& codes) {
        SeatState& s = table().Seats[seat];
        s.FirstConcealedSlot = 4;
        s.ConcealedCount = static_cast<std::int16_t>(codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k) {
            TileSlot& slot = s.Slots[4 + k];
            slot = {SlotConcealed, static_cast<std::int16_t>(codes[k]),
                    static_cast<std::int16_t>(10 + 20 * seat + k)};
            tiles()[slot.Image].ClearPicture();
            tiles()[slot.Image].SetVisible(false);
        }
    }

    std::vector<int> Row(int seat, int count) {
        std::vector<int> codes;
        for (int k = 0; k < count; ++k) codes.push_back(table().Seats[seat].Slots[4 + k].Tile);
        return codes;
    }

    // Resource id each slot's image shows (0 none), and whether it is shown.
    std::vector<int> Shown(int seat, int count) {
        std::vector<int> ids;
        for (int k = 0; k < count; ++k) {
            const Sprite& s = tiles()[table().Seats[seat].Slots[4 + k].Image];
            ids.push_back(s.Visible() ? s.PictureId() : -1);
        }
        return ids;
    }

    test::TestClient tc;
};

TEST_F(HandSortTest, SortsTheExampleAndRedrawsInTheSeatsViewSet) {
    const std::vector<int> mixed = {0x21, 0x16, 0x81, 0x15, 0x03, 0x41, 0x11, 0x89};
    const std::vector<int> sorted = {0x81, 0x89, 0x41, 0x21, 0x11, 0x15, 0x16, 0x03};
    struct Case {
        int seat;
        std::vector<int> ids;  // resource ids of the sorted row's faces
    };
    const Case cases[] = {
        // Own seat: the large upright set 4 (pictures 144 + ...), flowers at 215 + rank.
        {OwnSeat, {372, 380, 363, 354, 345, 349, 350, 539}},
        // Top seat: view set 2, flowers at 180 + 2 x 9 + rank - 1.
        {TopSeat, {300, 308, 291, 282, 273, 277, 278, 521}},
        {LeftSeat, {264, 272, 255, 246, 237, 241, 242, 512}},
    };
    for (const Case& c : cases) {
        SetRow(c.seat, mixed);
        SortHand(tc.c.View(), c.seat, 8);
        EXPECT_EQ(Row(c.seat, 8), sorted) << "seat " << c.seat;
        EXPECT_EQ(Shown(c.seat, 8), c.ids) << "seat " << c.seat;
        // Only the codes move: every slot keeps its state and its image.
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(table().Seats[c.seat].Slots[4 + k].Image, 10 + 20 * c.seat + k);
            EXPECT_EQ(table().Seats[c.seat].Slots[4 + k].State, SlotConcealed);
        }
    }
}

TEST_F(HandSortTest, GreenDragonsGoAfterTheHonoursAndBeforeTheFlowers) {
    struct Case {
        std::vector<int> before, after;
    };
    const Case cases[] = {
        {{0x02, 0x16, 0x16}, {0x16, 0x16, 0x02}},
        {{0x16, 0x08, 0x16}, {0x16, 0x16, 0x08}},
        {{0x16, 0x17, 0x01, 0x14, 0x16}, {0x14, 0x17, 0x16, 0x16, 0x01}},
        {{0x07, 0x05, 0x16, 0x29}, {0x29, 0x16, 0x05, 0x07}},
    };
    for (const Case& c : cases) {
        SetRow(OwnSeat, c.before);
        SortHand(tc.c.View(), OwnSeat, static_cast<int>(c.before.size()));
        EXPECT_EQ(Row(OwnSeat, static_cast<int>(c.before.size())), c.after);
    }
}

TEST_F(HandSortTest, WithAWildTileNamedOnlyMovedTilesOfTheOwnRowAreRedrawn) {
    table().WildTile = 0x25;

    // Already in order: nothing is loaded and nothing shown.
    SetRow(OwnSeat, {0x81, 0x25, 0x25, 0x11});
    SortHand(tc.c.View(), OwnSeat, 4);
    EXPECT_EQ(Shown(OwnSeat, 4), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(tc.pictures->totalRequests, 0);

    // The wild tile has no place of its own; only the slots whose code changed are redrawn.
    SetRow(OwnSeat, {0x81, 0x12, 0x25, 0x41});
    SortHand(tc.c.View(), OwnSeat, 4);
    EXPECT_EQ(Row(OwnSeat, 4), (std::vector<int>{0x81, 0x41, 0x25, 0x12}));
    EXPECT_EQ(Shown(OwnSeat, 4), (std::vector<int>{-1, 363, -1, 346}));

    // Another seat's row is redrawn whole all the same.
    SetRow(RightSeat, {0x81, 0x25, 0x11});
    SortHand(tc.c.View(), RightSeat, 3);
    EXPECT_EQ(Shown(RightSeat, 3), (std::vector<int>{336, 322, 309}));
}

TEST_F(HandSortTest, CountsZeroAndOneAndAShortRange) {
    SetRow(OwnSeat, {0x29, 0x81, 0x11});
    SortHand(tc.c.View(), OwnSeat, 0);
    SortHand(tc.c.View(), OwnSeat, -1);
    EXPECT_EQ(Shown(OwnSeat, 3), (std::vector<int>{-1, -1, -1}));

    SortHand(tc.c.View(), OwnSeat, 1);
    EXPECT_EQ(Row(OwnSeat, 3), (std::vector<int>{0x29, 0x81, 0x11}));
    EXPECT_EQ(Shown(OwnSeat, 3), (std::vector<int>{362, -1, -1}));

    SetRow(OwnSeat, {0x29, 0x81, 0x11});
    table().WildTile = 0x29;
    SortHand(tc.c.View(), OwnSeat, 1);
    EXPECT_EQ(Shown(OwnSeat, 3), (std::vector<int>{-1, -1, -1}));

    // One less than the row: the last slot keeps its tile, as after a discard closes the row up.
    table().WildTile = NoWildTile;
    SetRow(OwnSeat, {0x29, 0x11, 0x81});
    SortHand(tc.c.View(), OwnSeat, 2);
    EXPECT_EQ(Row(OwnSeat, 3), (std::vector<int>{0x29, 0x11, 0x81}));
    EXPECT_EQ(Shown(OwnSeat, 3)[2], -1);
}

TEST_F(HandSortTest, EmptySlotsKeepTheirImage) {
    struct Case {
        int seat;
        std::int16_t wild;
        std::vector<int> before, after;
        std::vector<int> ids;  // as Shown gives them: -1 for the untouched, hidden image
    };
    const Case cases[] = {
        {OwnSeat, NoWildTile, {0x29, 0x81, 0}, {0x81, 0x29, 0}, {372, 362, -1}},
        {TopSeat, NoWildTile, {0x29, 0x81, 0}, {0x81, 0x29, 0}, {300, 290, -1}},
        // With a wild tile named the slot the empty code moved into changed, and still is not redrawn.
        {OwnSeat, 0x25, {0, 0x81}, {0x81, 0}, {372, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seat " + std::to_string(c.seat) + ", wild tile " + std::to_string(c.wild));
        table().WildTile = c.wild;
        SetRow(c.seat, c.before);
        const int count = static_cast<int>(c.before.size());
        SortHand(tc.c.View(), c.seat, count);
        EXPECT_EQ(Row(c.seat, count), c.after);
        EXPECT_EQ(Shown(c.seat, count), c.ids);
    }
}

TEST_F(HandSortTest, RangesOutsideTheSeatRecordAreErrors) {
    SetRow(OwnSeat, {0x11, 0x12});
    EXPECT_THROW(SortHand(tc.c.View(), 4, 2), RuntimeError);
    EXPECT_THROW(SortHand(tc.c.View(), -1, 2), RuntimeError);
    table().Seats[0].FirstConcealedSlot = 18;
    EXPECT_THROW(SortHand(tc.c.View(), OwnSeat, 4), RuntimeError);
    EXPECT_NO_THROW(SortHand(tc.c.View(), OwnSeat, 3));
}

TEST_F(HandSortTest, CanDiscardAndFindHandSlot) {
    SetRow(OwnSeat, {0x25, 0x26, 0x27});
    // A meld slot before the row and another seat's tile.
    table().Own().Slots[1] = {SlotPeng, 0x25, 60};
    SetRow(LeftSeat, {0x25});

    EXPECT_EQ(FindHandSlot(table(), 11), 5);
    EXPECT_EQ(FindHandSlot(table(), 60), -1);
    EXPECT_EQ(FindHandSlot(table(), 30), -1);
    EXPECT_EQ(FindHandSlot(table(), 13), -1);  // just past the row

    struct Case {
        std::array<std::int16_t, 3> barred;
        int image;
        bool allowed;
    };
    const Case cases[] = {
        {{0, 0, 0}, 10, true},        {{0, 0x25, 0x26}, 10, true},  // no restriction in force
        {{1, 0x25, 0x26}, 10, false}, {{1, 0x25, 0x26}, 11, false}, {{1, 0x25, 0x26}, 12, true},
        {{-1, 0x27, 0}, 12, false},   {{1, 0x25, 0x26}, 60, false},  // a meld
        {{0, 0, 0}, 30, false},                                      // another seat
    };
    for (const Case& c : cases) {
        table().BarredTiles = c.barred;
        EXPECT_EQ(CanDiscard(table(), c.image), c.allowed) << "image " << c.image;
    }
}

}  // namespace
}  // namespace tovrak
