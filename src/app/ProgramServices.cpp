// Which implementation each of the client's seams gets in the program.
#include "app/ProgramServices.h"

#include "actions/PlainLinkServices.h"
#include "actions/PlainTableActions.h"
#include "actions/ProxyConnection.h"
#include "autoplay/GameAutoPlay.h"
#include "chat/GameChatServices.h"
#include "client/Client.h"
#include "client/ObserverServices.h"
#include "client/PopupWindows.h"
#include "client/ResultWindows.h"
#include "client/WindowServices.h"
#include "dispatch/CommandTables.h"
#include "platform/SdlAudioDevice.h"
#include "platform/TcpSocket.h"
#include "props/PluginPropsServices.h"
#include "window/LobbyMessages.h"
#include "window/PlainTableInput.h"

namespace tovrak {

// Fills the client's service slots, most with a new object and the command table with a pointer.
// It runs once the client exists and before the main window and start-up use the slots; a later
// assignment to a slot replaces the choice made here.
void UseProgramServices(Client& c) {
    c.lobbyMessages = std::make_unique<TableLobbyMessages>(c);
    // The sound device and the socket are given the runtime's one clock, so both go by the same
    // time.
    c.openAudioDevice = SdlAudioDeviceOn(c.rt.clock);
    c.chat = std::make_unique<GameChatServices>(c);
    c.window = std::make_unique<PlainWindowServices>();
    c.Winsock1 = std::make_unique<QtSocketControl>(c.rt.clock);
    c.proxy = std::make_unique<Socks5ProxyConnector>();
    c.propsServices = std::make_unique<PluginPropsServices>();
    // Only the address is kept, so the table must outlive its use by the client.
    c.commands = &PlayerCommands();
    c.linkServices = std::make_unique<PlainLinkServices>();
    c.tableActions = std::make_unique<PlainTableActions>();
    // Built without the client, which its methods get as an argument at each call.
    c.autoPlay = std::make_unique<GameAutoPlay>();
    c.input = std::make_unique<PlainTableInput>();
    c.resultWindows = std::make_unique<PlainResultWindows>();
    c.observer = std::make_unique<PlainObserverServices>();
    c.popups = std::make_unique<PlainPopupWindows>();
}

}  // namespace tovrak
