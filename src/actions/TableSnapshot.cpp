// The table snapshot: a hand in progress rebuilt from one description per seat, its set-aside tiles, melds
// and concealed row, and after the fourth the wild tile, the remaining wall, the indicator and the rivers.
#include "actions/TableSnapshot.h"

#include <algorithm>

#include "actions/SnapshotTiles.h"
#include "client/Client.h"
#include "platform/Arith.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// A seat's frame holds at most this many concealed tiles; four places for each kind of set-aside tile.
constexpr int MaxConcealed = 14;
constexpr int AsidePlaces = 4;
constexpr int WildAsideFirst = 4;
constexpr int SnapshotFrames = 4;

// Set-aside and meld tiles lie a little smaller than the standing ones.
constexpr std::array<TileSize, 4> MeldTileSizes{{{45, 56}, {45, 35}, {34, 40}, {45, 35}}};

int WallIndex(int i) {
    return ((i % TileCount) + TileCount) % TileCount;
}

// The next control from the front of the wall, counted as taken.
struct WallTake {
    TableState& t;
    int Peek() const { return WallIndex(t.WallFront + t.WallDrawCount); }
    void Taken() { ++t.WallDrawCount; }
};

void UseTileSizes(TableState& t, const std::array<TileSize, 4>& sizes) {
    for (int r = 0; r < 4; ++r) UseTileSize(t, r, sizes[static_cast<std::size_t>(r)]);
}

TileSlot& Slot(SeatState& s, int slot) {
    return s.Slots[static_cast<std::size_t>(CheckedIndex(slot, 0, SlotCount - 1, "snapshot slot"))];
}

std::int16_t& Aside(TableState& t, int r, int place) {
    return t.AsideImages[static_cast<std::size_t>(r)][static_cast<std::size_t>(place)];
}

struct Tiles {
    std::array<std::int16_t, SnapshotEntryCount> tile{};
    int count = 0;
};

// The Red dragons and the wild tiles among the exposed entries go into their columns above the hand and
// leave the list; the entry that moves into an emptied place is examined next.
void SetAside(Client& c, int r, Tiles& exposed) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const float tw = t.TileWidth[static_cast<std::size_t>(r)];
    const float th = t.TileHeight[static_cast<std::size_t>(r)];
    WallTake wall{t};
    int u = 0;
    while (u < exposed.count) {
        const std::int16_t tile = exposed.tile[static_cast<std::size_t>(u)];
        // A Red dragon that is also the wild tile counts as a Red dragon.
        const bool red = tile == RedDragon;
        const bool wild = !red && tile == t.WildTile;
        if (!red && !wild) {
            ++u;
            continue;
        }
        const int g = wall.Peek();
        Sprite& image = c.controls.MJ_Image[g];
        if (red) {
            // A fifth Red dragon would take the first place of the wild tiles.
            const int n = CheckedIndex<int>(s.RedAsideCount, 0, AsidePlaces - 1, "Red dragons set aside");
            const float up = static_cast<float>(AsideStep * n);
            const float x = r == RightSeat ? s.HandX - 10 : s.HandX;
            image.Move(x, s.HandY - up, tw, th);
            Aside(t, r, n) = static_cast<std::int16_t>(g);
            ++s.RedAsideCount;
            SetTileImage(c.View(), g, TilePicture(r, RedDragon));
            if (r == LeftSeat) {
                image.SendToBack();
                if (s.RedAsideCount > 1) image.BringToFront();
            } else {
                image.BringToFront();
            }
        } else {
            const int n = CheckedIndex<int>(s.WildAsideCount, 0, AsidePlaces - 1, "wild tiles set aside");
            const float up = static_cast<float>(AsideStep * n);
            float x = 0, y = 0;
            switch (r) {
                case OwnSeat:
                    x = s.HandX + tw - 2;
                    y = s.HandY - up;
                    break;
                case LeftSeat:
                    x = s.HandX - 5;
                    y = s.HandY + th - 17 - up;
                    break;
                case TopSeat:
                    x = s.HandX - tw;
                    y = s.HandY - up;
                    break;
                default:
                    x = s.HandX - 15;
                    y = s.HandY - (th - 17) - up;
                    break;
            }
            image.Move(x, y, tw, th);
            Aside(t, r, WildAsideFirst + n) = static_cast<std::int16_t>(g);
            ++s.WildAsideCount;
            SetTileImage(c.View(), g, TilePicture(r, t.WildTile));
            if (r == LeftSeat)
                image.SendToBack();
            else
                image.BringToFront();
        }
        image.SetVisible(true);
        wall.Taken();
        for (int k = u; k < exposed.count - 1; ++k)
            exposed.tile[static_cast<std::size_t>(k)] = exposed.tile[static_cast<std::size_t>(k + 1)];
        --exposed.count;
    }
}

