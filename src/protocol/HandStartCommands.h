// The frames that set a hand up, decoded: a player's name (3), the hand start (4), the wild tile (14), the
// dealer and state (41), the deal (1) and a draw (5).
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "state/ServerFrame.h"

namespace tovrak {

// The twelve tile words of a deal, four per group.
inline constexpr int DealTileWords = 12;
using DealWords = std::array<std::int16_t, DealTileWords>;

// The name of the player of one wind, one byte per character up to the first zero of its 16 bytes.
struct PlayerNameReport {
    std::uint8_t wind = 0;
    QByteArray name;
};

// The hand starts: the dealer's wind (the seat byte as it stands), the four dice words and the dice
// doubling byte [20] (0 for none).
struct HandStartReport {
    std::uint8_t dealerWind = 0;
    std::array<std::int16_t, 4> dice{};
    std::uint8_t diceDoubling = 0;
};

// The hand's wild tile and the tile that names it.
struct WildTileReport {
    std::int16_t wildTile = 0;
    std::int16_t indicatorTile = 0;
};

// The dealer's wind bit, the first roll's two dice, the wild tile and its indicator.
struct DealerAndStateReport {
    std::uint8_t dealer = 0;
    std::array<std::int16_t, 2> dice{};
    std::int16_t wildTile = 0;
    std::int16_t indicatorTile = 0;
};

// A deal to the seat of wind bit `seat`: `groups` rounds of four tiles a seat, from the frame's twelve words.
struct DealReport {
    std::uint8_t seat = 0;
    int groups = 0;
    DealWords tiles{};
};

// One tile drawn by the seat of wind bit `seat`: its code in word 3 for the own seat.
struct DrawReport {
    std::uint8_t seat = 0;
    std::array<std::int16_t, 4> words{};
};

PlayerNameReport DecodePlayerName(const ServerFrame& frame);
HandStartReport DecodeHandStart(const ServerFrame& frame);
WildTileReport DecodeWildTile(const ServerFrame& frame);
DealerAndStateReport DecodeDealerAndState(const ServerFrame& frame);
DealReport DecodeDeal(const ServerFrame& frame);
DrawReport DecodeDraw(const ServerFrame& frame);

// The deal groups of a deal frame that says `tilesPerSeat` (data word 1): never more than the twelve tile
// words of the frame make.
int DealGroups(int tilesPerSeat);

}  // namespace tovrak
