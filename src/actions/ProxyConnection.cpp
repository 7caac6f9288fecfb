// The SOCKS5 handshake as the connection runs it: the proxy's TCP connection awaited, each step sent as
// the replies are judged, and the tunnel opened.
#include "actions/ProxyConnection.h"

#include "client/Client.h"
#include "client/Traps.h"
#include "client/WindowServices.h"
#include "platform/SocketControl.h"
#include "protocol/FrameCodec.h"
#include "protocol/LobbyLink.h"
#include "protocol/Socks5.h"

namespace tovrak {

namespace {

// The connection's flag words are 16-bit: set is -1, all bits on, and clear is 0.
constexpr std::int16_t True16 = -1;

// The tunnel is open: from here the socket carries game frames, and the login (or reconnect) frame goes
// first. Bytes that came behind the reply are the server's already.
void OpenTunnel(Client& c, SocketControl& socket, int replyLength) {
    // The game bytes leave the proxy ring before TunnelReady marks the socket as carrying frames,
    // so none stays behind among the handshake's bytes.
    const QByteArray after = TakeBytesAfterReply(c.proxyRing, replyLength);

    c.connection.TunnelReady = True16;
    if (!after.isEmpty()) {
        if (!AppendReceivedBytes(c.link, after)) RestoreLobbyAndEnd(c);
        // These bytes are already off the socket, so the receive task is woken here instead of
        // waiting for more to arrive.
        c.scheduler.Wake(Task::Receive);
    }
    PostToLobby(c.lobby, LobbyMessage::Connected);
    ListBox& line0 = c.window->Sysmsg(0);
    line0.Clear();
    line0.AddItem(QStringLiteral("连接代理服务器成功！"));
    const ServerFrame& login = c.connection.LoginFrame;
    socket.SendData(QByteArrayView(reinterpret_cast<const char*>(login.data()), FrameSize));
    c.timers.TimerBong->SetEnabled(true);
}

}  // namespace

void SendProxyStep(Client& c, SocketControl& socket) {
    const QByteArray request = TakeProxyRequest(c.proxyRing, c.connection);
    // A failed send is dropped here; the handshake's time-out still ends an attempt that gets no
    // reply.
    if (!request.isEmpty()) IgnoringErrors([&] { socket.SendData(request); });
}

Socks5ProxyConnector::~Socks5ProxyConnector() = default;

void Socks5ProxyConnector::ConnectViaProxy(Client& c, SocketControl& socket) {
    // An attempt still running is closed while socket_ still names its socket; below, socket_ may
    // change to another.
    if (pending_ || handshaking_) GiveUp();
    ResetNetBuffers(c.link);
    c.connection.TunnelReady = 0;
    socket_ = &socket;
    socket.RemoteHost = c.connection.ProxyServer.Host;
    socket.RemotePort = c.connection.ProxyServer.Port;
    IgnoringErrors([&] { socket.Connect(); });

    // Set only after Connect, so a notification raised inside that call is ignored by
    // OnSocketConnected and OnSocketError. The state read next decides instead: connected goes
    // straight on, an error gives up, anything else waits.
    pending_ = true;
    if (socket.State() == SocketState::Connected) {
        OnSocketConnected(c);
    } else if (socket.State() == SocketState::Error) {
        GiveUp();
    } else {
        StartTimeout(c, ProxyConnectTimeoutMs);
    }
}

void Socks5ProxyConnector::StartTimeout(Client& c, int ms) {
    if (!timeout_) {
        timeout_ = c.rt.clock.CreateTimer();
        // One timer serves both waits. The handler tests the flags again, so a tick that comes
        // after the attempt has ended closes nothing. It holds this connector and the client by
        // reference, so both must outlive the timer.
        timeout_->OnTimer = [this, &c] {
            c.rt.RunEntry([this] {
                if (pending_ || handshaking_) GiveUp();
            });
        };
    }
    timeout_->SetEnabled(false);
    timeout_->SetInterval(ms);
    timeout_->SetEnabled(true);
}

void Socks5ProxyConnector::OnSocketConnected(Client& c) {
    if (!pending_) return;
    // Ends the connect wait and its timer. It clears both flags, so handshaking_ may be set only
    // after it.
    CancelAttempt();
    c.connection.Connected = True16;
    c.proxyRing.ProxyStep = 0;
    ResetProxyReceive(c.proxyRing);
    c.proxyRing.ProxyStep = ProxySteps::Greeting;
    handshaking_ = true;
    // Started before the greeting goes out, and not restarted by later replies: one limit bounds
    // the whole handshake.
    StartTimeout(c, ProxyHandshakeTimeoutMs);
    SendProxyStep(c, *socket_);
    c.scheduler.Arm(Task::ConnectionWatch);
}

void Socks5ProxyConnector::OnSocketError(Client&) {
    if (pending_ || handshaking_) GiveUp();
}

void Socks5ProxyConnector::CancelAttempt() {
    pending_ = false;
    EndHandshake();
}

void Socks5ProxyConnector::EndHandshake() {
    handshaking_ = false;
    if (timeout_) timeout_->SetEnabled(false);
}

void Socks5ProxyConnector::GiveUp() {
    // The flags fall before the socket closes, so an error reported during Close finds no attempt
    // to give up again.
    CancelAttempt();
    if (socket_) IgnoringErrors([&] { socket_->Close(); });
}

void Socks5ProxyConnector::OnProxyReply(Client& c) {
    // Bytes after a refusal or the time-out belong to no handshake.
    if (!handshaking_) return;
    SocketControl& socket = socket_ ? *socket_ : *c.Winsock1;
    const ProxyJudgement j = JudgeProxyReply(c.proxyRing);
    // A reference into the ring: assigning it sets the request that SendProxyStep builds next.
    std::int16_t& step = c.proxyRing.ProxyStep;
    switch (j.verdict) {
        case ProxyVerdict::Incomplete:
            return;
        case ProxyVerdict::Refused:
            EndHandshake();
            socket.Close();
            return;
        case ProxyVerdict::Accepted:
            break;
    }
    switch (step) {
        case ProxySteps::GreetingReply:
            step = j.method == ProxyUserPassword ? ProxySteps::Login : ProxySteps::ConnectRequest;
            SendProxyStep(c, socket);
            break;
        case ProxySteps::LoginReply:
            step = ProxySteps::ConnectRequest;
            SendProxyStep(c, socket);
            break;
        case ProxySteps::ConnectReply:
            // The time-out must stop before the tunnel opens, or it would later close the socket
            // of a running game.
            EndHandshake();
            OpenTunnel(c, socket, j.length);
            break;
        default:
            break;
    }
}

}  // namespace tovrak
