// Dealt and drawn tiles: a delivery from the server settles the previous discard, then takes its tiles from
// the wall into a seat's hand, face up for the player and as backs for the other seats.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

// One delivery to the seat of wind bit `seat`: a deal group (count 4; for another seat `count` tiles) or a
// single tile (count 1: a draw, or the replacement after a gang while ReplacementDraw is 0). For the player
// the words carry the codes in their low bytes: words 0 to 3 for a group, word 3 for a single tile; for
// another seat they are not read. The single tile that completes the player's deal turns the hand over for
// a second and shows it sorted. A run-time error once the tiles are being laid restores the lobby window
// and ends the program.
void ReceiveTiles(Client& c, std::uint8_t seat, std::uint8_t count, const std::array<std::int16_t, 4>& tiles);

}  // namespace tovrak
