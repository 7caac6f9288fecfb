// Where each seat's concealed tiles stand in its hand row: the row place of a slot, the place of a tile set
// apart from the row, and the relayout that puts a seat's row back at those places.
#pragma once

#include <QPointF>

#include "table/TableModel.h"

namespace tovrak {

class Client;

// The row place of slot `slot` of relative seat `seat` with the seat's current TileWidth: the own row runs
// right from HandX, the left row down, the top row left and the right row up, the side rows half a tile
// apart and 5 pixels across per slot; each gang the seat counts moves the row back a place, and an odd count
// moves a side row 3 pixels left. The own and top rows stand on HandY.
QPointF HandRowPosition(const TableState& t, int seat, int slot);

// The same slot standing apart from the row, as the tile that makes a full hand does: half a tile right
// (own), 10 pixels down (left), left (top) or up (right).
QPointF SetApartPosition(const TableState& t, int seat, int slot);

// Puts every concealed tile of relative seat `seat` back at its row place in the hand tile sizes, the last
// one set apart when the seat is the one that last received tiles (ReceivedSeat); the left row's later tiles
// come to the front and the right row's go to the back. The own row keeps each tile's Top, so a raised
// tile stays raised. A seat outside 0-3 changes only the size tables.
void RelayoutHand(Client& c, int seat);

}  // namespace tovrak
