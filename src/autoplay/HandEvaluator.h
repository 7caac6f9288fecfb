// The hand evaluator of the automatic-play launch mode: it scores each suit of the own concealed row by the
// melds it can take out and the tiles left over, to choose the discard and to decide the claims and the gang.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;
struct EvaluatorState;
struct TableState;

// What EvalSuit scores and whether each meld taken out is worth 1000.
namespace EvalMode {
inline constexpr int Hand = 0;         // the suit as it is
inline constexpr int WithoutTile = 1;  // without one copy of the given tile (a discard candidate)
inline constexpr int AfterChi = 2;     // the caller has taken a chi's two hand tiles out
inline constexpr int AfterPeng = 3;    // the caller has taken a peng's two hand tiles out
inline constexpr int NoMeldBonus = 4;  // melds are taken out but add nothing
}  // namespace EvalMode

// ShouldClaim's kinds: 1 chi; any other value is a peng.
inline constexpr int ClaimChi = 1;
inline constexpr int ClaimPeng = 2;

// Recounts EvaluatorState::TileCount from the own concealed row and clears MeldTiles, writing each slot's
// code back with its low 8 bits. A code of rank 0 or above 9 is not counted. A row that reaches past the
// slots is a RuntimeError.
void CountHandTiles(TableState& t, EvaluatorState& e);

// The score of the suit of `tile` (a code 0-255) in the counted hand: 1000 for each meld taken out (none in
// EvalMode::NoMeldBonus), at most five, the most tightly bound first; then a rating of the tiles left over,
// in which the tiles seen on the table count against them. The melds stay taken out of TileCount and go into
// MeldTiles, so every caller recounts before the next call. In EvalMode::WithoutTile one copy of `tile` is
// left out and put back at the end; there a rank outside 1 to 9 is a RuntimeError.
std::int32_t EvalSuit(const TableState& t, EvaluatorState& e, int mode, int tile);

// The code of the own concealed tile whose discard leaves the best hand: the lower slot on a tie, never a
// tile BarredTiles bars unless every tile is (then the last slot's). An empty row, or a tile of rank 0 or
// above 9 in it, is a RuntimeError.
std::int16_t ChooseDiscard(TableState& t, EvaluatorState& e);

// Whether claiming `tile` (a code 0-255 of rank 1 to 9, else a RuntimeError) for a chi (ClaimChi) or a peng
// (any other kind) gains the suit more than 150. A chi leaves the two own slots of its best run in
// ClaimTileA and ClaimTileB; a peng leaves the tile's code in ClaimTileA, and is not claimed when the hand
// holds fewer than two copies.
bool ShouldClaim(TableState& t, EvaluatorState& e, int kind, int tile);

// Whether the four suits together, melds worth nothing, score above -100: the hand can afford a gang.
bool HandIsSound(TableState& t, EvaluatorState& e);

// The same two decisions on the client's table and evaluator, under the fatal trap: a run-time error
// restores the lobby window and ends the program.
std::int16_t ChooseDiscard(Client& c);
bool ShouldClaim(Client& c, int kind, int tile);

}  // namespace tovrak
