// The own turn's moves shared by the tile click, the claim buttons and the time-out play.
#include "actions/OwnTurn.h"

#include "actions/ClaimButtons.h"
#include "actions/TurnClock.h"
#include "client/Client.h"
#include "platform/Arith.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "table/HandSort.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

bool DiscardTestPasses(const TableState& t) {
    return (t.Own().ConcealedCount - t.ConsumedSpecial[OwnSeat] - 2) % 3 == 0;
}

void SendPassRequest(Client& c) {
    if (c.scheduler.RequestPending) return;
    CommandRecord pass{CodeOf(Command::ActionRequest), 0, c.table.Own().Wind, 0, {ActionCode::Pass, 0, 0, 0}};
    SendCmd(c.link, c.scheduler, pass);
    c.scheduler.RequestPending = -1;
}

void PassOnOffer(Client& c) {
    ResetClaimButtons(c, ClaimReset::Hide);
    if (!DiscardTestPasses(c.table)) {
        StopTurnCountdown(c);
        c.scheduler.TaskTicks[Task::TurnCountdown] = 0;
        HideClock(c);
    }
    SendPassRequest(c);
    ResetClaimButtons(c, ClaimReset::Plain | ClaimReset::Disable);
}

void SendDiscardRequest(Client& c, std::int16_t tile) {
    const auto word = static_cast<std::int16_t>((tile & 0xFFF) | DiscardMarker);
    CommandRecord discard{CodeOf(Command::DiscardRequest), 0, c.table.Own().Wind, 0, {0, 0, 0, word}};
    SendCmd(c.link, c.scheduler, discard);
}

void DiscardOwnSlot(Client& c, int slot) {
    TableState& t = c.table;
    SeatState& own = t.Own();
    const int first = own.FirstConcealedSlot;
    const int end = first + own.ConcealedCount;  // one past the row
    CheckedIndex(slot, first, end - 1, "own concealed slot");
    CheckedIndex(end - 1, 0, SlotCount - 1, "own concealed slot");

    const std::int16_t image = own.Slots[slot].Image;
    const std::int16_t tile = own.Slots[slot].Tile;
    Sprite& sprite = c.controls.MJ_Image[image];

    t.LastDiscardImage = image;
    SendDiscardRequest(c, tile);
    t.LastDiscardSeat = OwnSeat;

    // The tile lies face up in the middle of the table, at the size of a river tile and beneath everything
    // else there, until the server's discard puts it into the river.
    UseTileSize(t, OwnSeat, CentreTileSize);
    SetTileImage(c.View(), image, TilePicture(OwnSeat, tile));
    const WindowedControl& table = c.controls.Pic1Window;
    sprite.Move((table.Width() / TwipsPerPixel - sprite.Width()) / 2,
                (table.Height() / TwipsPerPixel - sprite.Height()) / 2, t.TileWidth[OwnSeat],
                t.TileHeight[OwnSeat]);
    sprite.SendToBack();

    UseTileSize(t, OwnSeat, OwnHandTileSize);
    // The last slot of the old row keeps its record; it falls outside the row with the count.
    for (int i = slot; i <= end - 2; ++i) {
        own.Slots[i] = own.Slots[i + 1];
        Sprite& moved = c.controls.MJ_Image[own.Slots[i].Image];
        moved.Move(static_cast<float>(own.HandX + i * t.TileWidth[OwnSeat]), own.HandY);
    }
    SortHand(c.View(), OwnSeat, own.ConcealedCount - 1);
    --own.ConcealedCount;

    t.DiscardDue = 0;
    t.BarredTiles = {0, 0, 0};
}

}  // namespace tovrak
