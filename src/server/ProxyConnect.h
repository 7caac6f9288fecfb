// Connecting to the game server through a SOCKS5 proxy, as start-up and the lobby's connect message ask for
// it in connection mode 5. The stand-in below runs no proxy handshake, so it makes no connection.
#pragma once

#include <QDebug>

#include "platform/SocketControl.h"

namespace tovrak {

class Client;

class ProxyConnector {
public:
    virtual ~ProxyConnector() = default;
    // Opens the proxy connection on the socket and runs the handshake; the login frame goes out once the
    // tunnel is open.
    virtual void ConnectViaProxy(Client& c, SocketControl& socket) = 0;
    // The proxy's reply bytes are in the client's proxy ring: the next handshake step.
    virtual void OnProxyReply(Client& c) {}
};

// No proxy support: the socket stays closed, so the client reports that it is not connected.
class NoProxyConnector final : public ProxyConnector {
public:
    void ConnectViaProxy(Client&, SocketControl&) override {
        qWarning("tovrak: connecting through a SOCKS5 proxy is not available; not connected");
    }
};

}  // namespace tovrak
