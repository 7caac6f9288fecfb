// The flower replacement: a seat lays a flower (or the Green dragon) open in its flower rows beside the hand
// and draws a replacement from the back of the wall.
#include "actions/FlowerReplacement.h"

#include "actions/HandRows.h"
#include "actions/SeatBubbles.h"
#include "actions/WallPointers.h"
#include "client/Client.h"
#include "client/Traps.h"
#include "platform/Arith.h"
#include "table/HandSort.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// The only mode that moves the tile.
constexpr int SetAsideMode = 2;

// Laid open beside the hand, the tiles are smaller than the standing ones.
constexpr std::array<TileSize, 4> FlowerTileSizes{{{45, 60}, {45, 35}, {34, 40}, {45, 35}}};

// A flower row holds four tiles; the fifth and later ones form the second row beside it.
constexpr int FirstRowLength = 4;
constexpr int MaxFlowers = 12;

TileSlot& Slot(SeatState& s, int slot) {
    return s.Slots[static_cast<std::size_t>(CheckedIndex(slot, 0, SlotCount - 1, "hand slot"))];
}

// The picture of flower kind `kind` in view set `view`; the Green dragon shows its honour face. A kind
// outside 1-9 gives whatever number the sum makes, which SetTileImage passes over when it has no picture.
int SetAsidePicture(int view, int kind) {
    if (kind == GreenDragonKind) return TilePicture(view, GreenDragon);
    return FlowerPicture(view, kind);
}

bool IsOfKind(std::int16_t code, int kind) {
    if (kind == GreenDragonKind) return code == GreenDragon;
    return TileSuit(code) == Suit::Flowers && TileRank(code) == kind;
}

// The slot the seat sets aside: an opponent's last concealed tile, whose code the table never learns; the
// player's first tile of the kind.
int SlotToSetAside(SeatState& s, int seat, int kind) {
    const int first = s.FirstConcealedSlot;
    const int last = first + s.ConcealedCount - 1;
    if (seat == OwnSeat) {
        for (int j = first; j <= last; ++j)
            if (IsOfKind(Slot(s, j).Tile, kind)) return j;
        qWarning("tovrak: the server set aside flower kind %d, which the player's row does not hold", kind);
    }
    return last;
}

// Where the k-th set-aside tile of the seat lies: rows of four beside the hand, the second row next to the
// first.
QPointF FlowerPosition(const TableState& t, int seat, int k) {
    const SeatState& s = t.Seats[static_cast<std::size_t>(seat)];
    const float sx = t.ScaleX;
    const float sy = t.ScaleY;
    const bool firstRow = k <= FirstRowLength;
    const int step = CInt(firstRow ? k - 1 : k - 1 - FirstRowLength);
    const auto steps = [&](int per) { return static_cast<float>(CInt(per * step)); };
    float x = 0, y = 0;
    switch (seat) {
        case OwnSeat:
            x = s.HandX - 10 * sx + (firstRow ? 0 : t.TileWidth[OwnSeat]);
            y = s.HandY + 29 * sy - steps(22) * sy;
            break;
        case LeftSeat:
            x = firstRow ? s.HandX + 5 * sx : static_cast<float>(s.HandX);
            y = s.HandY - 26 * sy - steps(17) * sy + (firstRow ? 0 : t.TileHeight[LeftSeat]);
            break;
        case TopSeat:
            x = s.HandX + 8 * sx - (firstRow ? 0 : t.TileWidth[TopSeat]);
            y = s.HandY - steps(16) * sy;
            break;
        default:
            x = firstRow ? s.HandX + 5 * sx : s.HandX - 3 * sx;
            y = s.HandY + 36 * sy - steps(19) * sy - (firstRow ? 0 : t.TileHeight[RightSeat]);
            break;
    }
    return {x, y};
}

// Lays image `k`'s tile into the seat's flower rows as its `count`-th set-aside tile, in the stacking each
// view keeps: the left seat's flowers lie under every other image, a later one over an earlier; the right
// seat's second row lies under its first.
void LayFlower(Client& c, int seat, int count, int kind, std::int16_t image) {
    TableState& t = c.table;
    Sprite& tile = c.controls.MJ_Image[image];
    const QPointF p = FlowerPosition(t, seat, count);
    const auto x = static_cast<float>(p.x());
    const auto y = static_cast<float>(p.y());
    const float w = t.TileWidth[seat];
    const float h = t.TileHeight[seat];
    const int picture = SetAsidePicture(seat, kind);
    switch (seat) {
        case OwnSeat:
            tile.Move(x, y, w, h);
            tile.BringToFront();
            SetTileImage(c.View(), image, picture);
            break;
        case LeftSeat:
            tile.Move(x, y, w, h);
            SetTileImage(c.View(), image, picture);
            t.LeftFlowerImages[static_cast<std::size_t>(
                CheckedIndex(count - 1, 0, MaxFlowers - 1, "flower"))] = image;
            for (int m = count; m >= 1; --m) c.controls.MJ_Image[t.LeftFlowerImages[m - 1]].SendToBack();
            break;
        case TopSeat:
            tile.Move(x, y, w, h);
            SetTileImage(c.View(), image, picture);
            tile.BringToFront();
            break;
        default:
            if (count <= FirstRowLength) {
                tile.BringToFront();
                tile.Move(x, y);
                if (t.RightFlowerCount < FirstRowLength) {
                    t.RightFlowerImages[static_cast<std::size_t>(t.RightFlowerCount)] = image;
                    ++t.RightFlowerCount;
                }
            } else {
                tile.Move(x, y);
                tile.BringToFront();
                for (int m = 0; m < FirstRowLength; ++m)
                    c.controls.MJ_Image[t.RightFlowerImages[static_cast<std::size_t>(m)]].BringToFront();
            }
            tile.Move(x, y, w, h);
            SetTileImage(c.View(), image, picture);
            break;
    }
}

}  // namespace

