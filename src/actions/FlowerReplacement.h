// The flower replacement: a seat lays a flower (or the Green dragon) open in its flower rows beside the hand
// and draws a replacement from the back of the wall.
#pragma once

#include <cstdint>

namespace tovrak {

class Client;

// The Green dragon is set aside like a flower and counts as this kind.
inline constexpr int GreenDragonKind = 9;

// The seat of wind bit `wind` sets tile `flower` aside (a flower by its rank, or the Green dragon), then
// draws the replacement, `replacement` the player's own tile; no sound plays. Anything that fails (a wind
// that is no wind bit, a thirteenth tile set aside, a slot past the hand's last) brings the lobby window back
// and ends the program, as a failing command does.
void OnFlowerReplacement(Client& c, std::uint8_t wind, std::uint8_t flower, std::uint8_t replacement);

// Relative seat `seat` sets a tile of flower kind `kind` (1-8 a flower, 9 the Green dragon) aside: an
// opponent's bubble goes up, the size tables take the flower sizes and, for `mode` 2 only, the tile leaves
// the concealed row for the seat's flower rows. The player sets aside the first tile of that kind in the row
// and the tiles after it close the gap; an opponent always its last concealed tile. A player's row that holds
// no such tile gives up its last tile, as an opponent's would, so the counts stay right.
void SetAsideFlower(Client& c, int seat, int mode, int kind);

// Relative seat `seat` draws the tile at WallBack into the first slot after its concealed row: the player's
// face up as `tile` (its low byte), an opponent's as a standing back. The player's hand is sorted (the new
// tile stays last when a discard is due), the row is laid out again and WallBack steps back, onto WallFront
// when it lands just before it.
void DrawReplacementTile(Client& c, int seat, int tile);

}  // namespace tovrak
