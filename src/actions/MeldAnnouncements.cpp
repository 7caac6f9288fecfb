// The chi and peng of every seat as the server announces them: the meld slots, the meld laid in the seat's
// view and the concealed row's counters.
#include "actions/MeldAnnouncements.h"

#include "actions/OwnMelds.h"
#include "client/Client.h"
#include "platform/Arith.h"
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
        SetTileImage(c.View(), record.Image, picture);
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

namespace {

// The next single tile comes from the back of the wall, and the claimed discard is no river's.
void SendNextDeliveryToTheBack(TableState& t) {
    t.ReplacementDraw = 0;
    t.DiscardTaken = -1;
}

// The pictures of a gang's lower tiles and raised tile in view r.
struct GangPictures {
    std::array<int, 3> lower;  // slots M0 - 2, M0 - 1, M0
    int raised;
};
GangPictures PicturesOfGang(const TableState& t, int r, bool concealed,
                            const std::array<std::int16_t, 3>& tiles) {
    const int back = LyingBackPicture(r);
    GangPictures p{};
    for (int i = 2; i >= 0; --i) p.lower[static_cast<std::size_t>(2 - i)] = TilePicture(r, tiles[2 - i]);
    p.raised = TilePicture(r, tiles[0]);
    if (concealed) {
        p.lower = {back, back, back};
        return p;
    }
    // One back tells where the tile came from: the raised one from across, else the lower tile on that side.
    const int d = (t.LastDiscardSeat + 4 - r) & 3;
    if (d == 2)
        p.raised = back;
    else if (d == 1 || d == 3)
        p.lower[static_cast<std::size_t>(d - 1)] = back;
    return p;
}

void LaySeatGang(Client& c, int r, int m0, bool concealed, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const float width = t.TileWidth[static_cast<std::size_t>(r)];
    const float height = t.TileHeight[static_cast<std::size_t>(r)];
    const GangPictures pictures = PicturesOfGang(t, r, concealed, tiles);

    Sprite& fourth = c.controls.MJ_Image[t.LastDiscardImage];
    fourth.SetHeight(height);
    fourth.SetWidth(width);
    for (int i = 2; i >= 0; --i) {
        const int slot = m0 - i;
        Sprite& image = c.controls.MJ_Image[SlotAt(s, slot).Image];
        const MeldPlace place = SeatMeldPlace(t, r, slot);
        image.Move(place.left, place.top, width, height);
        StackMeldTile(r, image);
        SetTileImage(c.View(), image.Index(), pictures.lower[static_cast<std::size_t>(2 - i)]);
    }
    if (r == TopSeat) {
        const std::int16_t left = CInt(s.HandX - t.TileWidth[TopSeat] * (m0 - 1));
        fourth.Move(left, static_cast<float>(s.HandY) - 18 * t.ScaleY);
    } else {
        const Sprite& middle = c.controls.MJ_Image[SlotAt(s, m0 - 1).Image];
        fourth.Move(middle.Left(), middle.Top() - 18 * t.ScaleY);
        fourth.BringToFront();
    }
    SetTileImage(c.View(), fourth.Index(), pictures.raised);
}

}  // namespace

