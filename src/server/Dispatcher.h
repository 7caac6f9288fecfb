// The command dispatcher: every frame from the game server takes effect through DoCommand, which keeps the
// server's session stamp and runs the command's branch under the one error trap.
#pragma once

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// Dispatches the frame ReadFrame has just taken (FrameBuffer, and record = RxCommand). A run-time error in
// any branch restores the lobby window and ends the program: no server value can go further than that.
void DoCommand(Client& c, CommandRecord& record);

}  // namespace tovrak
