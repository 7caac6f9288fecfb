// The announcements of a hand in play: an action the server announces (chi, peng, gang, hu) with its meld's
// tiles counted as seen, and a flower set aside and replaced.
#pragma once

#include "protocol/TurnCommands.h"

namespace tovrak {

class Client;

// An action (an ActionCode) by a seat with its meld's three tile words and the announcement's extra value:
// the meld's tiles are counted as seen, an own chi with more than five concealed tiles bars the claimed tile
// and its other end, and TableActions::ShowAction shows it. The bubbles stay on top. A meld tile of a rank
// above 9 is a RuntimeError before anything is shown.
void AnnounceAction(Client& c, const ActionResultReport& action);

// A seat sets a flower aside and draws its replacement (the player's own tile), handed to
// TableActions::OnFlowerReplacement at every table; the bubbles stay on top.
void AnnounceFlowerReplacement(Client& c, const FlowerReplacementReport& flower);

}  // namespace tovrak
