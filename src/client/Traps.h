// The error trap of the procedures that give up on the table: whatever fails, the lobby window comes back
// and the program ends, so no value from the server, a file or the plug-in can take the client further.
#pragma once

#include <QtGlobal>
#include <exception>

namespace tovrak {

class Client;

// Restores the lobby window (when one is named) and ends the program.
[[noreturn]] void RestoreLobbyAndEnd(Client& c);

// Runs body under that trap. A fault is logged by what failed and why, never by what a frame held.
template <typename F>
void TrappedToLobby(Client& c, const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        qWarning("tovrak: %s failed: %s", what, e.what());
        RestoreLobbyAndEnd(c);
    }
}

}  // namespace tovrak
