// What the session's frames do to the client: the login's answer, the reconnect's answer, the props plug-in's
// traffic and the coin updates.
#pragma once

#include <QString>

#include "protocol/SessionCommands.h"

namespace tovrak {

class Client;

// The game centre's web address, shown after the welcome text of an accepted login. A deployment setting.
inline const QString GameCentreAddress = QStringLiteral("www.darno.example");

// Resets the session's state; an accepted login activates the table, anything else ends the program.
void ReceiveLoginReply(Client& c, const LoginReplyReport& reply);

// An accepted reconnect activates the table again, anything else ends the program.
void ReceiveReconnectReply(Client& c, const ReconnectReplyReport& reply);

// The frame goes to the props plug-in while it runs.
void PassPluginTraffic(Client& c, const PluginTrafficReport& traffic);
// The plug-in announced its scores: they are to be asked for, and it gets the frame.
void PassPluginScores(Client& c, const PluginTrafficReport& traffic);

// The own coins change, and the coins of the player whose account the report names (none: nobody's).
void AddOwnCoins(Client& c, const CoinsReport& coins);
void AddOtherCoins(Client& c, const CoinsReport& coins);

}  // namespace tovrak
