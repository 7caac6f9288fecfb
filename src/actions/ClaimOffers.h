// The claim offers of a turn: the player's own lights the buttons it offers and starts the turn's clock,
// another seat's turn moves the clock beside that seat; an own turn with nothing to decide is given up.
#pragma once

#include <cstdint>

#include "protocol/TurnCommands.h"
#include "table/TableModel.h"

namespace tovrak {

class Client;

// A turn as the server offers it.
struct TurnOffer {
    // The player's own turn (or claim); otherwise another seat's, at relative seat `seat`, which is OwnSeat
    // for a wind that only reads as the player's own.
    bool own = false;
    int seat = OwnSeat;
    // What the player may do: ActionCode bits in the low byte; a gang offer keeps the whole word. Read for
    // the own turn only.
    std::int16_t options = 0;
    // The turn's seconds as the server gives them.
    std::uint8_t seconds = 0;
};

// The own turn: the offered claim buttons are lit and, while the player holds a concealed tile or a gang or
// hu is offered, all five shown with the clock beside the wealth panel counting down from the turn's
// seconds (8 for fewer than 2). With nothing to decide the clock moves there and is put away with its
// count-down stopped, and the player passes at once and, unless peng was offered, sends an empty discard.
// Another seat's turn: the clock moves beside that seat and counts down from the seconds as given. A player
// who is away gets 1 second either way. The bubbles stay above the clock.
void OfferClaims(Client& c, const TurnOffer& offer);

// The claim options of a turn as the server sends them: the player's own when the wind is the own seat's,
// else another seat's turn, at the seat of that wind.
void OfferTurn(Client& c, const ClaimOptionsReport& options);

}  // namespace tovrak
