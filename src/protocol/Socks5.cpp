// The SOCKS5 handshake's wire: the greeting, the user name and password, the CONNECT request, the judging
// of the replies in the proxy ring, and the ring itself.
#include "protocol/Socks5.h"

#include <QStringList>

#include "platform/Gbk.h"
#include "platform/SocketControl.h"

namespace tovrak {

namespace {

// Builds the client's side of a SOCKS5 handshake and judges the proxy's answers, with ProxyStep in
// the shared ring state choosing what happens. At an odd step TakeProxyRequest returns the
// request, moves to the even step after it and empties the ring. Arriving bytes enter through
// AppendProxyBytes, and JudgeProxyReply then looks at them without consuming them or changing the
// step, so it can be called again after each arrival. Once the CONNECT reply is accepted,
// TakeBytesAfterReply empties the ring and returns what followed the reply.
constexpr char Socks5 = 5;
constexpr char LoginVersion = 1;
constexpr std::uint8_t NoAuthentication = 0;
constexpr std::uint8_t Succeeded = 0;

constexpr std::uint8_t AddressIPv4 = 1;
constexpr std::uint8_t AddressName = 3;
constexpr std::uint8_t AddressIPv6 = 4;

// One byte per character: the character's code in the ANSI code page, 0 when it takes more than a byte.
char SingleByte(QChar ch) {
    const QByteArray ansi = ToAnsi(QString(ch));
    return ansi.size() == 1 ? ansi[0] : '\0';
}

void AppendCharacters(QByteArray& out, const QString& text, std::uint8_t count) {
    // The count decides how many bytes go out, so they match the length byte sent before them:
    // "abc" with count 5 gives a, b, c, 0, 0, and a longer text is cut.
    for (int i = 0; i < count; ++i) out.append(i < text.size() ? SingleByte(text[i]) : '\0');
}

int Unread(const ProxyRingState& proxy) {
    // The ring size is added before the remainder because the write index may have wrapped below
    // the read index: write 1 and read ProxyRingSize - 2 give 3.
    return (proxy.ProxyWrite - proxy.ProxyRead + ProxyRingSize) % ProxyRingSize;
}

std::uint8_t At(const ProxyRingState& proxy, int offset) {
    // The offset is not checked against the unread count; callers must do that first or they read
    // stale bytes.
    return proxy.ProxyRing[static_cast<std::size_t>((proxy.ProxyRead + offset) % ProxyRingSize)];
}

ProxyJudgement Whole(int length, std::uint8_t method = 0) {
    return {ProxyVerdict::Accepted, length, method};
}

constexpr ProxyJudgement Incomplete{};
constexpr ProxyJudgement Refused{ProxyVerdict::Refused, 0, 0};

// The CONNECT reply: version, status, reserved, address type, the bound address and port.
ProxyJudgement JudgeConnectReply(const ProxyRingState& proxy, int unread) {
    if (unread < 2) return Incomplete;
    // Two bytes are enough to refuse, so a failure is reported without waiting for the address.
    if (At(proxy, 0) != Socks5 || At(proxy, 1) != Succeeded) return Refused;
    if (unread < 4) return Incomplete;
    int length = 0;
    switch (At(proxy, 3)) {
        case AddressIPv4:
            length = 4 + 4 + 2;
            break;
        case AddressIPv6:
            length = 4 + 16 + 2;
            break;
        case AddressName:
            // A name's length is itself in the fifth byte, so that must arrive before the total is
            // known: an 11-byte name makes 4 + 1 + 11 + 2 = 18.
            if (unread < 5) return Incomplete;
            length = 4 + 1 + At(proxy, 4) + 2;
            break;
        default:
            return Refused;
    }
    // Surplus bytes do not spoil the reply; the returned length marks where they begin.
    return unread < length ? Incomplete : Whole(length);
}

}  // namespace

void ResetProxyReceive(ProxyRingState& proxy) {
    proxy.ProxyWrite = 0;
    proxy.ProxyRead = 0;
}

QByteArray ProxyGreeting() {
    QByteArray out;
    // The 2 counts the methods offered and must match the method bytes appended after it.
    out.append(Socks5).append(char{2}).append(static_cast<char>(NoAuthentication));
    out.append(static_cast<char>(ProxyUserPassword));
    return out;
}

QByteArray ProxyLoginRequest(const ProxyCredentials& login) {
    QByteArray out;
    out.append(LoginVersion);
    out.append(static_cast<char>(login.UserLength));
    AppendCharacters(out, login.User, login.UserLength);
    out.append(static_cast<char>(login.PasswordLength));
    AppendCharacters(out, login.Password, login.PasswordLength);
    return out;
}

QByteArray ProxyConnectRequest(const ServerAddress& game) {
    QByteArray out;
    out.append(Socks5).append(char{1}).append(char{0}).append(static_cast<char>(AddressIPv4));
    const QStringList parts = game.Host.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int part = i < parts.size() ? parts[i].toInt(&ok) : 0;
        out.append(ok && part >= 0 && part <= 255 ? static_cast<char>(part) : '\0');
    }
    // High byte first, as the protocol requires: port 8000 goes out as 31, 64.
    out.append(static_cast<char>(game.Port >> 8));
    out.append(static_cast<char>(game.Port & 0xFF));
    return out;
}

