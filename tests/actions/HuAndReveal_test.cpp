// The hu announced and the hands laid open: the winner and the score sheet's colours, the own winning
// discard, the reveal frames filling the opponents' rows, the face-up layout and the clicks after the hu.
#include <gtest/gtest.h>

#include <functional>

#include "actions/ActionAnnouncement.h"
#include "actions/HandReveal.h"
#include "client/ResultWindows.h"
#include "observer/WatchedHand.h"
#include "support/HandTable.h"
#include "table/Helpers.h"
#include "window/OwnTiles.h"

namespace tovrak {
namespace {

using test::HandTable;

constexpr std::array<std::int16_t, 3> NoTiles{0, 0, 0};
constexpr int Discard = 130;
constexpr std::int32_t Red = ColourRed, Blue = ColourBlue, Black = ColourBlack;

// Every seat holds a concealed row from slot 4 on: the player 13 tiles on images 0 to 12 laid in a row,
// the others `count` face-down tiles on images 40, 60 and 80 on; the last discard lies at the centre.
struct HandEnd : HandTable {
    explicit HandEnd(float scale = 1.0f, int count = 13) : HandTable(scale) {
        TableState& t = c.table;
        UseTileSize(t, OwnSeat, OwnHandTileSize);
        for (int r = 0; r < 4; ++r) {
            SeatState& s = Seat(r);
            s.ConcealedCount = static_cast<std::int16_t>(r == OwnSeat ? 13 : count);
            for (int k = 0; k < s.ConcealedCount; ++k) {
                const auto image = static_cast<std::int16_t>(r == OwnSeat ? k : 20 + 20 * r + k);
                s.Slots[4 + k] = {SlotConcealed, static_cast<std::int16_t>(r == OwnSeat ? 0x81 + k % 9 : 0),
                                  image};
                Image(image).Move(static_cast<float>(100 + 30 * k), static_cast<float>(100 * r), 20, 30);
            }
        }
        Image(0).Move(s0().HandX + 4 * t.TileWidth[0], s0().HandY, t.TileWidth[0], t.TileHeight[0]);
        Image(12).Move(s0().HandX + 16 * t.TileWidth[0], s0().HandY, t.TileWidth[0], t.TileHeight[0]);
        t.LastDiscardImage = Discard;
        t.LastDiscardTile = 0x25;
        Image(Discard).Move(494, 359, 36, 50);
    }
    SeatState& s0() { return Seat(OwnSeat); }
    void Hu(int r) { ShowAction(c, ActionCode::Hu, WindOf(r), NoTiles, 0); }
    void Reveal(int r, std::array<std::int16_t, 4> words) { RevealHand(c, WindOf(r), words, ownRow); }
    // How the bottom row is laid open: a player's table unless a test watches.
    LayOwnRow ownRow = LayOwnRowOpen;
    PlainResultWindows& Results() { return dynamic_cast<PlainResultWindows&>(*c.resultWindows); }
    // Reveals every opponent whole, four codes a frame: seat r's i-th code is `code(r, i)`.
    void RevealAll(const std::function<std::int16_t(int, int)>& code) {
        for (int r = 1; r <= 3; ++r) {
            const int n = Seat(r).ConcealedCount;
            for (int i = 0; i < n; i += 4) {
                std::array<std::int16_t, 4> words{};
                for (int j = 0; j < 4 && i + j < n; ++j)
                    words[static_cast<std::size_t>(3 - j)] = code(r, i + j);
                Reveal(r, words);
            }
        }
    }
};

TEST(HuAnnouncement, AnOpponentsHuColoursTheSheetAndMovesNoTile) {
    HandEnd h;
    h.Hu(TopSeat);
    EXPECT_EQ(h.c.table.Winner, TopSeat);
    const std::array<std::int32_t, 4> names{Red, Red, Blue, Red};
    const std::array<std::int32_t, 4> lists{Black, Black, Blue, Black};
    EXPECT_EQ(h.Results().scoreNameColours, names);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(h.Results().scoreState[static_cast<std::size_t>(seat)].foreColor,
                  lists[static_cast<std::size_t>(seat)])
            << seat;
    EXPECT_EQ(h.Image(Discard).Rect(), QRectF(494, 359, 36, 50));
    EXPECT_EQ(h.c.table.TileWidth[0], 45);
    EXPECT_EQ(h.c.table.TileHeight[0], 60);
}

TEST(HuAnnouncement, OnlyTheHandsFirstHuCounts) {
    HandEnd h;
    h.Hu(LeftSeat);
    h.Hu(OwnSeat);
    EXPECT_EQ(h.c.table.Winner, LeftSeat);
    EXPECT_EQ(h.Results().scoreNameColours[OwnSeat], Red);
    EXPECT_EQ(h.Results().scoreNameColours[LeftSeat], Blue);
    EXPECT_EQ(h.Image(Discard).Rect(), QRectF(494, 359, 36, 50));
    // The second hu's word still shows.
    h.Hu(RightSeat);
    EXPECT_TRUE(h.c.controls.Speak[2].Visible());
    EXPECT_EQ(h.c.controls.Speak[2].PictureId(), 632);
    EXPECT_EQ(h.c.table.Winner, LeftSeat);
}

TEST(HuAnnouncement, TheOwnWin) {
    struct Case {
        float scale;
        int concealed;
        bool discardMoves;
        std::int16_t width, height;
    };
    // 14 tiles: won on the own draw; 13: on a discard.
    const Case cases[] = {{1, 14, false, 48, 78}, {0.78125f, 14, false, 38, 61}, {1, 13, true, 48, 78}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scale * 100 + k.concealed);
        HandEnd h(k.scale);
        h.s0().ConcealedCount = static_cast<std::int16_t>(k.concealed);
        h.s0().Slots[17] = {SlotConcealed, 0x89, 13};
        const QRectF last = h.Image(k.concealed == 14 ? 13 : 12).Rect();
        h.Hu(OwnSeat);
        EXPECT_EQ(h.c.table.Winner, OwnSeat);
        EXPECT_EQ(h.c.table.TileWidth[0], k.width);
        EXPECT_EQ(h.c.table.TileHeight[0], k.height);
        EXPECT_EQ(h.s0().ConcealedCount, k.concealed);
        if (k.discardMoves) {
            EXPECT_EQ(h.Image(Discard).Rect(), QRectF(last.left() + 48, h.s0().HandY, 48, 78));
            EXPECT_EQ(h.PictureOf(Discard), 9 + 5 - 1);
        } else {
            EXPECT_EQ(h.Image(Discard).Rect(), QRectF(494, 359, 36, 50));
        }
    }
}

TEST(HuAnnouncement, AnOwnWinWithoutARecordedDiscardStillCounts) {
    HandEnd h;
    h.c.table.LastDiscardImage = -1;
    h.Hu(OwnSeat);
    EXPECT_FALSE(h.tc.t.Ended());
    EXPECT_EQ(h.c.table.Winner, OwnSeat);
    EXPECT_EQ(h.Results().scoreNameColours[OwnSeat], Blue);

    // The reveal that follows lays the hands open all the same.
    h.RevealAll([](int, int i) { return static_cast<std::int16_t>(0x11 + i % 7); });
    EXPECT_FALSE(h.tc.t.Ended());
    EXPECT_EQ(h.PictureOf(40), TilePicture(LeftSeat, 0x11));
}

TEST(HandReveal, FillsTheOpponentsRowsFromTheWordsInReverse) {
    HandEnd h;
    TableState& t = h.c.table;
    const int picture40 = h.PictureOf(40);
    // The own seat's frame only sets the sizes.
    t.TileWidth = {1, 1, 1, 1};
    const auto own = h.s0().Slots;
    h.Reveal(OwnSeat, {0x11, 0x12, 0x13, 0x14});
    EXPECT_EQ(t.TileWidth, (std::array<std::int16_t, 4>{48, 45, 36, 45}));
    EXPECT_EQ(t.TileHeight, (std::array<std::int16_t, 4>{60, 35, 39, 35}));
    for (int k = 0; k < SlotCount; ++k) EXPECT_EQ(h.s0().Slots[k].Tile, own[k].Tile);

    // Thirteen tiles: four, four, four, then one from word 3.
    const std::array<std::array<std::int16_t, 4>, 4> frames{{{0x14, 0x13, 0x12, 0x11},
                                                             {0x24, 0x23, 0x22, 0x21},
                                                             {0x44, 0x43, 0x42, 0x41},
                                                             {0x85, 0x86, 0x87, 0x88}}};
    const std::array<int, 4> counts{9, 5, 1, 0};
    for (int f = 0; f < 4; ++f) {
        h.Reveal(LeftSeat, frames[f]);
        EXPECT_EQ(h.Seat(LeftSeat).ConcealedCount, counts[f]);
    }
    const std::array<std::int16_t, 13> codes{0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23,
                                             0x24, 0x41, 0x42, 0x43, 0x44, 0x88};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(t.RevealedTiles[LeftSeat][i], codes[i]) << i;
        EXPECT_EQ(h.Seat(LeftSeat).Slots[4 + i].Tile, codes[i]) << i;
    }
    EXPECT_EQ(t.RevealedTiles[LeftSeat][13], 0);
    // Not laid out yet: the other two are unknown.
    EXPECT_EQ(h.PictureOf(40), picture40);
    EXPECT_EQ(h.Image(40).Rect(), QRectF(100, 100, 20, 30));
}

