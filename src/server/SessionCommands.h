// The dispatcher's branches that concern the session rather than the game: the login reply, chat, the
// reconnect reply, the props plug-in's traffic and the two coin updates.
#pragma once

#include <QString>

#include "state/ServerFrame.h"

namespace tovrak {

class Client;

// The game centre's web address, shown after the welcome text of an accepted login. A deployment setting.
inline const QString GameCentreAddress = QStringLiteral("www.darno.example");

// Command 18: resets the session's state; accepted (Data(3) = 1) activates the table, anything else ends
// the program.
void OnLoginReply(Client& c, CommandRecord& record);
// Command 19: the line was shown when the frame was read; the record's seat becomes the sender's relative
// seat.
void OnChat(Client& c, CommandRecord& record);
// Command 29: accepted (byte [15] = 1) activates the table again, anything else ends the program.
void OnReconnectReply(Client& c, CommandRecord& record);
// Commands 44, 45 and every number without a branch: the frame goes to the props plug-in while it runs.
void OnPluginTraffic(Client& c);
// Command 46: the plug-in's scores are ready to be asked for.
void OnPluginScoreTraffic(Client& c);
// Commands 91 and 92: the own coins, and the coins of the player whose account the frame names.
void OnOwnCoins(Client& c);
void OnOtherCoins(Client& c);

}  // namespace tovrak