void SetAsideFlower(Client& c, int seat, int mode, int kind) {
    TableState& t = c.table;
    CheckedIndex(seat, 0, 3, "seat");
    if (seat != OwnSeat) ShowSeatBubble(c, seat, c.pictures.FlowerBubbleImageIds(seat - 1));
    for (int view = 0; view < 4; ++view)
        UseTileSize(t, view, FlowerTileSizes[static_cast<std::size_t>(view)]);
    if (mode != SetAsideMode) return;

    std::int16_t& shown = t.FlowersShown[static_cast<std::size_t>(seat)];
    shown = CInt(shown + 1);
    SeatState& s = t.Seats[static_cast<std::size_t>(seat)];
    const int first = s.FirstConcealedSlot;
    const int last = first + s.ConcealedCount - 1;
    const int from = SlotToSetAside(s, seat, kind);
    const std::int16_t image = Slot(s, from).Image;
    float gapX = c.controls.MJ_Image[image].Left();
    LayFlower(c, seat, shown, kind, image);

    // The player's later tiles move up one place each, keeping their pictures; the relayout after the
    // replacement draw sets their final places.
    if (seat == OwnSeat) {
        for (int j = from + 1; j <= last; ++j) {
            Sprite& next = c.controls.MJ_Image[Slot(s, j).Image];
            const float x = next.Left();
            next.Move(gapX, s.HandY);
            gapX = x;
            Slot(s, j - 1) = Slot(s, j);
        }
    }
    s.ConcealedCount = CInt(s.ConcealedCount - 1);
}

void DrawReplacementTile(Client& c, int seat, int tile) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(CheckedIndex(seat, 0, 3, "seat"))];
    const int v = s.FirstConcealedSlot + s.ConcealedCount;
    s.ConcealedCount = CInt(s.ConcealedCount + 1);
    for (int view = 0; view < 4; ++view) UseTileSize(t, view, HandTileSizes[static_cast<std::size_t>(view)]);

    const std::int16_t image = t.WallBack;
    Sprite& drawn = c.controls.MJ_Image[image];
    TileSlot& slot = Slot(s, v);
    const QPointF p = SetApartPosition(t, seat, v);
    const float w = t.TileWidth[seat];
    const float h = t.TileHeight[seat];
    if (seat == OwnSeat) {
        slot.State = SlotConcealed;
        slot.Tile = static_cast<std::int16_t>(tile & 0xFF);
        slot.Image = image;
        drawn.Move(static_cast<float>(p.x()), s.HandY, w, h);
        SetTileImage(c.View(), image, OwnFacePicture(slot.Tile));
        drawn.BringToFront();
    } else {
        drawn.Move(static_cast<float>(p.x()), static_cast<float>(p.y()), w, h);
        SetTileImage(c.View(), image, StandingBackPicture(seat));
        // The left row's later tiles lie in front, the right row's behind; the top row keeps its order.
        if (seat == LeftSeat) drawn.BringToFront();
        if (seat == RightSeat) drawn.SendToBack();
        slot.State = SlotConcealed;
        slot.Image = image;
    }

    if (seat == OwnSeat) {
        int count = s.ConcealedCount;
        // With a discard due the new tile stays out of the sort, last in the row.
        if (Mod(count - 2, 3) == 0) --count;
        SortHand(c.View(), OwnSeat, count);
    }
    RelayoutHand(c, seat);

    StepWallBack(t);
    if (t.WallBack + 1 == t.WallFront) t.WallBack = t.WallFront;
}

void OnFlowerReplacement(Client& c, std::uint8_t wind, std::uint8_t flower, std::uint8_t replacement) {
    TrappedToLobby(c, "the flower replacement", [&] {
        if (wind != Wind::East && wind != Wind::South && wind != Wind::West && wind != Wind::North)
            throw RuntimeError("flower replacement for no wind");
        const int seat = c.table.SeatOfWind(wind);
        int kind = flower & 0x0F;
        if (flower >> 4 == 1 && kind == TileRank(GreenDragon)) kind = GreenDragonKind;
        SetAsideFlower(c, seat, SetAsideMode, kind);
        DrawReplacementTile(c, seat, replacement);
    });
}

}  // namespace tovrak
