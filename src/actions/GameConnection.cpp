// The connection to the game server by mode, the reconnect request and the hidden reconnect form's timers.
#include "actions/GameConnection.h"

#include "client/Client.h"
#include "client/ProxyConnector.h"
#include "client/Traps.h"
#include "client/WindowServices.h"
#include "platform/SocketControl.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "protocol/LoginFrame.h"
#include "state/ConnectionState.h"

namespace tovrak {

namespace {

constexpr std::int16_t True16 = -1;

// Back means connected to the server: through the proxy, only once the tunnel is open, as a TCP
// connection to a proxy that says nothing or refuses is no connection to the game.
bool ConnectionBack(const Client& c) {
    if (c.Winsock1->State() != SocketState::Connected) return false;
    return c.connection.ConnectionMode != ConnectionModes::Socks5 || c.connection.TunnelReady;
}

}  // namespace

void OpenGameConnection(Client& c) {
    ConnectionState& k = c.connection;
    switch (k.ConnectionMode) {
        case ConnectionModes::Direct:
            c.Winsock1->RemoteHost = k.GameServer.Host;
            c.Winsock1->RemotePort = k.GameServer.Port;
            c.Winsock1->Connect();
            c.scheduler.Arm(Task::Connect);
            break;
        case ConnectionModes::Socks5:
            c.scheduler.TaskFlag[Task::Connect] = 0;
            c.proxy->ConnectViaProxy(c, *c.Winsock1);
            break;
        default:
            break;  // no connection at all
    }
}

// A direct connection starts the scheduler, whose connect task logs in; through the proxy the tunnel's
// opening does.
void StartConnection(Client& c) {
    OpenGameConnection(c);
    if (c.connection.ConnectionMode == ConnectionModes::Direct) c.timers.TimerBong->SetEnabled(true);
}

void Reconnect(Client& c, ServerFrame& frame) {
    for (int line = 0; line < 2; ++line) c.window->Sysmsg(line).Clear();
    c.window->Sysmsg(0).AddItem(QStringLiteral("正在重新连接服务器..."));
    MakeReconnectRequest(frame, c.link.SessionBytes, c.link.TableId);
    c.connection.TunnelReady = True16;
    c.proxy->CancelAttempt();
    c.Winsock1->Close();
    DropPartialFrame(c.link);
    OpenGameConnection(c);
}

void LoadReconnectForm(Client& c) {
    ReconnectFormState& f = c.frmReconnect;
    if (f.Loaded) return;
    if (!f.TimerReconnect) {
        f.TimerReconnect = c.rt.clock.CreateTimer();
        f.TimerReconnect->SetInterval(ReconnectCountdownMs);
        f.TimerReconnect->OnTimer = [&c] { c.rt.RunEntry([&c] { TimerReconnect_Timer(c); }); };
        f.TimerCount = c.rt.clock.CreateTimer();
        f.TimerCount->SetInterval(ReconnectAttemptMs);
        f.TimerCount->OnTimer = [&c] { c.rt.RunEntry([&c] { TimerCount_Timer(c); }); };
    }
    f.Loaded = true;
    f.ReconnectAttempts = 0;
    f.ReconnectCountdown = 1;
    f.TimerReconnect->SetEnabled(true);
    f.TimerCount->SetEnabled(false);
}

void UnloadReconnectForm(Client& c) {
    ReconnectFormState& f = c.frmReconnect;
    f.Loaded = false;
    if (f.TimerReconnect) f.TimerReconnect->SetEnabled(false);
    if (f.TimerCount) f.TimerCount->SetEnabled(false);
}

void TimerReconnect_Timer(Client& c) {
    ReconnectFormState& f = c.frmReconnect;
    if (--f.ReconnectCountdown >= 1) return;
    f.TimerReconnect->SetEnabled(false);
    f.ReconnectCountdown = 1;
    f.TimerCount->SetEnabled(true);
}

void TimerCount_Timer(Client& c) {
    ReconnectFormState& f = c.frmReconnect;
    if (ConnectionBack(c)) {
        UnloadReconnectForm(c);
        return;
    }
    if (f.ReconnectAttempts < ReconnectAttemptLimit) {
        ++f.ReconnectAttempts;
        Reconnect(c, c.connection.LoginFrame);
        return;
    }
    // The box is modal but timers go on under it: no further tick may show it again.
    f.TimerCount->SetEnabled(false);
    c.rt.boxes.Show(QStringLiteral("重连失败，请检查您的网络！"), QStringLiteral("Tolvan麻将"),
                    MessageBoxes::Icon::None);
    RestoreLobbyAndEnd(c);
}

}  // namespace tovrak
