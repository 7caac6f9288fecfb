// The tiles a table snapshot lays in every mode: a seat's exposed tiles put in order, the wild indicator
// turned face up on the wall, and the rivers laid face down from the front of the wall.
#pragma once

#include <cstdint>
#include <span>

namespace tovrak {

class Client;

// Sorts the first `count` tile words in place: by suit nibble, dots first and flowers last, then by rank
// rising. Only the two nibbles count; the wild tile and the Green dragon sort like any other tile.
void SortTileArray(std::span<std::int16_t> tiles, int count);

// Turns tile image `image` face up as the wild indicator (WildIndicatorTile) on the stack at WallBack: sized
// and seen as that wall side's tiles, raised above the stack, in front of it when WallBack is even.
void ShowWallTile(Client& c, std::int16_t image);

// Lays SeatRestoreByte(s) face-down tiles into each seat's river, seats 0 to 3, taking them one after the
// other from the front of the wall; it stops for good once WallDrawCount has passed RestoreMax. The tile
// sizes become the river sizes. When every seat got its tiles, LastDiscardSeat is the seat whose river took
// the last one (unchanged when none was laid).
void LayFaceDownDiscards(Client& c);

}  // namespace tovrak
