// The hands laid open at the end of a hand, and the wall's next tiles the first reveal lists for the player
// to turn up by clicking.
#pragma once

#include <array>
#include <cstdint>

#include "protocol/TurnCommands.h"

namespace tovrak {

class Client;

// How a table lays the bottom seat's row open once the hands lie open.
using LayOwnRow = void (*)(Client& c);
// The player's own tiles turn face up where they stand, in the small upright set.
void LayOwnRowOpen(Client& c);

// The hand of the seat of wind bit reveal.seat, from its four signed words, goes to TableActions::RevealHand
// (which may rewrite the words) with the table's way of laying the bottom row. The first reveal of a hand
// also lists the wall's next tiles: two at the back, then up to three at the front, a 0 for none; each
// non-zero one counts, and the images they lie on follow the wall pointers, the two at the back in the order
// replacements take them. The bubbles stay on top.
void LayHandOpenBy(Client& c, const RevealHandReport& reveal, LayOwnRow ownRow);
// At a player's table.
void LayHandOpen(Client& c, const RevealHandReport& reveal);

// One reveal frame of the seat of wind bit `seat`: the reveal tile sizes are set, and for an opponent its
// codes, taken from words 3 down to 0 (each word's signed remainder by 256), fill its concealed slots while
// its concealed count runs down to 0. Once all three opponents are known, and again at every later frame,
// the hands lie open: the bottom row by ownRow, each opponent's sorted and resized in place, a self-drawn
// winner's last tile kept last, and the tile a winner took from another seat laid beside its row. A frame
// for the own seat only sets the sizes.
void RevealHand(Client& c, std::uint8_t seat, const std::array<std::int16_t, 4>& words, LayOwnRow ownRow);

}  // namespace tovrak
