// What the lobby's messages do to the table: answers about the hand, the leave, the new connection, and the
// window's restore and minimise.
#include "window/LobbyMessages.h"

#include "actions/GameConnection.h"
#include "actions/NewHandReset.h"
#include "client/Client.h"
#include "client/LinkServices.h"
#include "client/WindowServices.h"
#include "platform/SocketControl.h"
#include "protocol/Commands.h"
#include "protocol/FrameCodec.h"
#include "protocol/LobbyLink.h"
#include "protocol/LoginFrame.h"

namespace tovrak {

namespace {

// The ready button's picture while no ready was sent.
constexpr int ReadyButtonPicture = 4;

bool LobbyWindowExists(const Client& c) {
    return c.lobby.windows.FindWindow(c.lobby.LobbyTitle);
}

void LeaveUnlessBusy(Client& c) {
    if (c.connection.Connected) {
        PostToLobby(c.lobby, LobbyMessage::Connecting);
    } else if (c.table.HandInProgress) {
        PostToLobby(c.lobby, LobbyMessage::HandInProgress);
    } else {
        LeaveForLobby(c);
        ResetTableAndBuildWall(c);
        PostToLobby(c.lobby, LobbyMessage::Leave);
    }
}

}  // namespace

WindowProc LobbyWindowProc(Client& c) {
    return [&c](const WindowMessage& m) {
        std::uint32_t result = 0;
        c.rt.RunEntry([&] { result = c.lobbyMessages->LobbyWndProc(m.message, m.wParam, m.lParam); });
        return result;
    };
}

void LeaveForLobby(Client& c) {
    if (c.Winsock1->State() == SocketState::Connected) {
        c.scheduler.TaskFlag[Task::ConnectionWatch] = 0;
        c.scheduler.TaskTicks[Task::ConnectionWatch] = 0;
        c.linkServices->SendLeave(c);
    }
    c.linkServices->LeaveTable(c);
}

void ConnectNow(Client& c) {
    ConnectionState& k = c.connection;
    k.TunnelReady = -1;
    k.Connected = -1;
    if (k.ConnectionMode == ConnectionModes::Direct) {
        ResetNetBuffers(c.link);
        if (c.Winsock1->State() != SocketState::Closed) c.Winsock1->Close();
        // A reconnect made it command 28; its session bytes and table number stay where it wrote them.
        MakeLoginRequest(k.LoginFrame);
    }
    StartConnection(c);
    TableControls& w = c.controls;
    c.form.ButtonFlags[CommandButton::Start] = 0;
    LoadGifResource(*c.pictureSource, c.pictures.ButtonImageIds(ReadyButtonPicture),
                    w.AnNiu[CommandButton::Start]);
    w.Time_Img.SetVisible(false);
    w.Number.SetVisible(false);
}

std::uint32_t TableLobbyMessages::LobbyWndProc(std::uint32_t message, std::uint32_t wParam, std::uint32_t) {
    Client& c = c_;
    switch (message) {
        case LobbyMessage::HandInProgress:
            if (LobbyWindowExists(c))
                PostToLobby(c.lobby,
                            c.table.HandInProgress ? LobbyMessage::HandInProgress : LobbyMessage::Leave);
            break;
        case LobbyMessage::LeaveUnlessBusy:
            if (LobbyWindowExists(c)) LeaveUnlessBusy(c);
            break;
        case LobbyMessage::Leave:
            LeaveForLobby(c);
            break;
        case LobbyMessage::ConnectNow:
            ConnectNow(c);
            break;
        case MsgSysCommand:
            if (wParam == SysRestore) c.window->Restore();
            if (wParam == SysMinimize) c.window->Minimize();
            break;
        default:
            break;  // what the window's own procedure does with a message it has no use for
    }
    return 0;
}

}  // namespace tovrak
