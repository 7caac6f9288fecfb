// The error trap's ending: the lobby brought back, then the program ended.
#include "client/Traps.h"

#include "client/Client.h"
#include "protocol/LobbyLink.h"

namespace tovrak {

void RestoreLobbyAndEnd(Client& c) {
    RestoreLobbyWindow(c.lobby, c.rt);
    c.rt.EndProgram(0);
}

}  // namespace tovrak
