// The dispatcher's branches for the play of a hand: a discard (2), the claim options of a turn (6), an action
// (7), a flower replacement (8) and a hand laid open (15).
#pragma once

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The branches, each with its frame in FrameBuffer and its header in record.
void OnDiscard(Client& c, CommandRecord& record);            // 2
void OnClaimOptions(Client& c, CommandRecord& record);       // 6
void OnActionResult(Client& c, CommandRecord& record);       // 7
void OnFlowerReplacement(Client& c, CommandRecord& record);  // 8
void OnRevealHand(Client& c, CommandRecord& record);         // 15

}  // namespace tovrak
