// Starting the connection to the game server, as start-up and the lobby's connect-now message do it: straight
// to the server, through the SOCKS5 proxy, or not at all, by connection mode.
#pragma once

namespace tovrak {

class Client;

// Mode 0 connects the socket to GameServer and starts the scheduler with its connect task, which sends the
// login frame once the socket is up; mode 5 stops the connect task and hands the socket to the proxy; any
// other mode connects nowhere.
void StartConnection(Client& c);

}  // namespace tovrak
