// The SOCKS5 handshake through the proxy: the greeting, the user name and password, the CONNECT request, the
// judging of the replies and the opening of the tunnel.
#include "server/Socks5Proxy.h"

#include <QStringList>

#include "client/Client.h"
#include "client/Traps.h"
#include "client/WindowServices.h"
#include "platform/Gbk.h"
#include "server/FrameCodec.h"
#include "server/LobbyLink.h"

namespace tovrak {

namespace {

// Runs the client's side of a SOCKS5 handshake as a state machine whose position is ProxyStep: odd
// steps have a request to send, even steps wait for its reply. ConnectViaProxy starts the TCP
// connection, and once it stands OnSocketConnected sends the greeting. From then on OnProxyReply
// judges the ring's bytes and waits, closes the socket or moves to the next request. The last
// accepted reply opens the tunnel, which hands surplus bytes to the game link and sends the login
// frame. The connector's pending_ flag covers only the wait for TCP, not the handshake.
constexpr std::int16_t True16 = -1;

constexpr char Socks5 = 5;
constexpr char LoginVersion = 1;
constexpr std::uint8_t NoAuthentication = 0;
constexpr std::uint8_t UserPassword = 2;
constexpr std::uint8_t Succeeded = 0;

constexpr std::uint8_t AddressIPv4 = 1;
constexpr std::uint8_t AddressName = 3;
constexpr std::uint8_t AddressIPv6 = 4;

// One byte per character: the character's code in the ANSI code page, 0 when it takes more than a byte.
char SingleByte(QChar ch) {
    const QByteArray ansi = ToAnsi(QString(ch));
    return ansi.size() == 1 ? ansi[0] : '\0';
}

// Writes exactly count bytes, so the length byte sent before them holds: with a count of 5, "abc"
// gives three codes and two zeros, and longer text is cut.
void AppendCharacters(QByteArray& out, const QString& text, std::uint8_t count) {
    for (int i = 0; i < count; ++i) out.append(i < text.size() ? SingleByte(text[i]) : '\0');
}

int Unread(const ProxyRingState& proxy) {
    // Adding the ring size keeps the difference from going negative once the write index has
    // wrapped: write 3 and read ProxyRingSize - 2 give 5 unread bytes.
    return (proxy.ProxyWrite - proxy.ProxyRead + ProxyRingSize) % ProxyRingSize;
}

std::uint8_t At(const ProxyRingState& proxy, int offset) {
    return proxy.ProxyRing[static_cast<std::size_t>((proxy.ProxyRead + offset) % ProxyRingSize)];
}

ProxyJudgement Whole(int length, std::uint8_t method = 0) {
    return {ProxyVerdict::Accepted, length, method};
}

constexpr ProxyJudgement Incomplete{};
constexpr ProxyJudgement Refused{ProxyVerdict::Refused, 0, 0};

// The CONNECT reply: version, status, reserved, address type, the bound address and port.
ProxyJudgement JudgeConnectReply(const ProxyRingState& proxy, int unread) {
    // Two bytes are enough to refuse, so a failure is recognised even when the rest of the reply
    // never comes.
    if (unread < 2) return Incomplete;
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
            // For a name the fifth byte is its length and must have arrived before it is read; a
            // length of 11 makes the whole reply 4 + 1 + 11 + 2 = 18 bytes.
            if (unread < 5) return Incomplete;
            length = 4 + 1 + At(proxy, 4) + 2;
            break;
        default:
            return Refused;
    }
    return unread < length ? Incomplete : Whole(length);
}

// The tunnel is open: from here the socket carries game frames, and the login (or reconnect) frame goes
// first. Bytes that came behind the reply are the server's already.
void OpenTunnel(Client& c, SocketControl& socket, int replyLength) {
    ProxyRingState& proxy = c.proxyRing;
    QByteArray after;
    // Copied before the read index moves, because At and Unread both count from it. With a 10-byte
    // reply and 13 unread bytes, the last 3 are kept.
    for (int i = replyLength, n = Unread(proxy); i < n; ++i) after.append(static_cast<char>(At(proxy, i)));
    proxy.ProxyRead = proxy.ProxyWrite;

    c.connection.TunnelReady = True16;
    if (!after.isEmpty()) {
        if (!AppendReceivedBytes(c.link, after)) RestoreLobbyAndEnd(c);
        c.scheduler.Wake(Task::Receive);
    }
    PostToLobby(c, LobbyMessage::Connected);
    ListBox& line0 = c.window->Sysmsg(0);
    line0.Clear();
    line0.AddItem(QStringLiteral("连接代理服务器成功！"));
    const ServerFrame& login = c.connection.LoginFrame;
    socket.SendData(QByteArrayView(reinterpret_cast<const char*>(login.data()), FrameSize));
    c.timers.TimerBong->SetEnabled(true);
}

}  // namespace

void ResetProxyReceive(ProxyRingState& proxy) {
    proxy.ProxyWrite = 0;
    proxy.ProxyRead = 0;
}

QByteArray ProxyGreeting() {
    QByteArray out;
    out.append(Socks5).append(char{2}).append(static_cast<char>(NoAuthentication));
    out.append(static_cast<char>(UserPassword));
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
    // The port goes high byte first: 8000 is sent as 31, 64.
    out.append(static_cast<char>(game.Port >> 8));
    out.append(static_cast<char>(game.Port & 0xFF));
    return out;
}

