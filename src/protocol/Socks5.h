// The SOCKS5 handshake's wire: the three requests byte for byte, the judging of the proxy's replies in the
// proxy ring, and the ring itself.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "state/ConnectionState.h"
#include "state/ProxyRing.h"

namespace tovrak {

class SocketControl;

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

// The request of the odd step ProxyStep, with the step advanced to the wait for its reply and the ring made
// ready for the reply; any other step gives nothing to send.
QByteArray TakeProxyRequest(ProxyRingState& proxy, const ConnectionState& connection);

// How far the reply in the ring has come at the step that waits for it.
enum class ProxyVerdict { Incomplete, Refused, Accepted };
struct ProxyJudgement {
    ProxyVerdict verdict = ProxyVerdict::Incomplete;
    int length = 0;           // the bytes of an accepted reply
    std::uint8_t method = 0;  // the greeting reply's chosen method
};
// The greeting reply's choice that asks for the user name and password next.
inline constexpr std::uint8_t ProxyUserPassword = 2;

// Judges the unread bytes of the ring; a reply is judged only when it is whole, and never read past the
// bytes that have arrived.
ProxyJudgement JudgeProxyReply(const ProxyRingState& proxy);

// The CONNECT reply of replyLength bytes is taken off the ring with everything behind it, which the game
// server sent already; those bytes are returned.
QByteArray TakeBytesAfterReply(ProxyRingState& proxy, int replyLength);

// The socket reaches the game server: it is connected and, through a proxy, the tunnel is open (a direct
// connection keeps TunnelReady set). Until then nothing but the handshake's own bytes may go out: the
// proxy would take a game frame for a request.
bool CarriesGameFrames(const SocketControl& socket, const ConnectionState& connection);

// Appends the bytes at ProxyWrite. False, with nothing written, when they do not fit (a write index meeting
// the read index would make the ring look empty); the caller ends the program then.
[[nodiscard]] bool AppendProxyBytes(ProxyRingState& proxy, QByteArrayView bytes);

}  // namespace tovrak
