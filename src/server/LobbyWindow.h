// Restoring and minimising the lobby window, which also checks that the lobby is still there.
#pragma once

#include <QtGlobal>
#include <exception>

namespace tovrak {

class Client;

// Nothing when LobbyTitle is blank. Otherwise asks the window with exactly that title to restore itself and
// waits until it has (or until the link's bounded wait gives up on a hung lobby, and goes on); ends the
// program at once when no window has the title.
void RestoreLobbyWindow(Client& c);
// The same with the request to minimise.
void MinimizeLobbyWindow(Client& c);

// The error trap of the procedures that give up on the table: the lobby comes back and the program ends.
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
