// The seen-tile counts of discards and melds, and the tiles an own chi bars.
#include "actions/SeenTiles.h"

#include "platform/Runtime.h"
#include "table/TableModel.h"

namespace tovrak {

namespace {

int SuitIndex(int tile) {
    return BitIndex(static_cast<std::uint8_t>(TileSuit(tile)));
}

bool SameSuit(int a, int b) {
    return TileSuit(a) == TileSuit(b);
}

// The seen-tile entry of a suit index and rank; a rank outside 1 to 9 is a RuntimeError.
std::int16_t& SeenEntry(TableState& t, int suit, int rank) {
    CheckedIndex(rank, 1, 9, "seen tile rank");
    return t.SeenTiles[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
}

}  // namespace

void CountSeenDiscard(TableState& t, std::int16_t tile) {
    const int suit = SuitIndex(tile);
    if (suit >= 1 && suit <= 3) ++SeenEntry(t, suit, TileRank(tile));
}

void CountMeldTiles(TableState& t, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    auto entry = [&](std::size_t i) -> std::int16_t& {
        const int rank = TileRank(tiles[i]);
        // A meld word without a rank counts as the suit's 1.
        return SeenEntry(t, SuitIndex(tiles[i]), rank == 0 ? 1 : rank);
    };
    switch (action) {
        case ActionCode::Chi:
        case ActionCode::Peng:
            ++entry(0);
            ++entry(1);
            break;
        case ActionCode::ExposedGang:
            entry(1) = static_cast<std::int16_t>(entry(2) + 3);
            break;
        case ActionCode::AddedGang:
            entry(1) = static_cast<std::int16_t>(entry(2) + 1);
            break;
        default:
            break;
    }
}

void BarChiTiles(TableState& t, const std::array<std::int16_t, 3>& tiles) {
    const int claimed = tiles[2];
    t.BarredTiles[0] = 1;
    t.BarredTiles[1] = static_cast<std::int16_t>(claimed);
    if (tiles[0] < claimed && tiles[1] < claimed && SameSuit(claimed - 3, claimed))
        t.BarredTiles[2] = static_cast<std::int16_t>(claimed - 3);
    else if (claimed < tiles[0] && claimed < tiles[1] && SameSuit(claimed + 3, claimed))
        t.BarredTiles[2] = static_cast<std::int16_t>(claimed + 3);
}

}  // namespace tovrak
