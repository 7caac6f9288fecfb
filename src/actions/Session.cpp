// What the session's frames do to the client: the login and reconnect replies, the plug-in's traffic and the
// coins.
#include "actions/Session.h"

#include "actions/PlayerSeats.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/Traps.h"
#include "client/WindowServices.h"
#include "protocol/HoldBack.h"
#include "protocol/LobbyLink.h"

namespace tovrak {

namespace {

constexpr int LoginAccepted = 1;
constexpr int LoginStartFailed = 2;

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

void AcceptLogin(Client& c, const LoginReplyReport& r) {
    c.connection.TableActive = -1;
    ShowMessage(c, QStringLiteral("连接服务器成功！"),
                QStringLiteral("欢迎进入Tolvan麻将 ") + GameCentreAddress);
    c.window->HideOtherExit();
    PostToLobby(c.lobby, LobbyMessage::Connected);
    c.modes.TurnLimit = c.modes.AutoPlayMode ? 1 : r.turnLimit;
    c.scheduler.TimeoutLimit = r.timeoutLimit;
    c.connection.ReconnectAllowed = -1;
    c.form.AdPage = r.adPage;
    if (c.form.AdPage.isEmpty()) return;
    IgnoringErrors([&] { ShowAdPage(c); });
}

void AddCoins(Client& c, int seat, double change) {
    double& coins = c.link.PlayerInfo[seat].Coins;
    coins += change;
    if (coins < 0) coins = 0;
    ShowCoins(c, seat);
}

}  // namespace

void ReceiveLoginReply(Client& c, const LoginReplyReport& r) {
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

    if (r.result == LoginAccepted) return AcceptLogin(c, r);
    PostToLobby(c.lobby, LobbyMessage::ConnectPoll);
    ShowMessage(c, r.result == LoginStartFailed ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                                                : QStringLiteral("验证错误，请重新登陆游戏！"));
    RestoreLobbyAndEnd(c);
}

void ReceiveReconnectReply(Client& c, const ReconnectReplyReport& r) {
    if (r.accepted) {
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

void PassPluginTraffic(Client& c, const PluginTrafficReport& traffic) {
    c.props.HandFrame(traffic.frame);
}

void PassPluginScores(Client& c, const PluginTrafficReport& traffic) {
    if (!c.props.Running()) return;
    c.props.PropsScorePending = -1;
    c.props.HandFrame(traffic.frame);
}

void AddOwnCoins(Client& c, const CoinsReport& coins) {
    AddCoins(c, OwnSeat, coins.change);
}

void AddOtherCoins(Client& c, const CoinsReport& coins) {
    // A frame without an account names nobody, not an empty seat.
    if (coins.account.isEmpty()) return;
    for (int r = 1; r < 4; ++r) {
        if (c.link.PlayerInfo[r].Account == coins.account) {
            AddCoins(c, r, coins.change);
            return;
        }
    }
}

}  // namespace tovrak
