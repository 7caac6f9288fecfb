// Where each seat's concealed tiles stand in its hand row: the row place of a slot, the place of a tile set
// apart from the row, and the relayout that puts a seat's row back at those places.
#include "actions/HandRows.h"

#include "client/Client.h"
#include "platform/Arith.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Step counts are whole 16-bit numbers before they are scaled.
std::int16_t Steps(int value) {
    return CInt(value);
}

}  // namespace

// Own and top rows count slot - gangs whole tiles from HandX: with width 40, slot 5 and one gang,
// the own tile stands 160 right of it. The first line checks seat, and the later lookups by seat
// rely on that.
QPointF HandRowPosition(const TableState& t, int seat, int slot) {
    const SeatState& s = t.Seats[static_cast<std::size_t>(CheckedIndex(seat, 0, 3, "seat"))];
    const int gangs = t.GangCountBySeat[static_cast<std::size_t>(seat)];
    const int width = t.TileWidth[static_cast<std::size_t>(seat)];
    // One or three gangs give 3, none or two give 0; only the side rows use it.
    const float gangShift = static_cast<float>(Steps(3 * (gangs & 1))) * t.ScaleX;
    switch (seat) {
        case OwnSeat:
            return {static_cast<double>(s.HandX + Steps((slot - gangs) * width)),
                    static_cast<double>(s.HandY)};
        // The sideways slant counts the plain slot and the way down slot - gangs: width 40, slot
        // 5, one gang gives 28 scaled pixels left and 80 down.
        case LeftSeat:
            return {s.HandX - Steps(5 * slot) * t.ScaleX - gangShift,
                    s.HandY + Steps(slot - gangs) * static_cast<double>(width) * 0.5};
        case TopSeat:
            return {static_cast<double>(s.HandX - Steps((slot - gangs) * width)),
                    static_cast<double>(s.HandY)};
        // Counting from slot + 1 puts even slot 0 a step above HandY, where the left row's slot 0
        // stands on it.
        default:
            return {s.HandX - Steps(5 * (slot + 1)) * t.ScaleX - gangShift,
                    s.HandY - Steps(slot + 1 - gangs) * static_cast<double>(width) * 0.5};
    }
}

// Built on the row place, so gangs shift it too.
QPointF SetApartPosition(const TableState& t, int seat, int slot) {
    const QPointF p = HandRowPosition(t, seat, slot);
    switch (seat) {
        case OwnSeat:
            return {p.x() + t.TileWidth[OwnSeat] / 2.0, p.y()};
        case LeftSeat:
            return {p.x(), p.y() + 10 * t.ScaleY};
        case TopSeat:
            return {p.x() - 10 * t.ScaleX, p.y()};
        default:
            return {p.x(), p.y() - 10 * t.ScaleY};
    }
}

void RelayoutHand(Client& c, int seat) {
    TableState& t = c.table;
    // Sizes come first because the row places are worked out from TileWidth, which a reveal leaves
    // at its laid-open sizes.
    for (int view = 0; view < 4; ++view) UseTileSize(t, view, HandTileSizes[static_cast<std::size_t>(view)]);
    if (seat < 0 || seat > 3) return;

    SeatState& s = t.Seats[static_cast<std::size_t>(seat)];
    const int first = s.FirstConcealedSlot;
    const int n = s.ConcealedCount;
    // With first slot 3 and 14 tiles, slot 16 is the one set apart.
    const bool apart = t.ReceivedSeat == seat;
    for (int i = first; i <= first + n - 1; ++i) {
        const int slot = CheckedIndex(i, 0, SlotCount - 1, "hand slot");
        Sprite& tile = c.controls.MJ_Image[s.Slots[static_cast<std::size_t>(slot)].Image];
        const QPointF p =
            apart && i == first + n - 1 ? SetApartPosition(t, seat, i) : HandRowPosition(t, seat, i);
        switch (seat) {
            case OwnSeat:
                tile.SetLeft(static_cast<float>(p.x()));
                break;
            case TopSeat:
                // The tile set apart is only moved; the others also take the hand size.
                if (apart && i == first + n - 1)
                    tile.Move(static_cast<float>(p.x()), static_cast<float>(p.y()));
                else
                    tile.Move(static_cast<float>(p.x()), static_cast<float>(p.y()), t.TileWidth[TopSeat],
                              t.TileHeight[TopSeat]);
                break;
            // Rising slot order matters here: each tile overlaps the one before it, and in the
            // right row goes behind it.
            case LeftSeat:
                tile.Move(static_cast<float>(p.x()), static_cast<float>(p.y()));
                tile.BringToFront();
                break;
            default:
                tile.Move(static_cast<float>(p.x()), static_cast<float>(p.y()));
                tile.SendToBack();
                break;
        }
    }
}

}  // namespace tovrak
