// The frames of a hand in play, decoded: a discard (2), the claim options of a turn (6), an action (7), a
// flower replacement (8) and a hand laid open (15).
#pragma once

#include <array>
#include <cstdint>

#include "state/ServerFrame.h"

namespace tovrak {

// A discard of `tile` by the seat of wind bit `seat`; an announced one comes with the bubble beside its seat.
struct DiscardReport {
    std::uint8_t seat = 0;
    std::int16_t tile = 0;
    bool announced = false;
};

// A turn offered to the seat of wind bit `wind`: what may be done (ActionCode bits in the low byte) and the
// turn's seconds as the server gives them.
struct ClaimOptionsReport {
    std::uint8_t wind = 0;
    std::int16_t options = 0;
    std::uint8_t seconds = 0;
};

// An action (an ActionCode) of the seat of wind bit `seat` with its meld's three tile words and the frame's
// byte [17], handed on as it came.
struct ActionResultReport {
    std::int16_t action = 0;
    std::uint8_t seat = 0;
    std::array<std::int16_t, 3> tiles{};
    std::int16_t extra = 0;
};

// The seat of wind bit `wind` sets tile `flower` aside and draws `replacement` (the player's own tile).
struct FlowerReplacementReport {
    std::uint8_t wind = 0;
    std::uint8_t flower = 0;
    std::uint8_t replacement = 0;
};

// The hand of the seat of wind bit `seat` laid open, four signed words of it, and the wall's next tiles: two
// at the back, then up to three at the front, 0 for none.
struct RevealHandReport {
    std::uint8_t seat = 0;
    std::array<std::int16_t, 4> words{};
    std::array<std::uint8_t, 5> wallTiles{};
};

DiscardReport DecodeDiscard(const ServerFrame& frame);
ClaimOptionsReport DecodeClaimOptions(const ServerFrame& frame);
ActionResultReport DecodeActionResult(const ServerFrame& frame);
FlowerReplacementReport DecodeFlowerReplacement(const ServerFrame& frame);
RevealHandReport DecodeRevealHand(const ServerFrame& frame);

}  // namespace tovrak
