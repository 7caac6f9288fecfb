// The table's status between hands and the ways it ends: the status after a hand, players leaving, a new
// seating, players short of coins (command 16), a player gone (21) and the server's notice (22).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tovrak {

class Client;

// What command 16 carries, as its branch decodes it.
struct TableStatusReport {
    std::uint8_t seat = 0;     // [6]: a wind mask, or the dealer's wind for a new seating
    std::uint8_t option = 0;   // [11]: re-seat at the next ready, or the winds offered another room
    std::uint8_t banner = 0;   // [13]: show the re-seating banner now
    std::uint8_t status = 0;   // [15]: 0 after a hand, 1 players left, 2 new seating, 3 and above short coins
    std::uint32_t wealth = 0;  // [16..19]
    std::uint32_t tableId = 0;  // [268..271]
};

// The texts the departures show.
namespace DepartureText {
inline const QString ObserverEnds = QStringLiteral("有用户退出，旁观结束！");
}

// Command 16, after its one-second wait. A wealth multiplier of 2^31 or more that is to be shown throws a
// RuntimeError (the dispatcher's trap); status 1 with the own seat as the highest leaver ends the program.
void ShowTableStatus(Client& c, const TableStatusReport& report);

// Command 21: the account name as the frame's raw bytes; quickCountdown is [11] = 1 (10 s instead of 15).
void PlayerLeavesTable(Client& c, const QByteArray& name, bool quickCountdown);

// Command 22: the table is closed, the program blocks two seconds, then the notice shows and the client
// leaves.
void ShowServerNotice(Client& c, const QString& text);

// Emptying seat 1 to 3: its ready mark, avatar and labels, its name and its player but for the account, the
// title, the voice and the user id.
void EmptySeat(Client& c, int seat);

}  // namespace tovrak
