// The resets that put the table back for a new hand: the per-hand tile data, the wall of 144 tile images
// with the seats' hand and river origins, the seat records, and the seat records with both frame rings.
#pragma once

namespace tovrak {

class Client;

// None of them traps its own errors: a missing control or index goes to the caller's trap.

// Clears the per-hand tile data (slot tile codes, flower rows, gang log, names by wind), hides and empties
// the 144 tile images, puts the wall tile sizes in TileWidth/TileHeight and the regional voice set back. The
// dealer marker keeps its wind, as a watched table's does: the hand start there does not set it again.
void ResetHandRecords(Client& c);
// ResetHandRecords, and the dealer marker's wind emptied, as a player's table has it.
void ResetHandData(Client& c);

// Hides the table's per-hand widgets and lays the 144 tile images out, still hidden, as the wall: four
// sides of 18 stacks of two, in the drawing order that makes the stacks overlap, and sets every seat's hand
// and river origin. The wall-building animation shows it.
void ResetTableAndBuildWall(Client& c);

// Clears the four seat records (slot states and images, counts, meld index), the per-hand lists and flags,
// and each seat's count of tiles given up unseen.
// The slots keep their tile codes until ResetHandData.
void ResetSeats(Client& c);

// ResetSeats, and both frame rings emptied of every queued and unread frame.
void ResetSeatsAndNetBuffers(Client& c);

// The whole reset before a hand: hand data, the table with its wall, the seats; and the reset is marked done.
void ResetForNewHand(Client& c);
// The same with the hand records that keep the dealer's wind.
void ResetTableForWatchedHand(Client& c);

// The whole reset a table makes before a hand: ResetForNewHand at a player's, ResetTableForWatchedHand at a
// watched one.
using NewHandReset = void (*)(Client& c);
// The hand data a table clears for a coming hand: ResetHandData at a player's, ResetHandRecords at a watched
// one, whose dealer caption stays.
using HandDataReset = void (*)(Client& c);

}  // namespace tovrak
