// The client object: it owns all state of the table client, as plain structs the subsystems share, and the
// services they reach through their seams. The program's composition root gives every seam its program
// implementation; a test builds a fresh client and gives it fakes where it wants them.
#pragma once

#include <memory>

#include "client/ChatBox.h"
#include "client/LobbyMessageHandler.h"
#include "platform/BrowserPane.h"
#include "platform/InstanceLock.h"
#include "platform/Runtime.h"
#include "plugin/PropsData.h"
#include "sound/SoundState.h"
#include "state/ChatInputState.h"
#include "state/ConnectionState.h"
#include "state/EvaluatorState.h"
#include "state/HandResults.h"
#include "state/LinkState.h"
#include "state/LobbyLink.h"
#include "state/Modes.h"
#include "state/ProxyRing.h"
#include "state/ReconnectForm.h"
#include "state/SchedulerState.h"
#include "state/TableTimers.h"
#include "state/WindowState.h"
#include "table/PictureTables.h"
#include "table/TableControls.h"
#include "table/TableModel.h"
#include "table/TableView.h"

namespace tovrak {

// The services the client holds behind their interfaces; whoever calls one includes its header.
class AutoPlay;
class ChatServices;
class CommandTable;
class LinkServices;
class ObserverServices;
class PopupWindows;
class PropsServices;
class ProxyConnector;
class ResultWindows;
class SocketControl;
class TableActions;
class TableInput;
class WindowServices;

class Client {
public:
    // A seam without a plain form below the client stays empty until the composition root (or a test) fills
    // it.
    explicit Client(Runtime& runtime);
    ~Client();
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
    AudioDeviceFactory openAudioDevice;

    // Game server link: frame rings, the last frame received, hold-back, profiles.
    LinkState link;
    SchedulerState scheduler;
    PropsData props;
    // The chat's and the window's services; tests put recording ones in their place.
    std::unique_ptr<ChatServices> chat;
    // The chat input: the private target, the prefix erase, the latch; and the chat box it reads (the window
    // puts its line edit here).
    ChatInputState chatInput;
    std::unique_ptr<ChatBox> chatBox = std::make_unique<PlainChatBox>();
    std::unique_ptr<WindowServices> window;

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
    std::unique_ptr<SocketControl> Winsock1;
    WindowState form;
    TableTimers timers{rt.clock};
    InstanceLock instanceLock;
    std::unique_ptr<ProxyConnector> proxy;
    // The table, its controls and pictures, as the layout and the painters take them.
    TableView View() { return {table, controls, *pictureSource, pictures}; }

    // The hidden reconnect form: its counts and timers.
    ReconnectFormState frmReconnect;
    std::unique_ptr<PropsServices> propsServices;

    // The scheduler and the dispatcher: the SOCKS5 replies' ring; the table of received commands for the
    // client's mode, which start-up picks once (the dispatch layer owns the tables); and the subsystems they
    // call (leaving and reconnecting, the score sheet, the time-out play, the input handlers), each behind
    // its interface.
    ProxyRingState proxyRing;
    const CommandTable* commands = nullptr;
    std::unique_ptr<LinkServices> linkServices;
    std::unique_ptr<TableActions> tableActions;
    std::unique_ptr<AutoPlay> autoPlay;
    // The hand evaluator's count tables and its last claim decision, for the automatic play.
    EvaluatorState evaluator;
    std::unique_ptr<TableInput> input;

    // What the player profiles fill in of the result windows.
    std::unique_ptr<ResultWindows> resultWindows;
    // The observer table: the watched table's drawing and set-up.
    std::unique_ptr<ObserverServices> observer;
    // The pop-up windows that the command buttons and keys show, hide and place.
    std::unique_ptr<PopupWindows> popups;
};

}  // namespace tovrak
