// The melds announced for a seat: chi and peng taken from the last discard, laid in the seat's meld row with
// its concealed row kept one unbroken run, or handed to the own meld layout for the player.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

// A chi (action 4) or peng (action 8) by relative seat `actor` with the announcement's three tiles, the
// claimed discard being the last discard. The player's own is laid by the own meld layout from the slots its
// request prepared; another seat's two first concealed tiles and the discard become the meld, one tile of a
// peng face down on the discarder's side, and the first tile left in its row moves to the row's end. Either
// way the seat's meld and row counters move on. A slot outside 0 to 20 or fewer than two concealed tiles is
// a RuntimeError.
void ShowChiOrPeng(Client& c, int actor, std::int16_t action, const std::array<std::int16_t, 3>& tiles);

// An exposed (action 16) or concealed (action 32) gang by relative seat `actor`. The next single tile comes
// from the back of the wall and the last discard stays where it lies. Another seat's first three concealed
// tiles become the lower tiles of the meld, the fourth (the claimed discard, or the seat's last concealed
// tile, listed face down for the clicks after a hu) lies raised over the middle one; a concealed gang shows
// three backs, an exposed one a single back on the discarder's side. The player's own is laid by the own
// meld layout. The counters move on; a 17th face-down entry, a slot outside 0 to 20 or too few concealed
// tiles is a RuntimeError.
void ShowGang(Client& c, int actor, std::int16_t action, const std::array<std::int16_t, 3>& tiles);

// An added gang (action 64) by relative seat `actor`: the next single tile comes from the back of the wall;
// the seat's newest concealed tile (the player's: the one its request named) becomes the last discard and is
// laid face up, raised, over the middle tile of the seat's peng of tile 2. Without such a peng it stays
// where it was, in front and in meld size.
void ShowAddedGang(Client& c, int actor, const std::array<std::int16_t, 3>& tiles);

}  // namespace tovrak
