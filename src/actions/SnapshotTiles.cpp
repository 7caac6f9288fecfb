// The tiles a table snapshot lays in every mode: a seat's exposed tiles put in order, the wild indicator
// turned face up on the wall, and the rivers laid face down from the front of the wall.
#include "actions/SnapshotTiles.h"

#include <algorithm>
#include <utility>

#include "actions/Rivers.h"
#include "client/Client.h"
#include "platform/Arith.h"
#include "table/Helpers.h"
#include "table/PictureTables.h"

namespace tovrak {

namespace {

// 36 images a side, as the wall is built.
constexpr int WallSideLength = 36;
// How far the indicator lies above the stack it sits on, per wall side, in plain pixels.
constexpr int IndicatorRaise[4] = {22, 20, 16, 20};

int WallIndex(int i) {
    return ((i % TileCount) + TileCount) % TileCount;
}

}  // namespace

void SortTileArray(std::span<std::int16_t> tiles, int count) {
    const int n = std::min(count, static_cast<int>(tiles.size()));
    const auto suit = [](int x) { return (x / 16) % 16; };
    const auto rank = [](int x) { return x % 16; };
    for (int i = 0; i <= n - 2; ++i)
        for (int j = i + 1; j <= n - 1; ++j) {
            std::int16_t& a = tiles[static_cast<std::size_t>(i)];
            std::int16_t& b = tiles[static_cast<std::size_t>(j)];
            if (suit(a) < suit(b) || (suit(a) == suit(b) && rank(a) > rank(b))) std::swap(a, b);
        }
}

void ShowWallTile(Client& c, std::int16_t image) {
    TableState& t = c.table;
    const int back = WallIndex(t.WallBack);
    const int side = back / WallSideLength;
    const TileSize size = WallTileSizes[static_cast<std::size_t>(side)];
    const Sprite& stack = c.controls.MJ_Image[back];
    Sprite& tile = c.controls.MJ_Image[WallIndex(image)];
    tile.Move(stack.Left(), stack.Top() - IndicatorRaise[side], CInt(size.width * t.ScaleX),
              CInt(size.height * t.ScaleY));
    SetTileImage(c.View(), WallIndex(image), TilePicture(side, t.WildIndicatorTile));
    if (back % 2 == 0) tile.BringToFront();
    tile.SetVisible(true);
}

void LayFaceDownDiscards(Client& c) {
    TableState& t = c.table;
    for (int s = 0; s < 4; ++s) UseTileSize(t, s, RiverTileSizes[static_cast<std::size_t>(s)]);

    int lastSeat = -1;
    for (int s = 0; s < 4; ++s) {
        SeatState& seat = t.Seats[static_cast<std::size_t>(s)];
        for (int k = 0; k < t.SeatRestoreByte[static_cast<std::size_t>(s)]; ++k) {
            // Past the front count the wall has no more tiles for the rivers, this seat's or a later one's.
            if (t.WallDrawCount > t.RestoreMax) return;
            const auto image = static_cast<std::int16_t>(WallIndex(t.WallFront + t.WallDrawCount));
            t.LastDiscardImage = image;
            ++t.WallDrawCount;
            c.controls.MJ_Image[image].BringToFront();
            SetTileImage(c.View(), image, LyingBackPicture(s));
            t.RiverTileX = seat.DiscardX;
            t.RiverTileY = seat.DiscardY;
            LayIntoRiver(c, s, image);
            lastSeat = s;
        }
    }
    if (lastSeat >= 0) t.LastDiscardSeat = static_cast<std::uint8_t>(lastSeat);
}

}  // namespace tovrak
