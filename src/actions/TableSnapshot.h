// The table snapshot: a hand in progress rebuilt from one description per seat, its set-aside tiles, melds
// and concealed row, and after the fourth the wild tile, the remaining wall, the indicator and the rivers.
#pragma once

#include "protocol/SnapshotCommands.h"

namespace tovrak {

class Client;

// Lays one seat of a snapshot with controls taken one after the other from the front of the wall: its Red
// dragons and wild tiles set aside above the hand, its melds face up in sorted order (three equal tiles
// marked a peng, a fourth stacked on the middle one), its concealed row as standing backs, whoever's seat it
// is (the seat of its wind). NameCount counts the frames; the one that starts the count at 1 starts the wall
// counts afresh, the one that brings it to 4 finishes the table. More than 14 concealed tiles, a slot past 20
// or a fifth Red dragon or wild tile set aside by one seat is a RuntimeError, raised before anything is laid
// out of range.
void LaySnapshotSeat(Client& c, const SnapshotSeat& frame);

}  // namespace tovrak
