// The time-out play: what the client does for the player when the turn time runs out outside the
// automatic-play launch mode, and the claim choices it withdraws.
#pragma once

namespace tovrak {

class Client;

// Hides and disables the claim buttons (back to their plain pictures) and the gang and chi choices.
void WithdrawClaimChoices(Client& c);

// The own concealed slot the time-out discards: the last of the row, stepping back over the tiles an own
// chi bars; the last again when every tile of the row is barred.
int TimeoutDiscardSlot(const Client& c);

// Withdraws the claim choices, passes unless a request is pending and, when a discard is due, discards the
// tile TimeoutDiscardSlot picks. A run-time error restores the lobby window and ends the program.
void TimeoutPlay(Client& c);

}  // namespace tovrak
