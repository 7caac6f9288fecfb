// The hands laid open, and the list of the wall's next tiles kept from a hand's first reveal.
#include "actions/HandReveal.h"

#include "actions/OwnMelds.h"
#include "client/Client.h"
#include "client/TableActions.h"
#include "table/HandSort.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Tiles laid open, by view: own, left, top, right.
constexpr std::array<TileSize, 4> RevealTileSizes{{{48, 60}, {45, 35}, {36, 39}, {45, 35}}};

void UseRevealSizes(TableState& t) {
    for (int r = 0; r < 4; ++r) UseTileSize(t, r, RevealTileSizes[static_cast<std::size_t>(r)]);
}

// The codes revealed so far of opponent r: up to its first empty entry among the first 14.
int RevealedCount(const TableState& t, int r) {
    const auto& row = t.RevealedTiles[static_cast<std::size_t>(r)];
    for (int i = 0; i < 14; ++i)
        if (row[static_cast<std::size_t>(i)] == 0) return i;
    return 14;
}

// The tile winner r took from another seat, beside the end of its row.
void LayTakenTile(Client& c, int r, int n) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    // No discard recorded since the hand's reset (a reconnect's table that laid none, say): the hand still
    // lies open, only without the taken tile.
    if (t.LastDiscardImage == -1) {
        qWarning("tovrak: the winner's taken tile has no image to lay");
        return;
    }
    Sprite& taken = c.controls.MJ_Image[t.LastDiscardImage];
    SetTileImage(c.View(), t.LastDiscardImage, TilePicture(r, t.LastDiscardTile));
    const float width = t.TileWidth[static_cast<std::size_t>(r)];
    const float height = t.TileHeight[static_cast<std::size_t>(r)];
    const int lastSlot = s.FirstConcealedSlot + n - 1;
    const float sx = t.ScaleX;
    const float sy = t.ScaleY;
    if (r == TopSeat) {
        taken.Move(
            static_cast<float>(s.HandX) - static_cast<float>((s.FirstConcealedSlot + n) * width) - 5 * sx,
            s.HandY, width, height);
        return;
    }
    const Sprite& last = c.controls.MJ_Image[SlotAt(s, lastSlot).Image];
    if (r == LeftSeat) {
        taken.Move(last.Left() - 5 * sx, last.Top() + height - 13 * sy, width, height);
        taken.BringToFront();
    } else {
        taken.Move(last.Left() - 5 * sx, last.Top() - height + 13 * sy, width, height);
        taken.SendToBack();
    }
}

void LayHandsOpen(Client& c, LayOwnRow ownRow) {
    TableState& t = c.table;
    ownRow(c);
    for (int r = LeftSeat; r <= RightSeat; ++r) {
        SeatState& s = t.Seats[static_cast<std::size_t>(r)];
        const int n = RevealedCount(t, r);
        UseRevealSizes(t);
        const bool winner = r == t.Winner;
        // A winner on its own draw holds 3k + 2 tiles, the drawn one last.
        if (winner && n % 3 == 2) {
            const TileSlot& drawn = SlotAt(s, s.FirstConcealedSlot + n - 1);
            SetTileImage(c.View(), drawn.Image, TilePicture(r, drawn.Tile));
            SortHand(c.View(), r, n - 1);
        } else {
            SortHand(c.View(), r, n);
        }
        for (int k = s.FirstConcealedSlot; k <= s.FirstConcealedSlot + n - 1; ++k) {
            Sprite& image = c.controls.MJ_Image[SlotAt(s, k).Image];
            image.Move(image.Left(), image.Top(), t.TileWidth[static_cast<std::size_t>(r)],
                       t.TileHeight[static_cast<std::size_t>(r)]);
        }
        if (winner && n % 3 != 2) LayTakenTile(c, r, n);
    }
}

}  // namespace

void LayOwnRowOpen(Client& c) {
    SeatState& own = c.table.Own();
    for (int k = own.FirstConcealedSlot; k <= own.FirstConcealedSlot + own.ConcealedCount - 1; ++k) {
        const TileSlot& slot = SlotAt(own, k);
        SetTileImage(c.View(), slot.Image, OwnMeldPicture(slot.Tile));
    }
}

void RevealHand(Client& c, std::uint8_t seat, const std::array<std::int16_t, 4>& words, LayOwnRow ownRow) {
    TableState& t = c.table;
    const int r = t.SeatOfWind(seat);
    UseRevealSizes(t);
    if (r == OwnSeat) return;

    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    auto& revealed = t.RevealedTiles[static_cast<std::size_t>(r)];
    int n = RevealedCount(t, r);
    for (int k = 0; k < 4 && s.ConcealedCount > 0; ++k) {
        // The remainder keeps the word's sign, as the server's words never need.
        const auto code = static_cast<std::int16_t>(words[static_cast<std::size_t>(3 - k)] % 256);
        revealed[static_cast<std::size_t>(CheckedIndex(n, 0, SlotCount - 1, "revealed tile"))] = code;
        SlotAt(s, s.FirstConcealedSlot + n).Tile = code;
        --s.ConcealedCount;
        ++n;
    }
    if (t.Seats[LeftSeat].ConcealedCount == 0 && t.Seats[TopSeat].ConcealedCount == 0 &&
        t.Seats[RightSeat].ConcealedCount == 0)
        LayHandsOpen(c, ownRow);
}

void LayHandOpenBy(Client& c, const RevealHandReport& reveal, LayOwnRow ownRow) {
    TableState& t = c.table;
    std::array<std::int16_t, 4> words = reveal.words;
    c.tableActions->RevealHand(c, reveal.seat, words, ownRow);
    const std::array<std::uint8_t, 5>& wallTiles = reveal.wallTiles;

    // The first reveal of a hand also tells what the wall still held, for the player to turn up by clicking.
    if (t.RevealCount == 0) {
        for (std::size_t i = 0; i < wallTiles.size(); ++i) {
            t.RevealTiles[i] = wallTiles[i];
            if (wallTiles[i] != 0) ++t.RevealCount;
        }
        // The next two tiles at the back, in the order replacements take them.
        t.RevealImages[0] = t.WallBack;
        t.RevealImages[1] = static_cast<std::int16_t>(t.WallBack % 2 != 0 ? (t.WallBack + 141) % TileCount
                                                                          : (t.WallBack + 1) % TileCount);
        for (int i = 2; i < t.RevealCount; ++i)
            t.RevealImages[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>((t.WallFront + i - 2) % TileCount);
    }
    BringBubblesToFront(c.controls);
}

void LayHandOpen(Client& c, const RevealHandReport& reveal) {
    LayHandOpenBy(c, reveal, LayOwnRowOpen);
}

}  // namespace tovrak
