// Leaving the table: the leave frame and the put-away of SendLeave, the whole reset of LeaveTable, and
// loading the reconnect form.
#include "actions/PlainLinkServices.h"

#include <QDebug>
#include <QFile>

#include "actions/GameConnection.h"
#include "actions/HandHistory.h"
#include "actions/TableDepartures.h"
#include "client/ChatServices.h"
#include "client/Client.h"
#include "client/PropsServices.h"
#include "client/ResultWindows.h"
#include "client/Waits.h"
#include "client/WindowServices.h"
#include "platform/SocketControl.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "protocol/Socks5.h"

namespace tovrak {

namespace {

// The leave's wait for the frame to go; a client that came back by reconnecting waits longer.
constexpr float LeaveWaitSeconds = 0.4f;
constexpr float ReconnectedLeaveWaitSeconds = 0.8f;

// The tasks a leave stops; the gate (task 9) keeps running.
constexpr int LeaveStopsTasks[] = {Task::Send,          Task::Receive,         Task::Connect,
                                   Task::Blink,         Task::ConnectionWatch, Task::TurnCountdown,
                                   Task::ReadyCountdown};

void StopLeaveTasks(SchedulerState& s) {
    for (int task : LeaveStopsTasks) s.TaskFlag[task] = 0;
    s.TaskTicks[Task::ConnectionWatch] = 0;
    s.SpeechBubbleShown = 0;
}

// The seat is emptied as a departure empties it, and its wind goes with it.
void ForgetPlayer(Client& c, int seat) {
    EmptySeat(c, seat);
    c.table.Seats[static_cast<std::size_t>(seat)].Wind = 0;
}

}  // namespace

void PlainLinkServices::SendLeave(Client& c) {
    const ServerFrame frame = LeaveFrame(c.table.Own().Wind);
    TableControls& w = c.controls;
    for (int i = 0; i <= 2; ++i) w.lbfont[i].SetVisible(false);
    // Straight to the socket, past the send ring: frames still queued there are not sent. A proxy whose
    // tunnel is not open yet gets no game frame.
    if (CarriesGameFrames(*c.Winsock1, c.connection))
        c.Winsock1->SendData(QByteArrayView(reinterpret_cast<const char*>(frame.data()), FrameSize));
    StopLeaveTasks(c.scheduler);
    c.timers.TimerKeepAlive->SetEnabled(false);
    WaitSeconds(c.rt, c.connection.Reconnected ? ReconnectedLeaveWaitSeconds : LeaveWaitSeconds);
    c.window->ClearChatInput();
    c.connection.ReconnectAllowed = 0;
    w.LblShuffle.SetVisible(false);
    w.ImgShuffle.SetVisible(false);
    c.timers.TimerShuffle->SetEnabled(false);
    c.scheduler.ShuffleArmed = 0;
    c.scheduler.ShuffleShown = 0;
    w.WebBrowser2.SetVisible(false);
}

void PlainLinkServices::LeaveTable(Client& c) {
    SchedulerState& s = c.scheduler;
    TableControls& w = c.controls;
    c.table.HandInProgress = 0;
    c.form.ButtonFlags[CommandButton::Start] = -1;
    StopLeaveTasks(s);
    c.timers.TimerBong->SetEnabled(false);
    c.timers.TimerKeepAlive->SetEnabled(false);
    for (int line = 0; line < 2; ++line) c.window->Sysmsg(line).Clear();
    c.link.HoldLeaveFrames = 0;

    // In order, so the leave frame written just before still reaches the server.
    c.Winsock1->CloseGracefully();
    c.connection.Connected = 0;
    while (c.Winsock1->State() == SocketState::Connected) {
        c.rt.clock.ProcessEvents();
        if (c.rt.Ended()) throw ProgramEnded{};
    }

    for (int seat = 0; seat < 4; ++seat) ForgetPlayer(c, seat);
    c.resultWindows->ClearForLeave();
    // The next table starts its own history.
    QFile::remove(HandHistoryPath(c.rt));
    for (int seat = 0; seat < 4; ++seat) w.OK[seat].SetVisible(false);
    for (int i = 0; i <= 2; ++i) {
        w.Speak[i].SetVisible(false);
        w.tsSpeak[i].SetVisible(false);
    }
    c.chat->TalkList().Clear();
    ResetNetBuffers(c.link);
    c.form.PlayerCount = 0;
    c.table.HandInProgress = 0;
    w.DN_Image.SetVisible(false);
    for (int i = 0; i <= 1; ++i) w.imgKoupai[i].SetVisible(false);
    s.TimeoutCount = 0;
    c.form.StartPictureMode = -1;
    c.form.NewHandResetDone = 0;
    if (c.props.PropsState > 0) {
        std::int16_t flag = 0;
        c.propsServices->PropsShutdown(c, flag);
    }
    c.window->Minimize();
    for (SpeakBox* box : c.chat->OpenSpeakBoxes()) c.chat->UnloadSpeakBox(*box);
    w.lbwealth.SetCaption(QStringLiteral("0"));
    w.lbwealth.SetVisible(false);
    w.Imgwealth.SetVisible(false);
    c.table.WealthBySeat.fill(0);
    c.window->HideRules();
}

void PlainLinkServices::LoadReconnectForm(Client& c) {
    tovrak::LoadReconnectForm(c);
}

}  // namespace tovrak
