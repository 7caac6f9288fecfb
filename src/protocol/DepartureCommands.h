// The frames that end the table or change it between hands, decoded: the table's status (16), a player gone
// (21) and the server's notice (22).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "state/ServerFrame.h"

namespace tovrak {

// The table's status.
struct TableStatusReport {
    std::uint8_t seat = 0;     // [6]: a wind mask, or the dealer's wind for a new seating
    std::uint8_t option = 0;   // [11]: re-seat at the next ready, or the winds offered another room
    std::uint8_t banner = 0;   // [13]: show the re-seating banner now
    std::uint8_t status = 0;   // [15]: 0 after a hand, 1 players left, 2 new seating, 3 and above short coins
    std::uint32_t wealth = 0;  // [16..19]
    std::uint32_t tableId = 0;  // [268..271]
};

// A player gone: the account name as raw bytes; quickCountdown is [11] = 1 (10 s instead of 15).
struct PlayerLeftReport {
    QByteArray name;
    bool quickCountdown = false;
};

// The server's notice text.
struct KickOrNoticeReport {
    QString text;
};

TableStatusReport DecodeTableStatus(const ServerFrame& frame);
// A name whose first byte is to be taken one lower but is 0 is a RuntimeError.
PlayerLeftReport DecodePlayerLeft(const ServerFrame& frame);
KickOrNoticeReport DecodeKickOrNotice(const ServerFrame& frame);

}  // namespace tovrak
