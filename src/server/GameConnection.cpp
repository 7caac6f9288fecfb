// Starting the connection to the game server by connection mode.
#include "server/GameConnection.h"

#include "client/Client.h"
#include "server/Reconnect.h"

namespace tovrak {

// A direct connection starts the scheduler, whose connect task logs in; through the proxy the tunnel's
// opening does.
void StartConnection(Client& c) {
    OpenGameConnection(c);
    if (c.connection.ConnectionMode == ConnectionModes::Direct) c.timers.TimerBong->SetEnabled(true);
}

}  // namespace tovrak