// The melds face up in one row in sorted order; three equal tiles are marked a peng by their place in the
// list, and a fourth lies on the middle one of the three.
void LayMelds(Client& c, int r, Tiles& exposed) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    const int n = exposed.count;
    s.FirstConcealedSlot = static_cast<std::int16_t>(s.FirstConcealedSlot + n);
    SortTileArray(exposed.tile, n);
    const auto at = [&](int u) { return exposed.tile[static_cast<std::size_t>(u)]; };

    const int m0 = s.MeldWriteIndex;
    for (int u = 0; u <= n - 3; ++u)
        if (at(u) == at(u + 1) && at(u + 1) == at(u + 2)) {
            // All three are checked before the first is written.
            for (int k = 2; k >= 0; --k) Slot(s, m0 + u + k);
            for (int k = 0; k <= 2; ++k) Slot(s, m0 + u + k).State = SlotPeng;
        }

    const float tw = t.TileWidth[static_cast<std::size_t>(r)];
    const float th = t.TileHeight[static_cast<std::size_t>(r)];
    WallTake wall{t};
    for (int u = 0; u < n; ++u) {
        const std::int16_t tile = at(u);
        const int k = s.MeldWriteIndex;
        const int g = wall.Peek();
        TileSlot& slot = Slot(s, k);
        slot.Image = static_cast<std::int16_t>(g);
        slot.Tile = tile;

        Sprite& image = c.controls.MJ_Image[g];
        float x = 0, y = 0;
        switch (r) {
            case OwnSeat:
                x = s.HandX + (tw - 2) * (k - 2);
                y = s.HandY;
                break;
            case LeftSeat:
                x = static_cast<float>(s.HandX - 5 * k + 10);
                y = s.HandY + (th - 17) * (k - 2);
                break;
            case TopSeat:
                x = s.HandX - tw * (k - 2);
                y = s.HandY;
                break;
            default:
                x = static_cast<float>(s.HandX - 5 * k);
                y = s.HandY - (th - 17) * (k - 2);
                break;
        }
        image.Move(x, y, tw, th);
        SetTileImage(c.View(), g, TilePicture(r, tile));
        if (r == OwnSeat || r == LeftSeat)
            image.BringToFront();
        else if (r == RightSeat)
            image.SendToBack();
        image.SetVisible(true);

        if (u >= 3 && tile == at(u - 3)) {
            // The fourth of four equal tiles: on the middle one of the three, laid two controls before.
            const Sprite& middle = c.controls.MJ_Image[WallIndex(g + TileCount - 2)];
            image.Move(middle.Left(), middle.Top() - 17);
            image.BringToFront();
        } else {
            s.MeldWriteIndex = static_cast<std::int16_t>(k + 1);
        }
        wall.Taken();
    }
}

// The concealed row stands as backs for every seat, the player's own too.
void LayConcealed(Client& c, int r, const Tiles& concealed) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    WallTake wall{t};
    for (int u = 0; u < concealed.count; ++u) {
        UseTileSizes(t, HandTileSizes);
        const float tw = t.TileWidth[static_cast<std::size_t>(r)];
        const float th = t.TileHeight[static_cast<std::size_t>(r)];
        const int j = s.FirstConcealedSlot + s.ConcealedCount + 1;
        TileSlot& slot = Slot(s, j - 1);
        ++s.ConcealedCount;
        const int g = wall.Peek();
        slot.Image = static_cast<std::int16_t>(g);
        slot.Tile = concealed.tile[static_cast<std::size_t>(u)];

        Sprite& image = c.controls.MJ_Image[g];
        float x = 0, y = 0;
        switch (r) {
            case OwnSeat:
                x = s.HandX + tw * (j - 1);
                y = s.HandY;
                break;
            case LeftSeat:
                x = static_cast<float>(s.HandX - 5 * (j - 1));
                y = s.HandY + 0.5f * tw * (j - 1);
                break;
            case TopSeat:
                x = s.HandX - tw * (j - 1);
                y = s.HandY;
                break;
            default:
                x = static_cast<float>(s.HandX - 5 * j);
                y = s.HandY - 0.5f * tw * j;
                break;
        }
        image.SetVisible(true);
        image.Move(x, y, tw, th);
        SetTileImage(c.View(), g, StandingBackPicture(r));
        if (r == LeftSeat)
            image.BringToFront();
        else if (r == RightSeat)
            image.SendToBack();
        wall.Taken();
    }
}

