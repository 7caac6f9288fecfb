// The hands laid open at the end of a hand, and the wall's next tiles the first reveal lists for the player
// to turn up by clicking.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

// The hand of the seat of wind bit `seat`, from its four signed words, goes to TableActions::RevealHand
// (which may rewrite the words). The first reveal of a hand also lists the wall's next tiles, `wallTiles`:
// two at the back, then up to three at the front, a 0 for none; each non-zero one counts, and the images they
// lie on follow the wall pointers, the two at the back in the order replacements take them. The bubbles
// stay on top.
void LayHandOpen(Client& c, std::uint8_t seat, std::array<std::int16_t, 4>& words,
                 const std::array<std::uint8_t, 5>& wallTiles);

}  // namespace tovrak
