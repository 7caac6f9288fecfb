// Connecting to the game server through a SOCKS5 proxy, as start-up, the lobby's connect message and the
// reconnect attempts ask for it in connection mode 5: the seam, and the stand-in that connects nowhere.
#pragma once

#include <QDebug>

#include "platform/SocketControl.h"

namespace tovrak {

class Client;

class ProxyConnector {
public:
    virtual ~ProxyConnector() = default;
    // Starts the proxy connection on the socket and returns; the handshake follows the socket's events and
    // the login frame goes out once the tunnel is open. A pending attempt is given up first.
    virtual void ConnectViaProxy(Client& c, SocketControl& socket) = 0;
    // The proxy's reply bytes are in the client's proxy ring: the next handshake step.
    virtual void OnProxyReply(Client&) {}
    // The socket's connect and failure events, which a pending attempt waits for.
    virtual void OnSocketConnected(Client&) {}
    virtual void OnSocketError(Client&) {}
    // A pending attempt is given up (its late connect runs nothing), and so is a handshake under way (its
    // time-out closes nothing).
    virtual void CancelAttempt() {}
};

// No proxy support: the socket stays closed, so the client reports that it is not connected.
class NoProxyConnector final : public ProxyConnector {
public:
    void ConnectViaProxy(Client&, SocketControl&) override {
        qWarning("tovrak: connecting through a SOCKS5 proxy is not available; not connected");
    }
};

}  // namespace tovrak
