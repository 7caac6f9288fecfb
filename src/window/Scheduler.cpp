// The table window's heartbeat: the 50 ms scheduler tick, the keep-alive and re-seating banner timers, and
// the hook-up of the timers and socket events.
#include "window/Scheduler.h"

#include "actions/NewHandReset.h"
#include "chat/ChatInput.h"
#include "client/Client.h"
#include "client/LinkServices.h"
#include "client/PropsServices.h"
#include "client/WindowServices.h"
#include "dispatch/Dispatcher.h"
#include "platform/SocketControl.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "protocol/HoldBack.h"
#include "protocol/LobbyLink.h"
#include "protocol/Socks5.h"
#include "window/BrowserPanes.h"
#include "window/ClaimClicks.h"
#include "window/CommandButtons.h"
#include "window/Countdowns.h"
#include "window/OwnTiles.h"
#include "window/PropsControls.h"
#include "window/PropsMailbox.h"
#include "window/SocketEvents.h"
#include "window/TableHovers.h"

namespace tovrak {

namespace {

constexpr int ChatButtonPicture = 2;
constexpr int ChatButtonLitPicture = 3;

bool SocketConnected(const Client& c) {
    return c.Winsock1->State() == SocketState::Connected;
}

bool LobbyWindowExists(const Client& c) {
    return c.lobby.windows.FindWindow(c.lobby.LobbyTitle);
}

// A tile image index the table holds, or null for -1 and anything else outside the 144 images.
Sprite* TileImage(Client& c, int index) {
    if (index < 0 || index >= TileCount || !c.controls.MJ_Image.Exists(index)) return nullptr;
    return &c.controls.MJ_Image[index];
}

bool Due(const SchedulerState& s, int task, int period) {
    return s.TaskTicks[task] >= period;
}

void SendTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!Due(s, Task::Send, TaskPeriod::Send)) return;
    if (s.TaskFlag[Task::Send]) {
        ServerFrame frame;
        // A socket that has reached only the proxy is no connection yet: the frames wait in the ring, as
        // they do while the socket is down, and go after the login frame once the tunnel is open.
        if (!CarriesGameFrames(*c.Winsock1, c.connection) || !TakeSendFrame(c.link, frame)) {
            s.TaskFlag[Task::Send] = 0;
        } else if (!HoldBackOutgoing(c.link, c.table, frame)) {
            c.Winsock1->SendData(QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize));
        }
    }
    s.TaskTicks[Task::Send] = 0;
}

// A hand without a single frame for WatchdogLimit runs of the receive task has lost its server.
void Watchdog(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!c.table.HandInProgress) return;
    if (++s.WatchdogTicks < WatchdogLimit) return;
    s.WatchdogTicks = 0;
    if (!LobbyWindowExists(c)) c.rt.EndProgram(0);
    ListBox& line0 = c.window->Sysmsg(0);
    line0.Clear();
    line0.AddItem(QStringLiteral("已经与服务器断开连接，请重新入座！"));
    if (c.props.PropsState > 0) {
        std::int16_t flag = 0;
        c.propsServices->PropsShutdown(c, flag);
    }
    c.window->Minimize();
    RestoreLobbyWindow(c.lobby, c.rt);
    c.form.NewHandResetDone = 0;
    c.linkServices->LeaveTable(c);
    ResetSeats(c);
    ResetTableAndBuildWall(c);
}

void ReceiveTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!Due(s, Task::Receive, TaskPeriod::Receive)) return;
    if (!s.TaskFlag[Task::Receive]) {
        s.TaskTicks[Task::Receive] = 0;
        return;
    }
    Watchdog(c);
    if (c.link.ReceiveUnread() >= FrameSize) {
        const ServerFrame& frame = ReadFrame(c.link);
        if (!HoldBackLeaveFrame(c.link, c.table.Own().Wind, *c.timers.TimerKeepAlive)) {
            if (c.table.HandInProgress) s.WatchdogTicks = 0;
            DoCommand(c, frame);
        }
    }
    // A burst of frames is handled one per tick.
    s.TaskTicks[Task::Receive] = c.link.ReceiveUnread() >= FrameSize ? 1 : 0;
}

void ConnectTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!Due(s, Task::Connect, TaskPeriod::Connect)) return;
    if (s.TaskFlag[Task::Connect]) {
        PostToLobby(c.lobby, LobbyMessage::ConnectPoll);
        if (SocketConnected(c)) {
            c.connection.Connected = -1;
            PostToLobby(c.lobby, LobbyMessage::Connected);
            const ServerFrame& login = c.connection.LoginFrame;
            c.Winsock1->SendData(QByteArrayView(reinterpret_cast<const char*>(login.data()), FrameSize));
            s.Arm(Task::ConnectionWatch);
            s.TaskFlag[Task::Connect] = 0;
            if (c.props.Running())
                c.props.PropsPlugin->rec_state(PropsStateKind::Connection, -1, std::nullopt);
        }
    }
    s.TaskTicks[Task::Connect] = 0;
}

void ShowChatButton(Client& c, int picture) {
    const int id = c.pictures.ButtonImageIds(picture);
    Sprite& button = c.controls.AnNiu[CommandButton::ChatLog];
    // Loading the same picture again every 400 ms would show nothing new.
    if (button.PictureId() != id) LoadGifResource(*c.pictureSource, id, button);
}

void BlinkTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!Due(s, Task::Blink, TaskPeriod::Blink)) return;
    if (s.TaskFlag[Task::Blink]) {
        TableState& t = c.table;
        Sprite* last = TileImage(c, t.LastDiscardImage);
        if (s.RiverBlinkCount > 0) {
            --s.RiverBlinkCount;
            if (t.BlinkPrevImage != t.LastDiscardImage)
                if (Sprite* prev = TileImage(c, t.BlinkPrevImage)) prev->SetVisible(true);
            if (last) last->SetVisible(!last->Visible());
            t.BlinkPrevImage = t.LastDiscardImage;
        } else if (last) {
            last->SetVisible(true);
        }

        LinkState& link = c.link;
        if (link.ChatBlinkCount > 0) {
            --link.ChatBlinkCount;
            ShowChatButton(c, link.ChatBlinkCount % 2 == 0 ? ChatButtonLitPicture : ChatButtonPicture);
        } else {
            ShowChatButton(c, ChatButtonPicture);
        }
    }
    s.TaskTicks[Task::Blink] = 0;
}

void CountdownTasks(Client& c) {
    SchedulerState& s = c.scheduler;
    TurnCountdownTask(c);
    if (s.TaskTicks[Task::TurnCountdown] >= TaskPeriod::Countdown) s.TaskTicks[Task::TurnCountdown] = 0;
    ReadyCountdownTask(c);
    if (s.TaskTicks[Task::ReadyCountdown] >= TaskPeriod::Countdown) s.TaskTicks[Task::ReadyCountdown] = 0;
}

void ConnectionWatchTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!Due(s, Task::ConnectionWatch, TaskPeriod::ConnectionWatch)) return;
    if (s.TaskFlag[Task::ConnectionWatch] && !SocketConnected(c)) {
        if (c.props.Running()) c.props.PropsPlugin->rec_state(PropsStateKind::Connection, 0, std::nullopt);
        if (!LobbyWindowExists(c)) c.rt.EndProgram(0);
        if (c.connection.ReconnectAllowed) {
            s.TaskFlag[Task::ConnectionWatch] = 0;
            c.connection.TableActive = 0;
            c.linkServices->LoadReconnectForm(c);
        }
        // Before a login there is nothing to reconnect to: the watch looks again next tick.
    }
    s.TaskTicks[Task::ConnectionWatch] = 0;
}

