#include "actions/TableSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actions/Rivers.h"
#include "support/HandTable.h"

namespace tovrak {
namespace {

using test::HandTable;

// One seat's description, by relative seat at a table where the player sits East: its exposed and concealed
// tiles in frame order, each after an empty entry so the empty ones are seen to be skipped.
SnapshotSeat Frame(int seat, const std::vector<int>& exposed, const std::vector<int>& concealed,
                   int river = 0, int front = 0, int back = 0) {
    SnapshotSeat f;
    f.wind = WindOfSeat(Wind::East, seat);
    f.riverTiles = static_cast<std::int16_t>(river);
    f.frontCount = static_cast<std::int16_t>(front);
    f.backCount = static_cast<std::int16_t>(back);
    std::size_t i = 0;
    auto add = [&](SnapshotPlace place, int tile) {
        if (i % 3 == 0 && i + 1 < f.entries.size()) f.entries[i++] = {SnapshotPlace::None, 0x25};
        if (i < f.entries.size()) f.entries[i++] = {place, static_cast<std::int16_t>(tile)};
    };
    for (int tile : exposed) add(SnapshotPlace::Exposed, tile);
    for (int tile : concealed) add(SnapshotPlace::Concealed, tile);
    return f;
}

std::vector<int> Visible(const HandTable& h) {
    std::vector<int> shown;
    for (int i = 0; i < TileCount; ++i)
        if (h.Image(i).Visible()) shown.push_back(i);
    return shown;
}

TEST(TableSnapshot, FourEmptyFramesLayNothingAndTheFourthFinishes) {
    HandTable h;
    TableState& t = h.c.table;
    t.WildTile = 0x23;
    for (int k = 0; k < 3; ++k) {
        LaySnapshotSeat(h.c, Frame(k, {}, {}, 0, 10, 5));
        EXPECT_EQ(t.NameCount, k + 1);
        EXPECT_TRUE(Visible(h).empty());
    }
    EXPECT_EQ(t.WallTileShown, 0);
    LaySnapshotSeat(h.c, Frame(3, {}, {}, 0, 10, 5));
    EXPECT_EQ(t.NameCount, 0);
    EXPECT_NE(t.WallTileShown, 0);
    EXPECT_EQ(t.IndicatorImage, 24);
    EXPECT_EQ(t.WallFront, 34);
}

TEST(TableSnapshot, AFirstFrameFindingTheSeatDrawsCountCountsOnAndNeverFinishes) {
    HandTable h;
    TableState& t = h.c.table;
    t.NameCount = 5;
    t.WallDrawCount = 7;
    t.RestoreMax = 50;
    t.RestoreMin = 1;
    for (int r = 0; r < 4; ++r) LaySnapshotSeat(h.c, Frame(r, {}, {0x11, 0x12}, 3, 20, 6));
    EXPECT_EQ(t.NameCount, 9);
    EXPECT_EQ(t.RestoreMax, 50);
    EXPECT_EQ(t.RestoreMin, 1);
    EXPECT_EQ(t.WallDrawCount, 15);
    EXPECT_EQ(t.WallTileShown, 0);
    EXPECT_EQ(t.WallFront, 24);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(h.Seat(r).ConcealedCount, 2) << r;
    // The counts went on from 7: the own seat's first tile is the eighth from the front.
    EXPECT_EQ(h.Seat(OwnSeat).Slots[4].Image, 31);
    EXPECT_EQ(t.SeatRestoreByte, (std::array<std::int16_t, 4>{3, 3, 3, 3}));
}

TEST(TableSnapshot, TheWallCountsAreTheLargestFrontAndSmallestBackCount) {
    HandTable h;
    TableState& t = h.c.table;
    t.RestoreMax = 99;
    const int fronts[] = {30, 41, 12, 40};
    const int backs[] = {9, 4, 7, 5};
    for (int r = 0; r < 3; ++r) LaySnapshotSeat(h.c, Frame(r, {}, {}, r, fronts[r], backs[r]));
    EXPECT_EQ(t.RestoreMax, 41);
    EXPECT_EQ(t.RestoreMin, 4);
    EXPECT_EQ(t.SeatRestoreByte, (std::array<std::int16_t, 4>{0, 1, 2, 0}));
}

TEST(TableSnapshot, RedDragonsAndWildTilesGoIntoTheirColumns) {
    struct Case {
        const char* what;
        int seat;
        int wild;
        std::vector<int> exposed;
        int reds, wilds, melds;
    };
    const Case cases[] = {
        {"two Red dragons in a row", LeftSeat, 0x28, {0x15, 0x15, 0x23, 0x24, 0x25}, 2, 0, 3},
        {"a Red dragon that is the wild tile", TopSeat, 0x15, {0x15, 0x33}, 1, 0, 1},
        {"wild tiles apart", OwnSeat, 0x28, {0x28, 0x41, 0x28, 0x15}, 1, 2, 1},
        {"no wild tile named", RightSeat, NoWildTile, {0x31, 0x31, 0x31, 0x15}, 1, 0, 3},
    };
    for (const Case& k : cases) {
        HandTable h;
        TableState& t = h.c.table;
        t.WildTile = static_cast<std::int16_t>(k.wild);
        LaySnapshotSeat(h.c, Frame(k.seat, k.exposed, {}));
        const SeatState& s = h.Seat(k.seat);
        EXPECT_EQ(s.RedAsideCount, k.reds) << k.what;
        EXPECT_EQ(s.WildAsideCount, k.wilds) << k.what;
        EXPECT_EQ(s.FirstConcealedSlot, 4 + k.melds) << k.what;
        EXPECT_EQ(t.WallDrawCount, static_cast<int>(k.exposed.size())) << k.what;
        for (int n = 0; n < k.reds; ++n)
            EXPECT_EQ(h.PictureOf(t.AsideImages[k.seat][n]), 36 * k.seat + 4) << k.what;
        for (int n = 0; n < k.wilds; ++n)
            EXPECT_EQ(h.PictureOf(t.AsideImages[k.seat][4 + n]), TilePicture(k.seat, k.wild)) << k.what;
    }
}

TEST(TableSnapshot, SetAsideColumnsStandAboveEachSeatsHand) {
    struct Case {
        int seat;
        QPointF red0, red1, wild0;
        QSizeF size;
    };
    const Case cases[] = {
        {OwnSeat, {19, 564}, {19, 546}, {62, 564}, {45, 56}},
        {LeftSeat, {163, 192}, {163, 174}, {158, 210}, {45, 35}},
        {TopSeat, {842, 122}, {842, 104}, {808, 122}, {34, 40}},
        {RightSeat, {932, 560}, {932, 542}, {927, 542}, {45, 35}},
    };
    for (const Case& k : cases) {
        HandTable h;
        TableState& t = h.c.table;
        t.WildTile = 0x47;
        LaySnapshotSeat(h.c, Frame(k.seat, {0x15, 0x47, 0x15}, {}));
        const auto at = [&](int place) { return h.Image(t.AsideImages[k.seat][place]).Rect(); };
        EXPECT_EQ(at(0), QRectF(k.red0, k.size)) << k.seat;
        EXPECT_EQ(at(1), QRectF(k.red1, k.size)) << k.seat;
        EXPECT_EQ(at(4), QRectF(k.wild0, k.size)) << k.seat;
        // Taken in frame order: Red, wild, Red.
        EXPECT_EQ(t.AsideImages[k.seat][0], 24);
        EXPECT_EQ(t.AsideImages[k.seat][4], 25);
        EXPECT_EQ(t.AsideImages[k.seat][1], 26);
    }
}

TEST(TableSnapshot, FourEqualMeldTilesStackTheFourthOnTheMiddleOne) {
    HandTable h;
    TableState& t = h.c.table;
    LaySnapshotSeat(h.c, Frame(TopSeat, {0x45, 0x45, 0x45, 0x45}, {}));
    const SeatState& s = h.Seat(TopSeat);
    EXPECT_EQ(s.MeldWriteIndex, 7);
    EXPECT_EQ(s.FirstConcealedSlot, 8);
    for (int k = 4; k <= 7; ++k) EXPECT_EQ(s.Slots[k].State, SlotPeng) << k;
    EXPECT_EQ(s.Slots[8].State, SlotEmpty);
    for (int k = 4; k <= 6; ++k) {
        EXPECT_EQ(s.Slots[k].Image, 24 + k - 4);
        EXPECT_EQ(h.Image(24 + k - 4).Rect(), QRectF(842 - 34 * (k - 2), 122, 34, 40)) << k;
        EXPECT_EQ(h.PictureOf(24 + k - 4), TilePicture(TopSeat, 0x45));
    }
    EXPECT_EQ(s.Slots[7].Image, 27);
    EXPECT_EQ(s.Slots[7].Tile, 0x45);
    EXPECT_EQ(h.Image(27).Rect(), QRectF(740, 105, 34, 40));
    EXPECT_EQ(h.Z(27), h.c.controls.Pic1.SpriteCount() - 1);
    EXPECT_EQ(t.WallDrawCount, 4);

    // A meld tile after the four takes slot 7 over.
    HandTable more;
    LaySnapshotSeat(more.c, Frame(TopSeat, {0x45, 0x45, 0x45, 0x45, 0x29}, {}));
    EXPECT_EQ(more.Seat(TopSeat).Slots[7].Tile, 0x29);
    EXPECT_EQ(more.Seat(TopSeat).Slots[7].Image, 28);
    EXPECT_EQ(more.Seat(TopSeat).MeldWriteIndex, 8);
}

TEST(TableSnapshot, TheFourthEqualTileFindsItsMiddleOneAcrossTheWallsEnd) {
    for (int front : {141, 142}) {
        HandTable h(1.0f, Wind::East, front);
        LaySnapshotSeat(h.c, Frame(TopSeat, {0x45, 0x45, 0x45, 0x45}, {}));
        const int fourth = (front + 3) % TileCount;
        const int middle = front == 141 ? 142 : 143;
        EXPECT_EQ(h.Seat(TopSeat).Slots[7].Image, fourth);
        EXPECT_EQ(h.Image(fourth).Left(), h.Image(middle).Left()) << front;
        EXPECT_EQ(h.Image(fourth).Top(), h.Image(middle).Top() - 17) << front;
    }
}

TEST(TableSnapshot, ConcealedRowsStandAsBacksForEverySeat) {
    struct Case {
        float scale;
        int seat;
        QRectF first, third;  // the tiles in slots 4 and 6
    };
    const Case cases[] = {
        {1.0f, OwnSeat, {211, 564, 48, 78}, {307, 564, 48, 78}},
        {1.0f, LeftSeat, {143, 262, 35, 66}, {133, 297, 35, 66}},
        {1.0f, TopSeat, {698, 122, 36, 50}, {626, 122, 36, 50}},
        {1.0f, RightSeat, {917, 472.5, 35, 66}, {907, 437.5, 35, 66}},
        {0.78125f, OwnSeat, {167, 441, 38, 61}, {243, 441, 38, 61}},
    };
    for (const Case& k : cases) {
        HandTable h(k.scale);
        LaySnapshotSeat(h.c, Frame(k.seat, {}, {0x41, 0x12, 0x33}));
        const SeatState& s = h.Seat(k.seat);
        EXPECT_EQ(s.ConcealedCount, 3);
        EXPECT_EQ(s.Slots[4].Tile, 0x41);
        EXPECT_EQ(s.Slots[6].Tile, 0x33);
        for (int j = 4; j <= 6; ++j) {
            EXPECT_EQ(s.Slots[j].Image, 24 + j - 4);
            EXPECT_EQ(s.Slots[j].State, SlotEmpty);
            EXPECT_EQ(h.PictureOf(24 + j - 4), StandingBackPicture(k.seat)) << k.seat;
        }
        EXPECT_EQ(h.Image(24).Rect(), k.first) << k.seat << " " << k.scale;
        EXPECT_EQ(h.Image(26).Rect(), k.third) << k.seat << " " << k.scale;
    }
}

TEST(TableSnapshot, TheSideSeatsTilesAreRestackedAfterTheirFrame) {
    // Red, wild, Red, wild, Red in frame order, then five concealed tiles.
    const std::vector<int> exposed{0x15, 0x28, 0x15, 0x28, 0x15};
    const std::vector<int> concealed{0x11, 0x12, 0x13, 0x14, 0x17};
    for (int seat : {LeftSeat, RightSeat}) {
        HandTable h;
        TableState& t = h.c.table;
        t.WildTile = 0x28;
        // A tile in the left seat's slot 0 sends its Red dragons behind the row.
        h.Seat(seat).Slots[0].Image = 100;
        LaySnapshotSeat(h.c, Frame(seat, exposed, concealed));
        const auto& aside = t.AsideImages[seat];
        const SeatState& s = h.Seat(seat);
        const int red0 = aside[0], red1 = aside[1], red2 = aside[2], wild0 = aside[4], wild1 = aside[5];
        std::vector<int> row;
        for (int j = 4; j < 9; ++j) row.push_back(s.Slots[j].Image);
        // Bottom to top.
        std::vector<int> expected;
        if (seat == LeftSeat) {
            expected = {red1, red0, wild0};
            expected.insert(expected.end(), row.begin(), row.end());
            expected.insert(expected.end(), {wild1, red2});
        } else {
            expected.assign(row.rbegin(), row.rend());
            expected.insert(expected.end(), {wild0, wild1, red0, red1, red2});
        }
        std::vector<int> byZ = expected;
        std::sort(byZ.begin(), byZ.end(), [&](int a, int b) { return h.Z(a) < h.Z(b); });
        EXPECT_EQ(byZ, expected) << seat;
    }
}

TEST(TableSnapshot, TheFinishShowsTheRemainingWallByTheFrontAndBackCounts) {
    struct Case {
        const char* what;
        int front, restoreMax, restoreMin;
        int wallBack;
        std::array<std::array<int, 2>, 2> runs;  // {-1, -1}: none
        int behind;                              // shown behind the back end, or -1
        int hidden;                              // hidden before the back end, or -1
    };
    const Case cases[] = {
        {"front count 0", 24, 0, 3, 26, {{{24, 26}, {-1, -1}}}, 27, -1},
        {"the remaining wall one stack", 24, 2, 3, 26, {{{26, 26}, {-1, -1}}}, 27, -1},
        {"back count 0, the wall wraps", 24, 10, 0, 19, {{{34, 143}, {0, 19}}}, -1, 18},
        {"back count 2", 0, 60, 2, 141, {{{60, 141}, {-1, -1}}}, -1, 140},
        {"back count 1, the back end wraps", 0, 60, 1, 0, {{{60, 143}, {0, 0}}}, 1, -1},
    };
    for (const Case& k : cases) {
        HandTable h(1.0f, Wind::East, k.front);
        TableState& t = h.c.table;
        for (int r = 0; r < 4; ++r) LaySnapshotSeat(h.c, Frame(r, {}, {}, 0, k.restoreMax, k.restoreMin));
        EXPECT_EQ(t.WallBack, k.wallBack) << k.what;
        EXPECT_EQ(t.WallFront, (k.front + k.restoreMax) % TileCount) << k.what;
        EXPECT_EQ(t.IndicatorImage, k.front) << k.what;
        for (int i = 0; i < TileCount; ++i) {
            if (i == k.front) continue;
            bool shown = i == k.behind;
            for (const auto& run : k.runs) shown = shown || (run[0] <= i && i <= run[1]);
            shown = shown && i != k.hidden;
            ASSERT_EQ(h.Image(i).Visible(), shown) << k.what << ": " << i;
            if (shown) {
                EXPECT_EQ(h.PictureOf(i), LyingBackPicture(i / 36)) << k.what << ": " << i;
            }
        }
    }
}

TEST(TableSnapshot, TheFinishShowsTheWildTileOnlyWhenOneIsNamed) {
    struct Case {
        std::int16_t wild;
        bool shown;
    };
    const Case cases[] = {{0x23, true}, {0x15, true}, {NoWildTile, false}, {0x20, false}};
    for (const Case& k : cases) {
        HandTable h;
        h.c.table.WildTile = k.wild;
        h.c.controls.DN_Image.SetVisible(true);
        for (int r = 0; r < 4; ++r) LaySnapshotSeat(h.c, Frame(r, {}, {}));
        EXPECT_EQ(h.c.controls.DN_Image.Visible(), k.shown) << k.wild;
        if (k.shown) {
            EXPECT_EQ(h.c.controls.DN_Image.PictureId(), h.c.pictures.TileImageIds(TilePicture(4, k.wild)));
        }
    }
}

TEST(TableSnapshot, TheIndicatorAndRiversFollowTheSeatsTiles) {
    HandTable h;
    TableState& t = h.c.table;
    t.WildIndicatorTile = 0x22;
    t.LastDiscardSeat = 0;
    // Two tiles each; rivers of 2, 1, 0 and 3 tiles.
    const int rivers[] = {2, 1, 0, 3};
    for (int r = 0; r < 4; ++r) LaySnapshotSeat(h.c, Frame(r, {}, {0x11, 0x12}, rivers[r], 30, 3));
    EXPECT_EQ(t.IndicatorImage, 24 + 8);
    EXPECT_EQ(h.PictureOf(32), TilePicture(t.WallBack / 36, 0x22));
    EXPECT_EQ(t.WallDrawCount, 9 + 6);
    EXPECT_EQ(h.PictureOf(33), LyingBackPicture(OwnSeat));
    EXPECT_EQ(h.PictureOf(35), LyingBackPicture(LeftSeat));
    EXPECT_EQ(h.PictureOf(38), LyingBackPicture(RightSeat));
    EXPECT_EQ(t.LastDiscardImage, 38);
    EXPECT_EQ(t.LastDiscardSeat, RightSeat);
    EXPECT_EQ(t.RightRiverCount, 3);
    EXPECT_EQ(t.WallFront, 54);
    EXPECT_NE(t.WallTileShown, 0);
}

TEST(TableSnapshot, TheLastFaceDownTileStaysWhereItLiesAndTheNextDiscardGoesOn) {
    HandTable h;
    TableState& t = h.c.table;
    const int rivers[] = {0, 0, 3, 0};
    for (int r = 0; r < 4; ++r) LaySnapshotSeat(h.c, Frame(r, {}, {}, rivers[r], 20, 3));
    ASSERT_EQ(t.LastDiscardImage, 27);
    t.LastDiscardTile = 0x23;
    const QRectF lastAt = h.Image(27).Rect();
    const std::int16_t cursor = h.Seat(TopSeat).DiscardX;
    // The right seat draws: nothing moves into a river.
    MoveDiscardToRiver(h.c, h.WindOf(RightSeat), 1);
    EXPECT_EQ(h.Image(27).Rect(), lastAt);
    EXPECT_EQ(h.Seat(TopSeat).DiscardX, cursor);

    // The top seat discards image 60; the next draw lays it after the three.
    t.LastDiscardSeat = TopSeat;
    t.LastDiscardImage = 60;
    t.LastDiscardTile = 0x23;
    MoveDiscardToRiver(h.c, h.WindOf(LeftSeat), 1);
    EXPECT_EQ(h.Image(60).Rect(), QRectF(cursor, h.Seat(TopSeat).DiscardRowY, 30, 36));
    EXPECT_EQ(h.Seat(TopSeat).DiscardX, cursor - 30);
}

}  // namespace
}  // namespace tovrak
