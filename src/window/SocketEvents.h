// The game socket's events: arriving bytes go into the receive ring (into the proxy ring while the SOCKS5
// handshake runs), and the peer closing the connection closes the socket.
#pragma once

#include <QtGlobal>

namespace tovrak {

class Client;

// Everything that has arrived is fetched and appended; a ring with no room for it restores the lobby window
// and ends the program. Game bytes arm the receive task; proxy bytes go to the handshake.
void Winsock1_DataArrival(Client& c, qint64 bytesTotal);

// The peer closed the connection: the socket is closed. The connection watch notices.
void Winsock1_Close(Client& c);

// The connection is up, or could not be made: a proxy attempt waiting for it goes on or ends.
void Winsock1_Connect(Client& c);
void Winsock1_Error(Client& c);

}  // namespace tovrak
