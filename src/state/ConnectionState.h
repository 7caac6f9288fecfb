// The game server connection as start-up sets it up: the server's and the proxy's addresses, the proxy
// login, the connection mode, the login frame, and the switches that tell how far the connection has come.
#pragma once

#include <QString>
#include <cstdint>

#include "state/ServerFrame.h"

namespace tovrak {

namespace ConnectionModes {
inline constexpr std::int16_t Direct = 0;
inline constexpr std::int16_t Socks5 = 5;  // any other mode connects nowhere
}  // namespace ConnectionModes

struct ServerAddress {
    QString Host;
    std::uint16_t Port = 0;
};

// User name and password for the SOCKS5 proxy; each length goes on the wire in one byte. The password is a
// secret: never logged, shown or written.
struct ProxyCredentials {
    QString User;
    QString Password;
    std::uint8_t UserLength = 0;
    std::uint8_t PasswordLength = 0;
};

struct ConnectionState {
    ServerAddress GameServer;
    ServerAddress ProxyServer;
    ProxyCredentials ProxyLogin;
    std::int16_t ConnectionMode = ConnectionModes::Direct;

    // Written straight to the socket once it is connected; the reconnect turns it into command 28 and the
    // lobby's connect message sets [3] back to 18.
    ServerFrame LoginFrame{};

    // 16-bit Booleans, -1 true.
    std::int16_t Connected = 0;    // the game socket has been connected (or is being connected again)
    std::int16_t TableActive = 0;  // the table is live: logged in and the connection not lost
    std::int16_t TunnelReady = 0;  // -1: received bytes are game frames; 0: the proxy's handshake replies
    std::int16_t ReconnectAllowed = 0;
    std::int16_t Reconnected = 0;
};

}  // namespace tovrak
