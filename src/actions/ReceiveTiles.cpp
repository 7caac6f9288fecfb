// Dealt and drawn tiles: a delivery from the server settles the previous discard, then takes its tiles from
// the wall into a seat's hand, face up for the player and as backs for the other seats.
#include "actions/ReceiveTiles.h"

#include <QPointF>

#include "actions/HandRows.h"
#include "actions/Rivers.h"
#include "actions/WallPointers.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "client/Waits.h"
#include "platform/Arith.h"
#include "protocol/LobbyLink.h"
#include "table/HandSort.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// The player sees the turned-over hand this long before it shows sorted.
constexpr float DealEndPause = 1.0f;

TileSlot& Slot(SeatState& s, int slot) {
    return s.Slots[static_cast<std::size_t>(CheckedIndex(slot, 0, SlotCount - 1, "hand slot"))];
}

std::int16_t LowByte(std::int16_t word) {
    return static_cast<std::int16_t>(word & 0xFF);
}

// The player's deal is complete with 13 tiles, or 14 for the dealer, as long as no wild tile is named.
bool OwnDealComplete(const TableState& t) {
    const SeatState& s = t.Own();
    return t.WildTile < 0 && ((s.ConcealedCount == 13 && s.IsDealer == 0) || s.ConcealedCount == 14);
}

void OwnDealGroup(Client& c, int v, const std::array<std::int16_t, 4>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Own();
    const float w = t.TileWidth[OwnSeat];
    const float h = t.TileHeight[OwnSeat];
    for (int j = 0; j < 4; ++j) {
        TileSlot& slot = Slot(s, v + j);
        slot.Tile = LowByte(tiles[static_cast<std::size_t>(j)]);
        slot.State = SlotConcealed;
        const std::int16_t k = TakeWallFrontPlain(t);
        slot.Image = k;
        SetTileImage(c.View(), k, OwnFacePicture(slot.Tile));
        Sprite& tile = c.controls.MJ_Image[k];
        tile.BringToFront();
        tile.Move(s.HandX + (v + j) * w, s.HandY, w, h);
    }
}

void OwnSingleTile(Client& c, int v, std::int16_t word) {
    TableState& t = c.table;
    SeatState& s = t.Own();
    SpriteArray& images = c.controls.MJ_Image;
    const float w = t.TileWidth[OwnSeat];
    const float h = t.TileHeight[OwnSeat];

    // During play the row comes back into line first (a tile raised under the mouse comes down), and
    // before a replacement it is sorted, as the gang left it.
    if (t.WildTile > 0) {
        for (int j = s.FirstConcealedSlot; j <= s.FirstConcealedSlot + s.ConcealedCount - 2; ++j)
            images[Slot(s, j).Image].Move(static_cast<float>(HandRowPosition(t, OwnSeat, j).x()), s.HandY);
        if (t.ReplacementDraw == 0) SortHand(c.View(), OwnSeat, s.ConcealedCount - 1);
    }

    TileSlot& slot = Slot(s, v);
    slot.Tile = LowByte(word);
    slot.State = SlotConcealed;
    // A replacement and the tile that makes a full hand stand apart by half a tile.
    bool apart = true;
    if (t.ReplacementDraw != 0) {
        slot.Image = TakeWallFront(t);
        apart = Mod(s.ConcealedCount, 3) == 2;
    } else {
        slot.Image = TakeWallBack(t);
    }
    const float x =
        static_cast<float>((apart ? SetApartPosition(t, OwnSeat, v) : HandRowPosition(t, OwnSeat, v)).x());
    SetTileImage(c.View(), slot.Image, OwnFacePicture(slot.Tile));
    Sprite& tile = images[slot.Image];
    if (t.ReplacementDraw == 0) tile.BringToFront();
    tile.Move(x, s.HandY, w, h);

    if (OwnDealComplete(t)) {
        for (int j = s.FirstConcealedSlot; j <= s.FirstConcealedSlot + s.ConcealedCount - 1; ++j)
            SetTileImage(c.View(), Slot(s, j).Image, StandingBackPicture(OwnSeat));
        SleepSeconds(c.rt, DealEndPause);
        SortHand(c.View(), OwnSeat, s.ConcealedCount);
    }
}

// Another seat's tiles: backs in the seat's row, the row running down the left, leftwards along the top and
// up the right, half a tile apart at the sides; a gang moves the row back one place per gang.
void OtherSeatTiles(Client& c, int seat, int v, int count) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(seat)];
    const float sx = t.ScaleX;
    const float w = t.TileWidth[seat];
    const float h = t.TileHeight[seat];

    // A drawn tile set apart at the right keeps its x clear of the gang shift; a replacement from the back
    // stands where the relayout puts a set-apart tile.
    auto drawnApart = [&](int slot) -> QPointF {
        const QPointF p = SetApartPosition(t, seat, slot);
        if (seat == RightSeat) return {s.HandX - 5 * (slot + 1) * sx, p.y()};
        return p;
    };
    auto lay = [&](std::int16_t k, QPointF p, int slot) {
        Sprite& tile = c.controls.MJ_Image[k];
        tile.Move(static_cast<float>(p.x()), static_cast<float>(p.y()), w, h);
        SetTileImage(c.View(), k, StandingBackPicture(seat));
        // Each later tile of the left row lies in front of the earlier ones, of the right row behind them.
        if (seat == LeftSeat) tile.BringToFront();
        if (seat == RightSeat) tile.SendToBack();
        TileSlot& entry = Slot(s, slot);
        entry.Image = k;
        entry.State = SlotConcealed;
    };

    if (count == 1 && t.ReplacementDraw == 0) {
        const std::int16_t k = TakeWallBack(t);
        lay(k, SetApartPosition(t, seat, v), v);
    } else {
        const bool apart = count == 1 && (t.WildTile > 0 || (t.WildTile < 0 && s.ConcealedCount == 14));
        for (int i = 0; i < count; ++i) {
            const int slot = v + i;
            const std::int16_t k = TakeWallFront(t);
            lay(k, apart ? drawnApart(slot) : HandRowPosition(t, seat, slot), slot);
        }
    }

    // The tiles set aside above the player's hand stay in front of the left row that reaches under them.
    if (seat == LeftSeat) {
        const int aside = t.Own().WildAsideCount;
        for (int i = 4; i <= 3 + aside; ++i)
            c.controls.MJ_Image[t.AsideImages[0][static_cast<std::size_t>(CheckedIndex(i, 0, 7, "aside"))]]
                .BringToFront();
    }
}

}  // namespace

void ReceiveTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                  const std::array<std::int16_t, 4>& tiles) {
    MoveDiscardToRiver(c, seat, count);

    TableState& t = c.table;
    const int r = t.SeatOfWind(seat);
    t.ReceivedSeat = static_cast<std::int16_t>(r);
    for (int view = 0; view < 4; ++view) UseTileSize(t, view, HandTileSizes[view]);

    TrappedToLobby(c, "the tile delivery", [&] {
        SeatState& s = t.Seats[static_cast<std::size_t>(r)];
        const int v = s.FirstConcealedSlot + s.ConcealedCount;
        s.ConcealedCount = CInt(s.ConcealedCount + count);
        if (r != OwnSeat)
            OtherSeatTiles(c, r, v, count);
        else if (count == 1)
            OwnSingleTile(c, v, tiles[3]);
        else
            OwnDealGroup(c, v, tiles);
        t.ReplacementDraw = -1;
    });
}

}  // namespace tovrak