void ShowGang(Client& c, int actor, std::int16_t action, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(actor)];
    const bool concealed = action == ActionCode::ConcealedGang;
    SendNextDeliveryToTheBack(t);
    NeedConcealed(s, concealed ? 4 : 3);

    if (actor != OwnSeat) {
        const int m = s.MeldWriteIndex;
        const int f = s.FirstConcealedSlot;
        SlotAt(s, m - 2);
        // The row's first three stand for the gang's lower tiles, in reverse order.
        const TileSlot first = SlotAt(s, f);
        const TileSlot second = SlotAt(s, f + 1);
        const TileSlot third = SlotAt(s, f + 2);
        SlotAt(s, m) = first;
        SlotAt(s, m - 1) = second;
        SlotAt(s, m - 2) = third;
        if (concealed) {
            if (t.FaceDownCount >= t.FaceDownImages.size()) throw RuntimeError("face-down list full");
            t.LastDiscardImage = SlotAt(s, f + s.ConcealedCount - 1).Image;
            const std::size_t n = t.FaceDownCount;
            t.FaceDownImages[n] = t.LastDiscardImage;
            t.FaceDownTiles[n] = tiles[0];
            t.FaceDownSeats[n] = static_cast<std::uint8_t>(actor);
            t.FaceDownCount = static_cast<std::uint8_t>(n + 1);
        }
        c.controls.MJ_Image[t.LastDiscardImage].BringToFront();
        s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount - 3);
        s.FirstConcealedSlot = static_cast<std::int16_t>(f + 3);
    }

    const int m0 = s.MeldWriteIndex;
    const float width = t.TileWidth[static_cast<std::size_t>(actor)];
    const float height = t.TileHeight[static_cast<std::size_t>(actor)];
    for (int k = m0 - 2; k <= m0; ++k) {
        if (Sprite* image = SlotImage(c, SlotAt(s, k), "gang tile")) {
            image->SetHeight(height);
            image->SetWidth(width);
        }
    }

    if (actor == OwnSeat) {
        if (concealed)
            ShowOwnConcealedGang(c, t.GangChoice[0], tiles);
        else
            ShowOwnExposedGang(c, t.GangChoice[0], tiles);
        s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount - 3);
        s.FirstConcealedSlot = static_cast<std::int16_t>(s.FirstConcealedSlot + 3);
        if (concealed) s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount - 1);
        s.MeldWriteIndex = static_cast<std::int16_t>(m0 + 3);
        return;
    }

    LaySeatGang(c, actor, m0, concealed, tiles);
    if (concealed) s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount - 1);
    s.MeldWriteIndex = static_cast<std::int16_t>(m0 + 3);
}

void ShowAddedGang(Client& c, int actor, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(actor)];
    SendNextDeliveryToTheBack(t);
    NeedConcealed(s, 1);
    const int m = s.MeldWriteIndex;
    TileSlot& carrier = SlotAt(s, m - 2);

    if (actor != OwnSeat) {
        carrier = SlotAt(s, s.FirstConcealedSlot + s.ConcealedCount - 1);
        c.controls.MJ_Image[carrier.Image].SetVisible(false);
        t.LastDiscardImage = carrier.Image;
        t.LastDiscardTile = tiles[0];
        s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount - 1);
    }
    Sprite* added = SlotImage(c, carrier, "added gang tile");
    if (added != nullptr) {
        added->BringToFront();
        added->SetHeight(t.TileHeight[static_cast<std::size_t>(actor)]);
        added->SetWidth(t.TileWidth[static_cast<std::size_t>(actor)]);
    }
    if (actor == OwnSeat) {
        ShowOwnAddedGang(c, t.GangChoice[0]);
        s.ConcealedCount = static_cast<std::int16_t>(s.ConcealedCount - 1);
    }

    // The seat's peng of the tile; its middle tile carries the added one.
    const int first = actor == OwnSeat ? 1 : 2;
    int middle = -1;
    for (int i = first; i <= m - 3; ++i) {
        const TileSlot& slot = SlotAt(s, i);
        if (slot.Tile != tiles[2] || slot.State != SlotPeng) continue;
        const TileSlot& next = SlotAt(s, i + 1);
        middle = next.Tile == tiles[2] && next.State == SlotPeng ? i + 1 : i;
        break;
    }
    if (middle >= 0 && added != nullptr) {
        const float sy = t.ScaleY;
        const auto k = static_cast<float>(middle);
        switch (actor) {
            case OwnSeat:
                added->SetLeft(c.controls.MJ_Image[SlotAt(s, middle).Image].Left());
                added->SetTop(static_cast<float>(s.HandY) - 18 * sy);
                break;
            case LeftSeat:
                added->SetLeft(static_cast<float>(s.HandX) - 5 * k * t.ScaleX);
                added->SetTop(static_cast<float>(s.HandY) + k * (t.TileHeight[LeftSeat] - 17 * sy) - 17 * sy);
                break;
            case TopSeat:
                added->SetLeft(CInt(s.HandX - middle * t.TileWidth[TopSeat]));
                added->SetTop(static_cast<float>(s.HandY) - 18 * sy);
                break;
            default:
                added->SetLeft(c.controls.MJ_Image[SlotAt(s, middle).Image].Left());
                added->SetTop(static_cast<float>(s.HandY) - k * (t.TileHeight[RightSeat] - 17 * sy) -
                              17 * sy);
                break;
        }
        SetTileImage(c.View(), added->Index(), TilePicture(actor, tiles[2]));
    }
    if (actor != OwnSeat && added != nullptr) added->SetVisible(true);
}

}  // namespace tovrak
