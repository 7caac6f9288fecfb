// The error traps: the one that brings the lobby back and ends the program, and the quiet one that only
// ends it.
#include "client/Traps.h"

#include "client/Client.h"
#include "protocol/LobbyLink.h"

namespace tovrak {

void RestoreLobbyAndEnd(Client& c) {
    RestoreLobbyWindow(c.lobby, c.rt);
    c.rt.EndProgram(0);
}

void EndQuietly(Client& c) {
    c.rt.EndProgram(0);
}

}  // namespace tovrak
