// The rivers: the previous discard moves from the table centre into the rows in front of its seat when the
// next tiles are delivered, and blinks there.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;
struct TableState;

// Lays the last discard into its seat's river at the seat's river cursor, moves the cursor on (a new row
// after eight tiles) and starts the blink; a single-tile delivery first pauses 0.4 s so the discard is seen
// at the centre. Nothing moves when a gang took the discard, when there is none, when it already lies in a
// river, or when it is the player's own and the receiver (wind bit `receiver`) is not the seat to the right,
// so it waits at the centre for that seat's draw. DiscardTaken is 0 afterwards in every case.
void MoveDiscardToRiver(Client& c, std::uint8_t receiver, std::uint8_t count);

// Lays `image` at relative seat `seat`'s river cursor at the seat's river size, stacked as that river
// stacks, and moves the cursor on; the image is marked as the one the rivers took last.
void LayIntoRiver(Client& c, int seat, std::int16_t image);

// Moves relative seat `seat`'s river cursor past the tile just laid, at the seat's current TileWidth and
// TileHeight: eight tiles a row, then the next row (or column, for the side seats) from the row origin.
void AdvanceCursor(TableState& t, int seat);

// Re-stacks the right river after `image` joined it at the back: within a row the earlier tile lies above
// the later one, and a newer row above the rows before it.
void RestackRightRiver(Client& c, std::int16_t image);

}  // namespace tovrak