void SendProxyStep(Client& c, SocketControl& socket) {
    std::int16_t& step = c.proxyRing.ProxyStep;
    QByteArray request;
    switch (step) {
        case ProxySteps::Greeting:
            request = ProxyGreeting();
            step = ProxySteps::GreetingReply;
            break;
        case ProxySteps::Login:
            request = ProxyLoginRequest(c.connection.ProxyLogin);
            step = ProxySteps::LoginReply;
            break;
        case ProxySteps::ConnectRequest:
            request = ProxyConnectRequest(c.connection.GameServer);
            step = ProxySteps::ConnectReply;
            break;
        default:
            break;
    }
    // Emptied before the request goes out, so that nothing left from the previous reply is judged
    // as part of the next one.
    ResetProxyReceive(c.proxyRing);
    if (!request.isEmpty()) IgnoringErrors([&] { socket.SendData(request); });
}

// Consumes nothing, so it can run again from the start of the reply as more bytes arrive. At the
// greeting, 5 then 2 is accepted with method 2, while 5 then 255 is refused.
ProxyJudgement JudgeProxyReply(const ProxyRingState& proxy) {
    const int unread = Unread(proxy);
    switch (proxy.ProxyStep) {
        case ProxySteps::GreetingReply:
            if (unread < 2) return Incomplete;
            if (At(proxy, 0) == Socks5 && (At(proxy, 1) == NoAuthentication || At(proxy, 1) == UserPassword))
                return Whole(2, At(proxy, 1));
            return Refused;
        case ProxySteps::LoginReply:
            if (unread < 2) return Incomplete;
            // This reply carries the version of the login exchange, 1, not the SOCKS version 5.
            return At(proxy, 0) == LoginVersion && At(proxy, 1) == Succeeded ? Whole(2) : Refused;
        case ProxySteps::ConnectReply:
            return JudgeConnectReply(proxy, unread);
        default:
            return Incomplete;  // stored, judged by nothing
    }
}

Socks5ProxyConnector::~Socks5ProxyConnector() = default;

void Socks5ProxyConnector::ConnectViaProxy(Client& c, SocketControl& socket) {
    // An attempt still waiting is ended and its socket closed first, so at most one is pending.
    if (pending_) GiveUp();
    ResetNetBuffers(c.link);
    c.connection.TunnelReady = 0;
    socket_ = &socket;
    socket.RemoteHost = c.connection.ProxyServer.Host;
    socket.RemotePort = c.connection.ProxyServer.Port;
    IgnoringErrors([&] { socket.Connect(); });

    // Created at the first attempt and reused later; its callback keeps the Client of that first
    // call.
    if (!timeout_) {
        timeout_ = c.rt.clock.CreateTimer();
        timeout_->SetInterval(ProxyConnectTimeoutMs);
        timeout_->OnTimer = [this, &c] {
            c.rt.RunEntry([this] {
                if (pending_) GiveUp();
            });
        };
    }
    // Set only after Connect, so a socket event raised during that call is ignored by the
    // handlers; the state tests below pick up a connection or an error that is already there.
    pending_ = true;
    if (socket.State() == SocketState::Connected) {
        OnSocketConnected(c);
    } else if (socket.State() == SocketState::Error) {
        GiveUp();
    } else {
        timeout_->SetEnabled(false);
        timeout_->SetEnabled(true);
    }
}

void Socks5ProxyConnector::OnSocketConnected(Client& c) {
    if (!pending_) return;
    // Ends only the wait and leaves the socket open. Without it the timeout would close the
    // connection in the middle of the handshake, and a repeated connected event would send the
    // greeting again.
    CancelAttempt();
    c.connection.Connected = True16;
    c.proxyRing.ProxyStep = 0;
    ResetProxyReceive(c.proxyRing);
    // SendProxyStep chooses the request by this step, so it must be set before the call.
    c.proxyRing.ProxyStep = ProxySteps::Greeting;
    SendProxyStep(c, *socket_);
    c.scheduler.Arm(Task::ConnectionWatch);
}

void Socks5ProxyConnector::OnSocketError(Client&) {
    // Once the TCP connection stands pending_ is false, and a later socket error changes nothing
    // here.
    if (pending_) GiveUp();
}

void Socks5ProxyConnector::CancelAttempt() {
    pending_ = false;
    if (timeout_) timeout_->SetEnabled(false);
}

void Socks5ProxyConnector::GiveUp() {
    // Comes before Close, so an event raised while closing finds no pending attempt.
    CancelAttempt();
    if (socket_) IgnoringErrors([&] { socket_->Close(); });
}

void Socks5ProxyConnector::OnProxyReply(Client& c) {
    // Falls back to the client's own socket when ConnectViaProxy has not set one.
    SocketControl& socket = socket_ ? *socket_ : *c.Winsock1;
    const ProxyJudgement j = JudgeProxyReply(c.proxyRing);
    std::int16_t& step = c.proxyRing.ProxyStep;
    switch (j.verdict) {
        case ProxyVerdict::Incomplete:
            // The bytes and the step stay as they are, and the next arrival is judged together
            // with them.
            return;
        case ProxyVerdict::Refused:
            socket.Close();
            return;
        case ProxyVerdict::Accepted:
            break;
    }
    switch (step) {
        case ProxySteps::GreetingReply:
            // The proxy's choice sets the path: with method 2 the steps run 2, 3, 4, 5, 6, with
            // method 0 the login is skipped and they run 2, 5, 6.
            step = j.method == UserPassword ? ProxySteps::Login : ProxySteps::ConnectRequest;
            SendProxyStep(c, socket);
            break;
        case ProxySteps::LoginReply:
            step = ProxySteps::ConnectRequest;
            SendProxyStep(c, socket);
            break;
        case ProxySteps::ConnectReply:
            // The length marks where the reply ends and the game server's bytes begin.
            OpenTunnel(c, socket, j.length);
            break;
        default:
            break;
    }
}

}  // namespace tovrak
