// Opening the game connection through a SOCKS5 proxy: the wait for the proxy's TCP connection, each step of
// the handshake sent as the replies are judged, and the tunnel opened with the login frame.
#pragma once

#include <memory>

#include "client/ProxyConnector.h"
#include "platform/Clock.h"

namespace tovrak {

// How long an attempt waits for the proxy to take the TCP connection before it gives up.
inline constexpr int ProxyConnectTimeoutMs = 15000;
// How long the handshake may take from that connection to the tunnel's opening. A proxy that says nothing,
// or only part of a reply, is left like one that refuses: the socket closed, for the lobby's connect message
// or the reconnect to start again.
inline constexpr int ProxyHandshakeTimeoutMs = ProxyConnectTimeoutMs;

// Sends the request of the odd step ProxyStep, which advances to the wait for its reply; any other step
// sends nothing.
void SendProxyStep(Client& c, SocketControl& socket);

// The production connector: the handshake over the real socket.
class Socks5ProxyConnector final : public ProxyConnector {
public:
    ~Socks5ProxyConnector() override;
    void ConnectViaProxy(Client& c, SocketControl& socket) override;
    void OnProxyReply(Client& c) override;
    void OnSocketConnected(Client& c) override;
    void OnSocketError(Client& c) override;
    void CancelAttempt() override;

    // An attempt is waiting for the proxy's TCP connection.
    bool Pending() const { return pending_; }
    // The proxy took the connection and the tunnel is not open yet: the handshake runs.
    bool Handshaking() const { return handshaking_; }

private:
    void GiveUp();
    void EndHandshake();
    // The bound of the wait that begins now: the TCP connect's or the handshake's.
    void StartTimeout(Client& c, int ms);

    bool pending_ = false;
    bool handshaking_ = false;
    SocketControl* socket_ = nullptr;
    std::unique_ptr<Timer> timeout_;
};

}  // namespace tovrak
