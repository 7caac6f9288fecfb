// The dispatcher's session branches: login and reconnect replies, chat, the plug-in's traffic and coins.
#include "server/SessionCommands.h"

#include <QDebug>

#include "actions/PlayerSeats.h"
#include "chat/ReceivedChat.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/Traps.h"
#include "client/WindowServices.h"
#include "platform/Gbk.h"
#include "protocol/HoldBack.h"
#include "protocol/LobbyLink.h"
#include "protocol/ProfileDecoder.h"

namespace tovrak {

namespace {

constexpr int LoginAccepted = 1;
constexpr int LoginStartFailed = 2;
constexpr int TimeoutLimitAt = 9;
constexpr int AdPageAt = 16;
constexpr int AdPageBytes = 100;  // [16..115]
constexpr int CoinSignAt = 16;
constexpr int CoinAmountAt = 17;  // 64-bit little-endian [17..24]
constexpr int CoinAccountAt = 25;
constexpr int CoinAccountLast = 41;

void ShowMessage(Client& c, const QString& line0, const QString& line1 = {}) {
    for (int i = 0; i < 2; ++i) c.window->Sysmsg(i).Clear();
    c.window->Sysmsg(0).AddItem(line0);
    if (!line1.isEmpty()) c.window->Sysmsg(1).AddItem(line1);
}

void ShowAdPage(Client& c) {
    WindowState& w = c.form;
    // The pane itself loads only web pages.
    w.ShuffleAdPage = w.AdPage + QStringLiteral(".gamead");
    TableControls& t = c.controls;
    t.WebBrowser1Pane->Navigate(w.AdPage);
    // A pane whose page once failed is never shown again.
    if (!w.AdPaneFailed) t.WebBrowser1.SetVisible(true);
    // Kept out of sight until the page has loaded.
    t.WebBrowser1.SetTop(-t.WebBrowser1.Top());
}

void AcceptLogin(Client& c, CommandRecord& r) {
    c.connection.TableActive = -1;
    ShowMessage(c, QStringLiteral("连接服务器成功！"),
                QStringLiteral("欢迎进入Tolvan麻将 ") + GameCentreAddress);
    c.window->HideOtherExit();
    PostToLobby(c.lobby, LobbyMessage::Connected);
    c.modes.TurnLimit = c.modes.AutoPlayMode ? 1 : static_cast<std::int16_t>(r.Data[1] & 15);
    c.scheduler.TimeoutLimit = c.link.FrameBuffer[TimeoutLimitAt];
    c.connection.ReconnectAllowed = -1;
    c.form.AdPage = QString::fromLatin1(FieldBytes(c.link.FrameBuffer.data() + AdPageAt, AdPageBytes));
    if (c.form.AdPage.isEmpty()) return;
    IgnoringErrors([&] { ShowAdPage(c); });
}

// The amount of a coin frame: 64-bit little-endian at [17..24], negative when the sign byte [16] is set.
double CoinChange(const ServerFrame& f) {
    const double v = Unsigned64(f, CoinAmountAt);
    return f[CoinSignAt] != 0 ? -v : v;
}

// The account name of an OtherCoins frame as raw bytes, as the profiles keep it: from [25] to the first zero
// byte, examining [41] at the last (a lead byte there takes its trail byte with it).
QByteArray CoinAccount(const ServerFrame& f) {
    QByteArray name;
    for (int p = CoinAccountAt; p <= CoinAccountLast;) {
        const std::uint8_t b = f[p];
        if (b == 0) break;
        if (b >= 0x80) {
            name.append(static_cast<char>(b));
            name.append(static_cast<char>(f[p + 1]));
            p += 2;
        } else {
            name.append(static_cast<char>(b));
            ++p;
        }
    }
    return name;
}

void AddCoins(Client& c, int seat, double change) {
    double& coins = c.link.PlayerInfo[seat].Coins;
    coins += change;
    if (coins < 0) coins = 0;
    ShowCoins(c, seat);
}

}  // namespace

void OnLoginReply(Client& c, CommandRecord& r) {
    ClearHoldBack(c.link);
    c.form.LeaveNoticeArmed = 0;
    c.link.HoldLeaveFrames = 0;
    c.form.GameStarted = 0;
    c.results.SessionTotal.fill(0);
    c.form.StatusTailArmed = -1;
    c.timers.TimerKeepAlive->SetEnabled(true);
    c.table.HandCounter = 0;
    c.form.StartPictureMode = -1;
    c.connection.Connected = 0;

    if (r.Data[3] == LoginAccepted) return AcceptLogin(c, r);
    PostToLobby(c.lobby, LobbyMessage::ConnectPoll);
    ShowMessage(c, r.Data[3] == LoginStartFailed
                       ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                       : QStringLiteral("验证错误，请重新登陆游戏！"));
    RestoreLobbyAndEnd(c);
}

void OnChat(Client& c, CommandRecord& r) {
    const ServerFrame& f = c.link.FrameBuffer;
    const std::uint32_t marker =
        std::uint32_t{f[FrameAt::PluginMarker]} << 24 | std::uint32_t{f[FrameAt::PluginMarker + 1]} << 16 |
        std::uint32_t{f[FrameAt::PluginMarker + 2]} << 8 | f[FrameAt::PluginMarker + 3];
    if (marker == 272 || marker == 260) {
        // The props plug-in's own traffic; dropped while the plug-in does not run.
        if (c.props.Running()) c.props.PropsPlugin->Rec_MSG(c.link.FrameBuffer);
    } else {
        ShowReceivedChat(c, {r.Seat, r.Data[0], r.Data[3],
                             FieldText(f.data() + FrameAt::ChatText, FrameAt::ChatTextBytes)});
    }
    r.Seat = static_cast<std::uint8_t>((BitIndex(c.table.Own().Wind) - BitIndex(r.Seat & 15) + 4) & 3);
}

void OnReconnectReply(Client& c, CommandRecord& r) {
    if (r.Data[3] == 1) {
        ShowMessage(c, QStringLiteral("正在重连服务器，请等待...！"));
        c.connection.TableActive = -1;
        c.connection.Reconnected = -1;
        // The connect task set it when the request went out; like an accepted login, the accepted reconnect
        // ends the connecting, or the lobby's leave-unless-busy would be answered "connecting" for good.
        c.connection.Connected = 0;
        c.scheduler.TaskFlag[Task::Send] = -1;
        if (c.props.Running()) c.props.PropsPlugin->rec_state(PropsStateKind::Connection, -1, std::nullopt);
        return;
    }
    if (c.props.PropsState > 0) {
        std::int16_t flag = 0;
        c.propsServices->PropsShutdown(c, flag);
    }
    c.rt.boxes.Show(QStringLiteral("重连服务器失败，退出后请重新入座！"), QStringLiteral("Tolvan麻将"),
                    MessageBoxes::Icon::None);
    RestoreLobbyAndEnd(c);
}

void OnPluginTraffic(Client& c) {
    if (c.props.Running()) c.props.PropsPlugin->Rec_MSG(c.link.FrameBuffer);
}

void OnPluginScoreTraffic(Client& c) {
    if (!c.props.Running()) return;
    c.props.PropsScorePending = -1;
    c.props.PropsPlugin->Rec_MSG(c.link.FrameBuffer);
}

void OnOwnCoins(Client& c) {
    AddCoins(c, OwnSeat, CoinChange(c.link.FrameBuffer));
}

void OnOtherCoins(Client& c) {
    const double change = CoinChange(c.link.FrameBuffer);
    const QByteArray account = CoinAccount(c.link.FrameBuffer);
    // A frame without an account names nobody, not an empty seat.
    if (account.isEmpty()) return;
    for (int r = 1; r < 4; ++r) {
        if (c.link.PlayerInfo[r].Account == account) {
            AddCoins(c, r, change);
            return;
        }
    }
}

}  // namespace tovrak
