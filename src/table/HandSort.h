// The concealed row of a seat: sorting and redrawing it, and finding the own tile a clicked tile image shows.
#pragma once

#include "table/TableModel.h"
#include "table/TableView.h"

namespace tovrak {

// Sorts the first `count` slots of the seat's concealed row (dots, characters, bamboo, honours without the
// Green dragon, Green dragons, flowers; by rank within each) and redraws them face up in the seat's view set,
// showing each image it redraws. For the own seat while a wild tile is named only the slots whose tile
// changed are redrawn. An empty slot (tile code 0) is never redrawn. A count of 0 or less does nothing; a
// slot past 20 or a seat outside 0..3 is a RuntimeError.
void SortHand(const TableView& v, int seat, int count);

// The face a seat's tile shows when its row is redrawn: the own seat's large upright set, or the seat's own.
int RowPicture(int seat, int code);

// True when MJ_Image(image) shows a tile of the own concealed row that BarredTiles allows to discard.
bool CanDiscard(const TableState& t, int image);

// The own concealed slot whose image is `image`, -1 if none.
int FindHandSlot(const TableState& t, int image);

}  // namespace tovrak
