// The tiles seen on the table, counted by suit and rank as discards and melds lay them open, and the tiles an
// own chi bars from going straight back out.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

struct TableState;

// A discarded tile is seen once; honours and flowers are not counted, nor an empty discard (tile 0). A
// suited tile of a rank outside 1 to 9 is a RuntimeError.
void CountSeenDiscard(TableState& t, std::int16_t tile);

// The meld of an action (an ActionCode) with its three tile words is now open on the table. The claimed
// tile (word 2) was counted as a discard; a gang's tiles are all alike, so the gang's count is written onto
// the entry of its tiles. Other actions count nothing. A word it reads without a rank counts as its suit's 1;
// one with a rank above 9 is a RuntimeError.
void CountMeldTiles(TableState& t, std::int16_t action, const std::array<std::int16_t, 3>& tiles);

// After the player's own chi of these three tile words (the claimed tile in word 2) the claimed tile may not
// go straight back out, nor the tile that would make the same run at its other end.
void BarChiTiles(TableState& t, const std::array<std::int16_t, 3>& tiles);

}  // namespace tovrak
