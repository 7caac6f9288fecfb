// The table's status between hands and the ways it ends: the status after a hand, players leaving, a new
// seating, players short of coins (command 16), a player gone (21) and the server's notice (22).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "protocol/DepartureCommands.h"

namespace tovrak {

class Client;

// The texts the departures show.
namespace DepartureText {
inline const QString ObserverEnds = QStringLiteral("有用户退出，旁观结束！");
}

// Command 16: a second's wait, in which events run (a click on the exit dialog, a lobby message that leaves
// the table), then the status acts on the table as they left it. A wealth multiplier of 2^31 or more that is
// to be shown throws a RuntimeError (the dispatcher's trap); status 1 with the own seat as the highest leaver
// ends the program.
void ShowTableStatus(Client& c, const TableStatusReport& report);

// Command 21: the player of that account leaves; a quick count-down is 10 s instead of 15.
void PlayerLeavesTable(Client& c, const PlayerLeftReport& left);

// Command 22: the table is closed, the program blocks two seconds, then the notice shows and the client
// leaves.
void ShowServerNotice(Client& c, const KickOrNoticeReport& notice);

// Emptying seat 1 to 3: its ready mark, avatar and labels, its name and its player but for the account, the
// title, the voice and the user id.
void EmptySeat(Client& c, int seat);

}  // namespace tovrak
