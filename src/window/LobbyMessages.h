// The table window's procedure for the lobby's messages: is a hand running, leave unless busy, leave, connect
// now, and the lobby's requests to restore or minimise the window.
#pragma once

#include "client/LobbyMessageHandler.h"
#include "platform/WindowLink.h"

namespace tovrak {

class Client;

// The client's own procedure. Every message is answered 0; the waits of a leave handle events, so a message
// may arrive while another one's leave is under way, and the last request decides the state.
class TableLobbyMessages final : public LobbyMessageHandler {
public:
    explicit TableLobbyMessages(Client& c) : c_(c) {}
    std::uint32_t LobbyWndProc(std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) override;

private:
    Client& c_;
};

// What the table window's listeners hand each lobby message to: c.lobbyMessages, inside an entry point of
// the client, its result the answer a waiting sender gets.
WindowProc LobbyWindowProc(Client& c);

// The leave the lobby's 0x400 and 0x303 ask for: the leave frame first while the socket is connected, then
// the leave-table reset.
void LeaveForLobby(Client& c);

// The lobby's connect-now: the connection starts again by mode, the login frame again a login (command 18),
// and the ready button shows that no ready was sent.
void ConnectNow(Client& c);

}  // namespace tovrak
