// The own meld layout: the meld tiles placed in the own meld area, the concealed row closed up, and the slot
// moves and meld places of every seat's melds.
#include "actions/OwnMelds.h"

#include "client/Client.h"
#include "platform/Runtime.h"
#include "table/Helpers.h"

namespace tovrak {

namespace {

// Own meld tiles stand smaller than the hand's, in the upright set of the own view.
constexpr TileSize OwnMeldTileSize{45, 60};
constexpr int OwnMeldViewSet = 0;

// Where the three tiles of a meld go, and whether each takes the meld size and comes to the front.
struct OwnMeldLook {
    // i of the tile (slot v - i) that shows the back, or -1 for none.
    int backAt = -1;
    bool allBacks = false;
    bool resize = true;
    bool toFront = true;
};

// Lays the three tiles of the own meld ending at slot v, i = 2, 1, 0: each one meld step further on from
// the hand origin, showing tile 2 - i.
void LayOwnMeld(Client& c, int v, const std::array<std::int16_t, 3>& tiles, const OwnMeldLook& look) {
    TableState& t = c.table;
    SeatState& s = t.Own();
    const float tw = t.TileWidth[OwnSeat];
    const float th = t.TileHeight[OwnSeat];
    for (int i = 2; i >= 0; --i) {
        const int slot = v - i;
        Sprite* image = SlotImage(c, SlotAt(s, slot), "own meld tile");
        if (image == nullptr) continue;
        const float left = static_cast<float>(s.HandX) + static_cast<float>(slot + 1) * (tw - 2 * t.ScaleX);
        if (look.resize)
            image->Move(left, s.HandY, tw, th);
        else
            image->Move(left, s.HandY);
        const int picture = look.allBacks || i == look.backAt
                                ? LyingBackPicture(OwnMeldViewSet)
                                : OwnMeldPicture(tiles[static_cast<std::size_t>(2 - i)]);
        SetTileImage(c.View(), image->Index(), picture);
        if (look.toFront) image->BringToFront();
    }
}

// The meld size while the meld is laid; the large hand size again before the row moves.
void UseOwnMeldSize(TableState& t) {
    UseTileSize(t, OwnSeat, OwnMeldTileSize);
}
void UseOwnHandSize(TableState& t) {
    UseTileSize(t, OwnSeat, OwnHandTileSize);
}

// The gang's fourth tile over the own meld's middle tile, raised 18 design pixels, in front.
void LayRaisedOwnTile(Client& c, int v, int image, int picture) {
    TableState& t = c.table;
    SeatState& s = t.Own();
    Sprite* middle = SlotImage(c, SlotAt(s, v - 1), "own meld tile");
    Sprite* fourth = SlotImage(c, TileSlot{0, 0, static_cast<std::int16_t>(image)}, "own gang's fourth tile");
    if (middle == nullptr || fourth == nullptr) return;
    fourth->Move(middle->Left(), static_cast<float>(s.HandY) - 18 * t.ScaleY, t.TileWidth[OwnSeat],
                 t.TileHeight[OwnSeat]);
    fourth->BringToFront();
    SetTileImage(c.View(), image, picture);
}

}  // namespace

TileSlot& SlotAt(SeatState& s, int k) {
    return s.Slots[static_cast<std::size_t>(CheckedIndex(k, 0, SlotCount - 1, "tile slot"))];
}

Sprite* SlotImage(Client& c, const TileSlot& slot, const char* what) {
    if (slot.Image == -1) {
        qWarning("tovrak: %s without an image, skipped", what);
        return nullptr;
    }
    return &c.controls.MJ_Image[slot.Image];
}

void MoveSlotRight(Client& c, SeatState& s, int to, int from, int m, float tw) {
    TileSlot& target = SlotAt(s, to);
    target = SlotAt(s, from);
    if (Sprite* image = SlotImage(c, target, "moved hand tile"))
        image->SetLeft(image->Left() + static_cast<float>(m) * tw);
}

MeldPlace SeatMeldPlace(const TableState& t, int r, int slot) {
    const SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const auto k = static_cast<float>(slot);
    const float x = s.HandX;
    const float y = s.HandY;
    switch (r) {
        case LeftSeat:
            return {x - 5 * t.ScaleX * k,
                    y + k * (static_cast<float>(t.TileHeight[LeftSeat]) - 17 * t.ScaleY)};
        case TopSeat:
            return {x - k * static_cast<float>(t.TileWidth[TopSeat]), y};
        default:
            return {x - 5 * t.ScaleX * k - 10 * t.ScaleX,
                    y - k * (static_cast<float>(t.TileHeight[RightSeat]) - 17 * t.ScaleY)};
    }
}

int OwnMeldPicture(std::int16_t tile) {
    return TilePicture(OwnMeldViewSet, tile);
}

void ShowOwnChi(Client& c, int a, int b, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Own();
    const int v = s.MeldWriteIndex;
    const int f = s.FirstConcealedSlot;
    const int n = s.ConcealedCount;

    UseOwnMeldSize(t);
    LayOwnMeld(c, v, tiles, {});

    // The rest of the row closes up to start three slots on: tiles left of a move 3, between a and b 2,
    // right of b 1.
    UseOwnHandSize(t);
    const float tw = t.TileWidth[OwnSeat];
    for (int k = b; k >= a + 2; --k) MoveSlotRight(c, s, k, k - 1, 1, tw);
    for (int k = a + 1; k >= f + 2; --k) MoveSlotRight(c, s, k, k - 2, 2, tw);
    for (int k = f + n; k >= f + 3; --k) MoveSlotRight(c, s, k, k - 1, 1, tw);
}

void ShowOwnPeng(Client& c, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& s = t.Own();
    const int v = s.MeldWriteIndex;
    const int f = s.FirstConcealedSlot;
    const int n = s.ConcealedCount;

    UseOwnMeldSize(t);
    // The back lies on the discarder's side: first from the left, middle from the top, last from the right.
    LayOwnMeld(c, v, tiles, {.backAt = 3 - t.LastDiscardSeat});

    // The pair the peng took: the first two neighbours holding its tile.
    int g = 0;
    for (int k = f; k <= f + n - 2; ++k) {
        if (SlotAt(s, k).Tile == tiles[0] && SlotAt(s, k + 1).Tile == tiles[0]) {
            g = k;
            break;
        }
    }
    UseOwnHandSize(t);
    const float tw = t.TileWidth[OwnSeat];
    for (int k = g + 1; k >= f + 2; --k) MoveSlotRight(c, s, k, k - 2, 2, tw);
    for (int k = f + n; k >= f + 3; --k) MoveSlotRight(c, s, k, k - 1, 1, tw);
}

void ShowOwnExposedGang(Client& c, int s, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& own = t.Own();
    const int v = own.MeldWriteIndex;
    const int f = own.FirstConcealedSlot;

    UseOwnMeldSize(t);
    // A side discarder's outer tile lies face down; the top seat's discard is the raised one.
    const int discarder = t.LastDiscardSeat;
    const int backAt = discarder == LeftSeat || discarder == RightSeat ? 3 - discarder : -1;
    LayOwnMeld(c, v, tiles, {.backAt = backAt, .resize = false, .toFront = false});
    LayRaisedOwnTile(c, v, t.LastDiscardImage,
                     discarder == TopSeat ? LyingBackPicture(OwnMeldViewSet) : OwnMeldPicture(tiles[2]));

    UseOwnHandSize(t);
    const float tw = t.TileWidth[OwnSeat];
    for (int k = s + 2; k >= f + 3; --k) MoveSlotRight(c, own, k, k - 3, 3, tw);
}

void ShowOwnConcealedGang(Client& c, int s, const std::array<std::int16_t, 3>& tiles) {
    TableState& t = c.table;
    SeatState& own = t.Own();
    const int v = own.MeldWriteIndex;
    const int f = own.FirstConcealedSlot;
    const int n = own.ConcealedCount;

    UseOwnMeldSize(t);
    LayOwnMeld(c, v, tiles, {.allBacks = true, .toFront = false});
    // The fourth copy stays in the row; it is the one that shows.
    t.LastDiscardImage = SlotAt(own, s + 3).Image;
    LayRaisedOwnTile(c, v, t.LastDiscardImage, OwnMeldPicture(tiles[2]));

    UseOwnHandSize(t);
    const float tw = t.TileWidth[OwnSeat];
    const float th = t.TileHeight[OwnSeat];
    for (int k = s + 3; k >= f + 4; --k) SlotAt(own, k) = SlotAt(own, k - 4);
    for (int k = f + 3; k <= f + n - 2; ++k) {
        TileSlot& slot = SlotAt(own, k);
        slot = SlotAt(own, k + 1);
        if (Sprite* image = SlotImage(c, slot, "own hand tile"))
            image->Move(static_cast<float>(own.HandX) + static_cast<float>(k) * tw, own.HandY, tw, th);
    }
}

void ShowOwnAddedGang(Client& c, int s) {
    TableState& t = c.table;
    SeatState& own = t.Own();
    const int v = own.MeldWriteIndex;
    const int f = own.FirstConcealedSlot;
    const int n = own.ConcealedCount;

    t.LastDiscardImage = SlotAt(own, v - 2).Image;
    t.LastDiscardTile = SlotAt(own, s).Tile;
    UseOwnHandSize(t);
    const float tw = t.TileWidth[OwnSeat];
    for (int k = s; k <= f + n - 2; ++k) MoveSlotRight(c, own, k, k + 1, -1, tw);
}

}  // namespace tovrak