TEST(HandReveal, LaysTheHandsOpenOnceAllThreeAreKnownAndAgainAtEveryLaterFrame) {
    HandEnd h;
    h.RevealAll([](int, int i) { return static_cast<std::int16_t>(0x89 - i % 9); });
    // Each row sorted in its view set and resized where it lies.
    const std::array<std::int16_t, 4> widths{48, 45, 36, 45}, heights{60, 35, 39, 35};
    QList<QRectF> rects;
    QList<int> pictures;
    for (int r = 1; r <= 3; ++r) {
        const SeatState& s = h.Seat(r);
        EXPECT_EQ(s.ConcealedCount, 0);
        for (int k = 0; k < 13; ++k) {
            const int image = s.Slots[4 + k].Image;
            EXPECT_EQ(h.Image(image).Rect(), QRectF(100 + 30 * k, 100 * r, widths[r], heights[r]));
            rects << h.Image(image).Rect();
            pictures << h.PictureOf(image);
        }
        // Dots 9 down to 1, then 9 down to 6, sorted up.
        EXPECT_EQ(s.Slots[4].Tile, 0x81);
        EXPECT_EQ(s.Slots[10].Tile, 0x86);
        EXPECT_EQ(s.Slots[16].Tile, 0x89);
        EXPECT_EQ(h.PictureOf(s.Slots[4].Image), TilePicture(r, 0x81));
    }
    // The player's own tiles show their faces where they stand.
    EXPECT_EQ(h.PictureOf(0), 27);
    EXPECT_EQ(h.Image(0).Rect(), QRectF(h.s0().HandX + 192, h.s0().HandY, 48, 78));

    // A later frame, for a seat with nothing left to reveal, lays them out the same way.
    h.Reveal(TopSeat, {0x11, 0x11, 0x11, 0x11});
    int i = 0;
    for (int r = 1; r <= 3; ++r) {
        for (int k = 0; k < 13; ++k, ++i) {
            const int image = h.Seat(r).Slots[4 + k].Image;
            EXPECT_EQ(h.Image(image).Rect(), rects[i]);
            EXPECT_EQ(h.PictureOf(image), pictures[i]);
        }
    }
}

