// What the hand evaluator keeps between its steps: the count tables of the own concealed row it works on,
// and the hand slots or tile that its last claim decision chose.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

// Indexed [suit index][rank]: suit index 0 honours, 1 bamboo, 2 characters, 3 dots; ranks 1 to 9 (entry 0 is
// never used).
using SuitRankTable = std::array<std::array<std::int16_t, 10>, 4>;

struct EvaluatorState {
    // Tiles of each kind in the own concealed row, less the ones an evaluation has taken out into melds.
    SuitRankTable TileCount{};
    // Tiles of each kind an evaluation has taken out into melds since the last count.
    SuitRankTable MeldTiles{};
    // How tightly each rank of the suit being evaluated binds to its neighbours, in the current pass.
    SuitRankTable LinkValue{};
    // After a chi decision: the two own concealed slots that complete the best run. After a peng decision:
    // ClaimTileA holds the claimed tile's code. Every claim decision starts them at 0.
    std::int16_t ClaimTileA = 0;
    std::int16_t ClaimTileB = 0;
};

}  // namespace tovrak
