// Taking tiles from the wall: where the dice put the front pointer the draws take and the back pointer the
// replacements take, and how the two step past each other when they meet.
#pragma once

#include <array>
#include <cstdint>

#include "table/TableModel.h"

namespace tovrak {

// Where the hand's first tile is drawn from the front of the wall, from the dealer's relative seat and the
// dice of both rolls; the back pointer lies two images before it.
struct WallPointers {
    std::int16_t front, back;
};
WallPointers WallPointersFor(int dealerSeat, const std::array<std::int16_t, 4>& dice);

// WallBack one tile back: the stacks are walked backwards, the upper tile 2m before the lower 2m + 1.
void StepWallBack(TableState& t);

// The MJ_Image index of the tile at the front; WallFront moves on, skipping a tile the back has taken.
std::int16_t TakeWallFront(TableState& t);

// The front tile without the meeting checks: the own deal, which runs before any tile leaves the back.
std::int16_t TakeWallFrontPlain(TableState& t);

// The MJ_Image index of the tile at the back; WallBack steps back, and onto WallFront once the two meet.
std::int16_t TakeWallBack(TableState& t);

}  // namespace tovrak
