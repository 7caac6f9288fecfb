// The commands that set a hand up, decoded: PlayerName, HandStart, WildTile, DealerAndState, Deal and Draw.
// Each is one branch of the dispatcher and calls one effect of actions/HandStart.h.
#pragma once

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The branches, each with its frame in FrameBuffer and its header in record.
void OnPlayerName(Client& c, CommandRecord& record);
void OnHandStart(Client& c, CommandRecord& record);
void OnWildTile(Client& c, CommandRecord& record);
void OnDealerAndState(Client& c, CommandRecord& record);
void OnDeal(Client& c, CommandRecord& record);
void OnDraw(Client& c, CommandRecord& record);

// The deal groups of a deal frame that says `tilesPerSeat` (data word 1): never more than the twelve tile
// words of the frame make.
int DealGroups(int tilesPerSeat);

}  // namespace tovrak
