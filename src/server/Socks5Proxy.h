// The SOCKS5 handshake that opens the game connection through a proxy: the three requests, the judging of
// the proxy's replies in the proxy ring, and the wait for the proxy's TCP connection.
#pragma once

#include <QByteArray>
#include <memory>

#include "client/ProxyConnector.h"
#include "platform/Clock.h"
#include "server/ProxyRing.h"
#include "state/ConnectionState.h"

namespace tovrak {

// How long an attempt waits for the proxy to take the TCP connection before it gives up.
inline constexpr int ProxyConnectTimeoutMs = 15000;

namespace ProxySteps {
inline constexpr std::int16_t Greeting = 1;
inline constexpr std::int16_t GreetingReply = 2;
inline constexpr std::int16_t Login = 3;
inline constexpr std::int16_t LoginReply = 4;
inline constexpr std::int16_t ConnectRequest = 5;
inline constexpr std::int16_t ConnectReply = 6;
}  // namespace ProxySteps

// A reply always starts at index 0 of the ring; its old contents stay.
void ResetProxyReceive(ProxyRingState& proxy);

// The requests byte for byte: the greeting offers no authentication and user name and password; user name
// and password go one byte per character (0 for a character outside a byte); the CONNECT request carries
// the four parts of the host (0 for a part that is missing or not a number 0 to 255) and the port.
QByteArray ProxyGreeting();
QByteArray ProxyLoginRequest(const ProxyCredentials& login);
QByteArray ProxyConnectRequest(const ServerAddress& game);

// Builds the request of the odd step ProxyStep, advances it to the wait for its reply, and sends it; any
// other step sends nothing.
void SendProxyStep(Client& c, SocketControl& socket);

// How far the reply in the ring has come at the step that waits for it.
enum class ProxyVerdict { Incomplete, Refused, Accepted };
struct ProxyJudgement {
    ProxyVerdict verdict = ProxyVerdict::Incomplete;
    int length = 0;           // the bytes of an accepted reply
    std::uint8_t method = 0;  // the greeting reply's chosen method
};
// Judges the unread bytes of the ring; a reply is judged only when it is whole, and never read past the
// bytes that have arrived.
ProxyJudgement JudgeProxyReply(const ProxyRingState& proxy);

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
