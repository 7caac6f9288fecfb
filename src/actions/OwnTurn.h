// The own turn's moves that the tile click, the claim buttons and the time-out play share: the discard
// test, the pass request and the discard of one concealed tile to the table centre.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;
struct TableState;

// The own seat is due to discard: its concealed row, less the empty discards it was made to send, holds
// 3n + 2 tiles (negative multiples of 3 count too, as the remainder keeps the dividend's sign). The seat's
// gang count takes no part: it only shifts where the row is drawn.
bool DiscardTestPasses(const TableState& t);

// The pass (command 7, action 1), sent only while no request has gone out for the current offer; one has
// afterwards.
void SendPassRequest(Client& c);

// The pass that answers an offer by the pass button or a right click: the claim buttons are hidden, put
// back to their plain pictures and disabled; the turn count-down stops and the clock goes unless a discard is
// still due (the own turn's count-down runs on for it); the pass goes out unless a request has.
void PassOnOffer(Client& c);

// The discard request for a tile (command 2): its low 12 bits with the discard marker in data word 3.
void SendDiscardRequest(Client& c, std::int16_t tile);

// Discards the tile of own concealed slot `slot`: the request goes out, the tile lies face up at the table
// centre as the last discard, the row closes up behind it and is sorted one tile shorter, and neither a
// discard nor the restriction of an own chi is left pending. A slot outside the row is a RuntimeError.
void DiscardOwnSlot(Client& c, int slot);

}  // namespace tovrak
