// The discard display: a discard the server announces is heard, spoken in the discarder's voice, recorded as
// the last discard, for another seat turned face up at the table centre with its bubble, and counted as seen.
#pragma once

#include <cstdint>

#include "protocol/TurnCommands.h"

namespace tovrak {

class Client;

// The spoken call of `tile` in the voice of relative seat `seat`, when sound is on: the suit digits of
// characters and dots exchanged for the standard voice set only, as its clips are filed.
void SpeakDiscard(Client& c, int seat, std::int16_t tile);

// Records `tile` as the last discard; for a real tile (not 0) it pauses 50 ms, speaks it in the voice of the
// seat of wind bit `seat` and, when that seat is not the player's own, takes the image of its last
// concealed tile out of its hand and shows it face up at the centre of Pic1, a tile fewer in its hand. The
// player's own discard is already at the centre: it is only spoken and recorded. A seat whose hand holds no
// image to take restores the lobby window and ends the program.
void ShowDiscard(Client& c, std::uint8_t seat, std::int16_t tile);

// A discard of `tile` by the seat of wind bit `seat`, as the server announces it: the discard sound, then
// ShowDiscard; an `announced` discard of another seat puts that seat's announcement bubble up (and takes the
// others down); the bubbles stay above the tile, and a suited tile is counted as seen.
void ReceiveDiscard(Client& c, const DiscardReport& discard);

}  // namespace tovrak
