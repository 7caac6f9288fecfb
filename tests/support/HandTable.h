// A client at the start of a hand, for the table actions: the table window laid out and put back by the
// new-hand resets, the seats' winds and the wall pointers; at either scale.
#pragma once

#include <array>
#include <cstdint>

#include "actions/NewHandReset.h"
#include "platform/Arith.h"
#include "support/TestClient.h"
#include "table/TableLayout.h"
#include "window/StartUp.h"

namespace tovrak::test {

struct HandTable {
    explicit HandTable(float scale = 1.0f, std::uint8_t ownWind = Wind::East, int wallFront = 24) {
        TableState& t = c.table;
        t.ScaleX = t.ScaleY = scale;
        InitImageIds(c.pictures, scale);
        tc.LoadDesignPictures();
        StartLayout(c);
        LayoutTable2(c.View());

        ResetHandData(c);
        ResetTableAndBuildWall(c);
        ResetSeats(c);
        for (int r = 0; r < 4; ++r) t.Seats[r].Wind = WindOf(ownWind, r);
        t.WallFront = static_cast<std::int16_t>(wallFront);
        t.WallBack = static_cast<std::int16_t>((wallFront + 142) % TileCount);
    }

    // The wind bit of relative seat r when the player sits at ownWind.
    static std::uint8_t WindOf(std::uint8_t ownWind, int r) { return WindOfSeat(ownWind, r); }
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
