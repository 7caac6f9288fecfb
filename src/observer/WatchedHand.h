// What the watched table's frames do where a watched table differs from a player's: the rows of the
// observer's table call these, and each shares the player's steps where the two tables agree.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "protocol/DepartureCommands.h"
#include "protocol/HandEndCommands.h"
#include "protocol/HandStartCommands.h"
#include "protocol/ProfileDecoder.h"
#include "protocol/TurnCommands.h"

namespace tovrak {

class Client;

namespace DepartureText {
inline const QString ObserverEnds = QStringLiteral("有用户退出，旁观结束！");
}

// A name: stored and the seats taken by name; the keep-alive stays as the watched table has it.
void ReceiveWatchedPlayerName(Client& c, const PlayerNameReport& name);
// The hand starts: the table is reset here (a player's was reset when the ready went out), keeping the
// dealer's wind, which the hand start does not set again.
void StartWatchedHand(Client& c, const HandStartReport& start);
// Deals and draws go to the watched table.
void DealWatchedTiles(Client& c, const DealReport& deal);
void DrawWatchedTile(Client& c, const DrawReport& draw);
void DeliverToWatchedTable(Client& c, std::uint8_t seat, std::uint8_t count,
                           std::array<std::int16_t, 4>& tiles);
// A discard: the discard sound, then the watched table draws it its own way; nothing else happens.
void ReceiveWatchedDiscard(Client& c, const DiscardReport& discard);
// An action, shown the watched table's way and counting nothing as seen; the bubbles stay on top.
void AnnounceWatchedAction(Client& c, const ActionResultReport& action);
// The hands laid open, the watched player's row sorted and given the reveal size.
void LayWatchedHandOpen(Client& c, const RevealHandReport& reveal);
void LayWatchedOwnRowOpen(Client& c);
// A profile: the first three are kept, the fourth sets the watched table up and is then seated as a
// player's table seats it, reset the watched table's way. A fifth is a RuntimeError.
void ReceiveWatchedProfile(Client& c, const DecodedProfile& profile);
// The end of a hand: the sheets as a player's table lays them out, with no count-down to the next hand,
// which is the watched player's business.
void SettleWatchedSeat(Client& c, const HandOverReport& handOver);
void TakeWatchedResultLine(Client& c, const HandResultReport& line);
void ShowWatchedScoreSheet(Client& c);
void NoNextHandCountdown(Client& c, std::int16_t seconds);
// The table's status: nothing is readied for a next hand, and players leaving or short of coins end the
// watching.
void ShowWatchedTableStatus(Client& c, const TableStatusReport& report);
// A player gone: the seat emptied as at a player's table, with no ready count-down; then the watching ends.
void WatchedPlayerLeaves(Client& c, const PlayerLeftReport& left);
// Somebody left the watched table: the message, then the program ends.
void EndWatching(Client& c);

}  // namespace tovrak
