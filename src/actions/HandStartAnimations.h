// The four short animations that open a hand: the wall shown stack by stack, the seat draw that turns up the
// own wind, the two rolls of the dice, and the compass. Each runs to its end inside the call.
#pragma once

#include <array>
#include <cstdint>

namespace tovrak {

class Client;

// The lobby hears that a hand starts.
inline constexpr std::uint32_t LobbyHandStarted = 0x467;

// Shows the wall that ResetTableAndBuildWall laid out, one stack of every side per step, with the shuffle
// sound; then tells the lobby a hand starts and clears the per-hand lists of face-down, reveal and gang
// tiles. A run-time error on the way restores the lobby window and ends the program.
void AnimateWallBuild(Client& c);

// Four standing backs in the middle of the table; one of them turns up the own wind (wind index 0 North to
// 3 East), then all four go away. Pauses block the program.
void AnimateSeatDraw(Client& c, std::uint8_t windIndex);

// Two rolls of the two dice, ending on dice(0), dice(1) and then dice(2), dice(3). A die of 0 becomes 1 in
// the caller's array itself, so the rest of the hand start counts it as 1. A value above 6 shows the face 6
// (and one below 0 the face 1); the array keeps it. The dealer's seat changes nothing that is shown.
void AnimateDice(Client& c, int dealerSeat, std::array<std::int16_t, 4>& dice);

// The compass for the own wind (a wind not yet known is taken as North and stored). Each step that fails
// is skipped.
void ShowCompass(Client& c);

// The face picture a die value shows, 0 to 5: values outside 1 to 6 show the nearest face.
int DieFace(int value);

}  // namespace tovrak
