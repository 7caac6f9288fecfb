// The table actions and results that the dispatcher and the scheduler call: the dealt and drawn tiles and
// the end-of-hand score sheet, which the results work brings (until then the sheet shows nothing). Tests
// put a recording one in place.
#pragma once

#include <array>
#include <cstdint>

#include "actions/ReceiveTiles.h"

namespace tovrak {

class Client;

class TableActions {
public:
    virtual ~TableActions() = default;
    // One delivery to the seat of wind bit `seat`: a deal group (count 4) or one tile (count 1, its code in
    // word 3 for the own seat); the previous discard goes to its river first. The words may be rewritten.
    virtual void ReceiveTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                              std::array<std::int16_t, 4>& tiles) = 0;
    // Lays out the hand's score sheet, saves it and starts the ready count-down.
    virtual void ShowScoreSheet(Client& c) = 0;
};

class PlainTableActions final : public TableActions {
public:
    void ReceiveTiles(Client& c, std::uint8_t seat, std::uint8_t count,
                      std::array<std::int16_t, 4>& tiles) override {
        tovrak::ReceiveTiles(c, seat, count, tiles);
    }
    void ShowScoreSheet(Client&) override {}
};

}  // namespace tovrak
