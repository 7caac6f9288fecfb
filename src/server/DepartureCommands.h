// The commands that end the table or change it between hands, decoded: TableStatus (16), PlayerLeft (21) and
// KickOrNotice (22). Each is one branch of the dispatcher and calls one effect of actions/TableDepartures.h.
#pragma once

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The branches, each with its frame in FrameBuffer and its header in record.
void OnTableStatus(Client& c, CommandRecord& record);   // 16
void OnPlayerLeft(Client& c, CommandRecord& record);    // 21
void OnKickOrNotice(Client& c, CommandRecord& record);  // 22

}  // namespace tovrak
