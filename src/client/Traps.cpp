// The error trap that brings the lobby back and ends the program.
#include "client/Traps.h"

#include "client/Client.h"
#include "server/LobbyWindow.h"

namespace tovrak {

void RestoreLobbyAndEnd(Client& c) {
    RestoreLobbyWindow(c);
    c.rt.EndProgram(0);
}

}  // namespace tovrak