TEST(HandReveal, AWinnersOwnDrawStaysLastAndATakenTileLiesBesideTheRow) {
    struct Case {
        int winner;
        int count;  // revealed tiles of the winner
        bool takenMoves;
        QRectF taken;
    };
    const Case cases[] = {
        {LeftSeat, 14, false, {}},
        {LeftSeat, 11, false, {}},
        // Top on a discard, 13 tiles from slot 4: 842 - 17 x 36 - 5.
        {TopSeat, 13, true, {225, 122, 36, 39}},
        // Left: below the last tile (at 100 + 30 x 12, 100), 5 to the left; right: above it.
        {LeftSeat, 13, true, {455, 122, 45, 35}},
        {RightSeat, 13, true, {455, 278, 45, 35}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.winner * 100 + k.count);
        HandEnd h(1.0f, 13);
        SeatState& w = h.Seat(k.winner);
        w.ConcealedCount = static_cast<std::int16_t>(k.count);
        for (int j = 0; j < k.count; ++j)
            w.Slots[4 + j].Image = static_cast<std::int16_t>(20 + 20 * k.winner + j);
        h.c.table.Winner = static_cast<std::int16_t>(k.winner);
        // Descending codes, so sorting turns every row round; the winner's last is a 7 of bamboo.
        h.RevealAll([&](int r, int i) {
            if (r == k.winner && i == k.count - 1) return std::int16_t{0x27};
            return static_cast<std::int16_t>(0x89 - i % 9);
        });
        const int last = 20 + 20 * k.winner + k.count - 1;
        if (k.count % 3 == 2) {
            EXPECT_EQ(w.Slots[4 + k.count - 1].Tile, 0x27);
            EXPECT_EQ(h.PictureOf(last), TilePicture(k.winner, 0x27));
            EXPECT_EQ(w.Slots[4].Tile, 0x81);
        }
        if (k.takenMoves) {
            EXPECT_EQ(h.Image(Discard).Rect(), k.taken);
            EXPECT_EQ(h.PictureOf(Discard), TilePicture(k.winner, 0x25));
            const int top = h.c.controls.Pic1.SpriteCount() - 1;
            if (k.winner == LeftSeat) {
                EXPECT_EQ(h.Z(Discard), top);
            }
            if (k.winner == RightSeat) {
                EXPECT_LT(h.Z(Discard), h.Z(last));
            }
        } else {
            EXPECT_EQ(h.Image(Discard).Rect(), QRectF(494, 359, 36, 50));
        }
    }
}

