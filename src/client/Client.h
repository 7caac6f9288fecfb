// The client object: it owns all state of the table client, as plain structs the subsystems share, and the
// runtime services they use. A test builds a fresh one.
#pragma once

#include <memory>

#include "actions/HandResults.h"
#include "actions/ResultWindows.h"
#include "actions/TableActions.h"
#include "autoplay/AutoPlay.h"
#include "chat/ChatServices.h"
#include "observer/ObserverServices.h"
#include "platform/BrowserPane.h"
#include "platform/InstanceLock.h"
#include "platform/PictureSource.h"
#include "platform/Runtime.h"
#include "platform/SdlAudioDevice.h"
#include "platform/TcpSocket.h"
#include "props/PropsData.h"
#include "props/PropsServices.h"
#include "server/CommandBranches.h"
#include "server/ConnectionState.h"
#include "server/LinkServices.h"
#include "server/LinkState.h"
#include "server/LobbyLink.h"
#include "server/ProxyConnect.h"
#include "server/ProxyRing.h"
#include "sound/SoundState.h"
#include "table/PictureTables.h"
#include "table/TableControls.h"
#include "table/TableModel.h"
#include "window/Modes.h"
#include "window/SchedulerState.h"
#include "window/TableInput.h"
#include "window/TableTimers.h"
#include "window/WindowServices.h"
#include "window/WindowState.h"

namespace tovrak {

class Client {
public:
    explicit Client(Runtime& runtime) : rt(runtime) {}
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    Runtime& rt;
    TableState table;
    // What the table actions record of the hand's results.
    HandResults results;

    // The lobby link: what the lobby's messages run, then the lobby's title, the window link and the
    // listeners under our own titles (declared after the handler, so they go first).
    std::unique_ptr<LobbyMessageHandler> lobbyMessages = std::make_unique<IgnoreLobbyMessages>();
    LobbyLinkState lobby;

    // Sound: the switches, file table and buffer, and how the device is opened (tests put a fake here).
    SoundState sound;
    AudioDeviceFactory openAudioDevice = OpenSdlAudioDevice;

    // Game server link: frame rings, the last frame received, hold-back, profiles.
    LinkState link;
    SchedulerState scheduler;
    PropsData props;
    // The chat's and the window's services; tests put recording ones in their place.
    std::unique_ptr<ChatServices> chat = std::make_unique<PlainChatServices>();
    std::unique_ptr<WindowServices> window = std::make_unique<PlainWindowServices>();

    // Pictures by resource id (tests put a fake source here), the id tables, and the table window's controls.
    std::unique_ptr<PictureSource> pictureSource = std::make_unique<ResourcePictureSource>();
    PictureTables pictures;
    TableControls controls;
    // How the window makes its browser panes: none until the program gives it the real browser.
    BrowserPaneFactory openBrowserPane = OpenNoBrowserPane;

    // Start-up: the modes, the connection (addresses, login frame, how far it has come) and its socket, the
    // table window's own state and timers, the one-instance lock; the proxy connection and the props
    // procedures behind their interfaces.
    ModeState modes;
    ConnectionState connection;
    std::unique_ptr<SocketControl> Winsock1 = std::make_unique<QtSocketControl>();
    WindowState form;
    TableTimers timers{rt.clock};
    InstanceLock instanceLock;
    std::unique_ptr<ProxyConnector> proxy = std::make_unique<NoProxyConnector>();
    std::unique_ptr<PropsServices> propsServices = std::make_unique<PlainPropsServices>();

    // The scheduler and the dispatcher: the SOCKS5 replies' ring, and the subsystems they call (the game
    // branches of the dispatcher, leaving and reconnecting, the score sheet, the time-out play, the input
    // handlers), each behind its interface.
    ProxyRingState proxyRing;
    std::unique_ptr<CommandBranches> branches = std::make_unique<GameCommandBranches>();
    std::unique_ptr<LinkServices> linkServices = std::make_unique<PlainLinkServices>();
    std::unique_ptr<TableActions> tableActions = std::make_unique<PlainTableActions>();
    std::unique_ptr<AutoPlay> autoPlay = std::make_unique<GameAutoPlay>();
    std::unique_ptr<TableInput> input = std::make_unique<PlainTableInput>();

    // What the player profiles fill in of the result windows.
    std::unique_ptr<ResultWindows> resultWindows = std::make_unique<PlainResultWindows>();
    // The observer table: the watched table's drawing and set-up.
    std::unique_ptr<ObserverServices> observer = std::make_unique<PlainObserverServices>();
};

}  // namespace tovrak
