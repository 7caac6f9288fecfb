// The chi and peng of every seat as the server announces them: the meld slots, the meld laid in the seat's
// view and the concealed row's counters.
#include "actions/MeldAnnouncements.h"

#include "actions/OwnMelds.h"
#include "client/Client.h"
#include "platform/Runtime.h"

namespace tovrak {

namespace {

// Throws unless the seat still holds `n` concealed tiles to give.
void NeedConcealed(const SeatState& s, int n) {
    if (s.ConcealedCount < n) throw RuntimeError("fewer concealed tiles than the meld takes");
}

// Stacks a meld tile as its view overlaps them: the left seat's each over the one before, the right seat's
// each under it, the top seat's side by side.
void StackMeldTile(int r, Sprite& image) {
    if (r == LeftSeat)
        image.BringToFront();
    else if (r == RightSeat)
        image.SendToBack();
}

void ShowOwnChiOrPeng(Client& c, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Own();
    NeedConcealed(s, 2);
    if (action == ActionCode::Chi)
        ShowOwnChi(c, t.ChiChoice[0], t.ChiChoice[1], tiles);
    else
        ShowOwnPeng(c, tiles);
    s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount - 2);
    s.FirstConcealedSlot = static_cast<std::int16_t>(s.FirstConcealedSlot + 3);
    s.MeldWriteIndex = static_cast<std::int16_t>(s.MeldWriteIndex + 3);
}

}  // namespace

void ShowChiOrPeng(Client& c, int actor, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    if (actor == OwnSeat) {
        ShowOwnChiOrPeng(c, action, tiles);
        return;
    }

    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(actor)];
    const int m = s.MeldWriteIndex;
    const int f = s.FirstConcealedSlot;
    const int n = s.ConcealedCount;
    const bool peng = action == ActionCode::Peng;
    NeedConcealed(s, 2);
    // Every slot the case writes, checked before the first write.
    SlotAt(s, m - 2);
    SlotAt(s, f + n);

    // The first two concealed tiles stand for the two the seat matched, the discard completes the meld.
    SlotAt(s, m - 2) = SlotAt(s, f);
    SlotAt(s, m - 1) = SlotAt(s, f + 1);
    SlotAt(s, m).Image = t.LastDiscardImage;
    if (peng) {
        for (int j = 0; j <= 2; ++j) {
            TileSlot& slot = SlotAt(s, m - j);
            slot.State = SlotPeng;
            slot.Tile = tiles[static_cast<std::size_t>(2 - j)];
        }
    }
    // The first tile left in the row moves to its end, so the row stays one unbroken run.
    SlotAt(s, f + n) = SlotAt(s, f + 2);
    s.ConcealedCount = static_cast<std::int16_t>(n - 2);
    s.FirstConcealedSlot = static_cast<std::int16_t>(f + 3);

    // A peng shows one tile face down on the side of the seat that discarded.
    const int discarder = (t.LastDiscardSeat + 4 - actor) & 3;
    const float width = t.TileWidth[static_cast<std::size_t>(actor)];
    const float height = t.TileHeight[static_cast<std::size_t>(actor)];
    for (int j = 2; j >= 0; --j) {
        const int slot = m - j;
        const TileSlot& record = SlotAt(s, slot);
        const int picture = peng && discarder == 3 - j
                                ? LyingBackPicture(actor)
                                : TilePicture(actor, tiles[static_cast<std::size_t>(2 - j)]);
        SetTileImage(c, record.Image, picture);
        Sprite& image = c.controls.MJ_Image[record.Image];
        const MeldPlace place = SeatMeldPlace(t, actor, slot);
        image.Move(place.left, place.top, width, height);
        StackMeldTile(actor, image);
    }
    s.MeldWriteIndex = static_cast<std::int16_t>(m + 3);

    // The moved tile follows the row's new last-but-one tile.
    const int k = f + n;
    Sprite& moved = c.controls.MJ_Image[SlotAt(s, k).Image];
    const Sprite& before = c.controls.MJ_Image[SlotAt(s, k - 1).Image];
    switch (actor) {
        case LeftSeat:
            moved.Move(before.Left() - 5 * t.ScaleX, before.Top() + 0.65f * t.TileWidth[LeftSeat]);
            break;
        case TopSeat:
            moved.SetLeft(static_cast<float>(s.HandX) -
                          static_cast<float>(t.TileWidth[TopSeat]) * (static_cast<float>(k) + 1.3f));
            break;
        default:
            moved.Move(before.Left() - 5 * t.ScaleX, before.Top() - 0.65f * t.TileWidth[RightSeat]);
            break;
    }
}

}  // namespace tovrak
