// The small procedures every subsystem calls: text wrapping and padding for list boxes, the table's
// wealth-doubling value and the tile sizes.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/Arith.h"
#include "platform/ListBox.h"
#include "platform/Runtime.h"
#include "table/TableModel.h"

namespace tovrak {

// True when the first character takes one byte in the ANSI code page.
bool IsSingleByteChar(const QString& character);

// The lines AddWrappedText adds: each a space followed by up to about width columns, a double-byte
// character counting two; a line ending on one may hold width + 1 columns.
QStringList WrapText(const QString& text, int width);
void AddWrappedText(ListBox& list, const QString& text, int width);

// The text right-aligned to length characters with spaces put in front; a longer text is unchanged.
QString PadLeft(const QString& text, int length);

// The smallest positive entry of WealthBySeat, 0 if none is positive.
std::int32_t MinPositiveWealth(const TableState& table);

// Relative seat (or wall side) `seat` now draws tiles of the design size `size`, scaled and rounded as the
// 16-bit size fields hold it.
inline void UseTileSize(TableState& t, int seat, TileSize size) {
    t.TileWidth[static_cast<std::size_t>(seat)] = CInt(static_cast<float>(size.width) * t.ScaleX);
    t.TileHeight[static_cast<std::size_t>(seat)] = CInt(static_cast<float>(size.height) * t.ScaleY);
}

// The own concealed row's slots, [first, end), checked against the 21 slots a seat has.
struct ConcealedRow {
    int first, end;  // end is one past the last
};
ConcealedRow OwnConcealedRow(const TableState& t);

}  // namespace tovrak