TEST(HandReveal, WithoutAnOpponentWinnerTheRowsAreOnlySortedAndResized) {
    for (int winner : {-1, 0}) {
        HandEnd h;
        h.c.table.Winner = static_cast<std::int16_t>(winner);
        h.RevealAll([](int, int i) { return static_cast<std::int16_t>(0x89 - i % 9); });
        EXPECT_EQ(h.Image(Discard).Rect(), QRectF(494, 359, 36, 50));
        EXPECT_EQ(h.Seat(TopSeat).Slots[4].Tile, 0x81);
        EXPECT_EQ(h.Image(h.Seat(TopSeat).Slots[16].Image).Rect(), QRectF(460, 200, 36, 39));
    }
}

TEST(HandReveal, AWatchedPlayersOwnRowIsSortedAndResized) {
    HandEnd h;
    h.ownRow = LayWatchedOwnRowOpen;
    h.RevealAll([](int, int) { return std::int16_t{0x11}; });
    // Dots 1 to 9, then dots 1 to 4 again: sorted, drawn in the large set, 48 x 60.
    EXPECT_EQ(h.s0().Slots[4].Tile, 0x81);
    EXPECT_EQ(h.s0().Slots[5].Tile, 0x81);
    EXPECT_EQ(h.Image(0).Rect(), QRectF(h.s0().HandX + 192, h.s0().HandY, 48, 60));
    EXPECT_EQ(h.PictureOf(0), 144 + 27);
}

// With a wild tile named the sort repaints only the own tiles that moved; the watched row stood as backs, and
// every tile of it must still come up face up, the ones left in place too.
TEST(HandReveal, AWatchedRowComesUpWholeOnceAWildTileIsNamed) {
    HandEnd h;
    h.ownRow = LayWatchedOwnRowOpen;
    h.c.table.WildTile = 0x85;
    const SeatState& own = h.s0();
    for (int k = 0; k < own.ConcealedCount; ++k)
        SetTileImage(h.c.View(), own.Slots[4 + k].Image, StandingBackPicture(OwnSeat));
    h.RevealAll([](int, int) { return std::int16_t{0x11}; });
    ASSERT_EQ(own.Slots[4].Tile, 0x81);  // in place before and after the sort
    for (int k = 0; k < own.ConcealedCount; ++k) {
        const TileSlot& slot = own.Slots[4 + k];
        EXPECT_EQ(h.PictureOf(slot.Image), TilePicture(OwnSeat, slot.Tile) + 144) << k;
    }
}

TEST(HandReveal, AWordWithItsTopBitSetGivesANegativeCodeAndNothingBreaks) {
    HandEnd h;
    // 0x8123 is -32477; its signed remainder by 256 is -221.
    h.RevealAll(
        [](int r, int i) { return static_cast<std::int16_t>(r == TopSeat && i == 0 ? -32477 : 0x11); });
    EXPECT_EQ(h.c.table.RevealedTiles[TopSeat][0], -221);
    EXPECT_FALSE(h.tc.t.Ended());
}

TEST(AfterTheHu, ClicksTurnTheFaceDownGangTileAndTheNextWallTilesUp) {
    HandEnd h;
    TableState& t = h.c.table;
    h.c.connection.TableActive = -1;
    t.WallBack = 8;
    t.WallFront = 24;
    // The left seat's concealed gang left image 70 face down in the list.
    t.FaceDownImages[0] = 70;
    t.FaceDownTiles[0] = 0x33;
    t.FaceDownSeats[0] = LeftSeat;
    t.FaceDownCount = 1;
    h.Hu(LeftSeat);
    LayHandOpen(h.c, {h.WindOf(LeftSeat), {0, 0, 0, 0x11}, {0x11, 0x25, 0x48, 0, 0}});

    MJ_Image_MouseDown(h.c, 70, 1);
    EXPECT_EQ(h.PictureOf(70), TilePicture(LeftSeat, 0x33));
    EXPECT_EQ(t.FaceDownImages[0], -1);

    MJ_Image_MouseDown(h.c, 8, 1);
    MJ_Image_MouseDown(h.c, 9, 1);
    EXPECT_EQ(h.Image(8).Rect(), QRectF(400, 340, 45, 60));
    EXPECT_EQ(h.Image(9).Rect(), QRectF(445, 340, 45, 60));
    EXPECT_EQ(h.PictureOf(8), TilePicture(OwnSeat, 0x11));
    EXPECT_EQ(h.PictureOf(9), TilePicture(OwnSeat, 0x25));
}

}  // namespace
}  // namespace tovrak
