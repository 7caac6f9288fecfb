// The own seat's claim requests (command 7): chi, peng, the three gangs and hu, each one queued frame, and
// the player's own spoken call that goes with a claim. The meld requests copy the slots of the meld's tiles
// into the own seat's next meld slots, where the meld layout finds their images once the server confirms.
#pragma once

#include <cstdint>

#include "sound/SpokenCall.h"

namespace tovrak {

class Client;

// Each request goes out with the own wind as its seat and the tile words (code And &HFFF) Or &H2000. Every
// request but hu marks the offer as answered (RequestPending). A slot outside 0..20 is a RuntimeError;
// nothing else is checked, as the server decides whether the claim stands.

// A chi with the hand tiles of slots a and b (a before b in the row) and the last discard: slots v-2, v-1, v
// (v = MeldWriteIndex) take copies of a and b and the discard, all in state chi, and are sent in that order.
void SendChi(Client& c, int a, int b);

// A peng of `tile` (its low byte): the first pair of it in the concealed row and the last discard go to
// slots v-2..v in state peng, the tile is sent three times with 2 at frame byte 17. A row without the pair
// copies nothing and still sends the request.
void SendPeng(Client& c, int tile);

// An exposed gang on the three equal tiles from slot s: copies in state exposed gang; the last discard is
// sent three times.
void SendExposedGang(Client& c, int s);

// An added gang with the tile of slot s: only slot v-2 takes it, in state added gang, as the carrier of its
// image; the tile is sent three times.
void SendAddedGang(Client& c, int s);

// A concealed gang on the four equal tiles from slot s: three of them copied in state concealed gang; the
// tile is sent three times.
void SendConcealedGang(Client& c, int s);

// Hu: three zero words; no slot and not RequestPending change.
void SendHu(Client& c);

// The player's own call, in the own seat's voice, once, only while the sounds are on; the volume follows.
void SpeakOwnCall(Client& c, Call call, ClipSet set);

}  // namespace tovrak
