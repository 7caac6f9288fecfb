// The table's status between hands and the ways it ends: the status after a hand, players leaving, a new
// seating, players short of coins (command 16), a player gone (21) and the server's notice (22).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "protocol/DepartureCommands.h"

namespace tovrak {

class Client;

// Command 16 waits a second first, in which events run (a click on the exit dialog, a lobby message that
// leaves the table); the status then acts on the table as they left it.
void WaitForStatus(Client& c);

// The status after a hand: its tail comes once a hand (true when it was still armed; the hand is over then),
// and the wealth factor follows the status.
bool TakeStatusTail(Client& c);
void ShowStatusWealth(Client& c, const TableStatusReport& report);
// At a player's table the tail also readies the next hand: the re-seat at the next ready, the clock and the
// re-seating banner.
void StatusAfterHand(Client& c, const TableStatusReport& report);
// Players left: their seats emptied, and when the own seat is the highest leaver the program ends;
// otherwise the table says who left and the client leaves. False when the status names nobody (every wind
// still there), and then nothing happened.
bool PlayersLeft(Client& c, const TableStatusReport& report);
// A new seating: the dealer marked, the table window brought up and the table number kept.
void NewSeating(Client& c, const TableStatusReport& report);
// Players short of coins: named; when the player is one of them the table closes and the client leaves.
void ShortOfCoins(Client& c, const TableStatusReport& report);

// The whole of command 16 at a player's table. A wealth multiplier of 2^31 or more that is
// to be shown throws a RuntimeError (the dispatcher's trap); status 1 with the own seat as the highest leaver
// ends the program.
void ShowTableStatus(Client& c, const TableStatusReport& report);

// Command 21: the player of that account leaves (the own account ends the program); true when the status
// tail was still armed, which this takes.
bool LeaveSeat(Client& c, const PlayerLeftReport& left);
// The ready count-down after a departure: 15 s, 10 s when quick, 1 s while the player is away.
void StartReadyCountdown(Client& c, bool quick);
// The status tail waits for the next hand again, with the keep-alive on.
void RearmStatusTail(Client& c);
// All three at a player's table.
void PlayerLeavesTable(Client& c, const PlayerLeftReport& left);

// Command 22: the table is closed, the program blocks two seconds, then the notice shows and the client
// leaves.
void ShowServerNotice(Client& c, const KickOrNoticeReport& notice);

// Emptying seat 1 to 3: its ready mark, avatar and labels, its name and its player but for the account, the
// title, the voice and the user id.
void EmptySeat(Client& c, int seat);

}  // namespace tovrak