// The side seats' tiles overlap: the later concealed tiles lie over (left) or under (right) the earlier
// ones, and the set-aside columns over the row.
void RepairSideStacking(Client& c, int r) {
    TableState& t = c.table;
    SeatState& s = t.Seats[static_cast<std::size_t>(r)];
    SpriteArray& images = c.controls.MJ_Image;
    const auto image = [&](std::int16_t& index, int instead) -> Sprite& {
        if (index < 0) index = static_cast<std::int16_t>(instead);
        return images[CheckedIndex<int>(index, 0, TileCount - 1, "snapshot image")];
    };
    const auto aside = [&](int place) -> Sprite& {
        return images[CheckedIndex<int>(Aside(t, r, place), 0, TileCount - 1, "set-aside image")];
    };
    const int first = s.FirstConcealedSlot;
    const int last = first + s.ConcealedCount - 1;
    if (r == LeftSeat) {
        for (int j = first; j <= last; ++j) image(Slot(s, j).Image, 0).BringToFront();
        if (s.Slots[1].Image >= 0) images[s.Slots[1].Image].SendToBack();
        if (s.WildAsideCount > 1)
            for (int p = WildAsideFirst + 1; p <= WildAsideFirst - 1 + s.WildAsideCount; ++p)
                aside(p).BringToFront();
        if (s.Slots[0].Image >= 0) {
            for (int p = 0; p < s.RedAsideCount; ++p) aside(p).SendToBack();
            if (s.RedAsideCount > s.WildAsideCount)
                for (int p = s.WildAsideCount; p < s.RedAsideCount; ++p) aside(p).BringToFront();
        }
    } else if (r == RightSeat) {
        for (int j = first; j <= last; ++j) image(Slot(s, j).Image, 1).SendToBack();
        for (int p = WildAsideFirst; p <= WildAsideFirst - 1 + s.WildAsideCount; ++p) aside(p).BringToFront();
        for (int p = 0; p < s.RedAsideCount; ++p) aside(p).BringToFront();
    }
}

// The wild tile large beside the table; a hand without one shows none rather than a false one.
void ShowWildTile(Client& c) {
    const std::int16_t wild = c.table.WildTile;
    Sprite& dn = c.controls.DN_Image;
    if (wild < 0 || TileRank(wild) == 0) {
        dn.SetVisible(false);
        return;
    }
    dn.SetVisible(true);
    LoadGifResource(*c.pictureSource, c.pictures.TileImageIds(TilePicture(OwnHandViewSet, wild)), dn);
}

void ShowLyingBack(Client& c, int index) {
    SetTileImage(c.View(), index, LyingBackPicture(index / 36));
}

// After the fourth seat: the wild tile, the wall that remains, the indicator on it, the rivers, and the front
// pointer past every tile used.
void FinishSnapshot(Client& c) {
    TableState& t = c.table;
    t.NameCount = 0;
    ShowWildTile(c);

    const bool oddBack = t.RestoreMin % 2 != 0;
    t.WallBack = static_cast<std::int16_t>(WallIndex(t.WallBack + t.RestoreMin + (oddBack ? 1 : 141)));

    const int s = WallIndex(t.WallFront + t.RestoreMax);
    if (s <= t.WallBack) {
        for (int i = s; i <= t.WallBack; ++i) ShowLyingBack(c, i);
    } else {
        for (int i = s; i < TileCount; ++i) ShowLyingBack(c, i);
        for (int i = 0; i <= t.WallBack; ++i) ShowLyingBack(c, i);
    }
    if (oddBack)
        ShowLyingBack(c, WallIndex(t.WallBack + 1));
    else
        c.controls.MJ_Image[WallIndex(t.WallBack + TileCount - 1)].SetVisible(false);

    const auto indicator = static_cast<std::int16_t>(WallIndex(t.WallFront + t.WallDrawCount));
    ShowWallTile(c, indicator);
    t.IndicatorImage = indicator;
    ++t.WallDrawCount;

    LayFaceDownDiscards(c);
    t.WallFront = static_cast<std::int16_t>(WallIndex(t.WallFront + t.RestoreMax));
    t.WallTileShown = -1;
}

}  // namespace

void LaySnapshotSeat(Client& c, const SnapshotSeat& frame) {
    TableState& t = c.table;
    const int r = CheckedIndex(t.SeatOfWind(frame.wind), 0, 3, "snapshot seat");
    t.SeatRestoreByte[static_cast<std::size_t>(r)] = frame.riverTiles;

    ++t.NameCount;
    if (t.NameCount == 1) {
        t.RestoreMax = frame.frontCount;
        t.RestoreMin = frame.backCount;
        t.WallDrawCount = 0;
    }
    t.RestoreMax = std::max(t.RestoreMax, frame.frontCount);
    t.RestoreMin = std::min(t.RestoreMin, frame.backCount);

    Tiles exposed;
    Tiles concealed;
    for (const SnapshotEntry& e : frame.entries) {
        if (e.place == SnapshotPlace::Exposed) {
            exposed.tile[static_cast<std::size_t>(exposed.count++)] = e.tile;
        } else if (e.place == SnapshotPlace::Concealed) {
            if (concealed.count == MaxConcealed) throw RuntimeError("more than 14 concealed tiles");
            concealed.tile[static_cast<std::size_t>(concealed.count++)] = e.tile;
        }
    }

    UseTileSizes(t, MeldTileSizes);
    SetAside(c, r, exposed);
    LayMelds(c, r, exposed);
    LayConcealed(c, r, concealed);
    RepairSideStacking(c, r);

    if (t.NameCount == SnapshotFrames) FinishSnapshot(c);
}

}  // namespace tovrak
