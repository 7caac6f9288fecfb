// The chi and gang choices: which own tiles can make the claimed chi or the offered gang, the claim sent at
// once when there is only one way, else the ways shown as small tile images above the claim buttons for the
// player to pick from, against a short count-down.
#pragma once

#include "table/TableModel.h"

namespace tovrak {

class Client;

// At most this many gang candidates are shown and listed; the automatic play's own search lists up to the
// ten entries GangChoice holds.
inline constexpr int ShownGangChoices = 5;

// The chi on `tile` (the claimed discard): sorts the own row, skips the wild tiles that lead it (counted in
// WildCount) and finds in the run of the tile's suit the pairs that make a sequence with it, in the order
// (r-2, r-1), (r-1, r+1), (r+1, r+2), each by the last tile of its rank, as slot pairs in ChiChoice. One
// option is sent at once; two or three are shown as Chi(0..5), two images an option, rising from the chi
// button, with a count-down of half the turn limit. No option: nothing happens.
void OfferChi(Client& c, int tile);

// The gangs the own row can make under the offer's gang bits, added, exposed, concealed in that order (never
// four wild tiles), into GangChoice. The first candidate goes out at once when it is the only one or when
// the turn has timed out (the automatic play); otherwise the candidates stand in a column of Gang images at
// the hu button's left edge and the count-down of half the turn limit starts, even with none. Returns how
// many candidates it found. A run-time error restores the lobby window and ends the program.
int OfferGang(Client& c);

// The automatic play's own gang search, into GangChoice: true when the only gang it finds first is the
// hand's single wild tile, so the automatic play had better not gang. Rows of fewer than six tiles find
// nothing.
bool FindGangOptionsAuto(TableState& t);

}  // namespace tovrak
