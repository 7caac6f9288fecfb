// What setting a hand up does to the table: the players' names stored and the seats given their winds, the
// hand started with its wall, dice and doublings, the wild tile, the dealer and state, the deal and the draw.
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

#include "protocol/HandStartCommands.h"

namespace tovrak {

class Client;
struct TableState;

// Appends `name` to the name of wind bit `wind`. Not emptied first: the hand reset empties the names before
// the four name frames come.
void StorePlayerName(TableState& t, std::uint8_t wind, const QByteArray& name);

// One more name has come: the ready marks go and the hand count starts again. The fourth name readies the
// start button and gives every seat its wind and name from the one our account's name came with (the higher
// wind should two carry it; with none the seats stay as they are); a running plug-in forgets the other three
// seats.
void SeatPlayersByName(Client& c);

// A name frame at a player's table: the name stored by its wind, the keep-alive stopped (a full table needs
// none), then the seats taken by name.
void ReceivePlayerName(Client& c, const PlayerNameReport& name);

// A hand starts: the held plug-in frames go out and the hand's flags are set.
void BeginHand(Client& c);
// Then the wall is built and shown. The seat whose wind is the dealer's
// becomes the dealer, rolls the dice (a die of 0 rolls as 1) and places the wall pointers; with none, the
// dice and the pointers stay as they were. Then the dice doubling (0 for none) and the wealth doubling are
// shown, the dealer marker comes to the front, the seen tiles are cleared and the claim buttons reset.
void PlayHandStart(Client& c, const HandStartReport& start);
// Both at a player's table, which was reset when the ready went out.
void StartHand(Client& c, const HandStartReport& start);

// The hand's wild tile and the tile that names it.
void SetWildTile(TableState& t, std::int16_t wildTile, std::int16_t wildIndicatorTile);
void NameWildTile(Client& c, const WildTileReport& wild);

// The table is reset for a new hand with its command buttons back to their first pictures, taking no
// clicks; the dealer marker shows the wind of wind bit `dealer`, and the dealer, the wild tile with its
// indicator and the first roll's dice are recorded.
void SetDealerAndState(Client& c, const DealerAndStateReport& state);

// Where a table's deliveries go: a deal group (count 4) or one tile (count 1) to the seat of wind bit `seat`;
// the words may be rewritten.
using Delivery = void (*)(Client& c, std::uint8_t seat, std::uint8_t count,
                          std::array<std::int16_t, 4>& tiles);
// A player's table delivers through its table actions.
void DeliverToTable(Client& c, std::uint8_t seat, std::uint8_t count, std::array<std::int16_t, 4>& tiles);

// The deal of the seat of wind bit deal.seat: deal.groups rounds (at most three) in which every seat, the
// own one first and then by rising wind index (right, top, left), gets four tiles with the draw sound. Only
// the own seat's deal carries codes; another seat's goes out as words of 0 (backs).
void DealTilesBy(Client& c, const DealReport& deal, Delivery deliver);
void DealTiles(Client& c, const DealReport& deal);

// One tile drawn by the seat of wind bit draw.seat (its code in word 3 for the own seat); the ready
// count-down stops and the speech bubbles stay above the new tile.
void DrawTileBy(Client& c, const DrawReport& draw, Delivery deliver);
void DrawTile(Client& c, const DrawReport& draw);

}  // namespace tovrak
