// The client object with the program's own services.
#include "client/Client.h"

#include "actions/ResultWindows.h"
#include "actions/TableActions.h"
#include "autoplay/AutoPlay.h"
#include "chat/GameChatServices.h"
#include "client/WindowServices.h"
#include "observer/ObserverServices.h"
#include "platform/SdlAudioDevice.h"
#include "platform/TcpSocket.h"
#include "props/PropsServices.h"
#include "server/CommandBranches.h"
#include "server/LinkServices.h"
#include "server/LobbyMessages.h"
#include "server/Socks5Proxy.h"
#include "window/PopupWindows.h"
#include "window/TableInput.h"

namespace tovrak {

Client::Client(Runtime& runtime)
    : rt(runtime),
      lobbyMessages(std::make_unique<TableLobbyMessages>(*this)),
      openAudioDevice(SdlAudioDeviceOn(runtime.clock)),
      chat(std::make_unique<GameChatServices>(*this)),
      window(std::make_unique<PlainWindowServices>()),
      Winsock1(std::make_unique<QtSocketControl>(runtime.clock)),
      proxy(std::make_unique<Socks5ProxyConnector>()),
      propsServices(std::make_unique<PluginPropsServices>()),
      branches(std::make_unique<GameCommandBranches>()),
      linkServices(std::make_unique<PlainLinkServices>()),
      tableActions(std::make_unique<PlainTableActions>()),
      autoPlay(std::make_unique<GameAutoPlay>()),
      input(std::make_unique<PlainTableInput>()),
      resultWindows(std::make_unique<PlainResultWindows>()),
      observer(std::make_unique<PlainObserverServices>()),
      popups(std::make_unique<PlainPopupWindows>()) {}

Client::~Client() = default;

}  // namespace tovrak
