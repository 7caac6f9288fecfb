// The tables of the two modes, player and observer: the session's rows, which both share, each mode's game
// rows, and the props plug-in's traffic for every number without a row. Start-up picks one for the client.
#pragma once

#include <vector>

#include "dispatch/CommandTable.h"

namespace tovrak {

// The login and reconnect replies, chat and the coins; the plug-in's scores.
std::vector<CommandRow> SessionRows();
// The commands that play the table, at a player's table and at a watched one.
std::vector<CommandRow> PlayerGameRows();
std::vector<CommandRow> ObserverGameRows();

// The session's rows and the given game rows, with the mode's reset of the hand data; every number without a
// row is the plug-in's traffic.
CommandTable ModeTable(const std::vector<CommandRow>& gameRows, HandDataReset resetHandData);

const CommandTable& PlayerCommands();
const CommandTable& ObserverCommands();

}  // namespace tovrak
