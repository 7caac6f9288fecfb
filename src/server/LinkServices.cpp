// Leaving the table as far as the scheduler and the connection go, and loading the reconnect form.
#include "server/LinkServices.h"

#include "client/Client.h"
#include "platform/SocketControl.h"
#include "props/PropsServices.h"
#include "server/FrameCodec.h"
#include "server/Reconnect.h"

namespace tovrak {

// Takes the client off the table by stopping the scheduler's tasks and three timers, clearing
// hand, form and connection flags, and closing the socket before the network buffers are reset;
// loading the reconnect form is passed on to a free function.
void PlainLinkServices::LeaveTable(Client& c) {
    c.scheduler.TaskFlag.fill(0);
    c.scheduler.TaskTicks.fill(0);
    c.timers.TimerBong->SetEnabled(false);
    c.timers.TimerKeepAlive->SetEnabled(false);
    c.timers.TimerShuffle->SetEnabled(false);
    c.table.HandInProgress = 0;
    c.link.HoldLeaveFrames = 0;
    c.form.NewHandResetDone = 0;
    c.form.PlayerCount = 0;
    c.scheduler.TimeoutCount = 0;
    c.form.StartPictureMode = -1;
    c.form.ButtonFlags[CommandButton::Start] = -1;
    c.Winsock1->Close();
    c.connection.Connected = 0;
    ResetNetBuffers(c.link);
    if (c.props.PropsState > 0) {
        std::int16_t flag = 0;
        c.propsServices->PropsShutdown(c.props, flag);
    }
}

void PlainLinkServices::LoadReconnectForm(Client& c) {
    // The namespace qualifier is needed: the bare name would find this member first and call
    // itself without end.
    tovrak::LoadReconnectForm(c);
}

}  // namespace tovrak
