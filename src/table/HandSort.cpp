// The concealed row of a seat: sorting and redrawing it, and finding the own tile a clicked tile image shows.
#include "table/HandSort.h"

#include <array>

#include "platform/Runtime.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// The code of a slot that holds no tile.
constexpr std::int16_t NoTile = 0;

struct SortKey {
    int suit, rank;
};

// Suits sort by their bit, highest first; the Green dragon drops below the honours, ahead of the flowers.
SortKey KeyOf(int code) {
    const int suit = code / 16 % 16, rank = code % 16;
    if (suit == 1 && rank == 6) return {0, -1};
    return {suit, rank};
}

bool Before(int a, int b) {
    const SortKey ka = KeyOf(a), kb = KeyOf(b);
    return ka.suit > kb.suit || (ka.suit == kb.suit && ka.rank < kb.rank);
}

// The concealed row's slot range, checked against the 21 slots.
struct Row {
    int first, last;
};

Row OwnRow(const TableState& t) {
    const SeatState& own = t.Own();
    return {own.FirstConcealedSlot, own.FirstConcealedSlot + own.ConcealedCount - 1};
}

}  // namespace

int RowPicture(int seat, int code) {
    if (code >= 1 && code <= 15)
        return seat == OwnSeat ? 215 + TileRank(code) : FlowerPicture(seat, TileRank(code));
    return TilePicture(seat, code) + (seat == OwnSeat ? 144 : 0);
}

void SortHand(const TableView& v, int seat, int count) {
    CheckedIndex(seat, 0, 3, "seat");
    if (count <= 0) return;
    SeatState& s = v.table.Seats[static_cast<std::size_t>(seat)];
    const int first = CheckedIndex<int>(s.FirstConcealedSlot, 0, SlotCount - 1, "hand slot");
    const int last = CheckedIndex(first + count - 1, 0, SlotCount - 1, "hand slot");

    std::array<std::int16_t, SlotCount> before{};
    for (int i = first; i <= last; ++i) before[i] = s.Slots[i].Tile;

    // An exchange sort that moves only the codes: each slot keeps its state and its image.
    for (int i = first; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            if (Before(s.Slots[j].Tile, s.Slots[i].Tile)) std::swap(s.Slots[i].Tile, s.Slots[j].Tile);

    const bool onlyChanged = seat == OwnSeat && v.table.WildTile >= 1;
    for (int i = first; i <= last; ++i) {
        // An empty slot has no face to show; its image stays as it is.
        if (s.Slots[i].Tile == NoTile) continue;
        if (onlyChanged && s.Slots[i].Tile == before[i]) continue;
        SetTileImage(v, s.Slots[i].Image, RowPicture(seat, s.Slots[i].Tile));
    }
}

int FindHandSlot(const TableState& t, int image) {
    const Row row = OwnRow(t);
    for (int i = row.first; i <= row.last; ++i)
        if (t.Own().Slots[CheckedIndex(i, 0, SlotCount - 1, "hand slot")].Image == image) return i;
    return -1;
}

bool CanDiscard(const TableState& t, int image) {
    const int slot = FindHandSlot(t, image);
    if (slot < 0) return false;
    if (t.BarredTiles[0] == 0) return true;
    const int tile = t.Own().Slots[slot].Tile;
    return tile != t.BarredTiles[1] && tile != t.BarredTiles[2];
}

}  // namespace tovrak
