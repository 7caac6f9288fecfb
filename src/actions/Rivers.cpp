// The rivers: the previous discard moves from the table centre into the rows in front of its seat when the
// next tiles are delivered, and blinks there.
#include "actions/Rivers.h"

#include "client/Client.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

constexpr int RowLength = 8;
constexpr float SingleTilePause = 0.4f;
constexpr std::int16_t BlinkSteps = 3;

}  // namespace

void LayIntoRiver(Client& c, int seat, std::int16_t image) {
    TableState& t = c.table;
    const SeatState& s = t.Seats[static_cast<std::size_t>(seat)];
    UseTileSize(t, seat, RiverTileSizes[seat]);

    Sprite& tile = c.controls.MJ_Image[image];
    tile.Move(s.DiscardX, s.DiscardY, t.TileWidth[seat], t.TileHeight[seat]);
    // The left and top rivers run towards the player, so a later tile covers an earlier one; the own and
    // right rivers run away from the player.
    switch (seat) {
        case LeftSeat:
        case TopSeat:
            tile.BringToFront();
            break;
        case OwnSeat:
            tile.SendToBack();
            break;
        default:
            tile.SendToBack();
            RestackRightRiver(c, image);
            break;
    }
    AdvanceCursor(t, seat);
    t.RiverLaidImage = image;
}

void MoveDiscardToRiver(Client& c, std::uint8_t receiver, std::uint8_t count) {
    TableState& t = c.table;
    // No discard yet: a new hand, whose images have nothing to do with the rivers of the hand before.
    if (t.LastDiscardImage < 0) t.RiverLaidImage = -1;

    const bool atCentre = t.DiscardTaken == 0 && t.LastDiscardImage > -1 && t.LastDiscardTile > 0 &&
                          t.LastDiscardImage != t.RiverLaidImage;
    if (atCentre) {
        if (count == 1) SleepSeconds(c.rt, SingleTilePause);
        const int seat = t.LastDiscardSeat;
        // The player's own discard waits at the centre until the seat after the player draws.
        const bool layNow = seat <= RightSeat && (seat != OwnSeat || receiver == t.Seats[RightSeat].Wind);
        if (layNow) {
            LayIntoRiver(c, seat, t.LastDiscardImage);
            c.scheduler.RiverBlinkCount = BlinkSteps;
        }
    }
    t.DiscardTaken = 0;
}

// Rows overlap: each tile covers part of the one before, each row part of the row before.
void AdvanceCursor(TableState& t, int seat) {
    SeatState& s = t.Seats[static_cast<std::size_t>(seat)];
    const float sx = t.ScaleX;
    const float sy = t.ScaleY;
    const int w = t.TileWidth[seat];
    const int h = t.TileHeight[seat];
    switch (seat) {
        case OwnSeat:  // to the right; rows climb
            s.DiscardX = CInt(s.DiscardX + w);
            if (IntDiv(s.DiscardX - s.DiscardRowX, w) == RowLength) {
                s.DiscardX = s.DiscardRowX;
                s.DiscardY = CInt(s.DiscardY - h + 18 * sy);
            }
            break;
        case LeftSeat:  // down and a little left; rows move right
            s.DiscardY = CInt(s.DiscardY + h - 17 * sy);
            s.DiscardX = CInt(s.DiscardX - 5);
            if (IntDiv(s.DiscardY - s.DiscardRowY, h - 17 * sy) == RowLength) {
                s.DiscardY = s.DiscardRowY;
                s.DiscardX = CInt(s.DiscardX + 40 + w - 5 * sx);
            }
            break;
        case TopSeat:  // to the left; rows come down
            s.DiscardX = CInt(s.DiscardX - w);
            if (IntDiv(s.DiscardRowX - s.DiscardX, w) == RowLength) {
                s.DiscardX = s.DiscardRowX;
                s.DiscardY = CInt(s.DiscardY + h - 14 * sy);
            }
            break;
        default:  // up and a little left; rows move left
            s.DiscardY = CInt(s.DiscardY - h + 17 * sy);
            s.DiscardX = CInt(s.DiscardX - 5);
            if (IntDiv(s.DiscardRowY - s.DiscardY, h - 17 * sy) == RowLength) {
                s.DiscardY = s.DiscardRowY;
                s.DiscardX = CInt(s.DiscardX + 40 - w + 5 * sx);
            }
            break;
    }
}

void RestackRightRiver(Client& c, std::int16_t image) {
    TableState& t = c.table;
    std::vector<std::int16_t>& river = t.RightRiverImages;
    const int at = CheckedIndex<int>(t.RightRiverCount, 0, 32766, "right river");
    if (river.size() <= static_cast<std::size_t>(at)) river.resize(static_cast<std::size_t>(at) + 1);
    river[static_cast<std::size_t>(at)] = image;
    t.RightRiverCount = static_cast<std::int16_t>(at + 1);

    const int n = at + 1;
    const int rowStart = at / RowLength * RowLength;
    auto toFront = [&](int from, int downTo) {
        for (int i = from; i >= downTo; --i)
            c.controls.MJ_Image[river[static_cast<std::size_t>(i)]].BringToFront();
    };
    // From the third row on, the row before is lifted again first, so the two newest rows keep their order
    // above what else has come to the front since.
    if (rowStart >= 2 * RowLength) toFront(rowStart - 1, rowStart - RowLength);
    toFront(n - 1, rowStart);
}

}  // namespace tovrak
