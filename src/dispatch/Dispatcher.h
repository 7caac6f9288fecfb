// The command dispatcher: every frame from the game server takes effect through DoCommand, which keeps the
// server's session stamp and plays the frame by the client's table under the one error trap.
#pragma once

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// Plays the frame ReadFrame has just taken by c.commands, the table start-up chose for the client's mode. A
// run-time error in any row restores the lobby window and ends the program: no server value can go further
// than that.
void DoCommand(Client& c, const ServerFrame& frame);

}  // namespace tovrak
