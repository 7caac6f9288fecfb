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

}  // namespace tovrak
