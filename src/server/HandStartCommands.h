// The commands that set a hand up: the players' names and winds, the hand start with its wall and dice, the
// wild tile, the dealer and state, the deal and the draw. Each is one branch of the dispatcher.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

// The branches themselves are GameCommandBranches' PlayerName (3), HandStart (4), WildTile (14),
// DealerAndState (41), Deal (1) and Draw (5).

// Where the hand's first tile is drawn from the front of the wall, from the dealer's relative seat and the
// dice of both rolls; the back pointer lies two images before it.
struct WallPointers {
    std::int16_t front, back;
};
WallPointers WallPointersFor(int dealerSeat, const std::array<std::int16_t, 4>& dice);

// The deal groups of a deal frame that says `tilesPerSeat` (data word 1): never more than the twelve tile
// words of the frame make.
int DealGroups(int tilesPerSeat);

}  // namespace tovrak
