// The player's own melds laid out when the server announces them: the meld's tiles in the own meld area and
// the concealed row closed behind them; and the slot moves and meld places every seat's melds share.
#pragma once

#include <array>
#include <cstdint>

#include "table/TableModel.h"

namespace tovrak {

class Client;
class Sprite;

// Slot k of a seat; a slot outside 0 to 20 is a RuntimeError, raised before anything is written.
TileSlot& SlotAt(SeatState& s, int k);

// The tile image of a slot record, or none for a slot that holds no image (-1), which is logged: a meld the
// player's own request never prepared has nothing to lay. Any other index outside the 144 images is a
// RuntimeError.
Sprite* SlotImage(Client& c, const TileSlot& slot, const char* what);

// Copies the whole record of slot `from` into slot `to` and moves its image right by m tile widths `tw`,
// keeping its top and size ("right by m"; a negative m moves it left).
void MoveSlotRight(Client& c, SeatState& s, int to, int from, int m, float tw);

// Where a meld tile of slot `slot` lies in the meld row of another seat `r` (1 left, 2 top, 3 right), at the
// tile sizes now in force: the left seat's melds run down the screen, the right seat's up, each tile 17
// design pixels over the one before and 5 to the left; the top seat's right to left, tile beside tile.
struct MeldPlace {
    float left;
    float top;
};
MeldPlace SeatMeldPlace(const TableState& t, int r, int slot);

// The own meld's picture of tile code `tile`: its face in view set 0.
int OwnMeldPicture(std::int16_t tile);

// The own chi of hand slots a < b (ChiChoice 0 and 1) with the announcement's three tiles, and the own peng:
// the three tiles laid in the meld slots MeldWriteIndex - 2 to MeldWriteIndex as the request left them (the
// peng's one back on the discarder's side), then the concealed row closed up to start three slots further
// on. The counters are the caller's to move.
void ShowOwnChi(Client& c, int a, int b, const std::array<std::int16_t, 3>& tiles);
void ShowOwnPeng(Client& c, const std::array<std::int16_t, 3>& tiles);

// The own exposed gang of hand slots s to s + 2 on the last discard: the three tiles at the size the caller
// gave them, the outer one on a side discarder's side face down, the discard raised over the middle one
// (face down when the top seat discarded it); the tiles left of the gang move three slots on.
void ShowOwnExposedGang(Client& c, int s, const std::array<std::int16_t, 3>& tiles);
// The own concealed gang of hand slots s to s + 3: three backs, the fourth tile raised face up over them as
// the last discard's image; the row closes up, each tile laid at its own place.
void ShowOwnConcealedGang(Client& c, int s, const std::array<std::int16_t, 3>& tiles);
// The own added gang of hand slot s: its image (parked in slot MeldWriteIndex - 2 by the request) and tile
// become the last discard's, and the row right of it closes up; the caller lays the tile on its peng.
void ShowOwnAddedGang(Client& c, int s);

}  // namespace tovrak