QByteArray TakeProxyRequest(ProxyRingState& proxy, const ConnectionState& connection) {
    std::int16_t& step = proxy.ProxyStep;
    QByteArray request;
    switch (step) {
        case ProxySteps::Greeting:
            request = ProxyGreeting();
            step = ProxySteps::GreetingReply;
            break;
        case ProxySteps::Login:
            request = ProxyLoginRequest(connection.ProxyLogin);
            step = ProxySteps::LoginReply;
            break;
        case ProxySteps::ConnectRequest:
            request = ProxyConnectRequest(connection.GameServer);
            step = ProxySteps::ConnectReply;
            break;
        default:
            break;
    }
    // This runs for the default case too, so a call at a waiting step drops any reply bytes
    // already received.
    ResetProxyReceive(proxy);
    return request;
}

ProxyJudgement JudgeProxyReply(const ProxyRingState& proxy) {
    const int unread = Unread(proxy);
    switch (proxy.ProxyStep) {
        case ProxySteps::GreetingReply:
            if (unread < 2) return Incomplete;
            if (At(proxy, 0) == Socks5 &&
                (At(proxy, 1) == NoAuthentication || At(proxy, 1) == ProxyUserPassword))
                return Whole(2, At(proxy, 1));
            return Refused;
        case ProxySteps::LoginReply:
            if (unread < 2) return Incomplete;
            // The login reply carries the login exchange's own version, 1, not the 5 of the other
            // replies.
            return At(proxy, 0) == LoginVersion && At(proxy, 1) == Succeeded ? Whole(2) : Refused;
        case ProxySteps::ConnectReply:
            return JudgeConnectReply(proxy, unread);
        default:
            return Incomplete;  // stored, judged by nothing
    }
}

QByteArray TakeBytesAfterReply(ProxyRingState& proxy, int replyLength) {
    QByteArray after;
    // The copy must come before ProxyRead moves, since both Unread and At count from it.
    for (int i = replyLength, n = Unread(proxy); i < n; ++i) after.append(static_cast<char>(At(proxy, i)));
    proxy.ProxyRead = proxy.ProxyWrite;
    return after;
}

bool CarriesGameFrames(const SocketControl& socket, const ConnectionState& connection) {
    return socket.State() == SocketState::Connected && connection.TunnelReady != 0;
}

bool AppendProxyBytes(ProxyRingState& proxy, QByteArrayView bytes) {
    const std::int32_t unread = (proxy.ProxyWrite + ProxyRingSize - proxy.ProxyRead) % ProxyRingSize;
    // One slot stays free, so the ring holds at most ProxyRingSize - 1 bytes; checking before the
    // loop makes the append all or nothing.
    if (unread + bytes.size() > ProxyRingSize - 1) return false;
    for (const char b : bytes) {
        proxy.ProxyRing[static_cast<std::size_t>(proxy.ProxyWrite)] = static_cast<std::uint8_t>(b);
        proxy.ProxyWrite = (proxy.ProxyWrite + 1) % ProxyRingSize;
    }
    return true;
}

}  // namespace tovrak
