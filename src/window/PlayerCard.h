// The avatar's mouse move that fills, places and shows the player card Information.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;

// Tou_MouseMove: while the card is hidden and relative seat `index` has a nickname, fills the card from the
// seat's profile, places it beside the seat and shows it. The same seat's name, coin and level labels pass
// their moves on here.
void Tou_MouseMove(Client& c, std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);

}  // namespace tovrak