void ActionBubblesTask(Client& c) {
    SchedulerState& s = c.scheduler;
    if (!Due(s, Task::ActionBubbles, TaskPeriod::ActionBubbles)) return;
    if (s.SpeechBubbleShown) {
        c.controls.Speak[s.SpeechBubbleSeat].SetVisible(false);
        c.controls.tsSpeak[s.SpeechBubbleSeat].SetVisible(false);
    }
    s.TaskTicks[Task::ActionBubbles] = 0;
}

void RunTasks(Client& c) {
    SchedulerState& s = c.scheduler;
    // Task 5 has no work and task 9 no period: their counters stay.
    for (int k : {Task::Send, Task::Receive, Task::Connect, Task::Blink, Task::ConnectionWatch,
                  Task::TurnCountdown, Task::ReadyCountdown, Task::ActionBubbles})
        ++s.TaskTicks[k];
    SendTask(c);
    ReceiveTask(c);
    ConnectTask(c);
    BlinkTask(c);
    CountdownTasks(c);
    ConnectionWatchTask(c);
    ActionBubblesTask(c);
    ServePropsPlugin(c);
}

}  // namespace

void TimerBong_Timer(Client& c) {
    SchedulerState& s = c.scheduler;
    // A tick that falls due while a task waits (handling events) is skipped. The timer itself stays as the
    // tasks leave it: however a tick ends the next one comes, unless the tick closed or left the table and
    // stopped the scheduler, which then stays stopped; the end of the program stops it too.
    if (s.TickRunning) return;
    struct Running {
        Client& c;
        explicit Running(Client& client) : c(client) { c.scheduler.TickRunning = true; }
        ~Running() {
            c.scheduler.TickRunning = false;
            if (c.rt.Ended()) c.timers.TimerBong->SetEnabled(false);
        }
    } running{c};
    RunTasks(c);
}

void TimerKeepAlive_Timer(Client& c) {
    CommandRecord keepAlive{CodeOf(Command::KeepAlive), 0, c.table.Own().Wind, 0, {0, 0, 0, 0}};
    SendCmd(c.link, c.scheduler, keepAlive);
}

void TimerShuffle_Timer(Client& c) {
    SchedulerState& s = c.scheduler;
    c.controls.LblShuffle.SetCaption(s.ShuffleTexts[CheckedIndex<int>(s.ShuffleIndex, 0, 3, "ShuffleTexts")]);
    if (++s.ShuffleIndex > 3) s.ShuffleIndex = 0;
}

void InstallTableEvents(Client& c) {
    c.timers.TimerBong->OnTimer = [&c] { c.rt.RunEntry([&c] { TimerBong_Timer(c); }); };
    c.timers.TimerKeepAlive->OnTimer = [&c] { c.rt.RunEntry([&c] { TimerKeepAlive_Timer(c); }); };
    c.timers.TimerShuffle->OnTimer = [&c] { c.rt.RunEntry([&c] { TimerShuffle_Timer(c); }); };
    c.timers.TimerChat->OnTimer = [&c] { c.rt.RunEntry([&c] { TimerChat_Timer(c); }); };
    c.Winsock1->OnDataArrival = [&c](qint64 n) { c.rt.RunEntry([&c, n] { Winsock1_DataArrival(c, n); }); };
    c.Winsock1->OnClose = [&c] { c.rt.RunEntry([&c] { Winsock1_Close(c); }); };
    c.Winsock1->OnConnect = [&c] { c.rt.RunEntry([&c] { Winsock1_Connect(c); }); };
    c.Winsock1->OnError = [&c](const QString&) { c.rt.RunEntry([&c] { Winsock1_Error(c); }); };
    InstallOwnTileEvents(c);
    InstallClaimEvents(c);
    InstallCommandButtonEvents(c);
    InstallPropsControlEvents(c);
    InstallHoverEvents(c);
    InstallBrowserPaneEvents(c);
}

}  // namespace tovrak
