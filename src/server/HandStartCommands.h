// The commands that set a hand up: the players' names and winds, the hand start with its wall and dice, the
// wild tile, the dealer and state, the deal and the draw. Each is one branch of the dispatcher.
#pragma once

#include <array>
#include <cstdint>

#include "server/ServerFrame.h"

namespace tovrak {

class Client;

// The branches, each with its frame in FrameBuffer and its header in record.
void OnPlayerName(Client& c, CommandRecord& record);      // 3
void OnHandStart(Client& c, CommandRecord& record);       // 4
void OnWildTile(Client& c, CommandRecord& record);        // 14
void OnDealerAndState(Client& c, CommandRecord& record);  // 41
void OnDeal(Client& c, CommandRecord& record);            // 1
void OnDraw(Client& c, CommandRecord& record);            // 5

// The deal groups of a deal frame that says `tilesPerSeat` (data word 1): never more than the twelve tile
// words of the frame make.
int DealGroups(int tilesPerSeat);

}  // namespace tovrak
