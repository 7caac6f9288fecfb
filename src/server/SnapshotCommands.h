// The table snapshot decoded: TableSnapshot, one frame per seat of a hand in progress, which calls the effect
// of actions/TableSnapshot.h.
#pragma once

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The seat's wind bit in the record becomes its relative seat.
void OnTableSnapshot(Client& c, CommandRecord& record);

}  // namespace tovrak
