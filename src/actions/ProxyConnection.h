// Opening the game connection through a SOCKS5 proxy: the wait for the proxy's TCP connection, each step of
// the handshake sent as the replies are judged, and the tunnel opened with the login frame.
#pragma once

#include <memory>

#include "client/ProxyConnector.h"
#include "platform/Clock.h"

namespace tovrak {

// How long an attempt waits for the proxy to take the TCP connection before it gives up.
inline constexpr int ProxyConnectTimeoutMs = 15000;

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

private:
    void GiveUp();

    bool pending_ = false;
    SocketControl* socket_ = nullptr;
    std::unique_ptr<Timer> timeout_;
};

}  // namespace tovrak
