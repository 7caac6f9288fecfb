// A client at the start of a hand, for the table actions: the 144 tile images, the seats' winds, hand and
// river origins as the hand-start reset leaves them, and the wall pointers; at either scale.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Arith.h"
#include "support/TestClient.h"

namespace tovrak::test {

struct HandTable {
    explicit HandTable(float scale = 1.0f, std::uint8_t ownWind = Wind::East, int wallFront = 24) {
        TableState& t = c.table;
        t.ScaleX = t.ScaleY = scale;
        InitImageIds(c.pictures, scale);
        tc.LoadTileImages();

        constexpr std::array<std::array<int, 4>, 4> origins{
            {{19, 564, 358, 438}, {163, 192, 287, 238}, {842, 122, 635, 238}, {942, 560, 758, 438}}};
        for (int r = 0; r < 4; ++r) {
            SeatState& s = t.Seats[r];
            s.Wind = WindOf(ownWind, r);
            s.HandX = CInt(origins[r][0] * scale);
            s.HandY = CInt(origins[r][1] * scale);
            s.DiscardX = s.DiscardRowX = CInt(origins[r][2] * scale);
            s.DiscardY = s.DiscardRowY = CInt(origins[r][3] * scale);
            s.FirstConcealedSlot = 4;
            s.MeldWriteIndex = r == OwnSeat ? 3 : 4;
            for (TileSlot& slot : s.Slots) slot = {SlotEmpty, 0, -1};
        }
        t.WildTile = NoWildTile;
        t.ReplacementDraw = -1;
        t.LastDiscardImage = -1;
        t.BlinkPrevImage = -1;
        t.ReceivedSeat = 4;
        t.WallFront = static_cast<std::int16_t>(wallFront);
        t.WallBack = static_cast<std::int16_t>((wallFront + 142) % TileCount);
    }

    // The wind bit of relative seat r when the player sits at ownWind.
    static std::uint8_t WindOf(std::uint8_t ownWind, int r) {
        return static_cast<std::uint8_t>(Pow2(static_cast<std::int16_t>((BitIndex(ownWind) + 4 - r) & 3)));
    }
    std::uint8_t WindOf(int r) const { return c.table.Seats[r].Wind; }

    // The tile picture number an image shows (-1 none).
    int PictureOf(int image) const {
        const int id = c.controls.MJ_Image[image].PictureId();
        if (id == 0) return -1;
        return id >= 501 ? id - 501 + 180 : id - 201;
    }
    Sprite& Image(int image) const { return c.controls.MJ_Image[image]; }
    int Z(int image) const { return c.controls.Pic1.ZOrderOf(Image(image)); }
    SeatState& Seat(int r) { return c.table.Seats[r]; }

    TestClient tc;
    Client& c = tc.c;
};

}  // namespace tovrak::test
