// Restoring and minimising the lobby window, which also checks that the lobby is still there.
#pragma once

namespace tovrak {

class Client;

// Nothing when LobbyTitle is blank. Otherwise asks the window with exactly that title to restore itself and
// waits until it has (or until the link's bounded wait gives up on a hung lobby, and goes on); ends the
// program at once when no window has the title.
void RestoreLobbyWindow(Client& c);
// The same with the request to minimise.
void MinimizeLobbyWindow(Client& c);

}  // namespace tovrak
