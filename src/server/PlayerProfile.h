// The player-profile command (Command::PlayerProfile): its branch reads the frame and hands the profile to
// the table.
#pragma once

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The Command::PlayerProfile branch of the dispatcher: the frame is in FrameBuffer and its header in record
// (Seat still the frame's seat byte; the branch keeps its low nibble). Runs inside the dispatcher's error
// trap.
void OnPlayerProfile(Client& c, CommandRecord& record);

}  // namespace tovrak
